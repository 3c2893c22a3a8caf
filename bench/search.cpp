// The simple search on a large database: a table of typical requests, each run end to end
// (from the request to the rows in the result model) several times, with the median per
// request; with the name indexes and the substring indexes, and without; then the query
// plans of the slowest request, what the upgrade takes to fill the name variants of every
// akte, and what the name variants and the substring indexes cost while aktes are added.
//   bench_search [FILE] [--runs N] [--aktes N] [--sleutels]
// FILE (default /tmp/vudad_search_2m.mdb) is generated when it does not exist: 600
// municipalities, 2,000,000 full aktes with their side rows, no name indexes. A copy with the
// name indexes and the substring indexes is kept beside it (FILE.idx) and made when missing.
// Opening a file made before the name variants fills them (the upgrade); --sleutels first
// times that on a copy of FILE without them.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "base/recording_port.h"
#include "catalog/catalogs.h"
#include "generate_database.h"
#include "search/simple_search.h"
#include "sql/name_variants.h"
#include "sql/new_database.h"
#include "sql/open_database.h"
#include "sql/substring_index.h"

using namespace vudad;

namespace {

// Seconds elapsed since the timer started, as a double.
double Seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }
double Mb(const QString& path) { return double(QFileInfo(path).size()) / 1048576.0; }

// Generates a database with the given number of aktes and their side rows (persons set), printing
// how long it took and how large the file is; returns 1 on failure after printing what the port
// recorded.
int Generate(const QString& path, qint64 aktes) {
  RecordingPort port;
  QElapsedTimer t;
  t.start();
  bench::GeneratorSizes sizes;
  sizes.aktes = aktes;
  sizes.persons = true;
  if (bench::GenerateDatabase(path, sizes, port) != 0) {
    std::fprintf(stderr, "%s\n%s\n", qPrintable(port.texts().join('\n')), qPrintable(port.errors.join('\n')));
    return 1;
  }
  std::printf("generated %s: %lld aktes in %.1f s (%.0f MB)\n", qPrintable(path), aktes, Seconds(t), Mb(path));
  // Flushed so the line appears at once when the output goes to a pipe or file, before the long
  // steps that follow.
  std::fflush(stdout);
  return 0;
}

// The copy with every index: the name and municipality indexes, and the substring indexes.
int MakeIndexedCopy(const QString& base, const QString& copy) {
  // QFile::copy does not overwrite an existing file; main calls this only when the copy is
  // missing.
  if (!QFile::copy(base, copy)) {
    std::fprintf(stderr, "cannot copy %s\n", qPrintable(base));
    return 1;
  }
  RecordingPort port;
  Database db;
  if (!db.connection().Open(copy, false).ok()) return 1;
  QElapsedTimer t;
  t.start();
  db.SetNameIndexes(port, true, 1 | 2);
  const double names = Seconds(t);
  // Measured after the name indexes and before the substring indexes, so the two sizes printed
  // show what the substring indexes add.
  const double before = Mb(copy);
  t.restart();
  if (Status e = CreateSubstringIndexes(db.connection()); !e.ok()) {
    std::fprintf(stderr, "substring indexes: %s\n", qPrintable(e.message()));
    return 1;
  }
  // Closed before the final size is read.
  db.connection().Close();
  std::printf("indexes on the copy: name and municipality indexes %.1f s (%.0f MB), substring indexes %.1f s "
              "(file %.0f MB -> %.0f MB)\n",
              names, before, Seconds(t), before, Mb(copy));
  std::fflush(stdout);
  return 0;
}

struct Request {
  // Requests sharing a type are summarised together in the table of medians per type.
  QString type;  // the kind of request the medians are grouped by
  QString label;
  SearchRequest request;
  // Passed to SimpleSearch as its couple argument; Requests sets it only for the two couple
  // requests.
  bool couple = false;
};

// Only person1 is filled; the first-name operator defaults to noBevat and the role to 0.
SearchRequest Person(const QString& last, int lastOp, const QString& first = QString(), int firstOp = noBevat,
                     int role = 0) {
  SearchRequest r;
  r.person1.lastName = last;
  r.person1.lastOp = lastOp;
  r.person1.firstName = first;
  r.person1.firstOp = firstOp;
  r.person1.role = role;
  return r;
}

