/*
 * Checks OverviewGrid over the overview fixture: the rows and footers of the municipality, tafel
 * and collection views, opening rows through the glyph column, sorting by header clicks, turning
 * ticked rows into selections, and the popup menu and actions derived from the ticks. The fixture
 * writes a CatalogDb and opens it into a Database and Catalogs, and the grid reads the catalogs;
 * ShowOverview or Fill rebuilds the rows after the catalogs change. The helpers flatten each row
 * into one text, so a failing comparison prints whole rows.
 */
#include <gtest/gtest.h>

#include "workbench/overview_grid.h"
#include "support/overview_fixture.h"

using namespace vudad;
using test::Stat;

namespace {

// A row as one line: ID, idType, level, glyph, name, icon, begin, end, count, date (and "B" when bold).
QString Line(const OverviewRow& r) {
  // The level is printed through this table, so it must list RowLevel's values in their order.
  static const char* const kLevels[] = {"top", "ins", "type", "tafel"};
  return QStringList{QString::number(r.id), QString::number(r.idType), kLevels[int(r.level)], r.glyph, r.name,
                     r.icon, r.begin, r.end, r.count, r.date}
             .join('|') +
         (r.bold ? "|B" : "");
}

// Standard strings, so that a failure prints readable rows.
using Texts = std::vector<std::string>;

Texts Lines(const OverviewGrid& g) {
  Texts out;
  for (const OverviewRow& r : g.rows()) out.push_back(Line(r).toStdString());
  return out;
}

Texts Names(const OverviewGrid& g) {
  Texts out;
  for (const OverviewRow& r : g.rows()) out.push_back(r.name.toStdString());
  return out;
}

// The first row with that name; a missing name records a failure and returns -1.
int RowOf(const OverviewGrid& g, const QString& name) {
  for (int i = 0; i < g.rows().size(); ++i)
    if (g.rows()[i].name == name) return i;
  ADD_FAILURE() << "no row " << name.toStdString();
  return -1;
}

class OverviewGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FillOverviewFixture(file);
    file.Open(port, db, catalogs);
    // The grid starts in the municipality view, sorted by name.
    grid.ShowOverview();
  }
  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  // Declared after catalogs, so the catalogs exist when the grid is built from them.
  OverviewGrid grid{catalogs};
};

TEST_F(OverviewGridTest, GemeenteViewRowsAndFooters) {
  EXPECT_EQ(Lines(grid), (Texts{
                             "1|2|top|expand16|Aalst||1734|1864|87|15-jun-2021  12:30:00",
                             "5|2|top|expand16|Asse||||0|",
                             "3|2|top|expand16|Berlare||||0|",
                             "4|2|top|expand16|Mol||1934|1944|4|02-feb-2022  02:02:02",
                             "2|2|top|expand16|Zottegem||1834|1835|2|03-mrt-2019  03:03:03",
                         }));
  const OverviewRows& d = grid.data();
  EXPECT_EQ(d.headers[colName], "Gemeente");
  EXPECT_EQ(d.headers[colCount], "Akten ");
  EXPECT_EQ(d.headers[colDate], "Laatste wijziging  ");
  // The footers sum and combine the rows: 5 rows, the earliest begin 1734, the latest end 1944,
  // the count 87 + 0 + 0 + 4 + 2 = 93 and the latest change.
  EXPECT_EQ(d.footers[colName], "5");
  EXPECT_EQ(d.footers[colBegin], "1734");
  EXPECT_EQ(d.footers[colEnd], "1944");
  EXPECT_EQ(d.footers[colCount], "93");
  EXPECT_EQ(d.footers[colDate], "02-feb-2022  02:02:02");
  EXPECT_EQ(d.footerHints[colCount], "Totaal aantal akten");
  EXPECT_EQ(d.glyphHeader, "Expand16");
}

