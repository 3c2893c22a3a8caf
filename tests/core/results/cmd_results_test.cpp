/*
 * Runs the command-line program as a child process against a filled catalog database. It checks
 * exit codes, printed rows and error messages when searches are saved, read back and run again.
 * Each test builds its own database and temporary directory, so no CLI run sees another test's
 * files.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <algorithm>

#include "support/search_fixture.h"

using namespace vudad;

namespace {

struct CliRun {
  int code = -1;
  QStringList lines;
  QString errors;
};

// Starts the program named by the VUDAD_CLI macro, waits up to 60 seconds and keeps only the
// non-empty stdout lines. A timeout only fails the check, so the caller still gets whatever code
// and output there were.
CliRun Cli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(VUDAD_CLI), args);
  EXPECT_TRUE(p.waitForFinished(60000));
  CliRun r;
  r.code = p.exitCode();
  r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  r.errors = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// Takes a copy, so callers can compare row sets whose order differs.
QStringList Sorted(QStringList l) {
  l.sort();
  return l;
}

TEST(CmdResults, SavedResultsAndSearchesComeBack) {
  test::CatalogDb file;
  test::FillSearchFixture(file);
  test::TempDir dir;
  const QString results = dir.path("r.zkQVZ"), search = dir.path("zoek.txt");
  const CliRun found =
      Cli({"search", file.path(), "--naam", "Peeters", "--gemeente", "Aalst", "--save-results", results, "--save-search", search});
  ASSERT_EQ(found.code, 0) << found.errors.toStdString();
  ASSERT_EQ(found.lines.size(), 6);
  EXPECT_TRUE(found.errors.contains("Er werden 6 resultaten opgeslaan"));

  // The results file prints the rows as the search printed them, in order.
  const CliRun read = Cli({"results", results});
  ASSERT_EQ(read.code, 0) << read.errors.toStdString();
  EXPECT_EQ(read.lines, found.lines);
  const CliRun json = Cli({"results", results, "--json"});
  ASSERT_EQ(json.code, 0);
  EXPECT_TRUE(json.lines.value(0).startsWith("{\"datum\":"));

  // The saved search runs again to the same rows.
  QFile f(search);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readLine().startsWith("#1=Aalst"));
  const CliRun again = Cli({"run-search", file.path(), search});
  ASSERT_EQ(again.code, 0) << again.errors.toStdString();
  // run-search lists rows statement by statement, so only the sets are compared.
  EXPECT_EQ(Sorted(again.lines), Sorted(found.lines));
  EXPECT_TRUE(again.errors.contains("Opdracht 1 - 2 resultaten"));

  // Nothing found: nothing to save, and that is a failure of the command.
  const CliRun none = Cli({"search", file.path(), "--naam", "Niemand", "--save-results", dir.path("leeg.zkQVZ")});
  EXPECT_EQ(none.code, 1);
  EXPECT_TRUE(none.errors.contains("Er zijn geen resultaten om op te slaan."));
  EXPECT_FALSE(QFile::exists(dir.path("leeg.zkQVZ")));
}

TEST(CmdResults, DamagedFilesAndWritingSearchesAreRefused) {
  test::CatalogDb file;
  test::FillSearchFixture(file);
  test::TempDir dir;
  QFile bad(dir.path("kapot.zkQVZ"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // Six bytes that do not form a valid file; the command must fail without printing a row.
  bad.write(QByteArray("\x05\x00\x00\x00\x09\x00", 6));
  bad.close();
  CliRun r = Cli({"results", bad.fileName()});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.lines.isEmpty());
  EXPECT_TRUE(r.errors.contains("Het bestand bevat geen geldige compacte zoekresultaten."));

  QFile search(dir.path("wis.txt"));
  ASSERT_TRUE(search.open(QIODevice::WriteOnly));
  search.write("DELETE FROM BSgeboorten WHERE gebID IN (SELECT gebID FROM BSgeboorten)\r\n");
  search.close();
  r = Cli({"run-search", file.path(), search.fileName()});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.errors.contains("Er was een fout tijdens het zoeken in de databank."));
  // The DELETE did not run: the fixture still has its five births.
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM BSgeboorten").toInt(), 5);

  // A missing argument is a usage error, exit code 2, kept apart from the code 1 of a failed run.
  EXPECT_EQ(Cli({"run-search", file.path()}).code, 2);
  EXPECT_EQ(Cli({"results"}).code, 2);
}

}  // namespace
