// Opening one akte in the record inspector, from its ID to the rows, in a large database: a
// civil marriage with 20 earlier partners, 5 remarks, 3 notes, 2 links, a source and
// corrections, and a baptism with 20 other persons, among 2,000,000 aktes whose side tables
// are filled too. Prints the times over many runs and the query plan of every statement the
// inspector runs, so that each look-up can be seen to use an index.
//   bench_inspector_open [FILE]   a FILE that does not exist is generated first
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

#include "base/recording_port.h"
#include "generate_database.h"
#include "inspector/akte_inspector.h"
#include "model/record_type.h"
#include "session/session.h"

using namespace vudad;

namespace {

// The marriage and the baptism the benchmark opens (counter values 1000 of their types).
constexpr int kMarriage = 1000 * 8 + 2;
// IDs are a counter value times 8 plus a type offset; the side-table fills use the same offsets (2
// and 3 for partners, 4 to 6 for persons).
constexpr int kBaptism = 1000 * 8 + 4;

// Prints the error and the failing SQL to stderr, so the caller can stop at the first failure.
bool Exec(Database& db, const QString& sql) {
  const Status e = db.connection().ExecNative(sql);
  if (e.ok()) return true;
  std::fprintf(stderr, "%s\n%s\n", qPrintable(e.message()), qPrintable(sql));
  return false;
}

// Side rows spread over the aktes, as a real file has them: persons, partners, remarks,
// sources, corrections, notes and links.
bool FillSideTables(Database& db) {
  // The recursive CTE yields 1 to N inside SQLite, so each fill is one statement whatever its
  // size.
  const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < %1) ");
  // Each row points at a random counter from 1 to 250000 plus an offset from i, e.g. person i = 7
  // gets offset 4 + 1 = 5; notes and links use only counters up to 3000, so they pile up on few
  // aktes.
  const QStringList fills = {
      numbers.arg(600000) + "INSERT INTO DBpersonen SELECT i, 20, 'Peeters', 'Jan', (abs(random()) % 250000 + 1) * 8 + 4 + (i % 3) FROM n",
      numbers.arg(400000) + "INSERT INTO DBpartners SELECT i, 'Maes', 'Anna', (abs(random()) % 250000 + 1) * 8 + 2 + (i % 2) FROM n",
      numbers.arg(800000) + "INSERT INTO DBopmerkingen SELECT i, (abs(random()) % 250000 + 1) * 8 + 1 + (i % 6), 'opmerking ' || i FROM n",
      numbers.arg(1000000) + "INSERT INTO DBbronnen SELECT i, (abs(random()) % 250000 + 1) * 8 + 1 + (i % 6), '', 1 FROM n",
      "INSERT INTO DBErkenningen VALUES(1, 'Werkgroep Merovald www.merovald.be')",
      numbers.arg(200000) + "INSERT INTO DBaanpassingen SELECT i, 2, 37, (abs(random()) % 250000 + 1) * 8 + 2, 0, 1 FROM n",
      numbers.arg(200000) + "INSERT INTO DBnotities SELECT i, (abs(random()) % 3000 + 1) * 8 + 2, abs(random()) % 100000000, 'notitie' FROM n",
      numbers.arg(300000) + "INSERT INTO DBverbanden SELECT i, i % 6, (abs(random()) % 3000 + 1) * 8 + 1, abs(random()) % 100000000, "
                            "(abs(random()) % 3000 + 1) * 8 + 2, abs(random()) % 100000000 FROM n",
  };
  for (const QString& sql : fills)
    if (!Exec(db, sql)) return false;
  return true;
}

