/*
 * Exercises TOptForm, the settings dialog. The fixture points the dialog at an ini path inside a
 * temporary directory with a fixed environment and reads it in SetUp. No file exists there yet, so
 * the dialog starts from defaults derived from that environment. The tests cover a Settings round
 * trip through the controls, the page tree and the controls that depend on one another, the
 * refusal of a separator character, and what OK and Cancel write. Message boxes are answered
 * through OnNextMessageBox, which is armed before the call that opens the box.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "base/ini_file.h"
#include "app/options_dialog.h"
#include "modal_helper.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetFile(path, env);
    ASSERT_TRUE(form.ReadIni());
  }
  // dir must stay declared before path, because path's initializer calls dir.filePath on an
  // already-built directory.
  QTemporaryDir dir;
  QString path = dir.filePath("QVZ.ini");
  // The program directory set here is where the default database path comes from:
  // /opt/vudad/Merovald.mdb, as the Cancel test shows.
  SettingsEnvironment env{"/opt/vudad/", "/tmp/", 1600, 1000};
  TOptForm form;
};

}  // namespace

// Every value the dialog edits goes into its own control and comes back from it.
TEST_F(OptionsDialogTest, ControlsCarryEveryEditedSetting) {
  // Five roles are loaded so that defRol = 3 names an existing entry.
  form.SetRoles({"r0", "r1", "r2", "r3", "r4"});
  // Fields are set to values that differ from their defaults. After LoadControls and StoreControls
  // into a fresh default Settings, any field a control fails to carry back shows up as a
  // difference.
  Settings s = DefaultSettings(env);
  s.fullScreen = true;
  s.defPage = 2;
  s.buttonsRight = true;
  s.showLog = false;
  s.showExcelEx = s.showStats = s.showDetail = s.showMap = true;
  s.showGraph = s.showVerbanden = s.showAanpassingen = false;
  s.showVerduidelijking = true;
  s.gemListBox = false;
  s.gebPlaats = false;
  s.lokaliteit = true;
  s.zoekInBS = s.zoekInPR = false;
  s.zoekInIM = true;
  s.closeAdvSearch = false;
  s.defRol = 3;
  s.titleMenu = s.hideTabs = true;
  s.similarSurn = 0.65;
  s.similarFirst = 0.4;
  s.formaatVragen = false;
  s.theme = TQVZTheme::thDark;
  s.black = true;
  s.database = "/data/mijn databank.mdb";
  s.tempPath = "/var/tmp/";
  s.writeExcelPath = "/home/an/export/";
  s.excelDebug = s.negeerBlancoAkteNr = true;
  // '|' is character 124, which the ASCII label at 654 reports.
  s.separator = '|';
  s.showHash = true;
  s.uniek = s.unionSearch = false;
  s.accentGroups = {"aà", "eé"};
  s.uitzHoofdletter = {"wees$kind", "vondeling"};
  s.wwwQVZ = "https://werkgroep.voorbeeld/";
  s.fsUrlMeth = 1;
  s.wwwFS = "https://fs.voorbeeld/";
  s.raUrlMeth = 2;
  s.wwwRA = "https://ra.voorbeeld/beelden";
  s.raImgLocation = "https://ra.voorbeeld/locatie";
  s.beeldTimeOut = 9;

  form.LoadControls(s);
  Settings out = DefaultSettings(env);
  form.StoreControls(out);
  EXPECT_EQ(out, s);
  EXPECT_EQ(form.dbDelimAscii->text(), "ASCII: 124");
}

TEST_F(OptionsDialogTest, PageTreeAndDependentControls) {
  QStringList titles;
  for (int i = 0; i < form.TreeView1->topLevelItemCount(); ++i)
    titles.append(form.TreeView1->topLevelItem(i)->text(0));
  EXPECT_EQ(titles, QStringList({"Algemene Instellingen", "Bestanden", "Databank", "Zoeken",
                                 "Internet"}));
  // With these flags only two of the five pages stay in the tree.
  form.VisibleOptions(visFiles | visInternet | visCodes);
  EXPECT_EQ(form.TreeView1->topLevelItemCount(), 2);

  // Black depends on the dark theme. Unchecking dark disables black and also clears it.
  form.optDark->setChecked(true);
  form.optBlack->setChecked(true);
  form.optDark->setChecked(false);
  EXPECT_FALSE(form.optBlack->isEnabled());
  EXPECT_FALSE(form.optBlack->isChecked()) << "black is cleared with the dark theme";
  // Lokaliteit is disabled while the birthplace option is chosen, and enabled again by the
  // multi-place option.
  form.optGebPlaats->setChecked(true);
  EXPECT_FALSE(form.optLokaliteit->isEnabled());
  form.optMultiPlaats->setChecked(true);
  EXPECT_TRUE(form.optLokaliteit->isEnabled());

  // FamilySearch method 1 fills the viewer edit with element 3 of its preset.
  form.fsMethodGroup->button(1)->click();
  EXPECT_EQ(form.wwwFSviewerEdit->text(), FamilySearchPreset(1)[3]);
  // The two archive methods each enable a different one of the two edits: method 1 enables the
  // image location, method 2 enables the viewer address.
  form.raMethodGroup->button(1)->click();
  EXPECT_TRUE(form.raImgLocationEdit->isEnabled());
  EXPECT_FALSE(form.wwwRAEdit->isEnabled());
  form.raMethodGroup->button(2)->click();
  EXPECT_FALSE(form.raImgLocationEdit->isEnabled());
  EXPECT_TRUE(form.wwwRAEdit->isEnabled());

  // DefEqChars replaces whatever is in the memo with eight default lines.
  form.EqCharsMemo->setPlainText("x");
  form.DefEqChars();
  EXPECT_EQ(form.EqCharsMemo->toPlainText().split('\n').size(), 8);
}

TEST_F(OptionsDialogTest, RefusedSeparatorIsResetWithAMessage) {
  QString shown;
  OnNextMessageBox([&shown](QMessageBox* box) {
    shown = box->text();
    ButtonWithText(box, "OK")->click();
  });
  form.dbDelimEdit->setFocus();
  form.dbDelimEdit->selectAll();
  // Typing a double quote over the selected separator is refused. A message is shown, and the edit
  // falls back to ";", which is ASCII 59.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::NoModifier, "\"");
  QApplication::sendEvent(form.dbDelimEdit, &key);
  EXPECT_EQ(shown,
            "Het gebruik van het dubbele aanhalingsteken (\"), een plus- of een minteken is niet "
            "toegelaten");
  EXPECT_EQ(form.dbDelimEdit->text(), ";");
  EXPECT_EQ(form.dbDelimAscii->text(), "ASCII: 59");
}

// "OK" writes the file; a theme change asks for a restart. "Nee" keeps the choice for the
// next start and applies the rest now; "Ja" asks the program to restart.
TEST_F(OptionsDialogTest, OkWritesAndAsksForARestartOnAThemeChange) {
  int applied = 0, restart = 0;
  QObject::connect(&form, &TOptForm::settingsApplied, [&applied] { ++applied; });
  QObject::connect(&form, &TOptForm::restartRequested, [&restart] { ++restart; });
  // This sets the theme the program runs with, the baseline that decides whether accepting needs
  // to ask about a restart.
  form.SetThemeInUse(TQVZTheme::thSystem, false);

  form.optShowLog->setChecked(false);
  // With no theme change, OK applies the settings once and writes show_log = false to the file
  // without asking anything.
  form.accept();
  EXPECT_EQ(applied, 1) << "no theme change, no question";
  EXPECT_FALSE(form.CurrentSettings().showLog);
  IniFile ini;
  ASSERT_TRUE(IsOk(ini.Load(path)));
  EXPECT_FALSE(ini.ReadBool("VUDad", "show_log", true));

  QString question;
  OnNextMessageBox([&question](QMessageBox* box) {
    question = box->text();
    ButtonWithText(box, "&Nee")->click();
  });
  // Switching to dark triggers the question. "Nee" still applies the settings and stores thDark
  // for the next start.
  form.optDark->setChecked(true);
  form.accept();
  EXPECT_EQ(question,
            "Een verandering van of naar de donkere modus vereist dat het programma terug "
            "opgestart wordt.\nHet programma nu afsluiten en weer opstarten?");
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(restart, 0);
  ASSERT_TRUE(IsOk(ini.Load(path)));
  EXPECT_EQ(ini.ReadString("themes", "name", ""), "thDark");

  OnNextMessageBox([](QMessageBox* box) { ButtonWithText(box, "&Ja")->click(); });
  // Black counts as a theme change as well. Answering "Ja" emits restartRequested, and applied
  // stays at 2, so a restart skips settingsApplied.
  form.optBlack->setChecked(true);
  form.accept();
  EXPECT_EQ(restart, 1);
  EXPECT_EQ(applied, 2);
}

// Cancel puts the controls and CurrentSettings back to what was read and writes no ini file.
TEST_F(OptionsDialogTest, CancelDropsTheEdits) {
  form.optShowLog->setChecked(false);
  form.dbPathEdit->setText("/elders.mdb");
  form.reject();
  EXPECT_TRUE(form.optShowLog->isChecked());
  EXPECT_EQ(form.dbPathEdit->text(), "/opt/vudad/Merovald.mdb");
  EXPECT_TRUE(form.CurrentSettings().showLog);
  EXPECT_FALSE(QFile::exists(path)) << "nothing written";
}
