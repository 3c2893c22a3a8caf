#pragma once
// Writes the aktes of one workbook with the rows that hang on them: the record itself,
// remarks, sources, partners, persons and correction marks. A record is built up while its
// row is converted and then written together with its side rows, or dropped with them. The
// keys of side rows are taken from the counters when the row is added, as the conversion
// meets them. Every insert goes through the shared bulk-insert facility, inside the caller's
// transaction.

#include <QString>
#include <memory>
#include <vector>

#include "db/bulk_insert.h"

namespace vudad {

class Catalogs;
class Database;
struct RecordLayout;

// aanTable of a correction mark on a partner row and on a person row.
inline constexpr int kMarkOnPartner = 11;
inline constexpr int kMarkOnPerson = 15;
// aanProp: corrected (a red cell), added (a blue cell).
inline constexpr int kMarkRed = 1;
inline constexpr int kMarkBlue = 2;

class RecordWriter {
 public:
  RecordWriter(Database& db, Catalogs& catalogs, const RecordLayout& layout);
  ~RecordWriter();

  // False when an insert could not be prepared; error() says why.
  bool ok() const;
  QString error() const { return error_; }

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

  // Writes the record and its side rows. False after an engine error (error() says which).
  bool Write();
  // Forgets the record and its side rows.
  void Drop();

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
  bool Fail(const BulkInsert& insert);

  Database& db_;
  Catalogs& catalogs_;
  const RecordLayout& layout_;
  bool marksTable_ = false;
  std::unique_ptr<BulkInsert> records_, remarks_, sources_, partners_, persons_, marks_;
  std::vector<Value> values_;
  std::vector<Side> sides_;
  int akteID_ = 0;
  int indicators_ = 0;
  long long written_ = 0;
  QString error_;
};

}  // namespace vudad
