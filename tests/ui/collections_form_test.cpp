/*
 * Tests the collection wizard dialog and the series properties dialog against a catalog fixture
 * with two municipalities. RunWizard sets the wizard's types and queues the test script with a
 * zero-delay timer, so the script acts on the dialog once form.Run has shown it. Any dialog the
 * script leaves open is rejected. After Run returns, the tests read the outcome from
 * wizard.Action, wizard.result(), wizard.state() and the fixture file.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include "collections/collections_form.h"
#include "collections/verz_prop_form.h"
#include "model/record_type.h"
#include "workbench/grid_selection.h"
#include "workbench/overview_rows.h"
#include "support/catalog_db.h"

using namespace vudad;

namespace {

class CollectionsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file.Gemeente(1, "Aalst", "AAL");
    file.Gemeente(2, "Zele", "ZEL");
    // The counter matches the two municipality rows written above it.
    file.Counter("cntGemeenten", 2);
  }
  // Fixture rows must be written before Open, as the series test does.
  void Open() { file.Open(port, db, catalogs); }
  // Runs `script` on the shown dialog, then lets the dialog finish.
  void RunWizard(int type, int instType, std::function<void()> script) {
    wizard.SetTypes(type, instType);
    wizard.Show();
    // A zero-delay single shot fires only once an event loop runs, so the script finds the dialog
    // already shown by Run.
    QTimer::singleShot(0, [this, script] {
      script();
      if (form.isVisible()) form.reject();  // a script that left the dialog open
    });
    form.Run(wizard);
  }

  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  // db and catalogs are declared above the wizard, so they are built before it receives them.
  TCollectionWizard wizard{db, catalogs};
  TCollectionsForm form{port};
};

TEST_F(CollectionsFormTest, TheControlsFollowTheWizardToANewCollection) {
  Open();
  RunWizard(etOverlijden, kInsBurgerlijkeStand, [this] {
    EXPECT_EQ(form.windowTitle(), "BS Overlijdens toevoegen aan verzameling");
    EXPECT_TRUE(form.NewRadio->isChecked());
    EXPECT_FALSE(form.ExistRadio->isEnabled());
    EXPECT_FALSE(form.OkBtn->isEnabled());
    EXPECT_FALSE(form.SimpleCheck->isEnabled());
    // Each NextBtn click moves one page on: 0, then 1, then 2.
    form.NextBtn->click();
    EXPECT_EQ(form.Pages->currentIndex(), 1);
    EXPECT_EQ(form.NaamEdit->text(), "Mijn verzameling");
    form.NaamEdit->setText("Overlijdens Zele");
    form.NextBtn->click();
    EXPECT_EQ(form.Pages->currentIndex(), 2);
    EXPECT_TRUE(form.OkBtn->isEnabled());
    EXPECT_FALSE(form.vzmRadio->isEnabled());
    EXPECT_EQ(form.vzmGemBox->count(), 2);
    // The name box on the last page is filled with the name typed on page 1.
    EXPECT_EQ(form.vzmNameBox->currentText(), "Overlijdens Zele");
    // Choosing a municipality in the box reaches the wizard.
    form.vzmGemBox->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand for the wizard to
    // see the choice.
    form.vzmGemBox->activated(1);
    EXPECT_EQ(wizard.state().gemText, "Zele");
    form.vzmNameBox->setEditText("Register B");
    form.ReplAllBtn->click();
    EXPECT_TRUE(form.ReplAllBtn->isChecked());
    // The two replace buttons exclude each other.
    EXPECT_FALSE(form.ReplExistBtn->isChecked());
    form.OkBtn->click();
  });
  // OK gives Action 0; the next test shows 2 for Annuleren and 1 for closing the window.
  EXPECT_EQ(wizard.Action, 0);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(wizard.result().naam, "Register B");
  EXPECT_EQ(wizard.result().gemeente, "Zele");
  EXPECT_EQ(wizard.state().replace, ReplaceChoice::ReplAll);
  // The stored collection keeps the page 1 name, while the result's naam is the edited "Register
  // B".
  EXPECT_EQ(file.Value("SELECT vzmNaam FROM DBverzamelingen").toString(), "Overlijdens Zele");
}

TEST_F(CollectionsFormTest, AnnulerenAndClosingWriteNothing) {
  Open();
  RunWizard(etBidprenten, kInsInMemoriam, [this] {
    form.NextBtn->click();
    form.NextBtn->click();
    // Cancelling on the last page stores nothing, as the count of 0 below confirms.
    form.CancelBtn->click();
  });
  EXPECT_EQ(wizard.Action, 2);
  RunWizard(etBidprenten, kInsInMemoriam, [this] { form.close(); });
  EXPECT_EQ(wizard.Action, 1);
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBverzamelingen").toInt(), 0);
}

TEST_F(CollectionsFormTest, TheSeriesDialogRefusesADuplicateNameAndStaysOpen) {
  file.Verzameling(1, "Rouwbrieven", "V$ROU", 1);
  file.Instantie(10, 5, "Aalst:Kist 1", "AAL_IAAA%V$ROU", 1, {}, "2020-01-01 00:00:00", 1, 1);
  file.Instantie(11, 5, "Aalst:Kist 2", "AAL_IBBB%V$ROU", 1, {}, "2020-01-01 00:00:00", 1, 1);
  Open();
  const VerzProps props = LoadVerzProps(catalogs, {gvVerzameling, kIdInstantie, 11, -3});
  TVerzPropForm dialog(port, db, catalogs, props);
  EXPECT_EQ(dialog.Pages->currentWidget()->objectName(), "GemSheet");
  EXPECT_TRUE(dialog.PrefixBox->isEnabled());
  // "Kist 1" is already the name of series 10, so Bijwerken refuses it, puts back "Kist 2" and
  // reports one error.
  dialog.IdentEdit->setText("Kist 1");
  dialog.Bijwerken();
  EXPECT_FALSE(dialog.Updated());
  EXPECT_EQ(dialog.IdentEdit->text(), "Kist 2");
  EXPECT_EQ(port.errors.size(), 1);
  dialog.IdentEdit->setText("Kist 9");
  // With the prefix box ticked, the stored name gains the "Aalst:" prefix and insIndicators
  // becomes 3.
  dialog.PrefixBox->setChecked(true);
  dialog.Bijwerken();
  EXPECT_TRUE(dialog.Updated());
  EXPECT_EQ(file.Value("SELECT insNaam FROM DBinstanties WHERE insID=11").toString(), "Aalst:Kist 9");
  EXPECT_EQ(file.Value("SELECT insIndicators FROM DBinstanties WHERE insID=11").toInt(), 3);
}

}  // namespace
