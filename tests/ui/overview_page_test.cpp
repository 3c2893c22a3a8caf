/*
 * Fills a fixture catalog database and opens it into a Database and Catalogs. An OverviewPage is
 * built over those catalogs and a RecordingPort and shows the overview before each test. The grid
 * is read through its model, using the column constants. The tests cover the rows, footer and
 * icons, opening a row and sorting by header clicks, and how ticked rows drive the announced
 * actions and the popup menu. A separate OverviewTreePage is checked with its chart and its click
 * signal.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

#include "workbench/overview_chart.h"
#include "workbench/overview_icons.h"
#include "workbench/overview_page.h"
#include "workbench/overview_tree_page.h"
#include "support/overview_fixture.h"

using namespace vudad;

namespace {

class OverviewPageTest : public ::testing::Test {
 protected:
  // The order matters: the fixture is filled, then opened into catalogs, and only then can
  // ShowOverview read those catalogs.
  void SetUp() override {
    test::FillOverviewFixture(file);
    file.Open(port, db, catalogs);
    page.ShowOverview();
  }
  QString Cell(int row, int col) { return page.GridView()->model()->index(row, col).data().toString(); }
  QStringList Column(int col) {
    QStringList out;
    for (int r = 0; r < page.GridView()->model()->rowCount(); ++r) out.append(Cell(r, col));
    return out;
  }
  QAction* MenuAction(const char* name) { return page.PopupMenu()->findChild<QAction*>(QLatin1String(name)); }

  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  // page is declared last, so catalogs and port exist before it is built with them.
  OverviewPage page{catalogs, port};
};

TEST_F(OverviewPageTest, ShowsTheGridRowsFootersAndIcons) {
  QAbstractItemModel* m = page.GridView()->model();
  // Five municipalities in name order. Aalst alone has 87 aktes, while the footer totals 93.
  ASSERT_EQ(m->rowCount(), 5);
  EXPECT_EQ(Column(colName), (QStringList{"Aalst", "Asse", "Berlare", "Mol", "Zottegem"}));
  EXPECT_EQ(Cell(0, colCount), "87");
  EXPECT_EQ(Cell(0, colDate), "15-jun-2021  12:30:00");
  EXPECT_EQ(m->headerData(colName, Qt::Horizontal).toString(), "Gemeente");
  EXPECT_EQ(m->index(0, colSel).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
  EXPECT_FALSE(m->index(0, colGlyph).data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_TRUE(page.GridView()->isColumnHidden(colIdType));
  EXPECT_EQ(page.Footer()->item(0, colCount)->text(), "93");
  EXPECT_EQ(page.Footer()->item(0, colCount)->toolTip(), "Totaal aantal akten");
  // Icons are looked up by name, and an unknown name gives a null icon.
  for (const char* icon : {"Baby-carriage", "Coffin", "tower_black", "Tafel-Verzameling", "database-tabel"})
    EXPECT_FALSE(OverviewIcon(icon).isNull()) << icon;
  EXPECT_TRUE(OverviewIcon("bestaat-niet").isNull());
}

TEST_F(OverviewPageTest, ClicksOpenRowsAndSortColumns) {
  QTableView* v = page.GridView();
  // Clicking Aalst's glyph raises the row count from 5 to 11, so six detail rows open under it.
  // The parent row is bold and the detail rows get a background.
  Q_EMIT v->clicked(v->model()->index(0, colGlyph));
  EXPECT_EQ(v->model()->rowCount(), 11);
  EXPECT_EQ(Cell(1, colName), "Burgerlijke stand");
  EXPECT_TRUE(v->model()->index(0, colName).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_TRUE(v->model()->index(1, colName).data(Qt::BackgroundRole).isValid());

  // Sorting by count reports once through the port's infos. The result has five rows again, so the
  // opened detail rows are folded away by the sort.
  Q_EMIT v->horizontalHeader()->sectionClicked(colCount);
  EXPECT_EQ(port.infos.size(), 1);
  EXPECT_EQ(Column(colName), (QStringList{"Asse", "Berlare", "Zottegem", "Mol", "Aalst"}));
  EXPECT_EQ(v->horizontalHeader()->sortIndicatorSection(), colCount);
  // Back to the names: ascending first, descending on the next click.
  Q_EMIT v->horizontalHeader()->sectionClicked(colName);
  EXPECT_EQ(Column(colName).first(), "Aalst");
  EXPECT_FALSE(v->horizontalHeader()->isSortIndicatorShown());
  Q_EMIT v->horizontalHeader()->sectionClicked(colName);
  EXPECT_EQ(Column(colName).first(), "Zottegem");
}

// werkbankActionsChanged carries the remove and export states and is emitted only when either
// state changes.
TEST_F(OverviewPageTest, TicksDriveTheActionsAndThePopupMenu) {
  std::vector<std::pair<bool, bool>> announced;
  QObject::connect(&page, &OverviewPage::werkbankActionsChanged,
                   [&](bool remove, bool exp) { announced.emplace_back(remove, exp); });
  QAbstractItemModel* m = page.GridView()->model();
  // Ticking Berlare alone, which has no aktes, offers the removal of the municipality and hides
  // the removal of aktes.
  ASSERT_TRUE(m->setData(m->index(2, colSel), int(Qt::Checked), Qt::CheckStateRole));  // Berlare, no aktes
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced.back(), std::make_pair(true, true));
  page.PrepareMenu();
  EXPECT_TRUE(MenuAction("RemDataItem")->isVisible());
  EXPECT_EQ(MenuAction("RemDataItem")->text(), "Gemeente verwijderen");
  EXPECT_FALSE(MenuAction("RemAktenItem")->isVisible());
  EXPECT_EQ(page.GetGridSelections(false), (TGridSelections{{1, 2, 3, -3}}));

  bool requested = false;
  QObject::connect(&page, &OverviewPage::removeStructuresRequested, [&] { requested = true; });
  MenuAction("RemDataItem")->trigger();
  EXPECT_TRUE(requested);

  // With Aalst ticked as well, removing the municipality disappears and the akte actions appear.
  // Both announced states stay true, so nothing new is emitted.
  m->setData(m->index(0, colSel), int(Qt::Checked), Qt::CheckStateRole);  // Aalst
  page.PrepareMenu();
  EXPECT_FALSE(MenuAction("RemDataItem")->isVisible());
  EXPECT_TRUE(MenuAction("RemAktenItem")->isVisible());
  EXPECT_TRUE(MenuAction("ExpAktenItem")->isVisible());
  EXPECT_EQ(announced.size(), 1u);  // unchanged states are not announced again

  // Switching to the collection view announces both actions as unavailable until a row is ticked
  // there.
  page.SetView(gvVerzameling);
  EXPECT_EQ(announced.back(), std::make_pair(false, false));
  m->setData(m->index(0, colSel), int(Qt::Checked), Qt::CheckStateRole);
  // The collection view exports its collections' aktes too.
  EXPECT_EQ(announced.back(), std::make_pair(true, true));
  page.PrepareMenu();
  EXPECT_TRUE(MenuAction("ExpAktenItem")->isVisible());
  EXPECT_TRUE(MenuAction("ShowProps")->isVisible());
}

// The tree has five top-level groups, with counts shown in the labels. The chart holds one
// horizontal bar series with three sets over five data entries. Entry 3 is Mol, whose value 4 in
// set 2 matches its hint.
TEST_F(OverviewPageTest, TreePageFillsTreeAndChartAndClears) {
  OverviewTreePage tree(port, db, catalogs);
  tree.FillOverviewTree(kTreeAll);
  ASSERT_EQ(tree.Tree()->topLevelItemCount(), 5);
  EXPECT_EQ(tree.Tree()->topLevelItem(0)->text(0), "Gemeenten  (5)");
  EXPECT_EQ(tree.Tree()->topLevelItem(0)->child(0)->text(0), "AAL-Aalst (#1)   (87 akten)");
  EXPECT_EQ(tree.Tree()->topLevelItem(4)->text(0), "Documenten: 3");
  ASSERT_EQ(tree.Chart()->Data().size(), 5);
  const auto series = tree.Chart()->chart()->series();
  ASSERT_EQ(series.size(), 1);
  auto* bars = qobject_cast<QHorizontalBarSeries*>(series[0]);
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->barSets().size(), 3);
  EXPECT_EQ(bars->barSets()[0]->at(0), 70);
  EXPECT_EQ(bars->barSets()[2]->at(3), 4);
  EXPECT_EQ(tree.Chart()->HintAt(3), "Mol\r\nOverlijdens+begrafenissen: 4 akten");

  GraphSettings vertical;
  vertical.orientation = 1;
  vertical.barWidth = 50;
  // Orientation 1 turns the bars into vertical columns, and a width of 50 becomes a bar width of
  // 0.5.
  tree.Chart()->ApplySettings(vertical);
  auto* columns = qobject_cast<QBarSeries*>(tree.Chart()->chart()->series().value(0));
  ASSERT_NE(columns, nullptr);
  EXPECT_DOUBLE_EQ(columns->barWidth(), 0.5);
  EXPECT_EQ(columns->barSets()[1]->at(0), 12);

  std::vector<std::pair<QString, int>> opened;
  QObject::connect(&tree, &OverviewTreePage::akteRequested, [&](const QString& k, int id) { opened.emplace_back(k, id); });
  // Clicking an item whose text reads like "gebakte 17 (Peeters)" requests that akte by its kind
  // and number. Clicking a group header requests nothing.
  auto* item = new QTreeWidgetItem(tree.Tree(), QStringList{"gebakte 17 (Peeters)"});
  Q_EMIT tree.Tree()->itemClicked(item, 0);
  Q_EMIT tree.Tree()->itemClicked(tree.Tree()->topLevelItem(0), 0);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], std::make_pair(QString("gebakte"), 17));

  // Filling with no flags empties both the tree and the chart data.
  tree.FillOverviewTree(0);
  EXPECT_EQ(tree.Tree()->topLevelItemCount(), 0);
  EXPECT_TRUE(tree.Chart()->Data().isEmpty());
}

}  // namespace