// The requests of the table, in the order they are printed; rare, rareFirst and gemeente come from
// main so the labels name the values actually searched.
QList<Request> Requests(const QString& rare, const QString& rareFirst, const QString& gemeente) {
  QList<Request> q;
  auto add = [&](const QString& label, SearchRequest r, bool couple = false) {
    // The type: what the person chose for the surname (or the first name), or the extra
    // condition that makes the request what it is.
    QString type;
    const SearchRequestPerson& p = r.person1;
    // For a first-name-only request the type follows the first-name operator, since the surname
    // operator is then unused.
    const int op = p.lastName.isEmpty() ? p.firstOp : p.lastOp;
    // The first matching test decides: "Klinkt als, een gemeente" is typed "Klinkt als", not
    // "gemeente of periode", and "Gelijk aan, geen limiet" is "geen limiet"; a surname-only
    // request that matches none of the extra conditions is typed by its operator's name.
    if (p.lastOp == noKlinktAls || p.firstOp == noKlinktAls) type = "Klinkt als";
    else if (!r.limitEnabled) type = "geen limiet";
    else if (couple || r.person2Enabled) type = "twee personen";
    else if (r.gemeenteCode != kGemAll || r.dateEnabled) type = "gemeente of periode";
    else if (p.lastName.isEmpty()) type = "alleen voornaam";
    else if (r.accentloos && op == noGelijkAan) type = "accentloos";
    else if (r.accentloos) type = "accentloos bevat";
    else if (p.role != 0) type = "rol";
    else type = NameOperatorName(op);
    // The request is moved into the list, so the copy passed to add is not used afterwards.
    q.append({type, label, std::move(r), couple});
  };
  add("Gelijk aan, gewone naam (Peeters)", Person("Peeters", noGelijkAan));
  add("Gelijk aan, zeldzame naam (" + rare + ")", Person(rare, noGelijkAan));
  add("Gelijk aan + voornaam bevat (Peeters, Maria)", Person("Peeters", noGelijkAan, "Maria"));
  add("Gelijk aan + voornaam bevat, zeldzaam", Person(rare, noGelijkAan, "Maria"));
  add("Begint met (Van den)", Person("Van den", noBegintMet));
  // The rare name is cut with left(5), mid(1, 5) and right(5), so these begin, contain and end
  // requests search pieces of a name that occurs.
  add("Begint met, zeldzaam (" + rare.left(5) + ")", Person(rare.left(5), noBegintMet));
  add("Bevat (eter)", Person("eter", noBevat));
  add("Bevat, zeldzaam (" + rare.mid(1, 5) + ")", Person(rare.mid(1, 5), noBevat));
  add("Eindigt op (sens)", Person("sens", noEindigtOp));
  add("Eindigt op, zeldzaam (" + rare.right(5) + ")", Person(rare.right(5), noEindigtOp));
  // All three names go in one comma-separated string, as the "In de lijst" operator takes them.
  add("In de lijst (Peeters, Maes, " + rare + ")", Person("Peeters, Maes, " + rare, noInDeLijst));
  add("SQL (P_eters)", Person("P_eters", noSQL));
  // Role codes 7 and 16 are the ones these labels name as bridegroom and partner.
  add("Rol Bruidegom (Janssens)", Person("Janssens", noGelijkAan, QString(), noBevat, 7));
  add("Rol Partner/Ex-partner (Maes)", Person("Maes", noGelijkAan, QString(), noBevat, 16));
  SearchRequest one = Person("Peeters", noGelijkAan);
  // Municipality code 1, with the name main reads for code 1 from the catalog.
  one.gemeenteCode = 1;
  one.gemeenteText = gemeente;
  add("Een gemeente (Peeters in " + gemeente + ")", one);
  SearchRequest period = Person("Peeters", noGelijkAan);
  period.dateEnabled = true;
  // A "tussen" period with the years given as text, as a form would hold them.
  period.dateOp = doTussen;
  period.year1 = "1850";
  period.year2 = "1860";
  add("Periode 1850-1860 (Peeters)", period);
  SearchRequest accents = Person("Peeters", noGelijkAan);
  accents.accentloos = true;
  add("Accentloos (Peeters)", accents);
  SearchRequest accentsRare = Person(rare, noGelijkAan);
  accentsRare.accentloos = true;
  add("Accentloos, zeldzaam (" + rare + ")", accentsRare);
  SearchRequest accentsBevat = Person("eter", noBevat);
  accentsBevat.accentloos = true;
  add("Accentloos bevat (eter)", accentsBevat);
  SearchRequest couple = Person("Peeters", noGelijkAan);
  couple.person2Enabled = true;
  couple.person2.lastName = "Janssens";
  // Passed with couple set, unlike the next request, which enables person2 without it; both count
  // under "twee personen".
  add("Koppel (Peeters & Janssens)", couple, true);
  SearchRequest two = Person(rare, noGelijkAan);
  two.person2Enabled = true;
  two.person2.lastName = "Peeters";
  add("Twee personen (" + rare + " & Peeters)", two);
  add("Alleen voornaam, gelijk aan (" + rareFirst + ")", Person(QString(), noGelijkAan, rareFirst, noGelijkAan));
  add("Alleen voornaam, bevat (" + rareFirst.left(5) + ")", Person(QString(), noGelijkAan, rareFirst.left(5), noBevat));
  add("Klinkt als, gewone naam (Peeters)", Person("Peeters", noKlinktAls));
  add("Klinkt als, zeldzame naam (" + rare + ")", Person(rare, noKlinktAls));
  add("Klinkt als + voornaam klinkt als (Pieters, Marija)", Person("Pieters", noKlinktAls, "Marija", noKlinktAls));
  add("Klinkt als, rol Bruidegom (Janssen)", Person("Janssen", noKlinktAls, QString(), noBevat, 7));
  add("Klinkt als, rol Partner/Ex-partner (Maas)", Person("Maas", noKlinktAls, QString(), noBevat, 16));
  SearchRequest klinktGemeente = Person("Pieters", noKlinktAls);
  klinktGemeente.gemeenteCode = 1;
  klinktGemeente.gemeenteText = gemeente;
  add("Klinkt als, een gemeente (Pieters in " + gemeente + ")", klinktGemeente);
  SearchRequest klinktKern = Person("Velde", noKlinktAls);
  // Searches the surname without its prefix, so "Velde" can match names that carry one.
  klinktKern.zonderVoorvoegsel = true;
  add("Klinkt als zonder voorvoegsel (Velde)", klinktKern);
  SearchRequest klinktKoppel = Person("Pieters", noKlinktAls);
  klinktKoppel.person2Enabled = true;
  klinktKoppel.person2.lastName = "Jansen";
  klinktKoppel.person2.lastOp = noKlinktAls;
  add("Klinkt als, koppel (Pieters & Jansen)", klinktKoppel, true);
  add("Klinkt als, alleen voornaam (" + rareFirst + ")", Person(QString(), noGelijkAan, rareFirst, noKlinktAls));
  SearchRequest all = Person("Peeters", noGelijkAan);
  // Without the limit every matching row is returned; such requests are left out when the slowest
  // request is chosen in main.
  all.limitEnabled = false;
  add("Gelijk aan, geen limiet (Peeters)", all);
  SearchRequest allBevat = Person(rare.mid(1, 5), noBevat);
  allBevat.limitEnabled = false;
  add("Bevat, geen limiet, zeldzaam", allBevat);
  return q;
}

