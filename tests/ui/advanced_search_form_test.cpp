/*
 * Drives the advanced search dialog through a real main window over the filled fixture database,
 * with every message going to a RecordingPort. SetUp fills the fixture first, because the settings
 * file it writes names the fixture's path. It then builds and shows the window and opens the
 * dialog through its action, so each test starts with the dialog visible. Each test sets controls,
 * clicks SearchBtn and compares the sorted ids from the search page's results, and the port's
 * errors and log, with fixed expectations.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>

#include "app/main_window.h"
#include "base/recording_port.h"
#include "search/advanced_persons_tree.h"
#include "search/advanced_search_form.h"
#include "search/search_page.h"
#include "support/adv_search_fixture.h"

using namespace vudad;

namespace {

class AdvancedSearchForm : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FillAdvSearchFixture(file);
    QFile ini(dir.filePath("QVZ.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The settings file uses CRLF line ends: section [bestanden] points database at the fixture
    // file, and section [VUDad] sets zoek_in_IM to 1.
    ini.write(("[bestanden]\r\ndatabase=" + file.path() + "\r\n[VUDad]\r\nzoek_in_IM=1\r\n").toUtf8());
    ini.close();
    StartupOptions o;
    o.programDir = dir.path();
    o.settingsPath = dir.filePath("QVZ.ini");
    o.port = &port;
    w = std::make_unique<TMainForm>(o);
    w->FirstShow();
    // An ASSERT that fails in SetUp ends the test before its body runs, so the bodies may use w
    // and form without checks.
    ASSERT_TRUE(w->session().DatabaseOpen());
    form = w->advSearchForm();
    ASSERT_NE(form, nullptr);
    form->OpenAction()->trigger();
  }

  // The ids are sorted so the expected lists do not depend on the order of rows in the results
  // grid.
  QList<int> Found() const {
    QList<int> ids;
    for (const SearchResultRow& row : w->searchPage()->state().results.rows) ids.append(row.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Selects by item data, not by visible text; the failure message names the box and the missing
  // code.
  static void Choose(QComboBox* box, int code) {
    ASSERT_NE(box, nullptr);
    // findData gives -1 when no item carries the code, which the next line turns into a failure.
    const int i = box->findData(code);
    ASSERT_GE(i, 0) << box->objectName().toStdString() << " " << code;
    box->setCurrentIndex(i);
  }

  test::CatalogDb file;
  QTemporaryDir dir;
  // The port is declared before w, so it is destroyed after the window that holds its address.
  RecordingPort port;
  std::unique_ptr<TMainForm> w;
  // Not owned; the dialog belongs to the window w.
  TAdvSearchForm* form = nullptr;
};

TEST_F(AdvancedSearchForm, ThreePersonsAnOwnConditionAndTheResultsGrid) {
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Geavanceerd zoeken");
  EXPECT_EQ(form->Pages->currentIndex(), apDatum);
  EXPECT_TRUE(form->Pages->isTabVisible(apVerzamelingen));  // the database has collections
  // The add button is disabled on the date page and becomes enabled on the persons page.
  EXPECT_FALSE(form->AddPersonBtn->isEnabled());

  form->Pages->setCurrentIndex(apPersonen);
  EXPECT_TRUE(form->AddPersonBtn->isEnabled());
  EXPECT_EQ(form->dbTafelBox->itemText(0), "BS Geboorten");  // single record types only
  Choose(form->dbTafelBox, 5);
  // Each click adds one person, and the tab caption carries the count: three clicks give "Personen
  // (3)".
  for (int i = 0; i < 3; ++i) form->AddPersonBtn->click();
  EXPECT_EQ(form->Pages->tabText(apPersonen), "Personen (3)");
  AdvPersonsTree* tree = form->PersonenLijst;
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->topLevelItem(2)->text(0), "Persoon 3");
  // The k-th role of the type: Bruid, Bruidegom, Partner/Ex-partner.
  EXPECT_EQ(tree->RoleBox(1)->currentText(), "Bruid");
  EXPECT_EQ(tree->RoleBox(3)->currentText(), "Partner/Ex-partner");
  // RoleBox, NameEdit, SelectorBox and OperatorBox take the person's number counted from 1, as in
  // "Persoon 1" to "Persoon 3".
  Choose(tree->RoleBox(1), 7);
  tree->NameEdit(1, false)->setText("Janssens");
  Choose(tree->RoleBox(2), 6);
  tree->NameEdit(2, false)->setText("Maes");
  Choose(tree->RoleBox(3), 20);
  tree->NameEdit(3, false)->setText("Smet");
  // The person selector shows only for "Identiek aan" and "Verschillend van".
  EXPECT_TRUE(tree->SelectorBox(2, true)->isHidden());
  Choose(tree->OperatorBox(2, true), noIdentiekAan);
  EXPECT_FALSE(tree->SelectorBox(2, true)->isHidden());
  // The selector starts on the first person.
  EXPECT_EQ(tree->SelectorBox(2, true)->currentText(), "Persoon 1");
  // The operator goes back to noBevat, so the selector plays no part in the search below.
  Choose(tree->OperatorBox(2, true), noBevat);

  form->Pages->setCurrentIndex(apSQL);
  EXPECT_EQ(form->dbTafelBox->currentData().toInt(), 5);  // same kind of page: the type stays
  form->ShowSQLBtn->click();
  // With no own condition, the generated text joins the three person conditions with AND.
  EXPECT_EQ(form->SQLMemo->toPlainText(), "P1 AND P2 AND P3");
  form->mySQL->setChecked(true);
  // The own condition is typed in lower case and uses parentheses, and the search accepts it as
  // written.
  form->SQLMemo->setPlainText("p1 or (p2 and p3)");
  EXPECT_FALSE(form->ThisSQLonly->isEnabled());
  form->SearchBtn->click();

  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
  // Only rows 13 and 21 match P1 OR (P2 AND P3).
  EXPECT_EQ(Found(), (QList<int>{13, 21}));
  const QTabWidget* tabs = w->searchPage()->ResultTabs();
  EXPECT_EQ(tabs->tabText(0), "Nieuwe resultaten (2)");
  EXPECT_TRUE(port.logged("PR Huwelijken: 2 resultaten"));
  EXPECT_EQ(w->pages()->tabText(w->pages()->currentIndex()), "Zoeken");
  EXPECT_FALSE(form->isVisible());  // "... en sluiten"

  // Adding a person empties the own condition.
  form->OpenAction()->trigger();
  form->Pages->setCurrentIndex(apPersonen);
  form->AddPersonBtn->click();
  EXPECT_FALSE(form->mySQL->isChecked());
  EXPECT_TRUE(form->SQLMemo->toPlainText().isEmpty());
  // Removing all persons drops the count from the tab caption.
  form->DelPersonsBtn->click();
  EXPECT_EQ(form->Pages->tabText(apPersonen), "Personen");
}

TEST_F(AdvancedSearchForm, DatePageAndCollections) {
  // With this box unticked, the dialog stays open after a search, as checked after the first
  // search below.
  form->MustCloseBtn->setChecked(false);
  EXPECT_FALSE(form->dbDatum2Edit->isEnabled());
  // The second date is editable only for the period choice pdVanTot.
  Choose(form->dbPeriode, pdVanTot);
  EXPECT_TRUE(form->dbDatum2Edit->isEnabled());
  Choose(form->dbDatumBox, dsGeboorte);
  // The day-month-year forms "1 1 1850" and "31 december 1850" are both accepted as bounds.
  form->dbDatum1Edit->setText("1 1 1850");
  form->dbDatum2Edit->setText("31 december 1850");
  // findText gives -1 for an unknown name, which would clear the municipality choice instead of
  // failing.
  form->dbGemBox->setCurrentIndex(form->dbGemBox->findText("Aalst"));
  form->SearchBtn->click();
  EXPECT_EQ(Found(), (QList<int>{9, 10, 12, 17}));
  EXPECT_TRUE(form->isVisible());

  // The collections restrict the search page's own search too.
  form->Pages->setCurrentIndex(apVerzamelingen);
  EXPECT_TRUE(form->HelpTxt->isVisibleTo(form));
  // The collections page shows its help text and hides the record type box.
  EXPECT_FALSE(form->dbTafelBox->isVisibleTo(form));
  form->LimitVerzBox->setChecked(true);
  EXPECT_EQ(form->LimitTxt->text(), "Er wordt slechts gezocht in geselecteerde verzamelingen.");
  ASSERT_EQ(form->SelVerzBox->count(), 2);
  // Only the first of the two collections stays ticked, so the search is limited to it.
  form->SelVerzBox->item(1)->setCheckState(Qt::Unchecked);
  // The term is typed in the search page's own field, not in the dialog.
  w->searchPage()->dbSrchEdit1->setText("Peeters");
  form->SearchBtn->click();
  // Both matching ids are negative in this result list.
  EXPECT_EQ(Found(), (QList<int>{-11, -10}));
  EXPECT_TRUE(port.logged("Er wordt slechts gezocht in geselecteerde verzamelingen."));

  // "Alles deselecteren": nothing ticked, one message, no search.
  form->SelectAllBtn->click();
  EXPECT_EQ(form->SelectAllBtn->text(), "Alles selecteren");
  // The errors are cleared so the next check compares the exact list of messages.
  port.errors.clear();
  form->SearchBtn->click();
  EXPECT_EQ(port.errors, QStringList{"Er werden geen verzamelingen geselecteerd. De operatie wordt geannuleerd."});
  // The limit is switched off again so the record-number search below covers all collections.
  form->LimitVerzBox->setChecked(false);

  form->Pages->setCurrentIndex(apAktenummer);
  // The record type box is disabled on the record-number page.
  EXPECT_FALSE(form->dbTafelBox->isEnabled());
  form->dbAkteEdit->setText("AAL-1850-123");
  form->SearchBtn->click();
  EXPECT_EQ(Found(), (QList<int>{9, 12}));
}

}  // namespace