TEST_F(OverviewGridTest, OpenedMunicipalitiesShowInstantieRowsOnlyWhenSplit) {
  // A click on a row's glyph cell opens it and returns true; an opened row turns bold and its
  // glyph changes from expand16 to collaps16.
  for (const char* name : {"Aalst", "Mol", "Zottegem"}) ASSERT_TRUE(grid.CellClick(RowOf(grid, name), colGlyph));
  EXPECT_EQ(Lines(grid), (Texts{
                             "1|2|top|collaps16|Aalst||1734|1864|87|15-jun-2021  12:30:00|B",
                             "10|3|ins||Burgerlijke stand||1844|1864|52|01-jan-2020  10:00:00",
                             "10|3|type||BS Geboorten||1850|1854|40|",
                             "10|3|type||BS Huwelijken||1844|1864|12|",
                             "11|3|ins||Parochie: Sint-Martinus||1734|1794|35|15-jun-2021  12:30:00",
                             "11|3|type||PR Dopen||1734|1784|30|",
                             "11|3|type||PR Begrafenissen||1744|1794|5|",
                             "5|2|top|expand16|Asse||||0|",
                             "3|2|top|expand16|Berlare||||0|",
                             "4|2|top|collaps16|Mol||1934|1944|4|02-feb-2022  02:02:02|B",
                             "13|3|ins||Verzameling: Mol||1934|1944|4|02-feb-2022  02:02:02",
                             "13|3|type||IM Rouwbrieven||1934|1944|3|",
                             "13|3|type||IM Bidprenten||1939|1939|1|",
                             // One civil registry and no collection: only the type rows.
                             "2|2|top|collaps16|Zottegem||1834|1835|2|03-mrt-2019  03:03:03|B",
                             "12|3|type||BS Overlijdens||1834|1835|2|",
                         }));
  // A click elsewhere, or on a child row's glyph column, changes nothing.
  EXPECT_FALSE(grid.CellClick(RowOf(grid, "BS Geboorten"), colGlyph));
  // CellClick returns whether the rows changed.
  EXPECT_FALSE(grid.CellClick(0, colName));
  // Closing Aalst again.
  ASSERT_TRUE(grid.CellClick(0, colGlyph));
  // Closing Aalst, row 0, removes its six child rows, so Asse moves up to row 1.
  EXPECT_EQ(grid.rows()[1].name, "Asse");
}

TEST_F(OverviewGridTest, AddingAParishSplitsAMunicipality) {
  // Opening through the catalog entry and then calling Fill works like a glyph click; Zottegem,
  // with one instantie, shows its type row directly under it.
  catalogs.gemeenten.Lijst[catalogs.gemeenten.Position(2)].Expanded = true;
  grid.Fill();
  EXPECT_EQ(grid.rows()[RowOf(grid, "Zottegem") + 1].level, RowLevel::Type);
  // A second instantie for municipality 2 splits it. Its stat code 100 shows as year 1534 + 100 =
  // 1634, by the rule checked in OverviewYear.
  file.Instantie(15, 2, "Zottegem: Sint-Andreas", "ZOT_P", 2, {Stat{100, 100, 1}, Stat{}, Stat{}});
  Status status = LoadInstanties(port, db, catalogs);
  ASSERT_EQ(status.code(), 0);
  catalogs.gemeenten.Lijst[catalogs.gemeenten.Position(2)].Expanded = true;
  grid.ShowOverview();
  const int z = RowOf(grid, "Zottegem");
  // Now split, Zottegem's first child is its civil registry instantie row, and the new parish
  // follows after that row's type row.
  EXPECT_EQ(Line(grid.rows()[z + 1]).toStdString(), "12|3|ins||Burgerlijke stand||1834|1835|2|03-mrt-2019  03:03:03");
  EXPECT_EQ(Line(grid.rows()[z + 3]).toStdString(), "15|3|ins||Parochie: Sint-Andreas||1634|1634|1|02-jan-2020  03:04:05");
}

