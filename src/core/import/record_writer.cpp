#include "import/record_writer.h"

#include "db/catalogs.h"
#include "db/database.h"
#include "db/indicators.h"
#include "import/record_layout.h"

namespace vudad {

namespace {
enum SideKind { kRemark, kSource, kPartner, kPerson, kMark };
}  // namespace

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
  for (const auto* insert : {records_.get(), remarks_.get(), sources_.get(), partners_.get(), persons_.get(),
                             marks_.get()})
    if (insert && !insert->ok() && error_.isEmpty()) error_ = insert->error();
}

RecordWriter::~RecordWriter() = default;

bool RecordWriter::ok() const { return error_.isEmpty(); }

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
  if (col < 0 || col >= int(values_.size())) return;
  Value& v = values_[size_t(col)];
  v.set = true;
  v.text = false;
  v.i = value;
}

void RecordWriter::SetText(int col, const QString& text) {
  if (col < 0 || col >= int(values_.size())) return;
  Value& v = values_[size_t(col)];
  v.set = !text.isEmpty();
  v.text = true;
  v.s = text;
}

void RecordWriter::AddRemark(const QString& text) {
  sides_.push_back({kRemark, db_.counters.Next(cntOpmerkingen), 0, 0, 0, 0, text, {}});
}

void RecordWriter::AddSource(const QString& indexer) {
  const int id = db_.counters.Next(cntBronnen);
  const int erk = ErkenningID(db_.counters, catalogs_.erkenningen, indexer);
  sides_.push_back({kSource, id, erk, 0, 0, 0, {}, {}});
  indicators_ |= aiBron;
}

int RecordWriter::AddPartner(const QString& surname, const QString& firstNames) {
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
  sides_.push_back({kMark, db_.counters.Next(cntAanpassingen), table, field, ref, prop, {}, {}});
}

bool RecordWriter::Fail(const BulkInsert& insert) {
  error_ = insert.error();
  return false;
}

bool RecordWriter::Write() {
  BulkInsert& r = *records_;
  r.SetInt(RecordLayout::kIdCol, akteID_);
  for (int c = 1; c < int(values_.size()); ++c) {
    const Value& v = values_[size_t(c)];
    if (c == layout_.indicatorsCol) {
      r.SetInt(c, indicators_);
    } else if (!v.set) {
      r.SetNull(c);
    } else if (v.text) {
      r.SetText(c, v.s);
    } else {
      r.SetInt(c, v.i);
    }
  }
  if (!r.Insert()) return Fail(r);
  for (const Side& s : sides_) {
    switch (s.kind) {
      case kRemark:
        remarks_->SetInt(0, s.id);
        remarks_->SetInt(1, akteID_);
        remarks_->SetText(2, s.s1);
        if (!remarks_->Insert()) return Fail(*remarks_);
        break;
      case kSource:
        sources_->SetInt(0, s.id);
        sources_->SetInt(1, akteID_);
        sources_->SetNull(2);
        sources_->SetInt(3, s.a);
        if (!sources_->Insert()) return Fail(*sources_);
        break;
      case kPartner:
        partners_->SetInt(0, s.id);
        partners_->SetText(1, s.s1);
        partners_->SetText(2, s.s2);
        partners_->SetInt(3, akteID_);
        if (!partners_->Insert()) return Fail(*partners_);
        break;
      case kPerson:
        persons_->SetInt(0, s.id);
        persons_->SetInt(1, s.a);
        persons_->SetText(2, s.s1);
        persons_->SetText(3, s.s2);
        persons_->SetInt(4, akteID_);
        if (!persons_->Insert()) return Fail(*persons_);
        break;
      case kMark:
        if (!marks_) break;
        marks_->SetInt(0, s.id);
        marks_->SetInt(1, s.a);
        marks_->SetInt(2, s.b);
        marks_->SetInt(3, akteID_);
        marks_->SetInt(4, s.c);
        marks_->SetInt(5, s.d);
        if (!marks_->Insert()) return Fail(*marks_);
        break;
    }
  }
  ++written_;
  sides_.clear();
  return true;
}

void RecordWriter::Drop() { sides_.clear(); }

}  // namespace vudad
