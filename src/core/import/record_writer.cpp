/*
 * Collects the converted records of one record type and hands them, in batches, to a write-behind
 * worker. The worker inserts them with bulk inserts into the record table and its side tables:
 * remarks, sources, partners, persons and, when the table exists, corrections. For each record a
 * caller runs NewRecord, the Set and Add methods, then Write. DeleteAktes may be queued between
 * records, and Finish closes the run. From construction to Finish the worker holds the connection,
 * batches go back and forth through a mutex-guarded spare list, and the first error from either
 * thread is kept while every later call reports failure.
 */
#include "import/record_writer.h"

#include <atomic>

#include "catalog/catalogs.h"
#include "sql/connection.h"
#include "sql/database.h"
#include "model/indicators.h"
#include "sql/write_behind.h"
#include "import/record_layout.h"

namespace vudad {

namespace {
// The kind of a side row queued with a record; Store picks the target table from it.
enum SideKind { kRemark, kSource, kPartner, kPerson, kMark };

// Records per batch handed to the worker, and batches that may wait for it: enough to keep
// the worker busy while the next batch is converted, few enough to keep the memory small.
constexpr int kBatchRecords = 1024;
constexpr int kBatchesWaiting = 3;

// Read once, in the RecordWriter constructor, so SetKeepNameVariants affects only writers built
// afterwards.
std::atomic<bool> keepNameVariants{true};
}  // namespace

void SetKeepNameVariants(bool keep) { keepNameVariants = keep; }

// Each bulk insert is prepared here on the caller's thread, the corrections one only when
// db.correctionsTablePresent. Name columns are collected only when variants are kept. Each column
// of a matching NameKeyTable that exists in this layout is classified, with the families test
// taking precedence over the first-names test; the rest count as surnames.
RecordWriter::RecordWriter(Database& db, Catalogs& catalogs, const RecordLayout& layout)
    : db_(db), catalogs_(catalogs), layout_(layout), marksTable_(db.correctionsTablePresent) {
  Connection& c = db.connection();
  records_ = std::make_unique<BulkInsert>(c, layout.table, layout.columns);
  remarks_ = std::make_unique<BulkInsert>(c, QStringLiteral("DBopmerkingen"),
                                          QStringList{"opmID", "opmRef", "opmOpmerking"});
  sources_ = std::make_unique<BulkInsert>(c, QStringLiteral("DBbronnen"),
                                          QStringList{"brnID", "brnRef", "brnBron", "brnErkenning"});
  partners_ = std::make_unique<BulkInsert>(c, QStringLiteral("DBpartners"),
                                           QStringList{"parID", "parNaam", "parVoornaam", "parRef"});
  persons_ = std::make_unique<BulkInsert>(c, QStringLiteral("DBpersonen"),
                                          QStringList{"prsID", "prsType", "prsNaam", "prsVoornaam", "prsRef"});
  if (marksTable_)
    marks_ = std::make_unique<BulkInsert>(
        c, QStringLiteral("DBaanpassingen"),
        QStringList{"aanID", "aanTable", "aanField", "aanRefAkte", "aanRef", "aanProp"});
  values_.resize(size_t(layout.columns.size()));
  keepVariants_ = keepNameVariants;
  for (const NameKeyTable& t : NameKeyTables()) {
    if (!keepVariants_ || t.table != layout.table) continue;
    for (const QString& name : t.columns) {
      const int col = int(layout.columns.indexOf(name));
      if (col < 0) continue;
      nameColumns_.push_back({col, IsFamiliesColumn(name)    ? NameColumn::Families
                                   : IsFirstNameColumn(name) ? NameColumn::FirstNames
                                                             : NameColumn::Surname});
    }
  }
  // Only the first failing insert's error is kept, and a null marks_ is skipped. On error the
  // constructor returns with no worker, leaving behind_ null: Finish then returns false, and
  // Failed never reaches behind_ because ok() is already false.
  for (const auto* insert : {records_.get(), remarks_.get(), sources_.get(), partners_.get(), persons_.get(),
                             marks_.get()})
    if (insert && !insert->ok() && error_.isEmpty()) error_ = insert->error();
  if (!error_.isEmpty()) return;
  behind_ = std::make_unique<WriteBehind>(kBatchesWaiting);
  // From here until Finish the worker alone uses the connection.
  lend_ = std::make_unique<ConnectionLend>(c, behind_->WorkerId());
  if (!lend_->ok()) error_ = ThreadRefusedMessage();
}

// Releases the worker before the lend, the same order Drain uses.
RecordWriter::~RecordWriter() {
  behind_.reset();
  lend_.reset();
}

bool RecordWriter::ok() const { return error_.isEmpty() && deletionFailure_.ok(); }

// Must run before each record is filled: it unsets every cell, drops unwritten side rows and
// resets the indicators. A cell's number and text flag are left, which is harmless because Store
// reads only set cells.
void RecordWriter::NewRecord(int akteID) {
  for (Value& v : values_) {
    v.set = false;
    v.s.clear();
  }
  sides_.clear();
  akteID_ = akteID;
  indicators_ = 0;
}

void RecordWriter::SetInt(int col, long long value) {
  // A column of -1, as Col gives for an unknown name, or any index past the end is ignored
  // silently.
  if (col < 0 || col >= int(values_.size())) return;
  Value& v = values_[size_t(col)];
  v.set = true;
  v.text = false;
  v.i = value;
}

void RecordWriter::SetText(int col, const QString& text) {
  if (col < 0 || col >= int(values_.size())) return;
  Value& v = values_[size_t(col)];
  // Empty text leaves the cell unset, so Store writes NULL rather than an empty string.
  v.set = !text.isEmpty();
  v.text = true;
  v.s = text;
}

void RecordWriter::AddRemark(const QString& text) {
  // The id is drawn from the counter at once, so a record later discarded with Drop has still used
  // it up.
  sides_.push_back({kRemark, db_.counters.Next(cntOpmerkingen), 0, 0, 0, 0, text, {}});
}

void RecordWriter::AddSource(const QString& indexer) {
  const int id = db_.counters.Next(cntBronnen);
  const int erk = ErkenningID(db_.counters, catalogs_.erkenningen, indexer);
  sides_.push_back({kSource, id, erk, 0, 0, 0, {}, {}});
  // aiBron is or-ed into the indicators that Store writes to the indicators column.
  indicators_ |= aiBron;
}

int RecordWriter::AddPartner(const QString& surname, const QString& firstNames) {
  // When both names are empty, no row is queued, no id is drawn and 0 is returned.
  if (surname.isEmpty() && firstNames.isEmpty()) return 0;
  const int id = db_.counters.Next(cntPartners);
  sides_.push_back({kPartner, id, 0, 0, 0, 0, surname, firstNames});
  return id;
}

int RecordWriter::AddPerson(int type, const QString& surname, const QString& firstNames) {
  if (surname.isEmpty() && firstNames.isEmpty()) return 0;
  const int id = db_.counters.Next(cntPersonen);
  sides_.push_back({kPerson, id, type, 0, 0, 0, surname, firstNames});
  return id;
}

void RecordWriter::AddMark(int table, int field, int ref, int prop) {
  // a to d hold table, field, ref and prop; Store writes them to aanTable, aanField, aanRef and
  // aanProp, with the record's id in aanRefAkte.
  sides_.push_back({kMark, db_.counters.Next(cntAanpassingen), table, field, ref, prop, {}, {}});
}

// Waits for the worker, takes the connection back, and keeps the worker's error only when none is
// stored yet. A failed deletion is kept as its Status, any other error as text.
void RecordWriter::Drain() {
  const QString error = behind_ ? behind_->Finish() : QString();
  lend_.reset();
  if (error.isEmpty() || !error_.isEmpty() || !deletionFailure_.ok()) return;
  // Written by the worker; WriteBehind::Finish makes it safe to read here.
  if (!workerDeletionFailure_.ok())
    deletionFailure_ = workerDeletionFailure_;
  else
    error_ = error;
}

bool RecordWriter::Failed() {
  if (!ok()) return true;
  // The worker is asked only when nothing failed locally; on a worker failure Drain stops it so
  // that ok() carries the error.
  if (!behind_->Failed()) return false;
  Drain();
  return true;
}

// clear() keeps the vectors' capacity, so a recycled batch fills again without reallocating.
void RecordWriter::Batch::Clear() {
  bytes.clear();
  akteIDs.clear();
  indicators.clear();
  cells.clear();
  sides.clear();
  sideEnds.clear();
}

// Prefers a batch the worker put back; a new one reserves room for kBatchRecords records, e.g.
// 1024 × 18 = 18432 cells for the 18 birth columns.
std::shared_ptr<RecordWriter::Batch> RecordWriter::TakeBatch() {
  {
    std::lock_guard lock(spareMutex_);
    if (!spare_.empty()) {
      std::shared_ptr<Batch> b = std::move(spare_.back());
      spare_.pop_back();
      return b;
    }
  }
  auto b = std::make_shared<Batch>();
  b->akteIDs.reserve(kBatchRecords);
  b->indicators.reserve(kBatchRecords);
  b->cells.reserve(size_t(kBatchRecords) * values_.size());
  b->sideEnds.reserve(kBatchRecords);
  return b;
}

bool RecordWriter::Write() {
  if (Failed()) return false;
  if (!batch_) batch_ = TakeBatch();
  Batch& b = *batch_;
  b.akteIDs.push_back(akteID_);
  b.indicators.push_back(indicators_);
  for (const Value& v : values_) {
    Cell cell;
    cell.set = v.set;
    cell.text = v.text;
    if (v.set && v.text) {
      // Text is stored as an offset into bytes, not a pointer, because bytes may reallocate while
      // the batch grows.
      cell.i = qint64(b.bytes.size());
      cell.size = AppendStoredUtf8(v.s, b.bytes);
    } else {
      cell.i = v.i;
    }
    b.cells.push_back(cell);
  }
  for (const Side& s : sides_) {
    const int s1 = int(b.bytes.size());
    // A remark is kept whole; names keep the length of a text column.
    const int s1Size = s.kind == kRemark ? AppendWholeUtf8(s.s1, b.bytes) : AppendStoredUtf8(s.s1, b.bytes);
    const int s2 = int(b.bytes.size());
    const int s2Size = AppendStoredUtf8(s.s2, b.bytes);
    b.sides.push_back({s.kind, s.id, s.a, s.b, s.c, s.d, s1, s1Size, s2, s2Size});
  }
  // sideEnds holds running totals: records with 2, 0 and 3 side rows give 2, 2, 5, and Store reads
  // record k's rows up to sideEnds[k].
  b.sideEnds.push_back(int(b.sides.size()));
  sides_.clear();
  ++written_;
  // True while the batch holds fewer than 1024 records; the 1024th submits it, and a refused
  // submit makes Write return false.
  return b.akteIDs.size() < size_t(kBatchRecords) || Submit();
}

bool RecordWriter::Submit() {
  // With no pending record it succeeds without a job. Moving batch_ into the lambda leaves it
  // null, so the next Write takes a fresh batch.
  if (!batch_ || batch_->akteIDs.empty()) return true;
  // The job carries its batch: from here on only the worker touches it.
  if (behind_->Submit([this, batch = std::move(batch_)] { return StoreBatch(batch); })) return true;
  Drain();
  return false;
}

// Runs on the worker. The batch is cleared and put back for TakeBatch under spareMutex_ whether or
// not the store failed.
QString RecordWriter::StoreBatch(const std::shared_ptr<Batch>& batch) {
  const QString error = Store(*batch);
  batch->Clear();
  std::lock_guard lock(spareMutex_);
  spare_.push_back(batch);
  return error;
}

// Discards only the current record's side rows; its cells stay until NewRecord.
void RecordWriter::Drop() { sides_.clear(); }

bool RecordWriter::DeleteAktes(std::vector<int> ids) {
  // Pending records are submitted first, so the deletion job queues behind them and runs after
  // they are written. An empty list succeeds without a job.
  if (Failed() || !Submit()) return false;
  if (ids.empty()) return true;
  const int type = layout_.type;
  const bool marks = marksTable_;
  Connection* connection = &db_.connection();
  const bool queued = behind_->Submit([this, connection, type, marks, ids = std::move(ids)] {
    // The Status is kept for Drain, and its detail doubles as the job's error text, so WriteBehind
    // sees the job fail.
    workerDeletionFailure_ = DeleteAkteRows(*connection, type, ids, marks);
    const Status& f = workerDeletionFailure_;
    return f.ok() ? QString() : f.detail();
  });
  if (queued) return true;
  Drain();
  return false;
}

bool RecordWriter::Finish() {
  if (!behind_) return false;
  // Pending records are submitted only while nothing failed, but Drain runs either way so the
  // worker always stops. Name variants are written after the lend is back, on the caller's thread.
  if (ok()) Submit();
  Drain();
  if (!ok()) return false;
  if (Status e = variants_.Write(db_.connection()); !e.ok()) error_ = QStringLiteral("Naamvarianten: ") + e.message();
  return ok();
}

QString RecordWriter::Insert(BulkInsert& insert) {
  if (insert.Insert()) return QString();
  const QString e = insert.error();
  // Falls back to the table name when the insert gives no text, so a failure never returns the
  // empty string that means success.
  return e.isEmpty() ? insert.table() : e;
}

QString RecordWriter::Store(const Batch& batch) {
  BulkInsert& r = *records_;
  const char* bytes = batch.bytes.data();
  const size_t columns = values_.size();
  size_t side = 0;
  for (size_t k = 0; k < batch.akteIDs.size(); ++k) {
    const int akteID = batch.akteIDs[k];
    const Cell* cells = batch.cells.data() + k * columns;
    // Column 0 always takes the batch's record id, whatever its cell holds, so the loop starts at
    // 1.
    r.SetInt(RecordLayout::kIdCol, akteID);
    for (int c = 1; c < int(columns); ++c) {
      const Cell& v = cells[c];
      // Tested before set, so the indicators column always gets the accumulated indicators, even
      // when its cell was never set.
      if (c == layout_.indicatorsCol) {
        r.SetInt(c, batch.indicators[k]);
      } else if (!v.set) {
        r.SetNull(c);
      } else if (v.text) {
        r.SetStoredUtf8(c, bytes + v.i, v.size);
      } else {
        r.SetInt(c, v.i);
      }
    }
    if (QString e = Insert(r); !e.isEmpty()) return e;
    // Name variants are gathered only after the record row is inserted, and only from set text
    // cells.
    for (const NameColumn& n : nameColumns_) {
      const Cell& v = cells[n.col];
      if (!v.set || !v.text) continue;
      const std::string_view text(bytes + v.i, size_t(v.size));
      switch (n.kind) {
        case NameColumn::Surname: variants_.AddSurname(text); break;
        case NameColumn::FirstNames: variants_.AddFirstNames(text); break;
        case NameColumn::Families: variants_.AddFamilies(text); break;
      }
    }
    // side carries over from record to record: the loop resumes where the previous record's rows
    // ended and stops at this record's running total.
    for (const size_t end = size_t(batch.sideEnds[k]); side < end; ++side) {
      const SideRow& s = batch.sides[side];
      BulkInsert* insert = nullptr;
      switch (s.kind) {
        case kRemark:
          insert = remarks_.get();
          insert->SetInt(0, s.id);
          insert->SetInt(1, akteID);
          insert->SetStoredUtf8(2, bytes + s.s1, s.s1Size);
          break;
        case kSource:
          insert = sources_.get();
          insert->SetInt(0, s.id);
          insert->SetInt(1, akteID);
          insert->SetNull(2);
          insert->SetInt(3, s.a);
          break;
        case kPartner:
          if (keepVariants_) {
            variants_.AddSurname({bytes + s.s1, size_t(s.s1Size)});
            variants_.AddFirstNames({bytes + s.s2, size_t(s.s2Size)});
          }
          insert = partners_.get();
          insert->SetInt(0, s.id);
          insert->SetStoredUtf8(1, bytes + s.s1, s.s1Size);
          insert->SetStoredUtf8(2, bytes + s.s2, s.s2Size);
          insert->SetInt(3, akteID);
          break;
        case kPerson:
          if (keepVariants_) {
            variants_.AddSurname({bytes + s.s1, size_t(s.s1Size)});
            variants_.AddFirstNames({bytes + s.s2, size_t(s.s2Size)});
          }
          insert = persons_.get();
          insert->SetInt(0, s.id);
          insert->SetInt(1, s.a);
          insert->SetStoredUtf8(2, bytes + s.s1, s.s1Size);
          insert->SetStoredUtf8(3, bytes + s.s2, s.s2Size);
          insert->SetInt(4, akteID);
          break;
        case kMark:
          // Without a corrections table the row is skipped: insert stays null and nothing is
          // written.
          if (!marks_) break;
          insert = marks_.get();
          insert->SetInt(0, s.id);
          insert->SetInt(1, s.a);
          insert->SetInt(2, s.b);
          insert->SetInt(3, akteID);
          insert->SetInt(4, s.c);
          insert->SetInt(5, s.d);
          break;
      }
      // The first failing insert ends the batch, and its text becomes the job's error.
      if (insert)
        if (QString e = Insert(*insert); !e.isEmpty()) return e;
    }
  }
  return QString();
}

}  // namespace vudad