TEST_F(OverviewGridTest, TafelViewRowsAndFooters) {
  grid.SetView(gvTafel);
  // Begin and end hold the counts read and added per tafel, and the count column holds a date.
  EXPECT_EQ(Lines(grid), (Texts{
                             "1|4|top|tafel-index|aalst_geb.xlsx|Baby-carriage|40|40|01-jan-2020  10:00:00|01-jan-2020  10:00:00",
                             "2|4|top|tafel-index|aalst_huw.xls|Human-male-female|15|12|01-feb-2020  09:00:00|01-mrt-2020  09:00:00",
                             "3|4|top|tafel-Verzameling|rouw_mol.xlsx|rouwbrief|3|3|02-feb-2022  02:02:02|03-mrt-2023  03:03:03",
                             "4|4|top|tafel-Verzameling|doos1.xlsx|rouwbrief|4|4|01-jan-2018  00:00:00|01-jan-2018  00:00:00",
                             "5|4|top|tafel-Verzameling|doos1_oud.xlsx|rouwbrief|2|0|01-jan-2017  00:00:00|01-jun-2017  00:00:00",
                             "6|4|top|Tables|gemengd.xlsx|Coffin|7|0|01-jan-2016  00:00:00|01-jan-2016  00:00:00",
                         }));
  const OverviewRows& d = grid.data();
  EXPECT_EQ(d.headers[colName], "Bestand ");
  EXPECT_EQ(d.headers[colBegin], "Ingelezen ");
  EXPECT_EQ(d.headers[colCount], "Datum ");
  EXPECT_EQ(d.footers[colName], "6");
  // The number columns sum: read 40 + 15 + 3 + 4 + 2 + 7 = 71, added 40 + 12 + 3 + 4 + 0 + 0 = 59;
  // the date in the count column is not summed.
  EXPECT_EQ(d.footers[colBegin], "71");
  EXPECT_EQ(d.footers[colEnd], "59");
  EXPECT_EQ(d.footers[colCount], "");
  EXPECT_EQ(d.footers[colDate], "03-mrt-2023  03:03:03");
  EXPECT_EQ(d.footerHints[colEnd], "Totaal aantal akten toegevoegd aan de databank");
  EXPECT_EQ(d.glyphHeader, "");
}

TEST_F(OverviewGridTest, VerzamelingViewWithInstantiesTypesAndTafels) {
  grid.SetView(gvVerzameling);
  EXPECT_EQ(Lines(grid), (Texts{
                             "1|5|top|expand16_black|Bidprenten Vlaanderen||1884|1944|8|02-feb-2022  02:02:02",
                             "2|5|top|expand16_black|Lege verzameling||||0|",
                         }));
  EXPECT_EQ(grid.data().footers[colDate], "02-feb-2022  02:02:02");
  EXPECT_EQ(grid.data().footerHints[colCount], "Totaal aantal documenten");

  // Header of column 2 opens every collection; column 4 then shows the tafels that still hold aktes.
  grid.HeaderClick(colGlyph, true, port);
  // The icon header shows menu-down before its click and menu-up after it.
  EXPECT_EQ(grid.data().iconHeader, "menu-down-large");
  grid.HeaderClick(colIcon, true, port);
  EXPECT_EQ(grid.data().iconHeader, "menu-up-large");
  EXPECT_EQ(Lines(grid), (Texts{
                             "1|5|top|collaps16_black|Bidprenten Vlaanderen||1884|1944|8|02-feb-2022  02:02:02|B",
                             "13|3|ins||Mol|tower_black|1934|1944|4|02-feb-2022  02:02:02",
                             "13|3|type||IM Rouwbrieven||1934|1944|3|",
                             "3|4|tafel|tafel-Verzameling_black|rouw_mol.xlsx|rouwbrief_black|||3|03-mrt-2023  03:03:03",
                             "13|3|type||IM Bidprenten||1939|1939|1|",
                             "14|3|ins||(blanco)|folder-outline_black|1884|1894|4|01-jan-2018  00:00:00",
                             "14|3|type||IM Rouwbrieven||1884|1894|4|",
                             "4|4|tafel|tafel-Verzameling_black|doos1.xlsx|rouwbrief_black|||4|01-jan-2018  00:00:00",
                             "2|5|top|collaps16_black|Lege verzameling||||0||B",
                         }));
  // The shown tafels' dates count toward the latest change.
  EXPECT_EQ(grid.data().footers[colDate], "03-mrt-2023  03:03:03");
  // No message, because no sort ran while rows were open.
  EXPECT_TRUE(port.infos.isEmpty());
}

