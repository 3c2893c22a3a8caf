// The compact results file: writing and reading 100,000 result rows, the median of a few
// runs of each, with the file's size.
//   bench_results_file [--rows N] [--runs N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/recording_port.h"
#include "results/compact_results_file.h"
#include "results/result_grids.h"

using namespace vudad;

namespace {

// Rows as a search fills them: names of ordinary length, a quarter of them marriages.
QList<SearchResultRow> MakeRows(int n) {
  static const char* const kSurnames[] = {"Peeters", "Janssens", "Maes", "Van den Broeck", "D'Hondt", "Lefèvre"};
  static const char* const kFirst[] = {"Jan", "Maria", "Petrus Johannes", "Anna", "Zoë", "Karel"};
  static const char* const kGemeenten[] = {"Aalst", "Gent", "Sint-Niklaas", "Dendermonde"};
  QList<SearchResultRow> rows;
  rows.reserve(n);
  for (int i = 0; i < n; ++i) {
    SearchResultRow r;
    // Ids step by 16 and marriages, every fourth row, get one more: row 0 gets 2, row 1 gets 17,
    // row 4 gets 66.
    r.id = i * 16 + 1 + (i % 4 == 0 ? 1 : 0);
    r.blad = QString::number(1000 + i % 9000);
    r.gemeente = QString::fromUtf8(kGemeenten[i % 4]);
    r.soort = i % 4 == 0 ? QStringLiteral("BS Huwelijken") : QStringLiteral("BS Geboorten");
    r.naam1 = QString::fromUtf8(kSurnames[i % 6]);
    // The first name changes every six rows, with (i / 6) % 6, so it varies separately from the
    // surname, which uses i % 6.
    r.voornaam1 = QString::fromUtf8(kFirst[(i / 6) % 6]);
    if (i % 4 == 0) {
      // Only the marriage rows get a second person, so the other rows leave those fields unset.
      r.naam2 = QString::fromUtf8(kSurnames[(i + 3) % 6]);
      r.voornaam2 = QString::fromUtf8(kFirst[(i + 1) % 6]);
    }
    // A yyyymmdd date: years 1796 to 1920, months 1 to 12, days 1 to 28. Row 130 gives 17960101 +
    // 5*10000 + 10*100 + 18 = 18011119.
    r.datum = 17960101 + (i % 125) * 10000 + (i % 12) * 100 + i % 28;
    rows.append(r);
  }
  return rows;
}

// Takes the vector by value and sorts the copy; with an even count it returns the upper of the two
// middle values.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int n = 100000, runs = 5;
  // Stops one before the last argument, so a flag given as the last argument, without its value,
  // is ignored; --runs is held to at least 1.
  for (int i = 1; i + 1 < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QLatin1String("--rows")) n = QString::fromLocal8Bit(argv[++i]).toInt();
    else if (a == QLatin1String("--runs")) runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
  }
  // The rows are built once, outside the timings, and written unchanged in every run.
  const QList<SearchResultRow> rows = MakeRows(n);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.zkQVZ"));
  std::vector<double> write, read;
  // Each run writes over the same path, so the size printed is that of the last file written.
  for (int k = 0; k < runs; ++k) {
    RecordingPort port;
    QElapsedTimer t;
    t.start();
    if (!WriteCompactResultsFile(port, path, rows).ok()) return 1;
    write.push_back(double(t.nsecsElapsed()) / 1e6);
    // A fresh ResultGrids per run, so the read never adds to rows of an earlier run.
    ResultGrids grids;
    int added = 0;
    t.restart();
    // A read that fails, or that adds a number of rows other than the number written, ends the
    // program with 1.
    if (!ReadCompactResultsFile(port, path, grids, added).ok() || added != n) return 1;
    read.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::printf("compact results file, %d rows (%.1f MB), median of %d runs: write %.1f ms, read %.1f ms\n", n,
              double(QFileInfo(path).size()) / 1048576.0, runs, Median(write), Median(read));
  return 0;
}
