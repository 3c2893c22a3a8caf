#pragma once
// Writes the aktes of one workbook with the rows that hang on them: the record itself,
// remarks, sources, partners, persons and correction marks. A record is built up while its
// row is converted and then handed over together with its side rows, or dropped with them.
// The keys of side rows are taken from the counters when the row is added, as the conversion
// meets them. Handed-over records are stored in batches by a worker thread while the next
// rows are converted (see WriteBehind); every insert goes through the shared bulk-insert
// facility, inside the caller's transaction. The distinct spellings of the names written are
// collected on the way and the new ones added to the name variants (sql/name_variants.h) by
// Finish, in the same transaction.
//
// Thread contract: made, used and destroyed on the connection's thread, inside its open
// transaction. From its making until Finish() (or its end) the connection is lent to the
// writer's worker (ConnectionLend): in that time the caller converts rows and touches the
// database in no other way; each batch handed over goes with the worker's job, so the two
// threads share no record or text. The counters and catalogs it takes keys from stay on the
// caller's thread.

#include <QString>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sql/bulk_insert.h"
#include "sql/name_variants.h"
#include "catalog/deletions.h"

namespace vudad {

class Catalogs;
class ConnectionLend;
class Database;
struct RecordLayout;
class WriteBehind;

// aanTable of a correction mark on a partner row and on a person row.
inline constexpr int kMarkOnPartner = 11;
inline constexpr int kMarkOnPerson = 15;
// aanProp: corrected (a red cell), added (a blue cell).
inline constexpr int kMarkRed = 1;
inline constexpr int kMarkBlue = 2;

// Whether the writers keep the name variants: always, except in the import benchmark, which
// measures what keeping them costs. Changed only while no import runs.
void SetKeepNameVariants(bool keep);

class RecordWriter {
 public:
  RecordWriter(Database& db, Catalogs& catalogs, const RecordLayout& layout);
  // Waits for the records handed over (the caller rolls back when it did not finish).
  ~RecordWriter();

  // False when an insert could not be prepared, or once a write failed; error() says why.
  bool ok() const;
  // The failed insert: "table: engine message". Empty when a deletion failed.
  QString error() const { return error_; }
  // The failed deletion of DeleteAktes, if that is what failed.
  const Status& deletionFailure() const { return deletionFailure_; }

  // Starts a new record with its akte ID; the previous one must have been written or dropped.
  void NewRecord(int akteID);
  int akteID() const { return akteID_; }

  // Column values of the record (positions in the layout); unset columns are NULL.
  void SetInt(int col, long long value);
  void SetText(int col, const QString& text);
  bool IsSet(int col) const { return values_[size_t(col)].set; }
  long long Int(int col) const { return values_[size_t(col)].i; }
  // Flags ORed into the indicators column.
  void AddIndicators(int bits) { indicators_ |= bits; }
  int Indicators() const { return indicators_; }

  // Side rows; each takes its key now. A source names its indexer through the shared
  // acknowledgement texts and marks the record (0x200). Partners and persons without any
  // name are not added: the result is then 0, else the new row's key.
  void AddRemark(const QString& text);
  void AddSource(const QString& indexer);
  int AddPartner(const QString& surname, const QString& firstNames);
  int AddPerson(int type, const QString& surname, const QString& firstNames);
  // A correction mark on the record (table = record type, field = TExcelField, ref = akte
  // ID) or on a partner or person row.
  void AddMark(int table, int field, int ref, int prop);

  // Hands the record and its side rows over for writing. False once a write has failed
  // (error() says which); nothing more is written then.
  bool Write();
  // Forgets the record and its side rows.
  void Drop();
  // Deletes these older aktes of the layout's type with their side rows, behind the records
  // handed over so far. False once a write has failed.
  bool DeleteAktes(std::vector<int> ids);
  // Waits until every record and deletion handed over is stored, ends the lend and adds the
  // new spellings of the names written to the name variants. False after a failure; the
  // connection is the caller's again either way.
  bool Finish();

  // Records handed over so far.
  long long RecordsWritten() const { return written_; }

 private:
  struct Value {
    bool set = false;
    bool text = false;
    long long i = 0;
    QString s;
  };
  struct Side {
    int kind;  // 0 remark, 1 source, 2 partner, 3 person, 4 mark
    int id;
    int a, b, c, d;  // kind-specific integers
    QString s1, s2;
  };
  // Records handed over, in the form the worker binds: texts already as stored UTF-8 in one
  // buffer, so that no string is shared between the threads. Batches are reused.
  struct Cell {
    long long i = 0;  // the number, or a text's offset in `bytes`
    int size = 0;     // a text's length in bytes
    bool set = false, text = false;
  };
  struct SideRow {
    int kind, id, a, b, c, d;
    int s1, s1Size, s2, s2Size;  // offsets and lengths in `bytes`
  };
  struct Batch {
    std::string bytes;
    std::vector<int> akteIDs, indicators;
    std::vector<Cell> cells;  // akteIDs.size() × columns
    std::vector<SideRow> sides;
    std::vector<int> sideEnds;  // per record, the end of its side rows in `sides`
    void Clear();
  };
  // On the worker: stores a batch; an empty string, or the failed insert.
  QString Store(const Batch& batch);
  // On the worker: stores the batch its job carries and keeps it for reuse.
  QString StoreBatch(const std::shared_ptr<Batch>& batch);
  QString Insert(BulkInsert& insert);
  // Hands the batch being built to the worker. False when the worker failed.
  bool Submit();
  // Whether a write failed; waits for the worker when it did.
  bool Failed();
  // Waits for the worker, ends the lend and takes over the worker's failure, if any.
  void Drain();
  std::shared_ptr<Batch> TakeBatch();

  Database& db_;
  Catalogs& catalogs_;
  const RecordLayout& layout_;
  bool marksTable_ = false;
  std::unique_ptr<BulkInsert> records_, remarks_, sources_, partners_, persons_, marks_;
  std::vector<Value> values_;
  std::vector<Side> sides_;
  std::shared_ptr<Batch> batch_;  // being filled
  std::mutex spareMutex_;         // guards spare_, shared with the worker
  std::vector<std::shared_ptr<Batch>> spare_;  // stored, to be filled again
  // The name columns of the record (positions in the layout) and what they hold.
  struct NameColumn {
    int col;
    enum { Surname, FirstNames, Families } kind;
  };
  std::vector<NameColumn> nameColumns_;
  bool keepVariants_ = true;
  // The spellings written: filled by the worker, read on this thread after Drain.
  NameVariantWriter variants_;
  int akteID_ = 0;
  int indicators_ = 0;
  long long written_ = 0;
  QString error_;
  Status deletionFailure_;
  Status workerDeletionFailure_;  // written on the worker, read after it finished
  // The connection lent to the worker: ended after the worker stopped, before the statements
  // are finalised on this thread.
  std::unique_ptr<ConnectionLend> lend_;
  // Declared last: stopped first.
  std::unique_ptr<WriteBehind> behind_;
};

}  // namespace vudad