TEST_F(OverviewGridTest, EmptyDatabaseLeavesYearsEmpty) {
  test::CatalogDb empty("leeg.mdb");
  Database db2;
  Catalogs c2;
  empty.Gemeente(1, "Lede", "LED");
  empty.Open(port, db2, c2);
  OverviewGrid g(c2);
  g.ShowOverview();
  // A municipality without aktes gets empty years and date and a count of 0, and so do the
  // footers.
  EXPECT_EQ(Lines(g), Texts{"1|2|top|expand16|Lede||||0|"});
  EXPECT_EQ(g.data().footers[colBegin], "");
  EXPECT_EQ(g.data().footers[colEnd], "");
  EXPECT_EQ(g.data().footers[colCount], "0");
  EXPECT_EQ(g.data().footers[colDate], "");
}

TEST_F(OverviewGridTest, NameHeaderTogglesAndARefreshReturnsToAscending) {
  const Texts ascending{"Aalst", "Asse", "Berlare", "Mol", "Zottegem"};
  EXPECT_EQ(Names(grid), ascending);
  grid.HeaderClick(colName, true, port);
  // A user click on the sorted column toggles its direction.
  EXPECT_EQ(Names(grid), (Texts{"Zottegem", "Mol", "Berlare", "Asse", "Aalst"}));
  grid.HeaderClick(colName, true, port);
  EXPECT_EQ(Names(grid), ascending);
  grid.HeaderClick(colName, true, port);
  // Rebuilding the overview returns the name column to ascending.
  grid.ShowOverview();
  EXPECT_EQ(Names(grid), ascending);
  // The program's own call is always ascending.
  grid.HeaderClick(colName, false, port);
  grid.HeaderClick(colName, false, port);
  EXPECT_EQ(Names(grid), ascending);
}

TEST_F(OverviewGridTest, SortingACountColumnClosesOpenRowsAndBreaksTiesByName) {
  grid.CellClick(RowOf(grid, "Aalst"), colGlyph);
  grid.HeaderClick(colCount, true, port);
  // A count sort first closes every open municipality and says so once. Ascending: Asse 0 and
  // Berlare 0 tie and go by name, then Zottegem 2, Mol 4, Aalst 87.
  EXPECT_EQ(port.infos, QStringList{"De gegevens van één of meerdere gemeenten zijn open. Ze zullen eerst gesloten worden."});
  EXPECT_EQ(Names(grid), (Texts{"Asse", "Berlare", "Zottegem", "Mol", "Aalst"}));
  grid.HeaderClick(colCount, true, port);
  // Descending reverses the counts, but ties still go by ascending name: Asse before Berlare. No
  // second message, as nothing was open.
  EXPECT_EQ(Names(grid), (Texts{"Aalst", "Mol", "Zottegem", "Asse", "Berlare"}));
  EXPECT_EQ(port.infos.size(), 1);
  // Opened again while sorted: the children stay under their municipality.
  grid.CellClick(RowOf(grid, "Zottegem"), colGlyph);
  EXPECT_EQ(Names(grid), (Texts{"Aalst", "Mol", "Zottegem", "BS Overlijdens", "Asse", "Berlare"}));
  // Years: empty cells first, then by year.
  grid.HeaderClick(colBegin, true, port);
  // Empty begins sort first, then 1734, 1834 and 1934; Zottegem's opened row is closed again, so
  // only the five municipalities remain.
  EXPECT_EQ(Names(grid), (Texts{"Asse", "Berlare", "Aalst", "Zottegem", "Mol"}));
  // An empty grid ignores header clicks.
  test::CatalogDb empty("leeg.mdb");
  Database db2;
  Catalogs c2;
  empty.Open(port, db2, c2);
  OverviewGrid g(c2);
  g.ShowOverview();
  g.HeaderClick(colCount, true, port);
  // -1 means no sort column, so the click did nothing.
  EXPECT_EQ(g.sortColumn(), -1);
}

