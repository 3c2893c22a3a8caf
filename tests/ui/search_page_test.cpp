/*
 * Drives a SearchPage over the catalog fixture database through its widgets, as a user would, and
 * checks the result grid, its tab caption, the log lines and the errors and questions recorded by
 * the RecordingPort. SetUp opens the database in the session, builds the page, applies default
 * settings with the In Memoriam tables switched on, loads the municipality list and then empties
 * the log, so each test sees only what its own actions write. The helpers read the grid model
 * through the column constants, sort the akte IDs so row order does not matter, and pick combo box
 * items by their text. The modal municipality dialog is driven by a polling timer that acts once
 * that dialog is the active modal widget.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "base/recording_port.h"
#include "debug/debug_page.h"
#include "search/gem_form.h"
#include "search/search_page.h"
#include "session/session.h"
#include "support/search_fixture.h"

using namespace vudad;

namespace {

// Runs `act` on the municipality dialog once it is shown modally.
void OnGemForm(TGemForm* form, std::function<void(TGemForm*)> act) {
  // OnGemForm has to be called before the step that opens the dialog, because a modal dialog
  // blocks the caller until it closes; the timer then fires inside the dialog's own event loop,
  // every 10 ms.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, form, act] {
    // Ticks that come before the dialog is up return without doing anything, so the timer keeps
    // polling until the form is the active modal widget.
    if (QApplication::activeModalWidget() != form) return;
    // The timer is stopped before `act` runs, so the action runs once even when `act` clicks a
    // button that closes the dialog and lets events run; deleteLater is used because the timer is
    // still emitting its timeout here.
    timer->stop();
    timer->deleteLater();
    act(form);
  });
  timer->start();
}

class SearchPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture rows must be written before the session opens the file, or the search would not
    // see them.
    test::FillSearchFixture(file);
    // A failed open ends SetUp here, and gtest then skips the test body.
    ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok());
    page = std::make_unique<SearchPage>(session, port);
    settings = DefaultSettings(SettingsEnvironment());
    // With this switched on, the In Memoriam tables are searched too; the negative IDs in the
    // expectations, such as -10 and -18, are rows from those tables.
    settings.zoekInIM = true;
    page->ApplySettings(settings);
    // Fills dbGemBox1 from the database; the tests expect "Alle gemeenten" followed by Aalst,
    // Brugge and Gent.
    page->RefreshGemeenten();
    // Opening the database and setting up the page also log lines; clearing them here lets each
    // test start from an empty log.
    port.lines.clear();
  }

  QAbstractItemModel* Grid() { return page->ResultsView()->model(); }
  QString Cell(int row, int column) { return Grid()->index(row, column).data().toString(); }
  // The akte IDs in the grid, sorted.
  QList<int> Ids() {
    QList<int> ids;
    for (int r = 0; r < Grid()->rowCount(); ++r) ids.append(Cell(r, rcID).toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // A linear scan over the rows; the result is -1 when no row carries that ID.
  int RowOf(int id) {
    for (int r = 0; r < Grid()->rowCount(); ++r)
      if (Cell(r, rcID).toInt() == id) return r;
    return -1;
  }
  // The tab is looked up through the results view rather than a fixed index, so the caption is
  // read from the right tab wherever it stands.
  QString Caption() { return page->ResultTabs()->tabText(page->ResultTabs()->indexOf(page->ResultsView())); }
  QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
    return items;
  }
  // findText needs an exact match; a missing text fails the test and leaves the box on its current
  // item.
  void Choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
  }

  test::CatalogDb file;
  RecordingPort port;
  Session session;
  Settings settings;
  // The page is declared last so it is destroyed first, before the session and port it was built
  // on.
  std::unique_ptr<SearchPage> page;
};

// A search for "Peeters" through a mouse click on the button: 9 rows, the count in the caption,
// and one log line per table, including tables with 0 results.
TEST_F(SearchPageTest, ZoekenFillsTheGridTheCaptionAndTheLog) {
  EXPECT_EQ(Caption(), "Nieuwe resultaten");
  page->dbSrchEdit1->setText("Peeters");
  QTest::mouseClick(page->dbSrchBtn, Qt::LeftButton);

  // Two In Memoriam rows (-18, -10) stand beside seven rows from the other tables.
  EXPECT_EQ(Ids(), QList<int>({-18, -10, 9, 10, 11, 12, 17, 18, 19}));
  EXPECT_EQ(Caption(), "Nieuwe resultaten (9)");
  EXPECT_TRUE(port.logged("BS Geboorten: 2 resultaten"));
  EXPECT_TRUE(port.logged("BS Huwelijken: 2 resultaten"));
  EXPECT_TRUE(port.logged("PR Begrafenissen: 0 resultaten"));
  EXPECT_TRUE(port.logged("IM Rouwbrieven: 2 resultaten"));
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();

  // A marriage shows groom and bride; the ID, the page and the date columns are hidden.
  const int m = RowOf(10);
  ASSERT_GE(m, 0);
  EXPECT_EQ(Cell(m, rcGemeente), "Aalst");
  EXPECT_EQ(Cell(m, rcSoort), "BS Huwelijken");
  EXPECT_EQ(QStringList({Cell(m, rcNaam1), Cell(m, rcVoornaam1), Cell(m, rcNaam2), Cell(m, rcVoornaam2)}),
            QStringList({"Peeters", "Jan", "Maes", "Anna"}));
  // The hidden date column holds the date as eight digits, year-month-day, here 5 May 1855.
  EXPECT_EQ(Cell(m, rcDatum), "18550505");
  // New rows start unmarked in the check column.
  EXPECT_EQ(Grid()->index(m, rcSel).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
  // The mourning letter of a collection series shows the collection.
  EXPECT_EQ(Cell(RowOf(-10), rcGemeente), "Rouwbrieven Vlaanderen");
  EXPECT_EQ(Cell(RowOf(-10), rcSoort), "IM Rouwbrieven");
  // The ID, the page and the date column stay in the model but are hidden in the view.
  for (int c : {int(rcID), int(rcTafel), int(rcDatum)}) EXPECT_TRUE(page->ResultsView()->isColumnHidden(c)) << c;
  EXPECT_EQ(Grid()->headerData(rcSoort, Qt::Horizontal).toString(), "Soort akte");

  // Enter in a name field searches too; a new search replaces the rows.
  page->dbSrchEdit1->setText("Mæs");
  QTest::keyClick(page->dbSrchEdit1, Qt::Key_Return);
  EXPECT_EQ(Ids(), QList<int>({14}));
  EXPECT_EQ(Caption(), "Nieuwe resultaten (1)");

  // Nothing found: the caption without a count.
  page->dbSrchEdit1->setText("Niemand");
  // The page's action is the third way to start the same search, after the button and Enter.
  page->SearchAction()->trigger();
  EXPECT_EQ(Grid()->rowCount(), 0);
  // With 0 rows the caption carries no "(0)".
  EXPECT_EQ(Caption(), "Nieuwe resultaten");
}

// Checks the initial items and defaults of the boxes, then the chain of check boxes that enable
// the fields.
TEST_F(SearchPageTest, ControlsTheirItemsAndWhatTheyEnable) {
  EXPECT_TRUE(page->dbSrchBtn->isDefault());
  EXPECT_EQ(page->dbFamSrchBtn->text(), "Een koppel zoeken");
  EXPECT_EQ(Items(page->dbPrefixBox1),
            QStringList({"Gelijk aan", "Bevat", "Begint met", "Eindigt op", "In de lijst", "SQL", "Klinkt als"}));
  EXPECT_EQ(page->dbPrefixBox1->currentText(), "Gelijk aan");
  EXPECT_EQ(page->dbPrefixBox2->currentText(), "Bevat");
  const QStringList roles = Items(page->dbFuncBox1);
  // 24 roles; only the first three and the last three are compared item by item.
  ASSERT_EQ(roles.size(), 24);
  EXPECT_EQ(roles.mid(0, 3), QStringList({"Eender welke persoon", "Hoofdpersonage(s)", "Kind"}));
  EXPECT_EQ(roles.mid(21), QStringList({"Plaatsvervanger van peter", "Plaatsvervanger van meter", "Getuige"}));
  EXPECT_EQ(Items(page->dbTafelBox1),
            QStringList({"Alle akten", "Burgerlijke stand", "Parochieregisters", "In Memoriam", "BS Geboorten",
                         "BS Huwelijken", "BS Overlijdens", "PR Dopen", "PR Huwelijken", "PR Begrafenissen",
                         "IM Rouwbrieven", "IM Bidprenten"}));
  EXPECT_EQ(Items(page->dbGemBox1), QStringList({"Alle gemeenten", "Aalst", "Brugge", "Gent"}));
  // Detailed search adds "Geselecteerde gemeenten" as the second item of the municipality box.
  page->DetailedSearchAction()->setChecked(true);
  EXPECT_EQ(Items(page->dbGemBox1), QStringList({"Alle gemeenten", "Geselecteerde gemeenten", "Aalst", "Brugge", "Gent"}));
  EXPECT_EQ(Items(page->dbPrefixBox5), QStringList({"voor", "na", "tijdens", "tussen"}));
  EXPECT_TRUE(page->dbMaxCheck->isChecked());
  EXPECT_EQ(page->dbMaxEdit->text(), "200");
  EXPECT_FALSE(page->dbAccentloos->isChecked());

  // Person 2, the period and the place are enabled by their check boxes; the second year
  // only for "tussen".
  EXPECT_FALSE(page->dbSrchEdit3->isEnabled());
  EXPECT_FALSE(page->dbFuncBox2->isEnabled());
  page->dbPers2Check->setChecked(true);
  EXPECT_TRUE(page->dbSrchEdit3->isEnabled());
  EXPECT_TRUE(page->dbFuncBox2->isEnabled());
  EXPECT_FALSE(page->dbSrchEdit5->isEnabled());
  page->dbDateCheck->setChecked(true);
  EXPECT_TRUE(page->dbSrchEdit5->isEnabled());
  // After "tussen" is chosen the second year field is enabled; with the other period operators it
  // stays disabled.
  EXPECT_FALSE(page->dbSrchEdit6->isEnabled());
  Choose(page->dbPrefixBox5, "tussen");
  EXPECT_TRUE(page->dbSrchEdit6->isEnabled());
  EXPECT_FALSE(page->dbSrchEdit7->isEnabled());
  page->dbPlaceCheck->setChecked(true);
  EXPECT_TRUE(page->dbSrchEdit7->isEnabled());
  // Only a birth-place field: the box is hidden and the check box says so.
  EXPECT_TRUE(page->dbPlaatsBox->isHidden());
  EXPECT_EQ(page->dbPlaceCheck->text(), "De geboorteplaats insluiten");
  // Unticking the limit disables the field holding the maximum of 200.
  page->dbMaxCheck->setChecked(false);
  EXPECT_FALSE(page->dbMaxEdit->isEnabled());
}

// A period between 1850 and 1860 narrows the nine Peeters rows to 9, 10, 11 and 12.
TEST_F(SearchPageTest, PeriodCoupleAndTheChecksBeforeASearch) {
  page->dbSrchEdit1->setText("Peeters");
  page->dbDateCheck->setChecked(true);
  Choose(page->dbPrefixBox5, "tussen");
  page->dbSrchEdit5->setText("1850");
  page->dbSrchEdit6->setText("1860");
  page->dbSrchBtn->click();
  EXPECT_EQ(Ids(), QList<int>({9, 10, 11, 12}));

  // A refused search shows its message and leaves the grid as it was.
  page->dbSrchEdit6->setText("18x0");
  page->dbSrchBtn->click();
  EXPECT_EQ(port.errors, QStringList({"\"Zoeken beperken\" is aan, maar het jaar is niet herkenbaar als een getal."}));
  EXPECT_EQ(Ids(), QList<int>({9, 10, 11, 12}));
  EXPECT_EQ(Caption(), "Nieuwe resultaten (4)");
  page->dbDateCheck->setChecked(false);

  // Couple search: person 1 the man, person 2 the woman, per table its role pairs.
  port.errors.clear();
  page->dbPers2Check->setChecked(true);
  page->dbSrchEdit3->setText("Maes");
  page->dbFamSrchBtn->click();
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
  EXPECT_EQ(Ids(), QList<int>({-10, 10, 12, 19}));
  EXPECT_TRUE(port.logged("BS Huwelijken (bruid & bruidegom): 1 resultaten"));
  EXPECT_TRUE(port.logged("PR Dopen (ouders van kind): 1 resultaten"));

  // Without the second surname the couple search is refused.
  page->dbSrchEdit3->clear();
  page->dbSrchEdit4->setText("Anna");
  page->CoupleSearchAction()->trigger();
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(port.errors[0].startsWith("Deze zoekopdracht vereist de familienamen van twee personen"));

  // A wildcard under "Gelijk aan", answered Yes: the operator box shows "SQL".
  port.errors.clear();
  page->dbPers2Check->setChecked(false);
  page->dbSrchEdit1->setText("Jan?sens");
  port.answers = {Button::Yes};
  page->dbSrchBtn->click();
  EXPECT_EQ(port.questions, QStringList({"Een veld in de zoekopdracht bevat SQL jokers. Opdracht veranderen naar SQL?"}));
  EXPECT_EQ(page->dbPrefixBox1->currentText(), "SQL");
  EXPECT_EQ(Ids(), QList<int>({12, 17, 18, 33}));
}

TEST_F(SearchPageTest, PlaceTextIsKeptPerPlaceKind) {
  // With the birth place alone switched off, the kind box is shown and the check box loses its
  // label.
  settings.gebPlaats = false;
  page->ApplySettings(settings);
  EXPECT_FALSE(page->dbPlaatsBox->isHidden());
  EXPECT_EQ(page->dbPlaceCheck->text(), "");
  EXPECT_EQ(Items(page->dbPlaatsBox), QStringList({"Geboorteplaats", "Woonplaats", "Plaats van overlijden"}));
  page->dbSrchEdit1->setText("Peeters");
  page->dbPlaceCheck->setChecked(true);
  page->dbSrchEdit7->setText("Gent");
  Choose(page->dbPlaatsBox, "Plaats van overlijden");
  // Each kind of place keeps its own text: switching to the place of death shows an empty field,
  // and "Gent" comes back with "Geboorteplaats".
  EXPECT_EQ(page->dbSrchEdit7->text(), "");
  page->dbSrchEdit7->setText("Brugge");
  page->dbSrchBtn->click();
  // A place of death: only the In Memoriam tables.
  EXPECT_EQ(Ids(), QList<int>({-18}));
  Choose(page->dbPlaatsBox, "Geboorteplaats");
  EXPECT_EQ(page->dbSrchEdit7->text(), "Gent");
  page->dbSrchBtn->click();
  EXPECT_EQ(Ids(), QList<int>({10, 11}));
  Choose(page->dbPlaatsBox, "Plaats van overlijden");
  EXPECT_EQ(page->dbSrchEdit7->text(), "Brugge");
  // A change of the settings keeps the texts; "Lokaliteit" names the residence.
  settings.lokaliteit = true;
  page->ApplySettings(settings);
  EXPECT_EQ(page->dbPlaatsBox->currentText(), "Plaats van overlijden");
  EXPECT_EQ(page->dbSrchEdit7->text(), "Brugge");
  EXPECT_EQ(page->dbPlaatsBox->itemText(1), "Lokaliteit");
}

// Drives the municipality dialog for "Geselecteerde gemeenten": a choice, an exclusion, an empty
// choice and a cancel.
TEST_F(SearchPageTest, SpecificMunicipalitiesThroughTheDialog) {
  page->DetailedSearchAction()->setChecked(true);
  page->dbSrchEdit1->setText("Peeters");
  // The same form is reused by every opening, so its check marks carry over from one use to the
  // next.
  TGemForm* form = page->GemForm();

  // Gent ticked, OK: the box keeps the choice and shows it as its hint.
  OnGemForm(form, [](TGemForm* f) {
    EXPECT_EQ(f->windowTitle(), "Zoeken in specifieke gemeenten");
    QStringList names;
    for (int i = 0; i < f->List->count(); ++i) names.append(f->List->item(i)->text());
    EXPECT_EQ(names, QStringList({"Aalst", "Brugge", "Gent"}));
    f->List->item(2)->setCheckState(Qt::Checked);
    f->OkBtn->click();
  });
  Choose(page->dbGemBox1, "Geselecteerde gemeenten");
  EXPECT_EQ(page->dbGemBox1->currentText(), "Geselecteerde gemeenten");
  // The tooltip lists the chosen municipalities under a heading.
  EXPECT_EQ(page->dbGemBox1->toolTip(), "Geselecteerde gemeenten:\nGent");
  page->dbSrchBtn->click();
  EXPECT_EQ(Ids(), QList<int>({-18, 18, 19}));

  // Excluded: every municipality but Gent, the series searched by birth place included.
  page->dbGemBox1->setCurrentIndex(0);
  OnGemForm(form, [](TGemForm* f) {
    EXPECT_EQ(f->List->item(2)->checkState(), Qt::Checked);  // the marks of the last use stay
    f->ExcludeBox->setChecked(true);
    f->OkBtn->click();
  });
  Choose(page->dbGemBox1, "Geselecteerde gemeenten");
  // With the exclude box ticked the heading changes to "Alle gemeenten behalve:" and the search
  // returns every row except those from Gent.
  EXPECT_EQ(page->dbGemBox1->toolTip(), "Alle gemeenten behalve:\nGent");
  page->dbSrchBtn->click();
  EXPECT_EQ(Ids(), QList<int>({-10, 9, 10, 11, 12, 17}));

  // "Alles selecteren" and back, Enter toggles the highlighted names; nothing ticked at OK:
  // the message, and the box returns to "Alle gemeenten".
  page->dbGemBox1->setCurrentIndex(0);
  OnGemForm(form, [](TGemForm* f) {
    f->SelectAllBtn->click();
    EXPECT_EQ(f->SelectAllBtn->text(), "Alles deselecteren");
    for (int i = 0; i < f->List->count(); ++i) EXPECT_EQ(f->List->item(i)->checkState(), Qt::Checked);
    f->SelectAllBtn->click();
    EXPECT_EQ(f->SelectAllBtn->text(), "Alles selecteren");
    f->List->item(0)->setSelected(true);
    f->List->item(1)->setSelected(true);
    // Enter flips the mark of every highlighted name: the first press ticks items 0 and 1, the
    // second unticks them again.
    QTest::keyClick(f->List, Qt::Key_Return);
    EXPECT_EQ(f->List->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(f->List->item(1)->checkState(), Qt::Checked);
    QTest::keyClick(f->List, Qt::Key_Return);
    EXPECT_EQ(f->List->item(0)->checkState(), Qt::Unchecked);
    f->OkBtn->click();
  });
  Choose(page->dbGemBox1, "Geselecteerde gemeenten");
  // OK with nothing ticked gives this message and resets both the box and its tooltip.
  EXPECT_EQ(port.errors, QStringList({"Er werden geen gemeenten geselecteerd. De operatie wordt geannuleerd."}));
  EXPECT_EQ(page->dbGemBox1->currentText(), "Alle gemeenten");
  EXPECT_EQ(page->dbGemBox1->toolTip(), "");

  // "Annuleren" voids the choice as well.
  OnGemForm(form, [](TGemForm* f) {
    f->List->item(0)->setCheckState(Qt::Checked);
    f->CancelBtn->click();
  });
  Choose(page->dbGemBox1, "Geselecteerde gemeenten");
  EXPECT_EQ(page->dbGemBox1->currentText(), "Alle gemeenten");

  // One municipality chosen in the box.
  Choose(page->dbGemBox1, "Aalst");
  page->dbSrchBtn->click();
  EXPECT_EQ(Ids(), QList<int>({-10, 9, 10, 11, 12, 17}));
}

// The dark theme sets a near-white foreground colour on the cells and a background on the tick
// cell; switching back removes both roles again.
TEST_F(SearchPageTest, DarkThemeDrawsTheTextsNearWhite) {
  page->dbSrchEdit1->setText("Peeters");
  page->dbSrchBtn->click();
  ASSERT_GT(Grid()->rowCount(), 0);
  EXPECT_FALSE(Grid()->index(0, rcNaam1).data(Qt::ForegroundRole).isValid());
  page->SetDarkTheme(true);
  // Without the theme the foreground role is left invalid, so the view falls back to its palette.
  EXPECT_EQ(Grid()->index(0, rcNaam1).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFE, 0xFE, 0xFE));
  EXPECT_EQ(Grid()->index(0, rcGemeente).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFE, 0xFE, 0xFE));
  // The tick box stands on a lighter cell.
  EXPECT_TRUE(Grid()->index(0, rcSel).data(Qt::BackgroundRole).isValid());
  page->SetDarkTheme(false);
  EXPECT_FALSE(Grid()->index(0, rcNaam1).data(Qt::ForegroundRole).isValid());
  EXPECT_FALSE(Grid()->index(0, rcSel).data(Qt::BackgroundRole).isValid());
}

// The debug tab repeats the page's search through SearchForBenchmark and writes one result line in
// its memo.
TEST_F(SearchPageTest, TheDebugTabRepeatsTheSearch) {
  DebugPage debug(port, session, file.path() + ".ini");
  debug.SetSearchRunner([this] { return page->SearchForBenchmark(); });
  page->dbSrchEdit1->setText("Peeters");
  // A repeat count of 0 is refused with a message and leaves the memo empty.
  debug.HerhaalEdit->setText("0");
  debug.SearchBenchmarkClick();
  EXPECT_EQ(port.errors, QStringList({"\"Herhaal\" moet een geheel getal van minstens 1 zijn."}));
  EXPECT_TRUE(debug.DebugMemo->toPlainText().isEmpty());
  debug.HerhaalEdit->setText("3");
  debug.SearchBenchmarkClick();
  // With 3 repeats the memo has a header line and one row that starts with the count 3 and ends
  // with the 9 results.
  const QStringList memo = debug.DebugMemo->toPlainText().split('\n');
  ASSERT_EQ(memo.size(), 2);
  EXPECT_TRUE(memo[0].startsWith("    #       Gem"));
  EXPECT_TRUE(memo[1].startsWith("    3  ")) << memo[1].toStdString();
  EXPECT_TRUE(memo[1].endsWith("      9")) << memo[1].toStdString();
  EXPECT_EQ(Caption(), "Nieuwe resultaten (9)");
}

}  // namespace
