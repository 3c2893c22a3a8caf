// The advanced search on a large database: a table of typical requests of the window
// "Geavanceerd zoeken" (persons with roles and an own condition, a date over a year in one
// municipality, a record number), each run end to end (from the request to the rows in the
// results) several times, with the median; then the query plans of the two searches that
// matter most: three persons of a church marriage, and a year of dates in one municipality.
//   bench_adv_search [FILE] [--runs N]
// FILE (default /tmp/vudad_advsearch_2m.mdb) is made when it does not exist: a copy of the
// simple-search benchmark's indexed file (/tmp/vudad_search_2m.mdb.idx, name and substring
// indexes on) when that exists, otherwise a new file of 2,000,000 aktes with their side rows
// and the name indexes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "advsearch/adv_search.h"
#include "base/recording_port.h"
#include "catalog/catalogs.h"
#include "generate_database.h"
#include "sql/open_database.h"

using namespace vudad;

namespace {

double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

int Prepare(const QString& path) {
  const QString simple = QStringLiteral("/tmp/vudad_search_2m.mdb.idx");
  QElapsedTimer t;
  t.start();
  if (QFileInfo::exists(simple)) {
    if (!QFile::copy(simple, path)) {
      std::fprintf(stderr, "cannot copy %s\n", qPrintable(simple));
      return 1;
    }
    std::printf("copied %s to %s in %.1f s\n", qPrintable(simple), qPrintable(path), double(t.elapsed()) / 1e3);
    return 0;
  }
  RecordingPort port;
  bench::GeneratorSizes sizes;
  sizes.persons = true;
  if (bench::GenerateDatabase(path, sizes, port) != 0) {
    std::fprintf(stderr, "%s\n", qPrintable(port.errors.join('\n')));
    return 1;
  }
  Database db;
  if (!db.connection().Open(path, false).ok()) return 1;
  db.SetNameIndexes(port, true, 1 | 2);
  std::printf("generated %s with name indexes in %.1f s\n", qPrintable(path), double(t.elapsed()) / 1e3);
  return 0;
}

struct Request {
  QString label;
  AdvSearchRequest request;
};

AdvPerson Person(int role, const QString& last, const QString& first = QString()) {
  AdvPerson p;
  p.role = role;
  p.lastName = last;
  p.firstName = first;
  return p;
}

QList<Request> Requests(const Catalogs& catalogs) {
  QList<Request> q;
  auto persons = [](int type, QList<AdvPerson> list) {
    AdvSearchRequest r;
    r.page = apPersonen;
    r.kind = type;
    r.persons = std::move(list);
    return r;
  };
  q.append({"PR huwelijk: bruidegom Peeters, bruid Janssens, getuige Maes",
            persons(5, {Person(7, "Peeters"), Person(6, "Janssens"), Person(20, "Maes")})});
  q.append({"BS huwelijk: bruidegom Peeters, bruid Janssens, partner Maes",
            persons(2, {Person(7, "Peeters"), Person(6, "Janssens"), Person(16, "Maes")})});
  q.append({"PR huwelijk: twee getuigen Maes en Peeters",
            persons(5, {Person(20, "Maes"), Person(20, "Peeters")})});
  AdvSearchRequest own = persons(5, {Person(7, "Peeters"), Person(6, "Janssens"), Person(20, "Maes")});
  own.page = apSQL;
  own.useCondition = true;
  own.condition = "P1 AND (P2 OR P3)";
  q.append({"PR huwelijk, eigen voorwaarde P1 AND (P2 OR P3)", own});
  AdvSearchRequest identical = persons(2, {Person(7, "Peeters"), Person(6, "")});
  identical.persons[1].lastOp = noIdentiekAan;
  identical.persons[1].lastRef = 1;
  q.append({"BS huwelijk: bruid Identiek aan bruidegom (Peeters)", identical});

  const QString gemeente = catalogs.gemeenten.Naam(1);
  AdvSearchRequest year;
  year.page = apDatum;
  year.periode = pdVanTot;
  year.datum1 = "1 1 1850";
  year.datum2 = "31 12 1850";
  year.gemeenteCode = 1;
  year.gemeenteText = gemeente;
  q.append({"Datum: gebeurtenis in 1850, gemeente " + gemeente, year});
  AdvSearchRequest births = year;
  births.datumSoort = dsGeboorte;
  q.append({"Datum: geboren in 1850, gemeente " + gemeente, births});
  AdvSearchRequest day;
  day.page = apDatum;
  day.datum1 = "5 maart 1850";
  q.append({"Datum: gebeurtenis op 5 maart 1850, alle gemeenten", day});
  AdvSearchRequest akte;
  akte.page = apAktenummer;
  akte.akteNr = catalogs.instanties.FInstanties.isEmpty() ? QStringLiteral("AAA-1850-1")
                                                           : catalogs.instanties.FInstanties[0].insCode.left(3) +
                                                                 QStringLiteral("-1850-12");
  q.append({"Aktenummer " + akte.akteNr, akte});
  return q;
}

struct Timing {
  double median = 0;
  double cpu = 0;
  int rows = 0;
  bool ok = true;
};

class Runner {
 public:
  explicit Runner(const QString& path) {
    Status status = OpenDatabaseFile(port_, db_, path);
    if (status.ok()) status = LoadCatalogs(port_, db_, catalogs_);
    ok_ = status.ok();
    options_.groups = kGroupBS | kGroupPR | kGroupIM;
  }
  bool ok() const { return ok_; }
  Database& db() { return db_; }
  const Catalogs& catalogs() const { return catalogs_; }

