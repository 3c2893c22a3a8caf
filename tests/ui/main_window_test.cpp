#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "base/recording_port.h"
#include "sql/new_database.h"
#include "workbench/overview_page.h"
#include "support/overview_fixture.h"
#include <QTableView>

namespace {

class MainWindowStart : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString P(const QString& name) const { return dir.filePath(name); }
  void WriteSettings(const QString& databasePath) {
    QFile f(P("QVZ.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[bestanden]\r\ndatabase=" + databasePath + "\r\n").toUtf8());
  }
  void NewDb(const QString& path) { ASSERT_TRUE(vudad::CreateNewDatabase(port, path, 0).ok()); }
  std::unique_ptr<TMainForm> Start() {
    StartupOptions o;
    o.programDir = dir.path();
    o.settingsPath = P("QVZ.ini");
    o.port = &port;
    auto w = std::make_unique<TMainForm>(o);
    w->FirstShow();
    return w;
  }
  QTemporaryDir dir;
  vudad::RecordingPort port;
};

TEST_F(MainWindowStart, MissingSettingsPathFallsBackToTheFileBesideTheProgram) {
  WriteSettings(P("elders/weg.mdb"));
  NewDb(P("Merovald.mdb"));
  auto w = Start();
  EXPECT_TRUE(w->session().DatabaseOpen());
  EXPECT_EQ(w->session().databasePath(), P("Merovald.mdb"));
  EXPECT_EQ(w->settings().database, P("Merovald.mdb"));
  EXPECT_EQ(w->fileNamePanel()->text(), "Merovald.mdb");

  EXPECT_TRUE(port.errors.isEmpty());
  // The tabs of the main window, in order.
  QStringList tabs;
  for (int i = 0; i < w->pages()->count(); ++i) tabs << w->pages()->tabText(i);
  EXPECT_EQ(tabs, QStringList({"Welkom", "Werkbank", "Excel bestand", "Zoeken", "Overzicht",
                               "Statistieken", "Debug"}));
}

TEST_F(MainWindowStart, NoDatabaseShowsTheMessageOnceAndOpeningStillWorks) {
  WriteSettings(P("weg.mdb"));
  auto w = Start();
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(port.errors[0].startsWith("De databank werd niet gevonden.\r\n"));
  EXPECT_FALSE(w->session().DatabaseOpen());
  NewDb(P("later.mdb"));
  EXPECT_TRUE(w->OpenDatabase(P("later.mdb")));
  EXPECT_TRUE(w->session().DatabaseOpen());
  EXPECT_EQ(port.errors.size(), 1);
}

TEST_F(MainWindowStart, AFileOfAnotherKindIsRefusedAndThePathKept) {
  QFile f(P("vreemd.mdb"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("SQLite format 3");  // not even a whole header
  f.close();
  WriteSettings(P("vreemd.mdb"));
  auto w = Start();
  EXPECT_FALSE(w->session().DatabaseOpen());
  EXPECT_FALSE(port.errors.isEmpty());
  EXPECT_TRUE(port.logged("Interne foutcode:  19"));
  // The settings keep pointing at the file.
  EXPECT_EQ(w->settings().database, P("vreemd.mdb"));
  w->close();
  QFile ini(P("QVZ.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains("vreemd.mdb"));
}

TEST_F(MainWindowStart, Version3DatabaseIsUpgradedAndOpened) {
  NewDb(P("oud.mdb"));
  {
    vudad::Database db;
    ASSERT_TRUE(db.connection().Open(P("oud.mdb"), false, nullptr));
    ASSERT_TRUE(db.connection().ExecNative("DROP TABLE DBErkenningen"));
    ASSERT_TRUE(db.connection().ExecNative("UPDATE DBheader SET hdrNumber=3 WHERE hdrType=0"));
  }
  WriteSettings(P("oud.mdb"));
  auto w = Start();
  ASSERT_TRUE(w->session().DatabaseOpen()) << port.texts().join('\n').toStdString();
  EXPECT_EQ(w->session().db().dbVersion, 5);  // upgraded to the current version
  EXPECT_TRUE(w->session().db().TableExists("DBErkenningen"));
  EXPECT_TRUE(port.errors.isEmpty());
}

TEST_F(MainWindowStart, OpeningLoadsTheCatalogsAndFillsTheWorkBench) {
  vudad::test::CatalogDb fixture;
  vudad::test::FillOverviewFixture(fixture);
  WriteSettings(fixture.path());
  auto w = Start();
  ASSERT_TRUE(w->session().DatabaseOpen()) << port.texts().join('\n').toStdString();
  EXPECT_EQ(w->session().catalogs().gemeenten.Count(), 5);
  QAbstractItemModel* grid = w->overviewPage()->GridView()->model();
  ASSERT_GT(grid->rowCount(), 0);
  QStringList firstColumn;
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) firstColumn << grid->index(r, c).data().toString();
  EXPECT_TRUE(firstColumn.contains("Aalst")) << firstColumn.join('|').toStdString();
  // Opening a file that fails empties the catalogs and the grid.
  QFile bad(P("kapot.mdb"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray(2048, 'z'));
  bad.close();
  EXPECT_FALSE(w->OpenDatabase(P("kapot.mdb")));
  EXPECT_EQ(w->session().catalogs().gemeenten.Count(), 0);
  EXPECT_EQ(grid->rowCount(), 0);
}

TEST_F(MainWindowStart, WindowRendersWithLogBookAndTabs) {
  vudad::test::CatalogDb fixture;
  vudad::test::FillOverviewFixture(fixture);
  WriteSettings(fixture.path());
  auto w = Start();
  w->pages()->setCurrentIndex(1);  // the work bench
  w->resize(1000, 700);
  w->show();
  const QImage shot = w->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.width(), 1000);
  // Not a blank surface: more than one colour is drawn.
  QSet<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 3);
  if (qEnvironmentVariableIsSet("VUDAD_SCREENSHOT")) shot.save(qEnvironmentVariable("VUDAD_SCREENSHOT"));
}

}  // namespace
