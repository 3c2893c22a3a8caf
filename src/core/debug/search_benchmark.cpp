/*
 * Times repeated runs of a search callback and sums them up in one fixed-width line under a
 * matching header. SearchBenchmark checks the repeat count and drives the UserPort progress
 * dialog. It keeps the seconds of each completed run, then hands them with the last result count
 * to SearchBenchmarkLine.
 */
#include "debug/search_benchmark.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

#include "base/user_port.h"

namespace vudad {

QString SearchBenchmarkHeader() {
  return QStringLiteral("    #       Gem      Std      Min      Max   2.3  13.6  34.1 | 34.1  13.6   2.3    Rslt");
}

QString SearchBenchmarkLine(const QVector<double>& t, int lastCount) {
  const int n = int(t.size());
  double mean = 0, sd = 0, lo = 0, hi = 0;
  if (n > 0) {
    for (double x : t) mean += x;
    mean /= n;
    lo = *std::min_element(t.begin(), t.end());
    hi = *std::max_element(t.begin(), t.end());
  }
  // Below three runs sd stays 0. The bands then collapse: every time at or below the mean counts
  // in the first band, every other time in the last.
  if (n >= 3) {
    double sum = 0;
    for (double x : t) sum += (x - mean) * (x - mean);
    // Example: times 1, 2 and 3 give mean 2, sum 2 and sd sqrt(2/2) = 1. They land one each in the
    // second, third and fourth bands, 33.3% apiece.
    sd = std::sqrt(sum / (n - 1));
  }
  int bins[6] = {0, 0, 0, 0, 0, 0};
  for (double x : t) {
    if (x <= mean - 2 * sd) ++bins[0];
    else if (x <= mean - sd) ++bins[1];
    else if (x <= mean) ++bins[2];
    else if (x <= mean + sd) ++bins[3];
    else if (x <= mean + 2 * sd) ++bins[4];
    else ++bins[5];
  }
  auto pct = [&](int k) { return n > 0 ? 100.0 * bins[k] / n : 0.0; };
  return QString::asprintf("%5d  %8.3f %8.3f %8.3f %8.3f %5.1f %5.1f %5.1f |%5.1f %5.1f %5.1f %7d", n, mean, sd, lo, hi,
                           pct(0), pct(1), pct(2), pct(3), pct(4), pct(5), lastCount);
}

QStringList SearchBenchmark(const QString& herhaal, const std::function<int()>& search, UserPort& port) {
  bool ok = false;
  const int n = herhaal.trimmed().toInt(&ok);
  if (!ok || n < 1) {
    port.ShowErrorMessage(QStringLiteral("\"Herhaal\" moet een geheel getal van minstens 1 zijn."));
    return {};
  }
  port.ProgressShow(QStringLiteral("Zoekopdracht uitvoeren"));
  port.ProgressInit(0, n);
  QVector<double> times;
  int last = 0;
  for (int i = 1; i <= n; ++i) {
    port.ProgressSetText(QString::asprintf("%d van %d", i, n));
    QElapsedTimer timer;
    timer.start();
    const int count = search();
    // A negative count ends the loop without recording that run. Only the search call itself is
    // timed.
    if (count < 0) break;
    times.append(double(timer.nsecsElapsed()) / 1e9);
    last = count;
    port.ProgressSetPos(i);
    // Abort is checked after the run is recorded, so the run that was just interrupted still
    // counts.
    if (port.MustAbort()) break;
  }
  port.ProgressClose();
  // No completed run gives an empty result, with no message shown here.
  if (times.isEmpty()) return {};
  return {SearchBenchmarkHeader(), SearchBenchmarkLine(times, last)};
}

}  // namespace vudad
