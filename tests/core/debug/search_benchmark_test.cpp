#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "debug/search_benchmark.h"

using namespace vudad;

namespace {

TEST(SearchBenchmark, HerhaalMustBeAWholeNumberOfAtLeastOne) {
  for (const char* herhaal : {"0", "-3", "", "twee", "2.5"}) {
    RecordingPort port;
    int calls = 0;
    const QStringList out = SearchBenchmark(herhaal, [&] { return ++calls; }, port);
    EXPECT_TRUE(out.isEmpty()) << herhaal;
    EXPECT_EQ(calls, 0) << herhaal;
    EXPECT_EQ(port.errors, QStringList({"\"Herhaal\" moet een geheel getal van minstens 1 zijn."})) << herhaal;
    EXPECT_TRUE(port.progressHeaders.isEmpty()) << herhaal;
  }
}

TEST(SearchBenchmark, RunsUnderTheProgressDialogAndReportsTheLastCount) {
  RecordingPort port;
  int calls = 0;
  const QStringList out = SearchBenchmark(" 3 ", [&] { return 10 + ++calls; }, port);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(port.progressHeaders, QStringList({"Zoekopdracht uitvoeren"}));
  EXPECT_EQ(port.progressTexts, QStringList({"1 van 3", "2 van 3", "3 van 3"}));
  ASSERT_EQ(out.size(), 2);
  EXPECT_EQ(out[0], "    #       Gem      Std      Min      Max   2.3  13.6  34.1 | 34.1  13.6   2.3    Rslt");
  EXPECT_TRUE(out[1].startsWith("    3  ")) << out[1].toStdString();
  EXPECT_TRUE(out[1].endsWith("     13")) << out[1].toStdString();

  // "Afbreken" after the second run: two runs counted.
  RecordingPort abort;
  abort.abortAtCall = 2;
  calls = 0;
  const QStringList stopped = SearchBenchmark("20", [&] { return ++calls; }, abort);
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(stopped.size(), 2);
  EXPECT_TRUE(stopped[1].startsWith("    2  "));

  // A search that does not run ends the benchmark without a line.
  RecordingPort none;
  EXPECT_TRUE(SearchBenchmark("5", [] { return -1; }, none).isEmpty());
}

TEST(SearchBenchmark, StatisticsLine) {
  // Mean 3, sample standard deviation sqrt(2.5) = 1.581: 1 lies in (mean-2s, mean-s], 2 and 3
  // in (mean-s, mean], 4 in (mean, mean+s], 5 in (mean+s, mean+2s].
  EXPECT_EQ(SearchBenchmarkLine({1, 2, 3, 4, 5}, 42),
            "    5     3.000    1.581    1.000    5.000   0.0  20.0  40.0 | 20.0  20.0   0.0      42");
  // Fewer than three runs: no deviation, every run at or below the mean in the first column.
  EXPECT_EQ(SearchBenchmarkLine({0.5, 0.5}, 7),
            "    2     0.500    0.000    0.500    0.500 100.0   0.0   0.0 |  0.0   0.0   0.0       7");
}

}  // namespace
