// The whole-file commands of the database menu: the options dialog of a new database, and
// clearing and compaction through the menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/database_menu.h"
#include "app/main_window.h"
#include "app/new_db_options.h"
#include "base/recording_port.h"
#include "sql/connection.h"
#include "session/clear_database.h"
#include "sql/database.h"
#include "sql/new_database.h"
#include "support/status_ok.h"

namespace {

// Word() is 0 with nothing ticked, 3 with every box ticked and 2 with only ComOpmText ticked, so
// only the comment boxes count toward it.
TEST(NewDBOpt, AcceptAllTicksEveryBoxAndDisabledBoxesCountAsUnticked) {
  vudad::NewDatabaseOffer offer;
  offer.exportMicro = true;
  offer.copyObjects = true;
  TNewDBOpt dialog(offer);
  EXPECT_EQ(dialog.windowTitle(), "Nieuwe databank aanmaken - opties");
  // The offer does not set exportGrenzen, so that box is disabled, while the two boxes the offer
  // sets are enabled.
  EXPECT_FALSE(dialog.ExportGrenzen->isEnabled());
  EXPECT_TRUE(dialog.ExportMicro->isEnabled());
  EXPECT_EQ(dialog.Options().Word(), 0);

  // AcceptBtn is a toggle: the first click ticks every box and changes its caption, and the second
  // unticks them and restores it.
  dialog.AcceptBtn->click();
  EXPECT_EQ(dialog.AcceptBtn->text(), "Niets aanvaarden");
  for (QCheckBox* b : {dialog.ComDataText, dialog.ComOpmText, dialog.ComSysText, dialog.ExportGrenzen,
                       dialog.ExportMicro, dialog.CopyObjects})
    EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
  const vudad::NewDatabaseOptions all = dialog.Options();
  EXPECT_EQ(all.Word(), 3);
  EXPECT_FALSE(all.exportGrenzen);  // disabled: nothing to export
  EXPECT_TRUE(all.exportMicro && all.copyObjects);

  dialog.AcceptBtn->click();
  EXPECT_EQ(dialog.AcceptBtn->text(), "Alles aanvaarden");
  EXPECT_FALSE(dialog.ComSysText->isChecked());
  dialog.ComOpmText->setChecked(true);
  EXPECT_EQ(dialog.Options().Word(), 2);
  dialog.CancelBtn->click();
  // Cancelling leaves Result at 2.
  EXPECT_EQ(dialog.Result, 2);
}

// Each test gets a new database in a temporary directory, a settings file naming it, and a main
// window that has opened it.
class DatabaseMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db = dir.filePath("stamboom.mdb");
    ASSERT_TRUE(vudad::CreateNewDatabase(port, db, 0).ok());
    QFile f(dir.filePath("QVZ.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[bestanden]\r\ndatabase=" + db + "\r\n").toUtf8());
    f.close();
    StartupOptions o;
    o.programDir = dir.path();
    o.settingsPath = dir.filePath("QVZ.ini");
    o.port = &port;
    window = std::make_unique<TMainForm>(o);
    window->FirstShow();
    ASSERT_TRUE(window->session().DatabaseOpen());
  }
  // Looks the action up by object name and records a failure when none exists.
  QAction* Action(const QString& name) {
    QAction* a = window->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a;
  }
  QTemporaryDir dir;
  QString db;
  vudad::RecordingPort port;
  // Declared last, so the window is destroyed before the port whose address it holds.
  std::unique_ptr<TMainForm> window;
};

TEST_F(DatabaseMenuTest, ACancelledCreationLeavesNoFileAndOkCreatesIt) {
  const QString target = dir.filePath("nieuw.mdb");
  // The callback drives the dialog and returns its Result; after Cancel no file is written and the
  // abort is logged.
  EXPECT_FALSE(CreateNewDatabaseWithDialog(*window, target, [](TNewDBOpt& d) {
    d.CancelBtn->click();
    return d.Result;
  }));
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_TRUE(port.logged("De operatie werd afgebroken."));

  // With one box ticked, CloseBtn lets the creation go ahead and the file appears.
  EXPECT_TRUE(CreateNewDatabaseWithDialog(*window, target, [](TNewDBOpt& d) {
    d.ComDataText->setChecked(true);
    d.CloseBtn->click();
    return d.Result;
  }));
  EXPECT_TRUE(QFileInfo(target).isFile());
  EXPECT_EQ(window->session().databasePath(), db);  // the open database stays open
}

TEST_F(DatabaseMenuTest, ClearingAndCompactingFromTheMenu) {
  {
    vudad::Connection c;
    ASSERT_TRUE(IsOk(c.Open(db, false)));
    ASSERT_TRUE(IsOk(c.ExecNative("INSERT INTO DBgemeenten VALUES(1,'Aalst','AAL')")));
  }
  int changes = 0;
  QObject::connect(window.get(), &TMainForm::databaseChanged, [&changes] { ++changes; });
  // Each question the port asks takes the next queued answer; No leaves the row in place.
  port.answers = {vudad::Button::No};
  Action("ClearDB")->trigger();
  EXPECT_EQ(port.questions.last(), vudad::ClearQuestion());
  EXPECT_EQ(window->session().db().CountRows(port, "DBgemeenten"), 1);
  port.answers = {vudad::Button::Yes};
  Action("ClearDB")->trigger();
  EXPECT_TRUE(window->session().DatabaseOpen());
  EXPECT_EQ(window->session().db().CountRows(port, "DBgemeenten"), 0);
  Action("EditCompactAction")->trigger();
  EXPECT_TRUE(port.logged(" KB gerecupereerd"));
  EXPECT_TRUE(window->session().DatabaseOpen());
  // Three databaseChanged signals arrive over the two clear commands and the compaction.
  EXPECT_EQ(changes, 3);
}

}  // namespace
