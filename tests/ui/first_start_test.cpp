// What a newcomer meets: the first start, creating and opening a database, the caption and the
// menu, the settings dialog keeping the database in use, the pages the settings show, the
// overview computed when it is shown, and a status bar that is still after the work.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QAbstractAxis>
#include <QChart>

#include "app/main_window.h"
#include "app/new_db_options.h"
#include "app/options_dialog.h"
#include "app/theme.h"
#include "app/welcome_page.h"
#include "base/recording_port.h"
#include "base/window_placement.h"
#include "calendar/kalender_window.h"
#include "sql/new_database.h"
#include "support/overview_fixture.h"
#include "workbench/overview_chart.h"
#include "workbench/overview_tree_page.h"

namespace {

class FirstStart : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString P(const QString& name) const { return dir.filePath(name); }
  void WriteSettings(const QByteArray& text) {
    QFile f(P("QVZ.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  void NewDb(const QString& path) { ASSERT_TRUE(vudad::CreateNewDatabase(port, path, 0).ok()); }
  QString Ini() {
    QFile f(P("QVZ.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  std::unique_ptr<TMainForm> Start() {
    StartupOptions o;
    o.programDir = dir.path();
    o.settingsPath = P("QVZ.ini");
    o.port = &port;
    auto w = std::make_unique<TMainForm>(o);
    w->FirstShow();
    return w;
  }
  static QString CurrentTab(TMainForm& w) { return w.pages()->tabText(w.pages()->currentIndex()); }

  QTemporaryDir dir;
  vudad::RecordingPort port;
};

TEST_F(FirstStart, WithoutSettingsTheWelcomePageOffersTheWayForwardAndNoBoxAppears) {
  auto w = Start();
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
  EXPECT_FALSE(w->session().DatabaseOpen());
  EXPECT_EQ(CurrentTab(*w), "Welkom");
  WelcomePage* welcome = w->welcomePage();
  EXPECT_EQ(welcome->NewButton()->text(), "Nieuwe blanco databank aanmaken");
  EXPECT_EQ(welcome->OpenButton()->text(), "Databank openen");
  EXPECT_TRUE(welcome->DatabaseText()->text().startsWith("Er is geen databank geopend."));
  EXPECT_EQ(w->windowTitle(), "VUDad");
  EXPECT_FALSE(w->windowIcon().isNull());

  // A configured database that has gone missing still gets its message.
  WriteSettings("[bestanden]\r\ndatabase=" + P("weg.mdb").toUtf8() + "\r\n");
  auto again = Start();
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(port.errors[0].startsWith("De databank werd niet gevonden."));
}

TEST_F(FirstStart, TheNewDatabaseIsCreatedAndOpenedAndTheWindowSaysSo) {
  auto w = Start();
  QString folderAsked;
  w->chooseNewDatabase = [&](const QString& title, const QString& folder) {
    EXPECT_EQ(title, "Nieuwe blanco databank maken en openen");
    folderAsked = folder;
    return P("Stamboom.mdb");
  };
  int optionsShown = 0;
  w->showNewDatabaseOptions = [&](TNewDBOpt& d) {
    ++optionsShown;
    d.CloseBtn->click();
    return d.Result;
  };
  w->welcomePage()->NewButton()->click();
  EXPECT_EQ(optionsShown, 1);
  ASSERT_TRUE(w->session().DatabaseOpen()) << port.texts().join('\n').toStdString();
  EXPECT_EQ(w->session().databasePath(), P("Stamboom.mdb"));
  EXPECT_TRUE(port.logged("De nieuwe databank is aangemaakt en geopend. De databank bevat geen data."));
  EXPECT_FALSE(port.logged("maar is gesloten"));
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("VUDad \u2014 Stamboom.mdb"));
  EXPECT_TRUE(w->welcomePage()->DatabaseText()->text().startsWith("Geopende databank: Stamboom.mdb"));
  EXPECT_EQ(w->welcomePage()->OpenButton()->text(), "Andere databank openen");

  // The open dialog starts in the folder of the database in use.
  QString openFolder;
  w->chooseDatabaseToOpen = [&](const QString& title, const QString& folder) {
    EXPECT_EQ(title, "Databank openen");
    openFolder = folder;
    return QString();
  };
  w->openDatabaseAction()->trigger();
  EXPECT_EQ(QDir(openFolder), QDir(dir.path()));

  // The database in use is remembered at close, also in the recent list of the menu.
  w->UpdateMenuStates();
  ASSERT_FALSE(w->recentMenu()->actions().isEmpty());
  EXPECT_EQ(w->recentMenu()->actions().first()->text(), QDir::toNativeSeparators(P("Stamboom.mdb")));
  w->close();
  EXPECT_TRUE(Ini().contains("database=" + P("Stamboom.mdb")));
  EXPECT_TRUE(Ini().contains("[recente_databanken]"));
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
}

TEST_F(FirstStart, MenuItemsThatCanDoNothingAreDisabledAndHaveShortcuts) {
  auto w = Start();
  w->UpdateMenuStates();
  EXPECT_FALSE(w->addExcelAction()->isEnabled());
  EXPECT_FALSE(w->closeExcelAction()->isEnabled());
  EXPECT_EQ(w->openDatabaseAction()->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(w->newDatabaseAction()->shortcut(), QKeySequence(QKeySequence::New));
  EXPECT_EQ(w->exitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_FALSE(w->recentMenu()->isEnabled());  // nothing opened yet
  // The work group's site only with an address to go to.
  EXPECT_EQ(w->siteAction()->isEnabled(), vudad::SafeWebUrl(w->settings().wwwQVZ).isValid());
  WriteSettings("[internet]\r\nwwwQVZ=\r\n");
  auto empty = Start();
  empty->UpdateMenuStates();
  EXPECT_FALSE(empty->siteAction()->isEnabled());
}

// In the window a Jet file is offered for conversion; declined, nothing is written or opened.
TEST_F(FirstStart, AnAccessFileIsOfferedForConversionAndNothingChangesWhenDeclined) {
  QFile f(P("toegang.mdb"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray page(2048, '\0');
  page.replace(4, 15, "Standard Jet DB");
  f.write(page);
  f.close();
  auto w = Start();
  port.answers = {vudad::Button::No};
  EXPECT_FALSE(w->OpenDatabase(P("toegang.mdb")));
  ASSERT_EQ(port.questions.size(), 1);
  EXPECT_TRUE(port.questions[0].contains("is een MS Access databank (Jet 3)")) << port.questions[0].toStdString();
  EXPECT_TRUE(port.errors.isEmpty());
  EXPECT_FALSE(port.logged("hoofding"));
  EXPECT_FALSE(QFileInfo::exists(P("toegang (omgezet).mdb")));
  EXPECT_EQ(w->windowTitle(), "VUDad");
}

TEST_F(FirstStart, SettingsOkKeepsTheDatabaseInUse) {
  NewDb(P("oud.mdb"));
  NewDb(P("nieuw.mdb"));
  WriteSettings("[bestanden]\r\ndatabase=" + P("oud.mdb").toUtf8() + "\r\n");
  auto w = Start();
  ASSERT_EQ(w->session().databasePath(), P("oud.mdb"));
  ASSERT_TRUE(w->OpenDatabase(P("nieuw.mdb")));
  QTimer::singleShot(0, [&] { w->optionsDialog()->accept(); });
  w->optionsAction()->trigger();
  EXPECT_EQ(w->settings().database, P("nieuw.mdb"));
  EXPECT_EQ(w->session().databasePath(), P("nieuw.mdb"));
  EXPECT_TRUE(Ini().contains("database=" + P("nieuw.mdb"))) << Ini().toStdString();
  w->close();
  auto next = Start();
  EXPECT_EQ(next->session().databasePath(), P("nieuw.mdb"));
}

TEST_F(FirstStart, AThemeChoiceWaitsForTheRestart) {
  auto w = Start();
  const QColor window = QApplication::palette().color(QPalette::Window);
  vudad::Settings dark = w->settings();
  dark.theme = vudad::TQVZTheme::thDark;
  // "Nee" to the restart question: the dialog announces the settings, nothing turns dark.
  Q_EMIT w->optionsDialog()->settingsApplied(dark);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), window);
  EXPECT_EQ(w->settings().theme, vudad::TQVZTheme::thSystem);
}

TEST_F(FirstStart, TheDutchTextsOfQtAreLoaded) {
  auto w = Start();
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_nl.qm"))
    GTEST_SKIP() << "Qt's Dutch translations are not installed (qt6-translations-l10n)";
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
  EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

TEST_F(FirstStart, OptionalPagesFollowTheirSettings) {
  auto w = Start();
  const int stats = w->PageIndex("Statistieken");
  const int excel = w->PageIndex("Excel bestand");
  EXPECT_FALSE(w->pages()->isTabVisible(stats));
  EXPECT_FALSE(w->pages()->isTabVisible(excel));
  WriteSettings("[VUDad]\r\nshow_Stats=1\r\nshow_ExcelEx=1\r\n");
  auto shown = Start();
  EXPECT_TRUE(shown->pages()->isTabVisible(stats));
  EXPECT_TRUE(shown->pages()->isTabVisible(excel));
  // Until the statistics are built, the page says what will come.
  auto* text = shown->pages()->widget(stats)->findChild<QLabel*>("StatistiekenText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->text().contains("statistieken"));
}

TEST_F(FirstStart, TheOverviewIsComputedWhenShownAndTheBarStopsAfterwards) {
  vudad::test::CatalogDb fixture;
  vudad::test::FillOverviewFixture(fixture);
  WriteSettings("[bestanden]\r\ndatabase=" + fixture.path().toUtf8() + "\r\n");
  auto w = Start();
  ASSERT_TRUE(w->session().DatabaseOpen());
  QTreeWidget* tree = w->overviewTreePage()->Tree();
  EXPECT_EQ(tree->topLevelItemCount(), 0);  // not computed while another page is shown
  w->pages()->setCurrentIndex(w->PageIndex("Overzicht"));
  ASSERT_EQ(tree->topLevelItemCount(), 5);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Gemeenten  (5)");
  EXPECT_EQ(w->overviewTreePage()->Chart()->Data().size(), 5);

  // Another database while the work bench is shown: the overview follows when shown again.
  w->pages()->setCurrentIndex(w->PageIndex("Werkbank"));
  NewDb(P("leeg.mdb"));
  ASSERT_TRUE(w->OpenDatabase(P("leeg.mdb")));
  EXPECT_EQ(tree->topLevelItemCount(), 5);  // still the old one: not shown
  w->pages()->setCurrentIndex(w->PageIndex("Overzicht"));
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Gemeenten  (0)");
  EXPECT_TRUE(w->overviewTreePage()->Chart()->Data().isEmpty());
}

TEST_F(FirstStart, TheWindowComesBackWhereItWasAndNewWindowsOpenOverIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // A place on a screen that is gone: the window is put back on this one.
  WriteSettings(QStringLiteral("[VUDad]\r\nwindow_width=400\r\nwindow_height=300\r\nwindow_left=%1\r\nwindow_top=%2\r\n")
                    .arg(screen.right() + 500)
                    .arg(screen.top() + 10)
                    .toUtf8());
  auto w = Start();
  EXPECT_EQ(w->size(), QSize(400, 300));
  EXPECT_TRUE(screen.contains(QRect(w->pos(), w->size()))) << w->pos().x();
  w->move(screen.left() + 20, screen.top() + 30);
  w->close();
  EXPECT_TRUE(Ini().contains("window_left=" + QString::number(screen.left() + 20))) << Ini().toStdString();

  auto again = Start();
  again->show();
  again->calendarAction()->trigger();
  QWidget* calendar = again->calendarWindow();
  ASSERT_TRUE(calendar->isVisible());
  const QRect frame = calendar->frameGeometry();
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
  // Over the main window's middle, as far as the screen allows (the frame may still settle by
  // a pixel or two once shown).
  const QRect expected = vudad::CentredOn(frame.size(), again->frameGeometry(), screen);
  EXPECT_LE((frame.topLeft() - expected.topLeft()).manhattanLength(), 6) << frame.x() << "," << frame.y();
  calendar->hide();
}

TEST(Theme, UntickedBoxesStayVisibleInTheDarkTheme) {
  // The frame of an unticked box must stand out from the dark base it is drawn on.
  const QPalette palette = DarkPalette(false);
  ThemeStyle style(true);
  QCheckBox box;  // no caption: only the box itself is drawn
  box.setStyle(&style);
  box.setPalette(palette);
  box.resize(box.sizeHint());
  const QImage shot = box.grab().toImage();
  int light = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < std::min(shot.width(), 24); ++x)
      if (QColor(shot.pixel(x, y)).lightness() > 110) ++light;
  EXPECT_GT(light, 8) << "the frame of the unticked box is not drawn in a light colour";
}

}  // namespace

namespace {

TEST(OverviewChartAxes, OneAxisEachWayHoweverOftenRedrawn) {
  vudad::OverviewChart chart;
  chart.resize(600, 300);
  chart.SetDarkTheme(true);
  chart.SetData({});
  chart.show();
  QApplication::processEvents();
  chart.SetData({vudad::ChartGroup{"Aalst", {27, 0, 3}}, vudad::ChartGroup{"Zele", {13, 2, 0}}});
  QApplication::processEvents();
  chart.SetDarkTheme(false);
  QApplication::processEvents();
  QList<QAbstractAxis*> axes = chart.chart()->axes();
  EXPECT_EQ(axes.size(), 2);
  EXPECT_EQ(chart.chart()->axes(Qt::Horizontal).size(), 1);
  EXPECT_EQ(chart.chart()->axes(Qt::Vertical).size(), 1);
  chart.resize(600, 300);
  if (qEnvironmentVariableIsSet("VUDAD_SCREENSHOT")) chart.grab().save(qEnvironmentVariable("VUDAD_SCREENSHOT"));
}

}  // namespace