  Timing Run(const Request& r, int runs) {
    Timing t;
    std::vector<double> ms, cpu;
    // Run 0 warms the cache and is not counted.
    for (int i = 0; i <= runs; ++i) {
      SearchState state;
      RecordingPort port;
      port.answers = {Button::Ignore};
      AdvSearchRequest request = r.request;
      QElapsedTimer timer;
      timer.start();
      const double cpu0 = CpuMs();
      const SearchOutcome out = StartAdvancedSearch(port, db_, catalogs_, request, options_, state, {-1});
      if (i > 0) {
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(CpuMs() - cpu0);
      }
      if (!out.started || !out.status.ok()) {
        t.ok = false;
        std::fprintf(stderr, "%s: %s\n", qPrintable(r.label), qPrintable(port.errors.join(' ')));
      }
      t.rows = int(state.results.rows.size());
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    t.median = ms.empty() ? 0 : ms[ms.size() / 2];
    t.cpu = cpu.empty() ? 0 : cpu[cpu.size() / 2];
    return t;
  }

 private:
  RecordingPort port_;
  Database db_;
  Catalogs catalogs_;
  SearchOptions options_;
  bool ok_ = false;
};

void PrintPlans(Runner& runner, const Request& r) {
  QTemporaryDir dir;
  const QString planFile = dir.filePath("plan.txt");
  runner.Run(r, 0);  // warm, so that the plans are those of a warm cache
  runner.db().connection().SetPlanLogFile(planFile);
  runner.Run(r, 0);
  runner.db().connection().SetPlanLogFile(QString());
  QFile f(planFile);
  std::printf("\n%s:\n", qPrintable(r.label));
  if (f.open(QIODevice::ReadOnly | QIODevice::Text)) std::printf("%s", f.readAll().constData());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString path = QStringLiteral("/tmp/vudad_advsearch_2m.mdb");
  int runs = 9;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QLatin1String("--runs") && i + 1 < argc)
      runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
    else if (!a.startsWith(QLatin1String("--")))
      path = a;
  }
  if (!QFileInfo::exists(path) && Prepare(path) != 0) return 1;
  Runner runner(path);
  if (!runner.ok()) return 1;
  const QList<Request> requests = Requests(runner.catalogs());
  std::printf("median of %d runs per request, end to end (request -> rows in the results), ms\n", runs);
  std::printf("%-64s %6s %9s %9s\n", "request", "rows", "wall", "cpu");
  for (const Request& r : requests) {
    const Timing t = runner.Run(r, runs);
    std::printf("%-64s %6d %9.1f %9.1f%s\n", qPrintable(r.label), t.rows, t.median, t.cpu, t.ok ? "" : "  (failed)");
    std::fflush(stdout);
  }
  PrintPlans(runner, requests[0]);
  PrintPlans(runner, requests[5]);
  return 0;
}
