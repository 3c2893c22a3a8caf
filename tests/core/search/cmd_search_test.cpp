/*
 * Runs the command-line "search" subcommand on a filled fixture database and checks that the akte
 * ids it prints are the ones the search page finds for the same options. It then checks the
 * statements and counts written to stderr with --sql, the fields of --json output, and the exit
 * codes. Exit code 1 is returned when the search cannot run or the file cannot be opened. Exit
 * code 2, together with the usage text, is returned for a bad option value.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "support/search_fixture.h"
#include "support/cli_run.h"

using namespace vudad;

namespace {

using test::CliRun;
// Puts "search" in front, so each case lists only the database path and its options.
CliRun Cli(const QStringList& args) { return test::Cli(QStringList{"search"} + args); }

// The first tab-separated column of each output line is the akte id. Sorting makes the comparison
// ignore result order.
QList<int> Ids(const CliRun& r) {
  QList<int> ids;
  for (const QString& l : r.lines) ids.append(l.section('\t', 0, 0).toInt());
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Sorts the expected lists the same way, so that they can be written in any order.
QList<int> Sorted(QList<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(CmdSearch, SearchesAsThePageDoes) {
  test::CatalogDb file;
  test::FillSearchFixture(file);
  const QString db = file.path();
  struct Case {
    QStringList args;
    QList<int> expected;
  } cases[] = {
      {{"--naam", "Peeters"}, {9, 17, 10, 18, 11, 19, 12, -10, -18}},
      {{"--naam", "sens", "--naam-op", "eindigt"}, {17, 33, 18, 10, 12}},
      {{"--naam", "Maes,Smet", "--naam-op", "lijst"}, {33, 10, 11, 19, 12, -10}},
      {{"--naam", "Peeters", "--voornaam", "Jan"}, {9, 10, 11, 19, 12, -10}},
      {{"--naam", "Peeters", "--voornaam", "jan", "--voornaam-op", "gelijk"}, {9, 10, 11, 19, 12, -10}},
      {{"--naam", "Mes", "--accentloos"}, {14}},
      {{"--naam", "Peeters", "--rol", "3"}, {9, 10, 11, 12}},
      {{"--naam", "Peeters", "--soort", "-2"}, {9, 17, 10, 18, 11, 19}},
      {{"--naam", "Peeters", "--naam2", "Maes", "--koppel"}, {10, 19, 12, -10}},
      {{"--naam", "Peeters", "--gemeente", "Aalst"}, {9, 17, 10, 11, 12, -10}},
      {{"--naam", "Peeters", "--gemeente", "Aalst", "--niet-gemeente"}, {18, 19, -10, -18}},
      {{"--naam", "Peeters", "--gemeente", "Aalst", "--gemeente", "Gent"}, {9, 17, 10, 18, 11, 19, 12, -10, -18}},
      {{"--naam", "Peeters", "--periode", "tussen", "1850", "1860"}, {9, 10, 11, 12}},
      {{"--naam", "Peeters", "--plaats", "Gent"}, {10, 11}},
      {{"--naam", "Peeters", "--plaats", "Brugge", "--plaatssoort", "overlijden"}, {-18}},
      {{"--naam", "Jan?sens"}, {17, 33, 18, 12}},
      {{"--naam", "Jan?sens", "--no"}, {33}},
      {{"--naam", "Peeters", "--max", "1"}, {9, 10, 11, 12, -10}},
      {{"--naam", "Nobody"}, {}},
  };
  for (const Case& c : cases) {
    const CliRun r = Cli(QStringList{db} + c.args);
    EXPECT_EQ(r.code, 0) << c.args.join(' ').toStdString() << "\n" << r.errors.toStdString();
    // For the --max case only the count of five lines is checked. Its expected id list is never
    // compared.
    if (c.args.contains("--max")) {
      EXPECT_EQ(r.lines.size(), 5);
      continue;
    }
    EXPECT_EQ(Ids(r), Sorted(c.expected)) << c.args.join(' ').toStdString();
  }
}

TEST(CmdSearch, RowsStatementsJsonAndFailures) {
  test::CatalogDb file;
  test::FillSearchFixture(file);
  // With --sql the rows go to stdout and the per-source counts and statements go to stderr. The
  // statement shows the name as a literal in the WHERE clause.
  CliRun r = Cli({file.path(), "--naam", "Peeters", "--rol", "7", "--sql"});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_EQ(r.lines, QStringList({"10\t7\tAalst\tBS Huwelijken\tPeeters\tJan\tMaes\tAnna\t5 mei 1855"}));
  EXPECT_TRUE(r.errors.contains("BS Huwelijken: 1 resultaten"));
  EXPECT_TRUE(r.errors.contains("SELECT TOP 200 huwID, huwInstantie, huwBladNr, huwDatum, huwNaamMan, huwVoornaamMan, "
                                "huwNaamVrouw, huwVoornaamVrouw FROM BShuwelijken  WHERE huwNaamMan='Peeters'"))
      << r.errors.toStdString();

  // --json prints one object per line; this role and kind leave a single row.
  r = Cli({file.path(), "--naam", "Peeters", "--rol", "15", "--soort", "9", "--json"});
  ASSERT_EQ(r.code, 0);
  ASSERT_EQ(r.lines.size(), 1);
  const QJsonObject o = QJsonDocument::fromJson(r.lines[0].toUtf8()).object();
  EXPECT_EQ(o["id"].toInt(), -10);
  EXPECT_EQ(o["gemeente"].toString(), "Rouwbrieven Vlaanderen");
  EXPECT_EQ(o["soort"].toString(), "IM Rouwbrieven");
  EXPECT_EQ(o["datum"].toInt(), 19010101);
  EXPECT_EQ(o["datumtekst"].toString(), "1 januari 1901");

  // A non-numeric year fails before any search runs, so nothing is printed and the exit code is 1.
  r = Cli({file.path(), "--naam", "Peeters", "--periode", "voor", "18x0"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.errors.contains("\"Zoeken beperken\" is aan, maar het jaar is niet herkenbaar als een getal."));
  EXPECT_TRUE(r.lines.isEmpty());

  // --koppel needs a second surname, so --naam alone fails with exit code 1.
  r = Cli({file.path(), "--naam", "Peeters", "--koppel"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.errors.contains("Deze zoekopdracht vereist de familienamen van twee personen"));

  // An unknown --naam-op value is a usage error: exit code 2, usage text and examples.
  r = Cli({file.path(), "--naam", "Peeters", "--naam-op", "ongeveer"});
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.errors.contains("gebruik: vudad-cli search DB"));
  EXPECT_TRUE(r.errors.contains("Voorbeelden:"));

  // A path that does not exist fails to open with exit code 1.
  r = Cli({file.path() + ".nergens", "--naam", "Peeters"});
  EXPECT_EQ(r.code, 1);
}

}  // namespace
