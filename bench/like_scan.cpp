// Measures our LIKE and collation against SQLite's own on a table of 1,000,000 births:
// an accent-class pattern through our like() versus a plain pattern through the built-in
// LIKE on a connection without our functions, and an equality search on an indexed surname.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

#include "base/recording_port.h"
#include "sql/database.h"
#include "sql/jet_sql.h"
#include "sql/new_database.h"
#include "sql/open_database.h"

using namespace vudad;

namespace {

const char* const kNames[] = {"Peeters", "Péeters", "Janssens", "Maes",    "Jacobs",  "Mertens",
                              "Willems", "Claes",   "Goossens", "Wouters", "De Smet", "Dubois",
                              "Lambert", "Dupont",  "Martens",  "Pieters", "Peters",  "Vermeulen",
                              "Hermans", "Èvrard",  "Smets",    "Aerts",   "Lenaerts", "Verhoeven"};

double TimeQuery(sqlite3* db, const char* sql, long long* count) {
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  *count = 0;
  while (sqlite3_step(st) == SQLITE_ROW) *count = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rows = argc > 1 ? atoi(argv[1]) : 1000000;
  QTemporaryDir dir;
  const QString path = dir.filePath("like.mdb");
  RecordingPort port;
  if (!CreateNewDatabase(port, path, 0).ok()) return 1;
  Database db;
  Status status = OpenDatabaseFile(port, db, path);
  if (!status.ok()) return 1;

  QElapsedTimer gen;
  gen.start();
  {
    Transaction tx(db.connection());
    Statement ins = db.connection().Prepare(
        "INSERT INTO BSgeboorten (gebID, gebGemeente, gebNaam, gebVoornaam) VALUES(?1,?2,?3,?4)");
    QRandomGenerator rng(42);
    for (int i = 1; i <= rows; ++i) {
      ins.Bind(1, qint64(i) * 8 + 1);
      ins.Bind(2, int(rng.bounded(600)));
      ins.Bind(3, QString::fromUtf8(kNames[rng.bounded(int(std::size(kNames)))]));
      ins.Bind(4, QStringLiteral("Jan"));
      ins.Run();
      ins.Reset();
    }
    (void)tx.Commit();
  }
  std::printf("generated %d births in %.0f ms\n", rows, double(gen.elapsed()));

  // The same file through a plain connection: SQLite's own LIKE and ASCII NOCASE.
  sqlite3* plain = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &plain, SQLITE_OPEN_READONLY, nullptr);
  sqlite3* ours = db.connection().handle();

  // Our statement goes through the program's translation, as every search does.
  const QString accentSql = TranslateJetSql(QString::fromUtf8(
      "SELECT count(*) FROM BSgeboorten WHERE gebNaam LIKE 'p[eèéêë][eèéêë]t[eèéêë]rs%'"));
  const QByteArray accentUtf8 = accentSql.toUtf8();
  const char* plainSql = "SELECT count(*) FROM BSgeboorten WHERE gebNaam LIKE 'peeters%'";
  long long nOurs = 0, nPlain = 0, nEq = 0;
  for (const char* phase : {"full scan (no name index)", "with the name index"}) {
    if (phase[0] == 'w') {
      db.CreateFieldIndex(port, "gebNaam", "BSgeboorten");
      sqlite3_close(plain);
      sqlite3_open_v2(path.toUtf8().constData(), &plain, SQLITE_OPEN_READONLY, nullptr);
    }
    // Warm the page cache of both connections first.
    TimeQuery(ours, accentUtf8.constData(), &nOurs);
    TimeQuery(plain, plainSql, &nPlain);
    double best[2] = {1e18, 1e18};
    for (int k = 0; k < 5; ++k) {
      best[0] = std::min(best[0], TimeQuery(ours, accentUtf8.constData(), &nOurs));
      best[1] = std::min(best[1], TimeQuery(plain, plainSql, &nPlain));
    }
    std::printf("%s\n", phase);
    std::printf("  our LIKE, accent classes : %8.1f ms  (%lld rows)\n", best[0], nOurs);
    std::printf("  built-in LIKE, plain     : %8.1f ms  (%lld rows)\n", best[1], nPlain);
    std::printf("  ratio ours / built-in    : %8.2f\n", best[0] / best[1]);
  }

  const char* eqSql = "SELECT count(*) FROM BSgeboorten WHERE gebNaam = 'JANSSENS'";
  sqlite3_stmt* plan = nullptr;
  sqlite3_prepare_v2(ours, (std::string("EXPLAIN QUERY PLAN ") + eqSql).c_str(), -1, &plan, nullptr);
  while (sqlite3_step(plan) == SQLITE_ROW)
    std::printf("plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
  sqlite3_finalize(plan);
  // A point look-up: the first row only, as a search for one person would start.
  const char* pointSql = "SELECT gebID FROM BSgeboorten WHERE gebNaam = 'ÈVRARD' LIMIT 1";
  TimeQuery(ours, pointSql, &nEq);
  double eqBest = 1e18;
  for (int k = 0; k < 20; ++k) eqBest = std::min(eqBest, TimeQuery(ours, pointSql, &nEq));
  std::printf("indexed equality, first row: %8.3f ms\n", eqBest);
  double countBest = 1e18;
  for (int k = 0; k < 5; ++k) countBest = std::min(countBest, TimeQuery(ours, eqSql, &nEq));
  std::printf("indexed equality, count of %lld rows: %8.1f ms\n", nEq, countBest);
  sqlite3_close(plain);
  return 0;
}
