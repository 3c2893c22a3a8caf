/*
 * Keeps the per-kind akte statistics of instanties in the catalog while aktes are counted in or
 * removed, writes them all back in one transaction, and can re-read them from DBinstanties. Kind
 * index k is AkteKind(recordType) − 1, where AkteKind 0 means the type counts for no kind. The
 * update and remove functions only change memory; nothing reaches the database until
 * SaveInstantieStats.
 */
#include "catalog/instanties_stats.h"

#include <algorithm>

#include "model/akte_number.h"
#include "catalog/catalog_support.h"
#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/write_unit.h"
#include "model/db_date_time.h"
#include "catalog/instanties.h"
#include "model/record_type.h"
#include "catalog/tafels.h"

namespace vudad {

namespace {

// A kind with a count of zero or below becomes (9999, −9999, 0), which also turns a negative count
// back into zero.
void ResetEmptyKinds(TInstantie& ins) {
  for (TAkteDetails& d : ins.insAkten)
    if (d.Aantal <= 0) d = kEmptyAkteDetails;
}

}  // namespace

// An empty kind that counts year code 120 becomes (120, 120, 1); a later 95 makes it (95, 120, 2).
bool UpdateInstantieStats(TInstanties& instanties, int recordType, int insID, int yearCode,
                          const QDateTime& importStart) {
  const int p = instanties.Position(insID);
  const int kind = AkteKind(recordType);
  if (p < 0 || kind == 0) return false;
  TInstantie& ins = instanties.At(p);
  ins.insDatum = importStart;
  TAkteDetails& d = ins.insAkten[size_t(kind - 1)];
  // Year codes of 0 or below, or of kMaxYearCode and above, leave the bounds alone but are still
  // counted.
  if (yearCode > 0 && yearCode < kMaxYearCode) {
    d.begJaar = std::min(d.begJaar, yearCode);
    d.endJaar = std::max(d.endJaar, yearCode);
  }
  ++d.Aantal;
  return true;
}

// The instantie part and the tafel part are independent: an unknown insID or record type still
// lowers the tafel's count, and the other way round.
void RemoveAkteFromStats(TInstanties& instanties, TTafels& tafels, int recordType, int insID,
                         int tflID, const QDateTime& when) {
  const int kind = AkteKind(recordType);
  if (const int p = instanties.Position(insID); p >= 0 && kind > 0) {
    TInstantie& ins = instanties.At(p);
    ins.insDatum = when;
    TAkteDetails& d = ins.insAkten[size_t(kind - 1)];
    --d.Aantal;
    // Only the bounds are reset here; a count that goes below zero is brought back to zero by
    // ResetEmptyKinds when saving.
    if (d.Aantal < 1) {
      d.begJaar = kEmptyAkteDetails.begJaar;
      d.endJaar = kEmptyAkteDetails.endJaar;
    }
  }
  if (const int t = tafels.Position(tflID); t >= 0) {
    tafels.Tafel[t].tflUpdate = when;
    --tafels.Tafel[t].tflCurRecords;
  }
}

Status SaveInstantieStats(UserPort& port, Database& db, TInstanties& instanties) {
  WriteUnit unit(port, db);
  if (!unit.ok()) {
    port.Info(msg::GemeenteNotAdded());
    return unit.status().Report(port);
  }
  // One statement is prepared once and rebound for each instantie.
  Statement st = db.connection().Prepare(QStringLiteral(
      "UPDATE DBinstanties SET insGebMin=?1,insGebMax=?2,insGebAantal=?3,insHuwMin=?4,"
      "insHuwMax=?5,insHuwAantal=?6,insOvlMin=?7,insOvlMax=?8,insOvlAantal=?9,insDatum=?10,"
      "insVerzameling=?11,insIndicators=?12 WHERE insID=?13"));
  // Every failure logs the driver error, reports kStatusCommandFailed and abandons the unit, so no
  // instantie update of this call is kept.
  auto fail = [&](const QString& error) {
    port.Info(error);
    port.Info(msg::GemeenteNotAdded());
    return unit.Abandon(Status::Error(kStatusCommandFailed, msg::CommandFailed()).Report(port));
  };
  if (!st.ok()) return fail(st.error());
  for (TInstantie& ins : instanties.FInstanties) {
    // The reset is applied to the catalog records themselves, so after a save memory matches what
    // was written.
    ResetEmptyKinds(ins);
    for (int k = 0; k < 3; ++k) {
      // Parameters 3k+1 to 3k+3 hold kind k: kind index 1 binds parameters 4, 5 and 6 (insHuwMin,
      // insHuwMax, insHuwAantal).
      st.Bind(3 * k + 1, ins.insAkten[size_t(k)].begJaar);
      st.Bind(3 * k + 2, ins.insAkten[size_t(k)].endJaar);
      st.Bind(3 * k + 3, ins.insAkten[size_t(k)].Aantal);
    }
    st.Bind(10, DbDateTime(ins.insDatum), true);
    st.Bind(11, ins.insVerzameling);
    st.Bind(12, ins.insIndicators);
    st.Bind(13, ins.insID);
    if (!st.Run()) return fail(st.error());
    st.Reset();
  }
  if (Status s = unit.Commit(false); !s.ok()) {
    port.Info(msg::GemeenteNotAdded());
    return s.Report(port);
  }
  return Status::Ok();
}

// Reads only rows with insGem > 0 and finds the nine columns by name, so the table's column order
// does not matter. Rows whose insID is not in the catalog are skipped. Date, collection and
// indicators are not re-read.
Status ReloadInstantieStats(UserPort& port, Database& db, TInstanties& instanties) {
  Query q;
  if (Status s = db.OpenQuery(port, q, QStringLiteral("SELECT * FROM DBinstanties WHERE insGem>0 ORDER BY insID"),
                              msg::QueryFailed());
      !s.ok())
    return s;
  const char* const kStats[3][3] = {{"insGebMin", "insGebMax", "insGebAantal"},
                                    {"insHuwMin", "insHuwMax", "insHuwAantal"},
                                    {"insOvlMin", "insOvlMax", "insOvlAantal"}};
  int c[3][3];
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) c[k][j] = q.FieldIndex(QLatin1String(kStats[k][j]));
  const int cID = q.FieldIndex("insID");
  for (int r = 0; r < q.RecordCount(); ++r) {
    const QVector<QVariant>& row = q.Row(r);
    const int p = instanties.Position(row.value(cID).toInt());
    if (p < 0) continue;
    TInstantie& ins = instanties.At(p);
    for (int k = 0; k < 3; ++k)
      ins.insAkten[size_t(k)] = {row.value(c[k][0]).toInt(), row.value(c[k][1]).toInt(),
                                 row.value(c[k][2]).toInt()};
    ResetEmptyKinds(ins);
  }
  return Status::Ok();
}

}  // namespace vudad
