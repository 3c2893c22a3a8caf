/*
 * Runs the "overview" command line on the fixture file and checks its tab-separated output. Each
 * sorted or opened view is compared with OverviewTsv of an OverviewGrid given the matching header
 * clicks, so the command and the grid must produce the same rows. Bad arguments end with code 2,
 * and a file that cannot be opened ends with code 1 and an error text.
 */
#include <gtest/gtest.h>


#include "workbench/overview_grid.h"
#include "workbench/overview_text.h"
#include "support/overview_fixture.h"
#include "support/cli_run.h"

using namespace vudad;

namespace {

using test::CliRun;
// Every call gets the subcommand in front, so the tests pass only its own arguments.
CliRun Cli(const QStringList& args) { return test::Cli(QStringList{"overview"} + args); }

TEST(CmdOverview, PrintsTheGridRowsOfEachView) {
  test::CatalogDb file;
  test::FillOverviewFixture(file);

  CliRun r = Cli({file.path()});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_EQ(r.lines.value(0), "ID\tGemeente\tBegin\tEinde\tAkten\tLaatste wijziging\tidType\tNiveau");
  EXPECT_EQ(r.lines.value(1), "1\tAalst\t1734\t1864\t87\t15-jun-2021  12:30:00\t2\t0");
  EXPECT_EQ(r.lines.value(2), "5\tAsse\t\t\t0\t\t2\t0");
  // The last line is the footer row: five municipalities, the earliest begin, the latest end, the
  // summed akte count and the latest change.
  EXPECT_EQ(r.lines.last(), "Totaal\t5\t1734\t1944\t93\t02-feb-2022  02:02:02\t\t");
  EXPECT_EQ(r.lines.size(), 7);

  // The same rows as the grid after the same clicks.
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  file.Open(port, db, catalogs);
  OverviewGrid grid(catalogs);
  grid.SetView(gvVerzameling);
  grid.HeaderClick(colGlyph, true, port);
  grid.HeaderClick(colIcon, true, port);
  // "--open --tafels" matches the two header clicks above: the glyph header opens every collection
  // and the icon header shows their tafels.
  r = Cli({file.path(), "--view", "4", "--open", "--tafels"});
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.lines, OverviewTsv(grid.data()));
  EXPECT_EQ(r.lines.value(4), "3\trouw_mol.xlsx\t\t\t3\t03-mrt-2023  03:03:03\t4\t3");

  grid.SetView(gvTafel);
  // Two clicks on the end column give descending order, which the command reaches with "--sort 6
  // --desc".
  grid.HeaderClick(colEnd, true, port);
  grid.HeaderClick(colEnd, true, port);
  r = Cli({file.path(), "--view", "2", "--sort", "6", "--desc"});
  EXPECT_EQ(r.lines, OverviewTsv(grid.data()));
  EXPECT_EQ(r.lines.value(1).section('\t', 1, 1), "aalst_geb.xlsx");

  grid.SetView(gvGemeente);
  // From the ascending start a single click turns the name column descending, so Zottegem comes
  // first, as with "--sort 3 --desc".
  grid.HeaderClick(colName, true, port);
  r = Cli({file.path(), "--sort", "3", "--desc"});
  EXPECT_EQ(r.lines, OverviewTsv(grid.data()));
  EXPECT_EQ(r.lines.value(1).section('\t', 1, 1), "Zottegem");

  r = Cli({file.path(), "--tree"});
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.lines.value(0), "Gemeenten  (5)");
  EXPECT_TRUE(r.lines.contains("Grafiek"));
  EXPECT_EQ(r.lines.last(), "Zottegem\t0\t0\t2");
}

TEST(CmdOverview, RefusesBadArgumentsAndMissingFiles) {
  // No file gives code 2, as do "--view 3" and "--sort 2"; a file that does not exist gets past
  // the arguments and fails with code 1.
  EXPECT_EQ(Cli({}).code, 2);
  EXPECT_EQ(Cli({"x.mdb", "--view", "3"}).code, 2);
  EXPECT_EQ(Cli({"x.mdb", "--sort", "2"}).code, 2);
  test::TempDir dir;
  const CliRun r = Cli({dir.path("bestaat-niet.mdb")});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.errors.contains("De databank kon niet worden geopend.")) << r.errors.toStdString();
}

}  // namespace
