// Opening a large database as the program does: the file with its header check and counters,
// every catalog, and the work bench's overview; each step timed, over several runs. Also the
// overview tree ("Bijwerken"), which counts every table of the file.
//   bench_overview_open [FILE]   a FILE that does not exist is generated first (600
//                                municipalities, 3,000 instanties, 5,000 tafels, 2,000,000 aktes)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "base/recording_port.h"
#include "catalog/catalogs.h"
#include "catalog/prefixes.h"
#include "sql/open_database.h"
#include "generate_database.h"
#include "workbench/overview_grid.h"
#include "workbench/overview_tree.h"

using namespace vudad;

namespace {

// Returns the milliseconds since the last start or restart and restarts the timer, so each call in
// a run gives the time of one step only.
double Ms(QElapsedTimer& t) {
  const double ms = double(t.nsecsElapsed()) / 1e6;
  t.restart();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  // Without an argument the file goes into a temporary directory that QTemporaryDir removes on
  // exit, so it is generated again on every such run; a given path is kept and reused.
  QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("groot.mdb");
  RecordingPort port;
  if (!QFileInfo::exists(path)) {
    QElapsedTimer gen;
    gen.start();
    // Generation runs only when the file is missing, with the default generator sizes; on failure
    // the port's recorded texts and errors are printed.
    if (bench::GenerateDatabase(path, bench::GeneratorSizes{}, port) != 0) {
      std::fprintf(stderr, "%s\n", qPrintable(port.texts().join('\n') + port.errors.join('\n')));
      return 1;
    }
    std::printf("generated %s in %.1f s (%.0f MB)\n", qPrintable(path), double(gen.elapsed()) / 1000.0,
                double(QFileInfo(path).size()) / 1048576.0);
  }

  // The six labels are indexed like the keys of times: 0 to 4 are the steps in the order they run,
  // 5 the whole opening.
  const char* const kSteps[] = {"open file (header, upgrade, counters)", "LoadInstanties (gemeenten, verzamelingen, instanties)",
                                "LoadTafels", "LoadPrefixes", "overview grid (ShowOverview)", "total opening"};
  std::map<int, std::vector<double>> times;
  // Seven runs: the first is reported on its own as the cold figure, and the sorted middle (index
  // 3) as the median.
  const int runs = 7;
  size_t rows = 0;
  for (int run = 0; run < runs; ++run) {
    RecordingPort p;
    Database db;
    Catalogs catalogs;
    QElapsedTimer t, total;
    t.start();
    total.start();
    // Each run opens the file anew into its own Database and Catalogs, so no state carries over
    // from the previous run.
    Status status = OpenDatabaseFile(p, db, path);
    times[0].push_back(Ms(t));
    catalogs.Clear();
    status = LoadInstanties(p, db, catalogs);
    times[1].push_back(Ms(t));
    status = LoadTafels(p, db, catalogs.tafels);
    times[2].push_back(Ms(t));
    status = LoadPrefixes(p, db, catalogs.prefixes);
    // Remembering the catalog sizes is counted in the LoadPrefixes step, because Ms(t) is only
    // read after it.
    catalogs.RememberCatalogSizes();
    times[3].push_back(Ms(t));
    OverviewGrid grid(catalogs);
    grid.ShowOverview();
    times[4].push_back(Ms(t));
    // The total comes from its own timer, so it also includes the little time between the steps
    // that the step timers leave out.
    times[5].push_back(double(total.nsecsElapsed()) / 1e6);
    if (!status.ok()) {
      std::fprintf(stderr, "status %d\n%s\n", status.code(), qPrintable(p.errors.join('\n')));
      return 1;
    }
    rows = size_t(grid.rows().size());
    // The catalog counts and the grid's footer under the count column are printed once, from the
    // first run.
    if (run == 0)
      std::printf("catalogs: %d gemeenten, %d instanties, %d verzamelingen, %d tafels; grid rows %zu, total aktes %s\n",
                  catalogs.gemeenten.Count(), catalogs.instanties.Count(), catalogs.verzamelingen.Count(),
                  catalogs.tafels.Count(), rows, qPrintable(grid.data().footers[colCount]));
  }
  std::printf("\nopening, %d runs (first / median / best, ms):\n", runs);
  for (int i = 0; i < 6; ++i) {
    // Copied so that sorting does not reorder the stored times; the first value is read before the
    // sort, and after it front() is the best run and v[size/2] the median.
    std::vector<double> v = times[i];
    const double first = v.front();
    std::sort(v.begin(), v.end());
    std::printf("  %-56s %8.1f %8.1f %8.1f\n", kSteps[i], first, v[v.size() / 2], v.front());
  }

  // The other views and every row opened, on the catalogs of one opening.
  {
    RecordingPort p;
    Database db;
    Catalogs catalogs;
    Status status = OpenDatabaseFile(p, db, path);
    status = LoadCatalogs(p, db, catalogs);
    OverviewGrid grid(catalogs);
    grid.ShowOverview();
    QElapsedTimer t;
    t.start();
    // The views are timed on one opening, without repeats; per the printed text this click opens
    // every municipality row, and the row count is read straight after.
    grid.HeaderClick(colGlyph, true, p);
    const double open = Ms(t);
    const size_t openRows = size_t(grid.rows().size());
    // The same grid is reused, so the sort on the count column starts from the opened state the
    // previous click left.
    grid.HeaderClick(colCount, true, p);
    const double sorted = Ms(t);
    grid.SetView(gvTafel);
    const double tafel = Ms(t);
    // The collection view is then opened with two header clicks, glyph then icon, and the three
    // calls are timed together.
    grid.SetView(gvVerzameling);
    grid.HeaderClick(colGlyph, true, p);
    grid.HeaderClick(colIcon, true, p);
    const double vzm = Ms(t);
    std::printf("\nmunicipality view, all opened: %.1f ms (%zu rows); sorted on count (closes them): %.1f ms\n", open,
                openRows, sorted);
    std::printf("tafel view: %.1f ms; collection view opened with tafels: %.1f ms (%d rows)\n", tafel, vzm,
                int(grid.rows().size()));
    OverviewTree tree;
    // The same tree is filled twice: first only from the catalogs, then with kTreeAll, which per
    // the printed text adds the Databank and Documenten counts read from the file.
    status = FillOverviewTree(p, db, catalogs, kTreeGemeenten | kTreeTafels | kTreeVerzamelingen, tree);
    const double catalogTree = Ms(t);
    status = FillOverviewTree(p, db, catalogs, kTreeAll, tree);
    const double fullTree = Ms(t);
    std::printf("overview tree from the catalogs: %.1f ms; with the Databank and Documenten counts: %.1f ms\n",
                catalogTree, fullTree);
  }
  return 0;
}
