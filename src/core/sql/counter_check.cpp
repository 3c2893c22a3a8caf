/*
 * Compares the key counters with the highest or lowest keys actually stored in their tables, and
 * can set the counters to match. Each entry of kSources pairs a counter position with a query that
 * returns a value named CNT, a rule that turns that value into counter units, and a table name.
 * TableValue runs one entry. ResetCountersFromTables reads the counter row, overwrites the
 * counters in memory and writes the row back once. TestCounters reads the row, produces a verdict
 * line for each table, and can then run the reset.
 */
#include "sql/counter_check.h"

#include <optional>

#include "base/user_port.h"
#include "sql/counters.h"
#include "sql/database.h"

namespace vudad {

namespace {

// One counter and the table that backs it; `counter` is a CounterIndex position in DBCounters, not
// a value.
struct CounterSource {
  int counter;
  const char* sql;  // gives CNT
  // How CNT becomes a counter value: unchanged, divided by 8, or negated and then divided by 8.
  // The last rule is used for the two tables whose queries ask for MIN.
  enum { Max, MaxDiv8, MinNegDiv8 } kind;
  // Used for the existence check and in the report lines. Its case can differ from the query
  // (DBgemeenten against DBGemeenten) because TableExists compares without regard to case.
  const char* table;
};

// In the order the counters are reset and reported.
const CounterSource kSources[] = {
    {cntAdded, "SELECT MAX(addID) AS CNT FROM DBadded", CounterSource::Max, "DBadded"},
    {cntAddedEx, "SELECT MAX(aexID) AS CNT FROM DBaddedEx", CounterSource::Max, "DBaddedEx"},
    {cntGemeenten, "SELECT MAX(gemID) AS CNT FROM DBGemeenten", CounterSource::Max, "DBgemeenten"},
    {cntInstanties, "SELECT MAX(insID) AS CNT FROM DBInstanties", CounterSource::Max, "DBinstanties"},
    {cntVerbanden, "SELECT MAX(vrbID) AS CNT FROM DBverbanden", CounterSource::Max, "DBverbanden"},
    {cntGeboorten, "SELECT MAX(gebID) AS CNT FROM BSgeboorten", CounterSource::MaxDiv8, "BSgeboorten"},
    {cntHuwelijken, "SELECT MAX(huwID) AS CNT FROM BShuwelijken", CounterSource::MaxDiv8, "BShuwelijken"},
    {cntOverlijden, "SELECT MAX(ovlID) AS CNT FROM BSoverlijden", CounterSource::MaxDiv8, "BSoverlijden"},
    {cntDopen, "SELECT MAX(dpnID) AS CNT FROM PRdopen", CounterSource::MaxDiv8, "PRdopen"},
    {cntTrouwen, "SELECT MAX(trwID) AS CNT FROM PRtrouwen", CounterSource::MaxDiv8, "PRtrouwen"},
    {cntBegraven, "SELECT MAX(begID) AS CNT FROM PRbegraven", CounterSource::MaxDiv8, "PRbegraven"},
    {cntBidprente, "SELECT MIN(bprID) AS CNT FROM IMbidprenten", CounterSource::MinNegDiv8, "IMbidprenten"},
    {cntRouwbrieven, "SELECT MIN(rbrID) AS CNT FROM IMrouwbrieven", CounterSource::MinNegDiv8, "IMrouwbrieven"},
    {cntPartners, "SELECT MAX(parID) AS CNT FROM DBpartners", CounterSource::Max, "DBpartners"},
    {cntPersonen, "SELECT MAX(prsID) AS CNT FROM DBpersonen", CounterSource::Max, "DBpersonen"},
    {cntDefs, "SELECT MAX(defID) AS CNT FROM DBdefs", CounterSource::Max, "DBdefs"},
    {cntOpmerkingen, "SELECT MAX(opmID) AS CNT FROM DBopmerkingen", CounterSource::Max, "DBopmerkingen"},
    {cntNotities, "SELECT MAX(notID) AS CNT FROM DBnotities", CounterSource::Max, "DBnotities"},
    {cntAanpassingen, "SELECT MAX(aanID) AS CNT FROM DBaanpassingen", CounterSource::Max, "DBaanpassingen"},
    {cntBronnen, "SELECT MAX(brnID) AS CNT FROM DBbronnen", CounterSource::Max, "DBbronnen"},
    {cntErkenningen, "SELECT MAX(erkID) AS CNT FROM DBerkenningen", CounterSource::Max, "DBErkenningen"},
    {cntGrenzen, "SELECT MAX(grsID) AS CNT FROM DBgrenzen", CounterSource::Max, "DBgrenzen"},
    {cntVerzamelingen, "SELECT MAX(vzmID) AS CNT FROM DBverzamelingen", CounterSource::Max, "DBverzamelingen"},
};

// The highest key of a source in counter units; a null (empty table) reads as 0. Nothing when
// the table is missing (its line says so) or could not be read (reported).
std::optional<int> TableValue(UserPort& port, Database& db, const CounterSource& s, bool& failed) {
  // A missing table is not a failure; the caller logs it and keeps the stored counter.
  if (!db.TableExists(QLatin1String(s.table))) return std::nullopt;
  Query q;
  // OpenQuery has already logged and shown the error. `failed` is only ever set here and never
  // cleared, and each caller stops its loop as soon as it sees it.
  if (!db.OpenQuery(port, q, QLatin1String(s.sql)).ok()) {
    failed = true;
    return std::nullopt;
  }
  const int v = q.FieldInt(QStringLiteral("CNT"));
  switch (s.kind) {
    case CounterSource::Max: return v;
    case CounterSource::MaxDiv8: return v / 8;
    // Integer division truncates toward zero. For example, MAX(gebID) = 8007 gives 1000, and
    // MIN(bprID) = -80 gives 80 / 8 = 10.
    case CounterSource::MinNegDiv8: return -v / 8;
  }
  // Reached only for a kind outside the three handled cases; the raw value is returned.
  return v;
}

// %2 is the counter's position in DBCounters (for example 7 for cntGeboorten), not its value; %3
// is the value the counter keeps.
QString MissingLine(const CounterSource& s, int counter) {
  return QStringLiteral("Tabel %1 bestaat niet: teller %2 blijft %3").arg(QLatin1String(s.table)).arg(s.counter).arg(counter);
}

}  // namespace

// Writes the row only after every table has been read. A query failure returns before Write, so
// the stored row stays as it was, even though some counters in memory may already have changed.
Status ResetCountersFromTables(UserPort& port, Database& db) {
  // Reading first keeps the stored values of the six counters that kSources does not cover,
  // because Write stores all 29. The near-limit warning (status 7) still leaves the values loaded,
  // so it does not stop the reset.
  if (Status s = db.counters.Read(port, db); !s.ok() && s.code() != kStatusCounterNearLimit) return s;
  bool failed = false;
  for (const CounterSource& s : kSources) {
    const std::optional<int> v = TableValue(port, db, s, failed);
    // A failed query returns a generic reported status; its message was already shown by
    // OpenQuery.
    if (failed) return Status::Reported(kStatusQueryFailed);
    if (v)
      db.counters.SetInMemory(s.counter, *v);
    else
      port.Info(MissingLine(s, db.counters.Get(s.counter)));
  }
  // The write is a single UPDATE of all 29 columns, so every counter set in the loop reaches the
  // file together.
  if (Status s = db.counters.Write(port, db); !s.ok()) return s;
  port.DatedInfo(QStringLiteral("Waar nodig, werden de tellers aangepast"));
  return Status::Ok();
}

// Read's status is ignored. On a read failure Read returns before clearing memory, so the counters
// compared below are whatever memory already held.
QStringList TestCounters(UserPort& port, Database& db, bool repair) {
  QStringList lines;
  (void)db.counters.Read(port, db);
  bool failed = false;
  for (const CounterSource& s : kSources) {
    const std::optional<int> max = TableValue(port, db, s, failed);
    // Stops on the first failed query and returns the lines gathered so far, without any repair.
    if (failed) return lines;
    const int counter = db.counters.Get(s.counter);
    if (!max) {
      lines.append(MissingLine(s, counter));
      continue;
    }
    // ERR when the counter is below the highest key: for example, a maximum of 120 with a counter
    // of 118 gives ERR, and a counter of 125 gives WRN.
    const char* verdict = counter < *max ? "ERR" : counter > *max ? "WRN" : "OK";
    lines.append(QString::asprintf("%s - %s Max ID = %1d Teller = %1d", verdict, s.table, *max, counter));
  }
  // The reset reads the row and queries every table again instead of reusing the values above. The
  // line is added only when the reset succeeds; the reset also logs the same text itself.
  if (repair && ResetCountersFromTables(port, db).ok())
    lines.append(QStringLiteral("Waar nodig, werden de tellers aangepast"));
  return lines;
}

}  // namespace vudad