// The two aktes the benchmark opens, with everything that hangs on them.
bool FillTargets(Database& db) {
  // Reads the marriage's registry and number, because notes and links name an akte by AktePx and
  // number, not by ID.
  Query q;
  if (!db.connection().Select(QStringLiteral("SELECT huwInstantie, huwAkteNr FROM BShuwelijken WHERE huwID=%1").arg(kMarriage), q).ok() ||
      q.RecordCount() != 1)
    return false;
  const int px = AktePx(q.FieldInt(0), etHuwelijk);
  const qint64 nr = q.Field(1).toLongLong();
  // Every ID inserted here lies above its table's fill range (2000001 above 1000000 sources,
  // 300001 above 200000 corrections, and so on), so the primary keys cannot collide with the
  // generated rows.
  QStringList sql = {
      QStringLiteral("UPDATE BShuwelijken SET huwIndicators=768, huwBladNr='ABC 12 fs 3=5 7' WHERE huwID=%1").arg(kMarriage),
      QStringLiteral("UPDATE PRdopen SET dpnIndicators=512 WHERE dpnID=%1").arg(kBaptism),
      "INSERT INTO DBmicrofilms VALUES('ABC-FS', '004012345', 10, 900, 900, 'film', '')",
      QStringLiteral("INSERT INTO DBbronnen VALUES(2000001, %1, 'Jan Peeters (www.merovald.be)', 0)").arg(kMarriage),
      QStringLiteral("INSERT INTO DBaanpassingen VALUES(300001, 2, 37, %1, %1, 1)").arg(kMarriage),
      QStringLiteral("INSERT INTO DBaanpassingen VALUES(300002, 11, 0, %1, 500001, 2)").arg(kMarriage),
  };
  for (int i = 1; i <= 20; ++i) {
    sql.append(QStringLiteral("INSERT INTO DBpartners VALUES(%1, 'Partner%2', 'Voornaam', %3)").arg(500000 + i).arg(i).arg(kMarriage));
    // Odd i gets role 20 and even i role 21, so the baptism has ten persons of each.
    sql.append(QStringLiteral("INSERT INTO DBpersonen VALUES(%1, %2, 'Getuige%3', 'Voornaam', %4)")
                   .arg(700000 + i)
                   .arg(i % 2 ? 20 : 21)
                   .arg(i)
                   .arg(kBaptism));
  }
  for (int i = 1; i <= 5; ++i) {
    sql.append(QStringLiteral("INSERT INTO DBopmerkingen VALUES(%1, %2, 'opmerking %3')").arg(900000 + i).arg(kMarriage).arg(i));
    // IDs 900001 to 900005 and 900011 to 900015 keep the two aktes' remarks apart.
    sql.append(QStringLiteral("INSERT INTO DBopmerkingen VALUES(%1, %2, 'opmerking %3')").arg(900010 + i).arg(kBaptism).arg(i));
  }
  for (int i = 1; i <= 3; ++i)
    sql.append(QStringLiteral("INSERT INTO DBnotities VALUES(%1, %2, %3, 'notitie %4')").arg(300000 + i).arg(px).arg(nr).arg(i));
  // Two links, one with the marriage as its second side and one with it as its first, so look-ups
  // from both columns are exercised.
  sql.append(QStringLiteral("INSERT INTO DBverbanden VALUES(400001, 1, %1, %2, %3, %4)").arg(AktePx(1, etGeboorte)).arg(12).arg(px).arg(nr));
  sql.append(QStringLiteral("INSERT INTO DBverbanden VALUES(400002, 4, %1, %2, %3, %4)").arg(px).arg(nr).arg(AktePx(1, etOverlijden)).arg(7));
  for (const QString& s : sql)
    if (!Exec(db, s)) return false;
  return true;
}

// Collects the statements SQLite runs while one akte is shown.
struct Trace {
  QStringList statements;
};

int TraceStatement(unsigned type, void* context, void* statement, void*) {
  if (type != SQLITE_TRACE_STMT) return 0;
  // sqlite3_expanded_sql returns the text with bound values filled in, allocated by SQLite; it can
  // be null, and sqlite3_free accepts null.
  char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
  if (sql) static_cast<Trace*>(context)->statements.append(QString::fromUtf8(sql));
  sqlite3_free(sql);
  return 0;
}

// Shows one akte: by ID, or by the AktePx and number that notes and links name.
using Show = std::function<Status(RecordingPort&, AkteView&)>;

// The lambda holds the session by reference, so the Show must not outlive it.
Show ById(Session& session, int id) {
  return [&session, id](RecordingPort& port, AkteView& view) {
    return AkteInfo(port, session, id, false, InspectorOptions(), view);
  };
}

Show ByNumber(Session& session, int aktePx, qint64 akteNr) {
  return [&session, aktePx, akteNr](RecordingPort& port, AkteView& view) {
    return AkteInfoByNumber(port, session, aktePx, akteNr, false, InspectorOptions(), view);
  };
}

