/*
 * Loads DBadded into TTafels, one record per row in addID order, with tflIDNumPairs as the index
 * that maps an ID to its position. It registers a new tafel, with its DBaddedEx description lines,
 * in one transaction. It also writes back the current counts and update stamps, and can re-read
 * them. Every ID lookup goes through Position, so the pairs must be rebuilt and sorted whenever
 * Tafel is reloaded.
 */
#include "catalog/tafels.h"

#include <algorithm>

#include "sql/akte_ids.h"
#include "catalog/catalog_support.h"
#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/write_unit.h"
#include "model/db_date_time.h"

namespace vudad {

namespace {


// Columns are read by position, so this depends on DBadded's column order; LoadTafels first checks
// that there are at least 13.
void ReadRow(const Query& q, int r, TTafel& t) {
  // The 13 columns of DBadded in their order.
  const QVector<QVariant>& row = q.Row(r);
  t.tflID = row.value(0).toInt();
  t.tflDate = DateTimeValue(row.value(1));
  t.tflUpdate = DateTimeValue(row.value(2));
  t.tflInstantie = row.value(3).toInt();
  t.tflType = row.value(4).toInt();
  t.tflFilePath = row.value(5).toString();
  t.tflFileName = row.value(6).toString();
  t.tflRecords = row.value(7).toInt();
  t.tflCurRecords = row.value(8).toInt();
  t.tflLastID = row.value(9).toInt();
  t.tflIndicators = row.value(10).toInt();
  t.tflFormat = row.value(11).toString();
  t.tflLokaliteit = row.value(12).toString();
}

}  // namespace

void TTafels::Clear() {
  tflIDNumPairs.clear();
  Tafel.clear();
}

// These accessors give −1 or an empty string when Position does not find the ID.
int TTafels::Instantie(int tflID) const {
  const int p = Position(tflID);
  return p < 0 ? -1 : Tafel[p].tflInstantie;
}

int TTafels::Type(int tflID) const {
  const int p = Position(tflID);
  return p < 0 ? -1 : Tafel[p].tflType;
}

int TTafels::Indicators(int tflID) const {
  const int p = Position(tflID);
  return p < 0 ? -1 : Tafel[p].tflIndicators;
}

QString TTafels::FileName(int tflID) const {
  const int p = Position(tflID);
  return p < 0 ? QString() : Tafel[p].tflFileName;
}

QString TTafels::Lokaliteit(int tflID) const {
  const int p = Position(tflID);
  return p < 0 ? QString() : Tafel[p].tflLokaliteit;
}

// Counts only tafels that still hold aktes, while SumCurRecords adds the counts of all of them.
int TTafels::CountWithAktes(int insID) const {
  int n = 0;
  for (const TTafel& t : Tafel)
    if (t.tflInstantie == insID && t.tflCurRecords > 0) ++n;
  return n;
}

int TTafels::SumCurRecords(int insID) const {
  int n = 0;
  for (const TTafel& t : Tafel)
    if (t.tflInstantie == insID) n += t.tflCurRecords;
  return n;
}

Status LoadTafels(UserPort& port, Database& db, TTafels& tafels) {
  tafels.Clear();
  Query q;
  // An empty DBadded returns the successful query status right away, leaving the catalog empty and
  // skipping the counter check.
  if (Status s = CatalogQuery(port, db, QStringLiteral("SELECT * FROM DBadded ORDER BY addID"), q);
      !s.ok() || q.RecordCount() == 0)
    return s;
  if (q.FieldCount() < 13) {
    port.Info(QStringLiteral("DBadded heeft %1 kolommen in plaats van 13.").arg(q.FieldCount()));
    return Status::Error(kStatusQueryFailed, CatalogSearchMessage()).Report(port);
  }
  // Both arrays are sized first; pair r records position r, and the sort then orders the pairs by
  // ID for lookup.
  tafels.Tafel.resize(q.RecordCount());
  tafels.tflIDNumPairs.resize(size_t(q.RecordCount()));
  int maxID = 0;
  for (int r = 0; r < q.RecordCount(); ++r) {
    ReadRow(q, r, tafels.Tafel[r]);
    tafels.tflIDNumPairs[size_t(r)].AddValues(tafels.Tafel[r].tflID, r);
    maxID = std::max(maxID, tafels.Tafel[r].tflID);
  }
  SortNumPairs(tafels.tflIDNumPairs);
  // cntAdded is raised when it lags behind the largest addID read, and the change is logged with
  // the old and new values.
  return RaiseLaggingCounter(port, db, cntAdded, maxID,
                             QStringLiteral("Fout in tafel ID. Teller aangepast van %1 naar %2."), true);
}

Status AddTafelInfo(UserPort& port, Database& db, int tflID, int type, const QString& text) {
  // The columns are named explicitly, and a failure logs the driver error before reporting
  // msg::TafelNotAdded.
  Statement st = db.connection().Prepare(QStringLiteral(
      "INSERT INTO DBaddedEx (aexID, aexTafel, aexType, aexDescription) VALUES(?1,?2,?3,?4)"));
  const int aexID = db.counters.Next(cntAddedEx);
  if (st.ok()) {
    st.Bind(1, aexID);
    st.Bind(2, tflID);
    st.Bind(3, type);
    st.Bind(4, text);
    if (st.Run()) return Status::Ok();
  }
  port.Info(st.error());
  return Status::Error(kStatusCommandFailed, msg::TafelNotAdded()).Report(port);
}

Result<int> AddTafel(UserPort& port, Database& db, const TafelRegistration& w, int insID) {
  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  const int addID = db.counters.Next(cntAdded);
  // addDate and addUpdate both start as the import time, and addRecords and addCurRecords both
  // start as the rows read.
  const QString date = DbDateTime(w.importStart);
  // Value 1 marks replace and value 2 same-sex marriages; both give 3.
  const int indicators = (w.replace ? 1 : 0) + (w.sameSex ? 2 : 0);
  if (Status s = db.ExecCommand(port,
                                QStringLiteral("INSERT INTO DBadded VALUES(") +
                                    ValuesList({qint64(addID), date, date, qint64(insID), qint64(w.recordType),
                                                w.filePath, w.fileName, qint64(w.records), qint64(w.records),
                                                qint64(LastAkteID(db.counters, w.recordType)), qint64(indicators),
                                                w.format, w.lokaliteit}) +
                                    ")",
                                msg::TafelNotAdded());
      !s.ok())
    return s;
  // Lines are stored with type 1 for fileInfo, 2 for documentInfo and 3 for userInfo, one
  // DBaddedEx row each; any failing line returns before the commit.
  const QStringList* lines[] = {&w.fileInfo, &w.documentInfo, &w.userInfo};
  for (int type = 1; type <= 3; ++type)
    for (const QString& line : *lines[type - 1])
      if (Status s = AddTafelInfo(port, db, addID, type, line); !s.ok()) return s;
  if (Status s = unit.Commit().Report(port); !s.ok()) return s;
  return addID;
}

Status SaveTafelCounts(UserPort& port, Database& db, const TTafels& tafels) {
  WriteUnit unit(port, db, msg::GemeenteNotAdded());
  if (!unit.ok()) return unit.status().AsReported();
  // One prepared UPDATE is rebound for every tafel; any failure abandons the unit, so no count of
  // this call is kept.
  Statement st = db.connection().Prepare(
      QStringLiteral("UPDATE DBadded SET addCurRecords=?1, addUpdate=?2 WHERE addID=?3"));
  const auto fail = [&] {
    port.Info(st.error());
    port.Info(msg::GemeenteNotAdded());
    return unit.Abandon(Status::Reported(kStatusCommandFailed, msg::GemeenteNotAdded()));
  };
  if (!st.ok()) return fail();
  for (const TTafel& t : tafels.Tafel) {
    st.Bind(1, t.tflCurRecords);
    st.Bind(2, DbDateTime(t.tflUpdate), true);
    st.Bind(3, t.tflID);
    if (!st.Run()) return fail();
    st.Reset();
  }
  if (Status s = unit.Commit(false); !s.ok()) {
    port.Info(msg::GemeenteNotAdded());
    return s.AsReported();
  }
  return Status::Ok();
}

Status ReloadTafelCounts(UserPort& port, Database& db, TTafels& tafels) {
  Query q;
  if (Status s = CatalogQuery(port, db, QStringLiteral("SELECT * FROM DBadded ORDER BY addID"), q); !s.ok())
    return s;
  // Rows and records are both in addID order; match them by ID so that a tafel removed or
  // added since the last load does not shift the counts onto another tafel.
  for (int r = 0; r < q.RecordCount(); ++r) {
    const QVector<QVariant>& row = q.Row(r);
    const int p = tafels.Position(row.value(0).toInt());
    if (p < 0) continue;
    // Index 8 is addCurRecords and index 2 is addUpdate, in the column order that ReadRow uses.
    tafels.Tafel[p].tflCurRecords = row.value(8).toInt();
    tafels.Tafel[p].tflUpdate = DateTimeValue(row.value(2));
  }
  return Status::Ok();
}

}  // namespace vudad