TEST_F(OverviewGridTest, TafelViewSortsDatesAsDatesAndNamesByText) {
  grid.SetView(gvTafel);
  grid.HeaderClick(colCount, true, port);  // "Datum "
  // Dates compare as dates: 2016, 2017, 2018, then January 2020, February 2020 and 2022.
  EXPECT_EQ(Names(grid), (Texts{"gemengd.xlsx", "doos1_oud.xlsx", "doos1.xlsx", "aalst_geb.xlsx",
                                      "aalst_huw.xls", "rouw_mol.xlsx"}));
  grid.HeaderClick(colEnd, true, port);  // "Toegevoegd ": ties by name
  // Added counts ascending: doos1_oud and gemengd both 0, ordered by name, then 3, 4, 12 and 40.
  EXPECT_EQ(Names(grid), (Texts{"doos1_oud.xlsx", "gemengd.xlsx", "rouw_mol.xlsx", "doos1.xlsx",
                                      "aalst_huw.xls", "aalst_geb.xlsx"}));
  grid.HeaderClick(colName, true, port);
  // The first name click sorts ascending and the second turns it descending.
  grid.HeaderClick(colName, true, port);
  EXPECT_EQ(Names(grid).front(), "rouw_mol.xlsx");
  EXPECT_TRUE(grid.sortDescending());
  EXPECT_TRUE(port.infos.isEmpty());
}

TEST_F(OverviewGridTest, TickedRowsBecomeSelections) {
  grid.HeaderClick(colGlyph, true, port);  // open all
  EXPECT_EQ(grid.data().glyphHeader, "Collaps16");
  grid.SetTicked(RowOf(grid, "Aalst"), true);
  // Unexpanded, the ticked municipality is one entry; expanded, it becomes one entry per instantie
  // and akte type, here instanties 10 and 11 with three types each.
  EXPECT_EQ(grid.Selections(false), (TGridSelections{{1, 2, 1, -3}}));
  EXPECT_EQ(grid.Selections(true), (TGridSelections{{1, 3, 10, 1}, {1, 3, 10, 2}, {1, 3, 10, 3},
                                                    {1, 3, 11, 4}, {1, 3, 11, 5}, {1, 3, 11, 6}}));
  grid.SetTicked(RowOf(grid, "Aalst"), false);
  grid.SetTicked(RowOf(grid, "PR Dopen"), true);
  grid.SetTicked(RowOf(grid, "Verzameling: Mol"), true);
  // A ticked type row gives its own entry, and a ticked instantie row gives one entry with -3,
  // which expands to its types 8, 9 and 10.
  EXPECT_EQ(grid.Selections(false), (TGridSelections{{1, 3, 11, 4}, {1, 3, 13, -3}}));
  EXPECT_EQ(grid.Selections(true), (TGridSelections{{1, 3, 11, 4}, {1, 3, 13, 8}, {1, 3, 13, 9}, {1, 3, 13, 10}}));
  EXPECT_EQ(grid.TickedCount(), 2);

  grid.SetView(gvTafel);
  // Changing the view clears every tick.
  EXPECT_EQ(grid.TickedCount(), 0);
  grid.SetTicked(2, true);
  // Row 2 is rouw_mol.xlsx, tafel 3, and its type 9 is the one GridSelectionText names IM
  // Rouwbrieven.
  EXPECT_EQ(grid.Selections(true), (TGridSelections{{2, 4, 3, 9}}));

  grid.SetView(gvVerzameling);
  grid.HeaderClick(colGlyph, true, port);
  grid.HeaderClick(colIcon, true, port);
  grid.SetTicked(0, true);
  grid.SetTicked(RowOf(grid, "doos1.xlsx"), true);
  EXPECT_EQ(grid.Selections(false), (TGridSelections{{4, 5, 1, -3}, {4, 4, 4, 9}}));
  // The ticked collection expands to instanties 13 and 14 with types 8, 9 and 10 each, while the
  // ticked tafel stays a single entry.
  EXPECT_EQ(grid.Selections(true), (TGridSelections{{4, 3, 13, 8}, {4, 3, 13, 9}, {4, 3, 13, 10},
                                                    {4, 3, 14, 8}, {4, 3, 14, 9}, {4, 3, 14, 10}, {4, 4, 4, 9}}));
  EXPECT_EQ(GridSelectionText({4, 3, 14, 9}), "Verzamelingen overzicht insID = 14 IM Rouwbrieven");
  // An empty selection prints -1 for its numbers and Onbekend for its texts.
  EXPECT_EQ(GridSelectionText({}), "-1 Onbekend ID = -1 Onbekend");
}