// The trace is removed before the EXPLAIN statements run, so only the inspector's own statements
// are listed; the show's status is ignored and whatever ran is still printed.
void PrintPlans(Session& session, const Show& show) {
  Trace trace;
  sqlite3* handle = session.db().connection().handle();
  sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, TraceStatement, &trace);
  RecordingPort port;
  AkteView view;
  (void)show(port, view);
  sqlite3_trace_v2(handle, 0, nullptr, nullptr);
  for (const QString& sql : trace.statements) {
    std::printf("  %s\n", qPrintable(sql));
    Query plan;
    // A statement that cannot be explained is skipped without a message.
    if (!session.db().connection().Select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, plan).ok()) continue;
    for (int r = 0; r < plan.RecordCount(); ++r, plan.Next())
      std::printf("      %s\n", qPrintable(plan.FieldText(QStringLiteral("detail"))));
  }
}

void Measure(const Show& show, const char* what) {
  RecordingPort port;
  std::vector<double> ms;
  AkteView view;
  // The same view is reused across all 300 runs; a failure prints the port's errors and skips this
  // case's line.
  for (int run = 0; run < 300; ++run) {
    QElapsedTimer t;
    t.start();
    const Status s = show(port, view);
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
    if (!s.ok()) {
      std::fprintf(stderr, "%s\n", qPrintable(port.errors.join('\n')));
      return;
    }
  }
  // The first run is kept before sorting, as the cost of a look-up not yet repeated.
  const double first = ms.front();
  std::sort(ms.begin(), ms.end());
  // With 300 runs the median is element 150 and p95 element 285 of the sorted times.
  std::printf("%-52s rows %3d  first %6.3f ms  median %6.3f ms  p95 %6.3f ms  max %6.3f ms\n", what,
              int(view.rows.size()), first, ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  // Without an argument the file lives in a temporary directory that is deleted on exit, so every
  // such run generates anew.
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("inspecteur.mdb");
  RecordingPort port;
  if (!QFileInfo::exists(path)) {
    QElapsedTimer gen;
    gen.start();
    if (bench::GenerateDatabase(path, bench::GeneratorSizes{}, port) != 0) {
      std::fprintf(stderr, "%s\n", qPrintable(port.texts().join('\n') + port.errors.join('\n')));
      return 1;
    }
    Database db;
    // All side rows and targets go in one transaction, committed only if both fills succeed.
    if (!db.connection().Open(path, false).ok()) return 1;
    Transaction tx(db.connection());
    if (!FillSideTables(db) || !FillTargets(db) || !tx.Commit().ok()) return 1;
    std::printf("generated %s in %.1f s (%.0f MB)\n", qPrintable(path), double(gen.elapsed()) / 1000.0,
                double(QFileInfo(path).size()) / 1048576.0);
  }

  Session session;
  if (!session.OpenDatabase(port, path).ok()) {
    std::fprintf(stderr, "%s\n", qPrintable(port.errors.join('\n')));
    return 1;
  }
  Query counts;
  for (const char* table : {"BShuwelijken", "PRdopen", "DBpersonen", "DBpartners", "DBopmerkingen", "DBnotities",
                            "DBverbanden", "DBbronnen", "DBaanpassingen"})
    if (session.db().connection().Select(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)), counts).ok())
      std::printf("%-16s %9d rows\n", table, counts.FieldInt(0));

  AkteView marriage;
  // The marriage is shown once beforehand to learn its AktePx and number for the by-number
  // look-up, so no measured run is the session's first read of it.
  if (!AkteInfo(port, session, kMarriage, false, InspectorOptions(), marriage).ok()) return 1;
  const Show byNumber = ByNumber(session, marriage.aktePx, marriage.state.akteNr);
  Measure(ById(session, kMarriage), "marriage: 20 partners, 5 remarks, 3 notes, 2 links");
  Measure(ById(session, kBaptism), "baptism: 20 persons, 5 remarks");
  Measure(byNumber, "the marriage by office and number (a link)");
  std::printf("\nStatements and plans of the marriage:\n");
  // Plans are printed after the timing, so tracing does not slow the measured runs.
  PrintPlans(session, ById(session, kMarriage));
  std::printf("\nStatements and plans of the baptism:\n");
  PrintPlans(session, ById(session, kBaptism));
  std::printf("\nThe look-up of the marriage by office and number:\n");
  PrintPlans(session, byNumber);
  return 0;
}
