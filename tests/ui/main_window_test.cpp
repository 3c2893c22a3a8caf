#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/busy_scope.h"
#include "app/main_window.h"
#include "base/recording_port.h"
#include "sql/new_database.h"
#include "workbench/overview_page.h"
#include "support/overview_fixture.h"
#include <QTableView>
#include <QMenuBar>
#include <QMessageBox>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "calendar/kalender_window.h"
#include "collections/collections_form.h"
#include "import/add_file_box.h"
#include "import/excel_import.h"
#include "support/make_sheet.h"
#include "modal_helper.h"
#include "support/status_ok.h"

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
    ASSERT_TRUE(IsOk(db.connection().Open(P("oud.mdb"), false)));
    ASSERT_TRUE(IsOk(db.connection().ExecNative("DROP TABLE DBErkenningen")));
    ASSERT_TRUE(IsOk(db.connection().ExecNative("UPDATE DBheader SET hdrNumber=3 WHERE hdrType=0")));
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

// What the person can reach while an operation runs: nothing that closes the window or
// touches the database.
void ExpectReachable(TMainForm& w, bool reachable) {
  EXPECT_EQ(w.menuBar()->isEnabled(), reachable);
  EXPECT_EQ(w.centralWidget()->isEnabled(), reachable);
  EXPECT_EQ(w.calendarWindow()->isEnabled(), reachable);
}

TEST_F(MainWindowStart, TheWindowRefusesToCloseWhileAnOperationRuns) {
  WriteSettings(P("Merovald.mdb"));
  NewDb(P("Merovald.mdb"));
  auto w = Start();
  ASSERT_TRUE(w->session().DatabaseOpen());
  ExpectReachable(*w, true);
  {
    BusyScope busy(w.get());
    {
      BusyScope nested(w.get());
      EXPECT_TRUE(w->Busy());
    }
    EXPECT_TRUE(w->Busy()) << "the outer scope still runs";
    ExpectReachable(*w, false);
    // The close button asks; the window stays, with its database.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->session().DatabaseOpen());
  }
  EXPECT_FALSE(w->Busy());
  ExpectReachable(*w, true);
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(w->session().DatabaseOpen());
}

TEST_F(MainWindowStart, TheWindowPortKeepsTheWindowBusyFromSetBusyToSetNotBusy) {
  // The window's own port, as the application runs it (not shown: its start would look for a
  // database and show its own message).
  StartupOptions o;
  o.programDir = dir.path();
  o.settingsPath = P("QVZ.ini");
  TMainForm w(o);
  w.port().SetBusy();
  EXPECT_TRUE(w.Busy());
  ExpectReachable(w, false);
  // A message box on the way resets the cursor, not the operation.
  OnNextMessageBox([](QMessageBox* box) { box->accept(); });
  w.port().ShowErrorMessage(QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd."));
  EXPECT_TRUE(w.Busy());
  EXPECT_FALSE(w.close());
  w.port().SetNotBusy();
  EXPECT_FALSE(w.Busy());
  ExpectReachable(w, true);
  EXPECT_TRUE(w.close());
}

// Answers the collection wizard, once it shows, with a new simple collection.
void AnswerWizardWithNewCollection(TCollectionsForm* form) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, form] {
    if (!form->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    form->NewRadio->click();
    form->SimpleCheck->click();
    form->NextBtn->click();
    form->NextBtn->click();
    form->OkBtn->click();
  });
  timer->start();
}

// A port that, each time the operation lets the window process its events, tries to close
// the window as its close button would.
class ClosingPort : public vudad::RecordingPort {
 public:
  void ProcessMessages() override {
    if (!window) return;
    ++attempts;
    if (window->session().db().connection().IsLent()) ++whileLent;
    if (window->close()) ++closed;
  }
  TMainForm* window = nullptr;
  int attempts = 0, whileLent = 0, closed = 0;
};

TEST(MainWindowImport, TheCloseButtonIsRefusedWhileAWorkbookIsAdded) {
  QTemporaryDir dir;
  ClosingPort port;
  ASSERT_TRUE(vudad::CreateNewDatabase(port, dir.filePath("Merovald.mdb"), 0).ok());
  StartupOptions o;
  o.programDir = dir.path();
  o.settingsPath = dir.filePath("QVZ.ini");
  o.port = &port;
  TMainForm w(o);
  w.FirstShow();
  ASSERT_TRUE(w.session().DatabaseOpen());
  // 2500 memorial cards: the conversion lets the window process events every thousand rows.
  std::vector<QStringList> rows = {{"Overledene", "", "Overlijden", "", ""},
                                   {"Naam", "Voornamen", "Dag", "Maand", "Jaar"}};
  for (int i = 0; i < 2500; ++i) rows.push_back({QStringLiteral("Naam%1").arg(i), "Maria", "3", "4", "1925"});
  const QString path = dir.filePath("kaarten.xlsx");
  ASSERT_TRUE(vudad::test::WriteFile(path, vudad::test::MakeSheet(rows, {"A1:B1", "C1:E1"})));
  ExcelImport& import = *w.excelImport();
  import.chooseFiles = [&] { return ExcelOpenChoice{{path}, 0}; };
  import.FileOpenActionExecute();

  // Started from the work bench's button, which opens no busy scope of the window's own: the
  // lent database alone keeps the window open.
  AnswerWizardWithNewCollection(import.CollectionsForm());
  port.answers = {vudad::Button::Yes, vudad::Button::Yes};
  port.window = &w;
  import.Box()->AddFileBtn->click();
  port.window = nullptr;

  EXPECT_TRUE(port.errors.isEmpty()) << (port.texts() + port.errors).join("\n").toStdString();
  EXPECT_GE(port.whileLent, 3);
  EXPECT_EQ(port.closed, 0);
  ASSERT_TRUE(w.session().DatabaseOpen());
  vudad::Query q;
  ASSERT_TRUE(IsOk(w.session().db().connection().Select("SELECT count(*) FROM IMbidprenten", q)));
  EXPECT_EQ(q.Row(0).value(0).toInt(), 2500);
  EXPECT_TRUE(w.close());
}

}  // namespace
