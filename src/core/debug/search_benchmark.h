#pragma once
// "Zoek" on the Debug tab (SearchBenchmark): the simple search repeated a number of times
// under the progress dialog, each run timed, and a line of statistics of the times.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace vudad {

class UserPort;

// The header of the statistics: "    #       Gem      Std      Min      Max   2.3  13.6  34.1 | ...".
QString SearchBenchmarkHeader();

// The statistics of run times in seconds: count, mean, sample standard deviation (0 for
// fewer than 3 runs), minimum, maximum, the percentages of runs at or below mean-2s, in
// (mean-2s, mean-s], (mean-s, mean], (mean, mean+s], (mean+s, mean+2s] and above mean+2s, and
// the result count of the last run.
QString SearchBenchmarkLine(const QVector<double>& seconds, int lastCount);

// Runs `search` (which returns the number of results, or -1 when it did not run) as often as
// the text "Herhaal" says, under the progress dialog "Zoekopdracht uitvoeren" with "%d van %d"
// and "Afbreken". Returns the header and the statistics line; empty after a message when the
// text is not a whole number of at least 1, or when no run completed.
QStringList SearchBenchmark(const QString& herhaal, const std::function<int()>& search, UserPort& port);

}  // namespace vudad