// Processor time of this process, ms: on a shared machine it shows what a search costs when
// the processor is not taken by others.
double CpuMs() {
  // CLOCK_PROCESS_CPUTIME_ID sums the processor time of every thread of this process.
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The result of Run: the medians of wall and processor time, and the row count and statements of
// the last run.
struct Timing {
  double median = 0;
  double cpu = 0;
  int rows = 0;
  QStringList statements;
};

class Runner {
 public:
  // Opens the file and loads its catalogs only if the open succeeded; ok() tells whether both did.
  // The options, fixed here, are the same for every request, so the indexed and unindexed runners
  // search alike.
  explicit Runner(const QString& path) {
    Status status;
    status = OpenDatabaseFile(port_, db_, path);
    if (status.ok()) status = LoadCatalogs(port_, db_, catalogs_);
    ok_ = status.ok();
    options_.groups = kGroupBS | kGroupPR | kGroupIM;
    options_.birthPlaceOnly = true;
  }
  bool ok() const { return ok_; }
  Database& db() { return db_; }
  const Catalogs& catalogs() const { return catalogs_; }

  // Runs the search runs + 1 times; the first run only warms the cache and is kept out of both
  // medians, so with runs = 1 the medians are those of the one measured run.
  Timing Run(const Request& r, int runs) {
    Timing t;
    std::vector<double> ms, cpu;
    for (int i = 0; i <= runs; ++i) {
      SearchState state;
      RecordingPort port;
      QElapsedTimer timer;
      timer.start();
      const double cpu0 = CpuMs();
      // A fresh SearchState and port each time, so no results or messages carry over between runs.
      const SearchOutcome out = SimpleSearch(port, db_, catalogs_, r.request, r.couple, options_, state, {-1});
      const double elapsed = double(timer.nsecsElapsed()) / 1e6;
      if (i > 0) cpu.push_back(CpuMs() - cpu0);
      // A failed or unstarted search is printed, but its times are still counted.
      if (!out.started || !out.status.ok()) std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(r.label), qPrintable(port.errors.join(" ")), qPrintable(port.texts().join("\n")));
      if (i > 0) ms.push_back(elapsed);  // the first run warms the cache
      // Overwritten on every run, so the rows and statements reported are those of the last run.
      t.rows = int(state.results.rows.size());
      t.statements = state.statements.Statements();
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    // The upper middle of the sorted times: with 5 runs the third value.
    t.median = ms[ms.size() / 2];
    t.cpu = cpu[cpu.size() / 2];
    return t;
  }

 private:
  RecordingPort port_;
  Database db_;
  Catalogs catalogs_;
  SearchOptions options_;
  bool ok_ = false;
};

// The plans of the statements of a request, as the engine runs them.
void PrintPlans(Runner& runner, const Request& r, const QString& planFile) {
  // The old file is removed first, so a leftover file from an earlier run cannot be printed if
  // this run writes nothing.
  QFile::remove(planFile);
  runner.db().connection().SetPlanLogFile(planFile);
  // Run with 1 searches twice: the warm-up and one measured run, both inside the logging.
  runner.Run(r, 1);
  runner.db().connection().SetPlanLogFile(QString());
  QFile f(planFile);
  if (f.open(QIODevice::ReadOnly | QIODevice::Text)) std::printf("%s\n", f.readAll().constData());
}

// A request end to end, then each of its statements timed on its own, with the plans the
// search ran.
void PrintDetail(Runner& runner, const Request& r, const QString& planFile, int runs) {
  // Runs the whole request first, then times each statement its last run produced on its own, and
  // finally prints the plans.
  const Timing t = runner.Run(r, runs);
  std::printf("%s: %d rows, median of %d runs %.1f ms wall, %.1f ms processor\n", qPrintable(r.label), t.rows, runs,
              t.median, t.cpu);
  CountedJoinOrderScope joinOrder(runner.db().connection());
  for (const QString& sql : t.statements) {
    Query q;
    QElapsedTimer timer;
    timer.start();
    (void)runner.db().connection().Select(sql, q);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%8.1f ms %6d rows  %s\n", ms, q.RecordCount(), qPrintable(sql.left(160)));
  }
  PrintPlans(runner, r, planFile);
}

// What the upgrade takes to fill the name variants of every akte of a file: a copy of it
// without them, opened as the program opens a file.
void KeyUpgradeCost(const QString& path) {
  // A separate copy with its own suffix, removed before and after, so FILE itself keeps its name
  // variants.
  const QString copy = path + QStringLiteral(".sleutels");
  QFile::remove(copy);
  if (!QFile::copy(path, copy)) {
    std::fprintf(stderr, "cannot copy %s\n", qPrintable(path));
    return;
  }
  qint64 aktes = 0, names = 0;
  {
    Database db;
    if (!db.connection().Open(copy, false).ok()) return;
    // Dropping these three tables leaves the file as one made before the name variants; a failure
    // ends the measurement without printing.
    for (const char* t : {"Naamvarianten", "Veldvarianten", "Naamvariantenversie"})
      if (!db.connection().ExecNative(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(t)).ok()) return;
    for (const NameKeyTable& t : NameKeyTables()) {
      Statement st = db.connection().Prepare(QStringLiteral("SELECT count(*) FROM ") + t.table);
      // A statement that fails to prepare or returns no row counts as 0.
      const qint64 n = st.ok() && st.Next() == Statement::Step::Row ? st.Int(0) : 0;
      // Only tables whose names start with BS, PR or IM are counted as aktes; every listed table
      // adds its rows times its name columns, so a table of 1,000 rows with 3 name columns adds
      // 3,000.
      if (t.table.startsWith(QLatin1String("BS")) || t.table.startsWith(QLatin1String("PR")) ||
          t.table.startsWith(QLatin1String("IM")))
        aktes += n;
      names += n * t.columns.size();
    }
  }
  const double before = Mb(copy);
  RecordingPort port;
  Database db;
  QElapsedTimer t;
  t.start();
  const double cpu0 = CpuMs();
  // The timed open is what fills the name variants again; a failure still prints its times, marked
  // FAILED.
  const bool ok = OpenDatabaseFile(port, db, copy).ok();
  // Process CPU time is divided by 1e3 so that it is in seconds like the wall time.
  const double seconds = Seconds(t), cpu = (CpuMs() - cpu0) / 1e3;
  db.connection().Close();
  std::printf("opening with the upgrade filling the name variants of %lld aktes and their side rows (%lld name "
              "columns): %.1f s wall, %.1f s cpu%s (file %.0f MB -> %.0f MB)\n\n",
              aktes, names, seconds, cpu, ok ? "" : " FAILED", before, Mb(copy));
  std::fflush(stdout);
  QFile::remove(copy);
}

// What the name variants and the substring indexes cost while aktes are added: the aktes of a
// generated file copied table by table, in one transaction, into an empty database without
// either, with the name variants (the missing spellings added after the copy, as a write
// outside the import does), and with both.
void ImportCost(qint64 aktes) {
  // Generates its own source of the given size in a temporary directory, apart from FILE, and
  // copies it into three new databases, one per configuration.
  QTemporaryDir dir;
  const QString source = dir.filePath("bron.mdb");
  if (Generate(source, aktes) != 0) return;
  RecordingPort port;
  const QStringList tables = {"BSgeboorten", "BShuwelijken", "BSoverlijden", "PRdopen",     "PRtrouwen",
                              "PRbegraven",  "IMrouwbrieven", "IMbidprenten", "DBpartners", "DBpersonen"};
  static const char* const kWhat[3] = {"without name variants and substring indexes", "with the name variants",
                                       "with the name variants and the substring indexes"};
  double times[3] = {0, 0, 0};
  for (int with = 0; with < 3; ++with) {
    const QString target = dir.filePath(QStringLiteral("doel%1.mdb").arg(with));
    if (!CreateNewDatabase(port, target, 0).ok()) return;
    Database db;
    if (!db.connection().Open(target, false).ok()) return;
    // The substring indexes exist before the rows are added, so their cost falls inside the timed
    // copy.
    if (with == 2) {
      if (Status e = CreateSubstringIndexes(db.connection()); !e.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return;
      }
    }
    (void)db.connection().ExecNative("ATTACH DATABASE '" + source + "' AS bron");
    QElapsedTimer t;
    t.start();
    (void)db.connection().Begin();
    for (const QString& table : tables)
      if (Status e = db.connection().ExecNative("INSERT INTO main." + table + " SELECT * FROM bron." + table); !e.ok())
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    if (with > 0)
      if (Status e = AddMissingNameVariants(db.connection()); !e.ok()) std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    (void)db.connection().Commit();
    times[with] = Seconds(t);
    (void)db.connection().ExecNative("DETACH DATABASE bron");
    db.connection().Close();
    std::printf("adding %lld aktes with their side rows %s: %.2f s (file %.0f MB)\n", aktes, kWhat[with],
                times[with], Mb(target));
  }
  // For 100,000 aktes taking 12 s with name variants against 10 s without, this prints x1.20 and
  // 2.0 s more per 100,000 aktes.
  std::printf("name variants while adding: x%.2f (%.1f s more per 100,000 aktes)\n", times[1] / times[0],
              (times[1] - times[0]) * 100000.0 / double(aktes));
  // The substring indexes are compared with the run that has the name variants, not with the bare
  // one.
  std::printf("substring indexes while adding: x%.2f (%.1f s more per 100,000 aktes)\n\n", times[2] / times[1],
              (times[2] - times[1]) * 100000.0 / double(aktes));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString path = QStringLiteral("/tmp/vudad_search_2m.mdb");
  qint64 aktes = 2000000;
  int runs = 5;
  int detail = -1;
  // Any argument not starting with "--" is taken as FILE, the last one winning; a flag without its
  // value is taken as FILE only if it does not start with "--".
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QLatin1String("--aktes") && i + 1 < argc)
      aktes = QString::fromLocal8Bit(argv[++i]).toLongLong();
    else if (a == QLatin1String("--detail") && i + 1 < argc)
      detail = QString::fromLocal8Bit(argv[++i]).toInt();
    else if (a == QLatin1String("--runs") && i + 1 < argc)
      runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
    else if (!a.startsWith(QLatin1String("--")))
      path = a;
  }
  bool keyUpgrade = false;
  // --sleutels takes no value and is looked for in a pass of its own; the first pass passes over
  // it because it starts with "--".
  for (int i = 1; i < argc; ++i) keyUpgrade = keyUpgrade || QLatin1String(argv[i]) == QLatin1String("--sleutels");
  // --aktes only matters here, when FILE is missing and gets generated.
  if (!QFileInfo::exists(path) && Generate(path, aktes) != 0) return 1;
  // The upgrade cost is measured on FILE before its indexed copy is made, and works on a separate
  // copy.
  if (keyUpgrade) KeyUpgradeCost(path);
  const QString indexed = path + QStringLiteral(".idx");
  // FILE.idx is made only when missing, so later runs reuse it as it is.
  if (!QFileInfo::exists(indexed) && MakeIndexedCopy(path, indexed) != 0) return 1;

  // Fixed counts and seed give the same rare surname and first name on every run, so the labels
  // and results stay comparable.
  const bench::LongTail surnames = bench::MakeSurnames(30000, 42);
  const bench::LongTail firsts = bench::MakeFirstNames(false, 1500, 42);
  const QString rare = surnames.names()[20000];
  const QString rareFirst = firsts.names()[900];

  // Two runners, one on the copy with every index and one on FILE without them; each opens its
  // file and loads its catalogs once for all requests.
  Runner on(indexed), off(path);
  if (!on.ok() || !off.ok()) return 1;
  const QString gemeente = on.catalogs().gemeenten.Naam(1);
  const QList<Request> requests = Requests(rare, rareFirst, gemeente);
  // An index from --detail within the list prints only that request's statements and plans and
  // then ends.
  if (detail >= 0 && detail < requests.size()) {
    QTemporaryDir dir;
    PrintDetail(on, requests[detail], dir.filePath("plan.txt"), runs);
    return 0;
  }

  std::printf("median of %d runs per request (%d without indexes), end to end (request -> rows in the result "
              "model), ms: wall clock and processor time\n",
              runs, std::max(1, runs / 2));
  std::printf("%-52s %6s %9s %9s %9s %9s %7s\n", "request", "rows", "idx wall", "idx cpu", "none wall", "none cpu",
              "ratio");
  double slowest = -1;
  int slowestAt = 0;
  QMap<QString, std::vector<double>> typeOn, typeOnCpu, typeOff;
  for (int k = 0; k < requests.size(); ++k) {
    const Timing a = on.Run(requests[k], runs);
    // The run without indexes gets half the runs, at least one.
    const Timing b = off.Run(requests[k], std::max(1, runs / 2));
    std::printf("%-52s %6d %9.1f %9.1f %9.1f %9.1f %7.1f%s\n", qPrintable(requests[k].label), a.rows, a.median,
                a.cpu, b.median, b.cpu, b.cpu / std::max(a.cpu, 0.001), a.rows == b.rows ? "" : "  (rows differ)");
    std::fflush(stdout);
    typeOn[requests[k].type].push_back(a.median);
    typeOnCpu[requests[k].type].push_back(a.cpu);
    typeOff[requests[k].type].push_back(b.median);
    // The slowest request is chosen by processor time, among requests with the limit on only.
    const bool limited = requests[k].request.limitEnabled;
    if (limited && a.cpu > slowest) {
      slowest = a.cpu;
      slowestAt = k;
    }
  }
  // Unlike Runner::Run, this median averages the two middle values for an even count: {2, 4, 6, 8}
  // gives 5; an empty list gives 0.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  };
  std::printf("\nmedian per request type (over its requests), ms\n%-22s %3s %10s %10s %10s\n", "type", "n",
              "idx wall", "idx cpu", "none wall");
  // QMap iterates its keys in sorted order, so the types are printed alphabetically, not in the
  // order of the requests.
  for (auto it = typeOn.constBegin(); it != typeOn.constEnd(); ++it)
    std::printf("%-22s %3d %10.1f %10.1f %10.1f\n", qPrintable(it.key()), int(it.value().size()), median(it.value()),
                median(typeOnCpu[it.key()]), median(typeOff[it.key()]));
  std::printf("\nslowest request with the indexes: %s (%.1f ms); its statements and plans:\n",
              qPrintable(requests[slowestAt].label), slowest);
  QTemporaryDir dir;
  // The plans come from the indexed runner, where that request was slowest.
  PrintPlans(on, requests[slowestAt], dir.filePath("plan.txt"));

  // The import cost is always measured on 100,000 generated aktes, whatever --aktes says.
  ImportCost(100000);
  return 0;
}
