/*
 * Builds a visible SearchPage that already holds the 9 rows of a "Peeters" search and checks what
 * can be done with those rows: marking, keeping them in the second tab, clearing, sorting on one
 * or on ranked columns, swapping the two persons, the chart per municipality, result files and
 * saved searches, and handing an export to a writer. The settings are applied with a QVZ.ini path
 * in a temporary directory, which the export test reads back to find the stored date notation. The
 * page is sized and shown, because the clicks aim at the on-screen rectangle of a cell. The log is
 * cleared after the first search, so every test sees only its own lines.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QComboBox>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "base/recording_port.h"
#include "search/search_page.h"
#include "session/session.h"
#include "support/search_fixture.h"
#include "support/temp_db.h"
#include "workbench/overview_chart.h"

using namespace vudad;

namespace {

class SearchResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FillSearchFixture(file);
    ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok());
    page = std::make_unique<SearchPage>(session, port);
    Settings s = DefaultSettings(SettingsEnvironment());
    s.zoekInIM = true;
    // The ini path given here is where the page stores settings it changes, such as the date
    // notation of an export.
    page->ApplySettings(s, dir.path("QVZ.ini"));
    page->RefreshGemeenten();
    // Showing a sized page lays out the grid, so visualRect returns real rectangles for the mouse
    // clicks.
    page->resize(1000, 800);
    page->show();
    page->dbSrchEdit1->setText("Peeters");
    page->dbSrchBtn->click();
    // Every test relies on these nine starting rows.
    ASSERT_EQ(Grid()->model()->rowCount(), 9);
    port.lines.clear();
  }

  QTableView* Grid() { return page->ResultsView(); }
  QTableView* Kept() { return page->KeptView(); }
  QString Cell(QTableView* v, int row, int column) { return v->model()->index(row, column).data().toString(); }
  QStringList Column(QTableView* v, int column) {
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r) out.append(Cell(v, r, column));
    return out;
  }
  QList<bool> Marks(QTableView* v) {
    QList<bool> out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
      out.append(v->model()->index(r, rcSel).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    return out;
  }
  int Marked(QTableView* v) {
    const QList<bool> m = Marks(v);
    return int(std::count(m.begin(), m.end(), true));
  }
  QString Tab(QWidget* w) { return page->ResultTabs()->tabText(page->ResultTabs()->indexOf(w)); }
  // The default column is a visible name column; the ID, page and date columns are hidden and have
  // no rectangle to click in.
  void ClickRow(QTableView* v, int row, int column = rcNaam1) {
    const QRect r = v->visualRect(v->model()->index(row, column));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  }

  test::CatalogDb file;
  test::TempDir dir;
  RecordingPort port;
  Session session;
  std::unique_ptr<SearchPage> page;
};

// The first click on a row selects it, the next click on the selected row marks it and a third
// unmarks it; Enter marks the current row.
TEST_F(SearchResultsTest, MarksByClickEnterAndHeader) {
  ClickRow(Grid(), 2);
  EXPECT_TRUE(Grid()->selectionModel()->isRowSelected(2, {}));
  EXPECT_EQ(Marked(Grid()), 0);  // the first click selects
  ClickRow(Grid(), 2);
  EXPECT_TRUE(Marks(Grid())[2]);  // a click on the selected row marks it
  ClickRow(Grid(), 2);
  EXPECT_FALSE(Marks(Grid())[2]);
  ClickRow(Grid(), 4);
  EXPECT_EQ(Marked(Grid()), 0);
  QTest::keyClick(Grid(), Qt::Key_Return);
  EXPECT_TRUE(Marks(Grid())[4]);
  // The header of the mark column: the first row's mark inverted for every row.
  page->HeaderClicked(Grid(), rcSel, Qt::NoModifier);
  EXPECT_EQ(Marked(Grid()), 9);
  page->HeaderClicked(Grid(), rcSel, Qt::NoModifier);
  EXPECT_EQ(Marked(Grid()), 0);
}

// Kept rows move to the second tab still marked and are unmarked in the grid; with nothing marked
// every row is kept, so 2 + 9 gives 11.
TEST_F(SearchResultsTest, KeepClearAndTheirCaptions) {
  EXPECT_EQ(Tab(Grid()), "Nieuwe resultaten (9)");
  EXPECT_EQ(Tab(Kept()), "Opgeborgen selecties");
  Grid()->model()->setData(Grid()->model()->index(1, rcSel), int(Qt::Checked), Qt::CheckStateRole);
  Grid()->model()->setData(Grid()->model()->index(3, rcSel), int(Qt::Checked), Qt::CheckStateRole);
  const QStringList names = {Cell(Grid(), 1, rcSoort), Cell(Grid(), 3, rcSoort)};
  page->KeepBtn->click();
  EXPECT_EQ(Tab(Kept()), "Opgeborgen selecties (2)");
  EXPECT_EQ(Column(Kept(), rcSoort), names);
  EXPECT_EQ(Marks(Kept()), QList<bool>({true, true}));
  EXPECT_EQ(Marked(Grid()), 0);
  EXPECT_TRUE(port.logged("Er werden 2 resultaten opgeborgen"));
  // Nothing marked: every row is kept.
  page->KeepBtn->click();
  EXPECT_EQ(Tab(Kept()), "Opgeborgen selecties (11)");
  // Clearing the kept selection leaves the new results alone; clearing the results empties both
  // tabs and the chart.
  page->ClearSelBtn->click();
  EXPECT_EQ(Tab(Kept()), "Opgeborgen selecties");
  EXPECT_EQ(Grid()->model()->rowCount(), 9);
  page->KeepBtn->click();
  page->ClearResBtn->click();
  EXPECT_EQ(Grid()->model()->rowCount(), 0);
  EXPECT_EQ(Kept()->model()->rowCount(), 0);
  EXPECT_EQ(Tab(Grid()), "Nieuwe resultaten");
  EXPECT_EQ(Tab(Kept()), "Opgeborgen selecties");
  EXPECT_TRUE(page->ResultsChart()->Data().isEmpty());
}

TEST_F(SearchResultsTest, SortingOnOneAndOnRankedColumns) {
  page->HeaderClicked(Grid(), rcGemeente, Qt::NoModifier);
  QStringList g = Column(Grid(), rcGemeente);
  EXPECT_TRUE(std::is_sorted(g.begin(), g.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  })) << g.join(',').toStdString();
  page->HeaderClicked(Grid(), rcGemeente, Qt::NoModifier);
  // A second click on the same header reverses the order, so the collection name comes first.
  EXPECT_EQ(Column(Grid(), rcGemeente).first(), "Rouwbrieven Vlaanderen");
  EXPECT_EQ(Grid()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
  // Ctrl+D: on the date.
  QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(Column(Grid(), rcDatum).first(), "18491231");

  // Shift- and Ctrl-clicks rank columns; the popup sorts on them and cancels them.
  page->HeaderClicked(Grid(), rcSoort, Qt::ShiftModifier);
  page->HeaderClicked(Grid(), rcGemeente, Qt::ControlModifier);
  page->HeaderClicked(Grid(), rcVoornaam1, Qt::ShiftModifier);
  QAbstractItemModel* m = Grid()->model();
  EXPECT_EQ(m->headerData(rcSoort, Qt::Horizontal).toString(), "Soort akte (1)");
  EXPECT_EQ(m->headerData(rcVoornaam1, Qt::Horizontal).toString(), "Voornaam (3)");
  EXPECT_TRUE(m->headerData(rcGemeente, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
  page->SortOnKeysClick();
  QStringList rows;
  for (int r = 0; r < m->rowCount(); ++r)
    rows.append(Cell(Grid(), r, rcSoort) + "|" + Cell(Grid(), r, rcGemeente) + "|" + Cell(Grid(), r, rcVoornaam1));
  // The rows are joined as "soort|gemeente|voornaam" and must already be in sorted order after
  // sorting on the ranked keys.
  QStringList sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(rows, sorted);
  // A ranked column has no sorting of its own meanwhile.
  page->HeaderClicked(Grid(), rcSoort, Qt::NoModifier);
  // The first row has not changed, so a plain click on a ranked column does not sort it again.
  EXPECT_EQ(rows.first(), Cell(Grid(), 0, rcSoort) + "|" + Cell(Grid(), 0, rcGemeente) + "|" + Cell(Grid(), 0, rcVoornaam1));
  // Cancelling the ranking removes the numbers and the bold from the headers.
  page->CancelSortKeysClick();
  EXPECT_EQ(m->headerData(rcSoort, Qt::Horizontal).toString(), "Soort akte");
  EXPECT_FALSE(m->headerData(rcGemeente, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

  EXPECT_TRUE(Grid()->isColumnHidden(rcDatum));
  page->ToggleDateColumn();
  EXPECT_FALSE(Grid()->isColumnHidden(rcDatum));
  page->ToggleDateColumn();
  EXPECT_TRUE(Grid()->isColumnHidden(rcDatum));
}

// Ctrl+Alt+S moves person 2's surname, first name, operator and role to person 1; person 1's
// fields move to person 2, whose role becomes the default "Eender welke persoon".
TEST_F(SearchResultsTest, CtrlAltSSwapsThePersons) {
  page->dbPers2Check->setChecked(true);
  page->dbSrchEdit2->setText("Jan");
  page->dbSrchEdit3->setText("Maes");
  page->dbPrefixBox3->setCurrentIndex(2);  // "Begint met"
  page->dbFuncBox2->setCurrentIndex(page->dbFuncBox2->findText("Moeder"));
  QTest::keyClick(Kept(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(page->dbSrchEdit1->text(), "Maes");
  EXPECT_EQ(page->dbSrchEdit2->text(), "");
  EXPECT_EQ(page->dbPrefixBox1->currentText(), "Begint met");
  EXPECT_EQ(page->dbFuncBox1->currentText(), "Moeder");
  EXPECT_EQ(page->dbSrchEdit3->text(), "Peeters");
  EXPECT_EQ(page->dbSrchEdit4->text(), "Jan");
  EXPECT_EQ(page->dbFuncBox2->currentText(), "Eender welke persoon");
  EXPECT_TRUE(page->dbPers2Check->isChecked());
}

TEST_F(SearchResultsTest, ChartOfTheResultsPerMunicipality) {
  const QVector<ChartGroup> bars = page->ResultsChart()->Data();
  // The chart has one group per municipality; each group holds three counts.
  ASSERT_EQ(bars.size(), 2);  // the collection's akte has no municipality
  EXPECT_EQ(bars[0].label, "Aalst");
  EXPECT_EQ(bars[0].values, (std::array<int, 3>{3, 1, 1}));
  EXPECT_EQ(bars[1].label, "Gent");
  EXPECT_EQ(bars[1].values, (std::array<int, 3>{0, 1, 2}));
  EXPECT_EQ(Tab(page->ResultsChart()), "Grafische voorstelling");
}

TEST_F(SearchResultsTest, ResultFilesAndSavedSearches) {
  QSignalSpy shown(page.get(), &SearchPage::showPage);
  const QString compact = dir.path("r.zkQVZ");
  page->SaveCompactFile(compact);
  EXPECT_TRUE(port.logged("Er werden 9 resultaten opgeslaan"));
  // No to the question: the file's 9 rows are added to the 9 in the grid, giving 18, and showPage
  // is emitted once.
  port.answers = {Button::No};
  page->ReadCompactFile(compact);
  EXPECT_EQ(Grid()->model()->rowCount(), 18);
  EXPECT_EQ(Tab(Grid()), "Nieuwe resultaten (18)");
  EXPECT_EQ(shown.count(), 1);

  EXPECT_TRUE(page->SaveSearchAction()->isEnabled());
  const QString saved = dir.path("zoek.txt");
  page->SaveSearchFile(saved);
  page->ClearResultsClick();
  // Running the saved search file repeats the search, logs each command with its count and shows
  // the page again.
  page->RunSearchFile(saved);
  EXPECT_EQ(Grid()->model()->rowCount(), 9);
  EXPECT_TRUE(port.logged("Opdracht 1 - 2 resultaten"));
  EXPECT_EQ(shown.count(), 2);

  // A damaged results file changes nothing.
  QFile f(compact);
  // Cutting the file to 10 bytes: reading it gives one error, keeps the 9 rows and does not emit
  // showPage.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.resize(10));
  f.close();
  port.errors.clear();
  page->ReadCompactFile(compact);
  EXPECT_EQ(port.errors.size(), 1);
  EXPECT_EQ(Grid()->model()->rowCount(), 9);
  EXPECT_EQ(shown.count(), 2);
}

TEST_F(SearchResultsTest, ExportHandsTheAktesToTheWriter) {
  // The export button stays hidden until an exporter is set.
  EXPECT_TRUE(page->ExportBtn->isHidden());  // no writer, no export
  QList<ResultsExportRequest> written;
  page->SetResultsExporter([&](UserPort&, const ResultsExportRequest& r) {
    written.append(r);
    return Status();
  });
  EXPECT_FALSE(page->ExportBtn->isHidden());
  int asked = 0;
  // The callback sees the default notation dtNBNlang and answers ISO with "don't ask again", which
  // is written to the ini file.
  page->askDateNotation = [&](TDateFormats& notation, bool& dontAsk) {
    ++asked;
    EXPECT_EQ(notation, TDateFormats::dtNBNlang);
    notation = TDateFormats::dtISO8601;
    dontAsk = true;
    return true;
  };
  // Two of nine rows marked; Yes: only those.
  Grid()->model()->setData(Grid()->model()->index(0, rcSel), int(Qt::Checked), Qt::CheckStateRole);
  Grid()->model()->setData(Grid()->model()->index(5, rcSel), int(Qt::Checked), Qt::CheckStateRole);
  // Yes to the marks question: only the two marked rows are handed over, in grid order, with the
  // search terms among the user-defined properties.
  port.answers = {Button::Yes};
  page->ExportResults(dir.path("uit.xls"));
  ASSERT_EQ(written.size(), 1);
  EXPECT_EQ(written[0].ids, QList<int>({Cell(Grid(), 0, rcID).toInt(), Cell(Grid(), 5, rcID).toInt()}));
  EXPECT_EQ(written[0].notation, TDateFormats::dtISO8601);
  EXPECT_EQ(written[0].path, dir.path("uit.xls"));
  EXPECT_TRUE(written[0].properties.Lines(PropertyGroup::UserDefined).contains("Familienaam-1=Gelijk aan: Peeters"));
  EXPECT_EQ(asked, 1);
  QFile ini(dir.path("QVZ.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(ini.readAll());
  EXPECT_TRUE(text.contains("datum_formaat=dtISO8601")) << text.toStdString();
  // Not asked again; the stored notation is used. Cancel at the marks question: nothing.
  port.answers = {Button::Cancel};
  page->ExportResults(dir.path("uit.xlsx"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(written.size(), 1);
  port.answers = {Button::No};
  page->ExportResults(dir.path("uit.xlsx"));
  ASSERT_EQ(written.size(), 2);
  EXPECT_EQ(written[1].ids.size(), 9);
  EXPECT_EQ(written[1].notation, TDateFormats::dtISO8601);
}

}  // namespace