TEST_F(OverviewGridTest, PopupMenuAndActionsFollowTheTicks) {
  OverviewMenu m = grid.Menu();
  EXPECT_EQ(m.checkedView, gvGemeente);
  // With nothing ticked, every menu entry and remove action is off.
  EXPECT_FALSE(m.removeStructures || m.removeData || m.exportData || m.removeEmptyTafels || m.properties);
  EXPECT_FALSE(grid.Actions().removeEnabled);

  grid.SetTicked(RowOf(grid, "Berlare"), true);
  m = grid.Menu();
  // Berlare holds no aktes, so its structure may be removed but there are no data to remove.
  EXPECT_TRUE(m.removeStructures);
  EXPECT_EQ(m.removeStructuresCaption, "Gemeente verwijderen");
  EXPECT_FALSE(m.removeData);
  grid.SetTicked(RowOf(grid, "Asse"), true);
  // The caption turns plural with two ticked rows.
  EXPECT_EQ(grid.Menu().removeStructuresCaption, "Gemeenten verwijderen");
  grid.SetTicked(RowOf(grid, "Aalst"), true);
  m = grid.Menu();
  // Once a ticked row holds aktes, structure removal is no longer offered and data removal and
  // export take its place.
  EXPECT_FALSE(m.removeStructures);
  EXPECT_TRUE(m.removeData);
  EXPECT_TRUE(m.exportData);
  EXPECT_FALSE(m.properties);
  EXPECT_TRUE(grid.Actions().removeEnabled);
  EXPECT_TRUE(grid.Actions().exportEnabled);

  grid.SetView(gvTafel);
  m = grid.Menu();
  // Offered in the tafel view even with nothing ticked.
  EXPECT_TRUE(m.removeEmptyTafels);
  grid.SetTicked(4, true);  // doos1_oud.xlsx, 0 aktes left
  grid.SetTicked(5, true);  // gemengd.xlsx, 0 aktes left
  EXPECT_EQ(grid.Menu().removeStructuresCaption, "Tafels verwijderen");
  grid.SetTicked(5, false);
  m = grid.Menu();
  EXPECT_EQ(m.removeStructuresCaption, "Tafel verwijderen");
  // With exactly one tafel ticked, the caption is singular and properties are offered.
  EXPECT_TRUE(m.properties);

  grid.SetView(gvVerzameling);
  grid.SetTicked(0, true);
  m = grid.Menu();
  EXPECT_EQ(m.checkedView, gvVerzameling);
  EXPECT_TRUE(m.removeData);
  // A collection's aktes are exported by its instanties and tafels, so the view offers it too.
  EXPECT_TRUE(m.exportData);
  EXPECT_TRUE(m.properties);
  EXPECT_FALSE(m.removeEmptyTafels);
  EXPECT_TRUE(grid.Actions().removeEnabled);
  EXPECT_TRUE(grid.Actions().exportEnabled);
  grid.SetTicked(0, false);
  grid.SetTicked(1, true);  // the empty collection
  EXPECT_EQ(grid.Menu().removeStructuresCaption, "Verzameling verwijderen");

  // A series of a collection has properties; a municipality's own registry has none.
  grid.SetView(gvGemeente);
  grid.HeaderClick(colGlyph, true, port);
  grid.SetTicked(RowOf(grid, "Verzameling: Mol"), true);
  EXPECT_TRUE(grid.Menu().properties);
  grid.SetTicked(RowOf(grid, "Verzameling: Mol"), false);
  grid.SetTicked(RowOf(grid, "Burgerlijke stand"), true);
  EXPECT_FALSE(grid.Menu().properties);
}

TEST(OverviewYear, CodesOutsideTheRangeShowTheBaseYear) {
  // Codes 0 to 511 map to 1534 + code, so 316 gives 1850 and 511 gives 2045; any code outside that
  // range, such as -1, 512 or 9999, shows the base year 1534.
  const std::pair<int, int> cases[] = {{-1, 1534}, {0, 1534}, {1, 1535}, {316, 1850}, {511, 2045}, {512, 1534}, {9999, 1534}};
  for (const auto& [code, year] : cases) EXPECT_EQ(OverviewYear(code), year) << code;
}

}  // namespace
