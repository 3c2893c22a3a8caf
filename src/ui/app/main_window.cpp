/*
 * Builds the program's main window. First come the log dock, progress form, status bar,
 * WindowPort, Session and the tabs named in kTabs. Then the feature views are placed into the
 * placeholder tabs by title, and each is wired to the databaseChanged signal and to the menus.
 * Settings are read only at first show (FirstShow, run from a zero timer), and the database at
 * start is opened after them. closeEvent writes the settings back and refuses to close while
 * Busy() holds. Busy state is a nesting counter plus the port's own flag, and ShowBusy turns it
 * into disabled menus, pages and tool windows.
 */
#include "app/main_window.h"

#include "base/messages.h"

#include <QApplication>
#include <QDockWidget>
#include <QSplitter>
#include <algorithm>
#include <cstdio>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_icon.h"
#include "app/busy_scope.h"
#include "app/place_window.h"
#include "app/database_menu.h"
#include "debug/debug_page.h"
#include "base/find_database.h"
#include "app/log_book.h"
#include "app/message_boxes.h"
#include "app/options_dialog.h"
#include "app/progress_form.h"
#include "debug/query_plan_setting.h"
#include "base/restart.h"
#include "app/theme.h"
#include "app/welcome_page.h"
#include "app/window_port.h"
#include "base/window_placement.h"
#include "session/welcome_text.h"
#include "sql/access_file.h"
#include "workbench/overview_tree.h"
#include "calendar/kalender_window.h"
#include "collections/show_properties.h"
#include "workbench/table_export.h"
#include "workbench/deletions_werkbank.h"
#include "import/add_file_box.h"
#include "import/excel_import.h"
#include "import/excel_page.h"
#include "import/excel_type.h"
#include "import/import_document.h"
#include "inspector/inspector_dock.h"
#include "inspector/inspector_panel.h"
#include "workbench/overview_page.h"
#include "workbench/overview_tree_page.h"
#include "search/advanced_search_form.h"
#include "search/search_page.h"
#include "sql/new_database.h"
#include "export/export_tables.h"
#include "results/results_export.h"
#include "convert/jet_signature.h"

namespace {

// The order here is the tab order. The titles also serve as object names and as the keys for
// PageIndex, SetPage and the "Zoeken" lookup, so renaming a tab means changing every one of these
// strings. "Werkbank", "Excel bestand", "Zoeken" and "Overzicht" get empty placeholders that
// SetPage fills later.
const char* const kTabs[] = {"Welkom", "Werkbank", "Excel bestand", "Zoeken",
                             "Overzicht", "Statistieken", "Debug"};

// The page "Statistieken" until the statistics are built: what it will hold.
QWidget* StatistiekenPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  auto* text = new QLabel(
      QStringLiteral("Hier komen de statistieken van de burgerlijke stand: huwelijken (leeftijden "
                     "en seizoenen), geboorten en gezinnen, overlijdens en kindersterfte, per "
                     "gemeente en per periode.\nDeze pagina is nog in opbouw."),
      page);
  text->setObjectName(QStringLiteral("StatistiekenText"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Stretches of 1 above and 2 below place the text about a third of the way down the page.
  layout->addStretch(1);
  layout->addWidget(text);
  layout->addStretch(2);
  return page;
}

QString NewDatabaseFilter() { return QStringLiteral("VUDad databank (*.mdb);;Alle bestanden (*)"); }

}  // namespace

// The order of construction matters: WindowPort needs the log, progress form and progress bar,
// BuildPages needs port_ and session_, and the views need session_ and port_. BuildMenus comes
// after searchPage_, advSearch_ and log_, whose actions it adds to the menus.
TMainForm::TMainForm(const StartupOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options) {
  setWindowTitle(QStringLiteral("VUDad"));
  setObjectName(QStringLiteral("MainForm"));
  setWindowIcon(AppIcon());
  log_ = new TLogForm(this);
  addDockWidget(Qt::BottomDockWidgetArea, log_);
  progress_ = new TProgressForm(this);
  BuildStatusBar();
  windowPort_ = std::make_unique<WindowPort>(log_, progress_, progressBar_, this);
  // port_ is the port given in the options when there is one, else the window's own; the views
  // talk only to port_, while ShowBusy still reads windowPort_.
  port_ = options_.port ? options_.port : windowPort_.get();
  windowPort_->SetBusyChanged([this] { ShowBusy(); });
  session_ = std::make_unique<vudad::Session>();
  pages_ = new QTabWidget(this);
  setCentralWidget(pages_);
  BuildPages();
  // The overview goes first into "Werkbank"; the import box added below is stacked under it in the
  // same layout.
  overview_ = new vudad::OverviewPage(session_->catalogs(), *port_, this);
  SetPage(QStringLiteral("Werkbank"), overview_);
  overviewTree_ = new vudad::OverviewTreePage(*port_, session_->db(), session_->catalogs(), this);
  SetPage(QStringLiteral("Overzicht"), overviewTree_);
  // Slots run in the order they were connected: the overview is redrawn, then the title and
  // welcome text, then the tree page is marked stale.
  connect(this, &TMainForm::databaseChanged, overview_, &vudad::OverviewPage::ShowOverview);
  connect(this, &TMainForm::databaseChanged, this, &TMainForm::ShowDatabaseState);
  connect(this, &TMainForm::databaseChanged, this, &TMainForm::DataChanged);
  // Switching to "Overzicht" refreshes it only when DataChanged marked it stale in the meantime.
  connect(pages_, &QTabWidget::currentChanged, this, &TMainForm::RefreshOverviewIfShown);
  // The import document: the page and the work-bench group are its views.
  importDoc_ = new vudad::ImportDocument(options_.settingsPath);
  (void)importDoc_->ReloadFormats(*port_);
  excelPage_ = new ExcelPage(this, *port_, *importDoc_);
  SetPage(QStringLiteral("Excel bestand"), excelPage_);
  import_ = new ExcelImport(*session_, *port_, *importDoc_, settings_, this);
  SetPage(QStringLiteral("Werkbank"), import_->Box());
  searchPage_ = new vudad::SearchPage(*session_, *port_, this);
  // "Resultaten zoekopdracht opslaan" writes its aktes as the export of tables does.
  searchPage_->SetResultsExporter([this](vudad::UserPort& port, const vudad::ResultsExportRequest& r) {
    vudad::ExportOptions exportOptions;
    exportOptions.notation = int(r.notation);
    exportOptions.properties = r.properties;
    exportOptions.writingDots = true;
    vudad::Status status;
    {
      BusyScope busy(this);
      status = vudad::ExportAkteIDs(port, *session_, r.path, QVector<int>(r.ids.cbegin(), r.ids.cend()), exportOptions)
                   .Report(port);
    }
    port.SetNotBusy();
    return status;
  });
  SetPage(QStringLiteral("Zoeken"), searchPage_);
  connect(this, &TMainForm::databaseChanged, searchPage_, &vudad::SearchPage::RefreshGemeenten);
  // debugPage_ already exists at this point, because BuildPages made it.
  debugPage_->SetSearchRunner([this] { return searchPage_->SearchForBenchmark(); });
  // Selects the "Zoeken" tab by its title; the loop does not stop at a match, but only one tab
  // carries that title.
  connect(searchPage_, &vudad::SearchPage::showPage, this, [this] {
    for (int i = 0; i < pages_->count(); ++i)
      if (pages_->tabText(i) == QLatin1String("Zoeken")) pages_->setCurrentIndex(i);
  });
  advSearch_ = new vudad::TAdvSearchForm(*session_, *port_, searchPage_, this);
  connect(this, &TMainForm::databaseChanged, advSearch_, &vudad::TAdvSearchForm::RefreshCatalogs);
  connect(searchPage_->DetailedSearchAction(), &QAction::toggled, advSearch_, &vudad::TAdvSearchForm::SetDetailedSearch);
  // The window's last child, so that it is deleted after the views that use it.
  importDoc_->setParent(this);
  // The workbench connections need both import_ and overview_, which are created above.
  ConnectWorkbench();
  connect(importDoc_, &vudad::ImportDocument::workbookChanged, this, &TMainForm::ShowWorkbookState);
  connect(importDoc_, &vudad::ImportDocument::definitionChanged, this, &TMainForm::ShowWorkbookState);
  // BuildMenus ends with UpdateMenuStates, which still sees default-constructed settings_ here;
  // the defaults are set a few steps below, and the file is read at first show.
  BuildMenus();
  options_dialog_ = new TOptForm(this);
  // The calendar is made after the menus; its action only uses calendar_ when triggered, and
  // ShowBusy checks calendar_ for null.
  calendar_ = new vudad::RevCalendarWindow(this, *port_);
  calendar_->hide();
  connect(options_dialog_, &TOptForm::settingsApplied, this,
          [this](const vudad::Settings& s) { ApplySettings(s); });
  connect(options_dialog_, &TOptForm::restartRequested, this, &TMainForm::Restart);
  settings_ = vudad::DefaultSettings(Environment());
  // FileOpenDb and FileNewDb ask for paths through these two functions; an empty string means the
  // person cancelled.
  chooseDatabaseToOpen = [this](const QString& title, const QString& folder) {
    return QFileDialog::getOpenFileName(this, title, folder,
                                        QStringLiteral("VUDad databank (*.mdb);;Alle bestanden (*)"));
  };
  chooseNewDatabase = [this](const QString& title, const QString& folder) {
    QFileDialog dialog(this, title, folder, NewDatabaseFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    // An existing file is never overwritten: the core refuses it with a message.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
  ShowDatabaseState();
  ShowWorkbookState();
}

TMainForm::~TMainForm() = default;

vudad::SettingsEnvironment TMainForm::Environment() const {
  vudad::SettingsEnvironment env;
  // Both folders end in "/", ready for a file name to be appended.
  env.programDir = QDir(options_.programDir).absolutePath() + '/';
  env.tempDir = QDir::tempPath() + '/';
  // Without a primary screen the work-area size keeps the defaults of SettingsEnvironment.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    env.workAreaWidth = screen->availableGeometry().width();
    env.workAreaHeight = screen->availableGeometry().height();
  }
  return env;
}

void TMainForm::BuildStatusBar() {
  // Plain-text labels show file names literally, never as markup.
  panel0_ = new QLabel(QStringLiteral("Bestand: <geen>"), this);
  panel0_->setTextFormat(Qt::PlainText);
  panel1_ = new QLabel(this);
  panel1_->setTextFormat(Qt::PlainText);
  progressBar_ = new QProgressBar(this);
  progressBar_->setMaximumWidth(260);
  progressBar_->setTextVisible(false);
  progressBar_->setValue(0);
  // panel0_ gets twice the width of panel1_, and the progress bar stays at the right as a
  // permanent widget.
  statusBar()->addWidget(panel0_, 2);
  statusBar()->addWidget(panel1_, 1);
  statusBar()->addPermanentWidget(progressBar_);
}

void TMainForm::BuildPages() {
  for (const char* title : kTabs) {
    const QString t = QLatin1String(title);
    QWidget* page = nullptr;
    if (t == "Welkom") {
      welcome_ = new WelcomePage(pages_);
      connect(welcome_, &WelcomePage::newDatabaseRequested, this, &TMainForm::FileNewDb);
      connect(welcome_, &WelcomePage::openDatabaseRequested, this, [this] { FileOpenDb(false); });
      page = welcome_;
    } else if (t == "Statistieken") {
      page = StatistiekenPage(pages_);
    } else if (t == "Debug") {
      debugPage_ = new DebugPage(*port_, *session_, options_.settingsPath, pages_);
      page = debugPage_;
    } else {
      // Placeholder pages get an empty vertical layout so that SetPage can add views to them.
      page = new QWidget(pages_);
      new QVBoxLayout(page);
    }
    page->setObjectName(t);
    pages_->addTab(page, t);
  }
}

// Hidden tabs are still counted, because setTabVisible hides a tab without removing it; -1 means
// no tab has that title.
int TMainForm::PageIndex(const QString& tabTitle) const {
  for (int i = 0; i < pages_->count(); ++i)
    if (pages_->tabText(i) == tabTitle) return i;
  return -1;
}

// Adds the view to the holder's layout, so views given the same title stack from top to bottom. An
// unknown title does nothing, and the view keeps its old parent. It is meant for the placeholder
// tabs that BuildPages gave a layout.
void TMainForm::SetPage(const QString& tabTitle, QWidget* page) {
  for (int i = 0; i < pages_->count(); ++i) {
    if (pages_->tabText(i) != tabTitle) continue;
    QWidget* holder = pages_->widget(i);
    page->setParent(holder);
    holder->layout()->addWidget(page);
    return;
  }
}

void TMainForm::BuildMenus() {
  databaseMenu_ = menuBar()->addMenu(QStringLiteral("&Bestand"));
  openDbAction_ = databaseMenu_->addAction(QStringLiteral("&Databank openen"));
  openDbAction_->setShortcut(QKeySequence::Open);
  newDbAction_ = databaseMenu_->addAction(QStringLiteral("&Nieuwe blanco databank aanmaken"));
  newDbAction_->setShortcut(QKeySequence::New);
  recentMenu_ = databaseMenu_->addMenu(QStringLiteral("&Recent geopende databanken"));
  recentMenu_->setObjectName(QStringLiteral("RecentMenu"));
  databaseMenu_->addSeparator();
  QAction* compact = databaseMenu_->addAction(QStringLiteral("&Compacteren"));
  QAction* clear = databaseMenu_->addAction(QStringLiteral("Alle gegevens &wissen"));
  compact->setObjectName(QStringLiteral("EditCompactAction"));
  clear->setObjectName(QStringLiteral("ClearDB"));
  // The database commands live in database_menu, which receives the window itself.
  connect(compact, &QAction::triggered, this, [this] { EditCompactActionExecute(*this); });
  connect(clear, &QAction::triggered, this, [this] { ClearDBClick(*this); });
  databaseMenu_->addSeparator();
  openSecAction_ = databaseMenu_->addAction(QStringLiteral("&Secundaire databank openen"));
  closeSecAction_ = databaseMenu_->addAction(QStringLiteral("Se&cundaire databank sluiten"));
  databaseMenu_->addSeparator();
  exitAction_ = databaseMenu_->addAction(QStringLiteral("&Afsluiten"));
  exitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(openDbAction_, &QAction::triggered, this, [this] { FileOpenDb(false); });
  connect(openSecAction_, &QAction::triggered, this, [this] { FileOpenDb(true); });
  // Closing the secondary database changes whether it can be opened or closed again, hence the
  // refresh of the menu states.
  connect(closeSecAction_, &QAction::triggered, this, [this] {
    session_->CloseSecondaryDatabase(*port_);
    UpdateMenuStates();
  });
  connect(newDbAction_, &QAction::triggered, this, &TMainForm::FileNewDb);
  connect(exitAction_, &QAction::triggered, this, &QWidget::close);
  // Each top menu refreshes the enabled state of its actions just before it opens, so the states
  // follow the session and the workbook without extra signals.
  connect(databaseMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateMenuStates);

  QMenu* excel = menuBar()->addMenu(QStringLiteral("E&xcel"));
  openExcelAction_ = excel->addAction(QStringLiteral("&Excel bestand openen"));
  addExcelAction_ = excel->addAction(QStringLiteral("Excel bestand &toevoegen"));
  closeExcelAction_ = excel->addAction(QStringLiteral("E&xcel bestand sluiten"));
  connect(openExcelAction_, &QAction::triggered, this, [this] {
    import_->FileOpenActionExecute();
    // The Excel page is shown only when a workbook is actually open afterwards; a cancelled open
    // leaves the current page as it is.
    if (importDoc_->HasFile()) ShowExcelPage();
  });
  connect(addExcelAction_, &QAction::triggered, this, [this] {
    BusyScope busy(this);
    import_->FileAddActionExecute();
  });
  connect(closeExcelAction_, &QAction::triggered, importDoc_, &vudad::ImportDocument::CloseFile);
  connect(excel, &QMenu::aboutToShow, this, &TMainForm::UpdateMenuStates);

  QMenu* search = menuBar()->addMenu(QStringLiteral("&Zoeken"));
  search->addAction(searchPage_->SearchAction());
  search->addAction(searchPage_->CoupleSearchAction());
  search->addSeparator();
  search->addAction(searchPage_->SaveSearchAction());
  search->addAction(searchPage_->RunSearchFileAction());
  search->addSeparator();
  search->addAction(searchPage_->SaveCompactAction());
  search->addAction(searchPage_->ReadCompactAction());
  search->addAction(searchPage_->ExportAction());
  connect(search, &QMenu::aboutToShow, searchPage_, &vudad::SearchPage::UpdateMenuStates);

  QMenu* view = menuBar()->addMenu(QStringLiteral("Beel&d"));
  view->addAction(log_->ViewAction());
  view->addAction(log_->ClearAction());
  view->addAction(log_->SaveAction());
  view->addAction(searchPage_->DetailedSearchAction());
  view->addAction(advSearch_->OpenAction());
  view->addSeparator();
  // InstallInspector adds the inspector's entries to the "Beeld" menu and returns its panel and
  // dock for later use.
  const vudad::InspectorDock inspector = vudad::InstallInspector(*this, *view, *session_, *port_);
  inspectorPanel_ = inspector.panel;
  inspectorDock_ = inspector.dock;
  connect(this, &TMainForm::databaseChanged, inspectorPanel_, &vudad::InspectorPanel::Clear);
  // A result row chosen on "Zoeken" is shown in full beside the pages.
  connect(searchPage_, &vudad::SearchPage::akteChosen, this, [this](qint64 id) { inspectorPanel_->ShowAkte(id); });

  QMenu* extra = menuBar()->addMenu(QStringLiteral("E&xtra"));
  calendarAction_ = extra->addAction(QStringLiteral("&Kalenders"));
  connect(calendarAction_, &QAction::triggered, this, [this] {
    // Only a hidden calendar is placed over the main window; one already open stays where the
    // person moved it.
    if (!calendar_->isVisible()) {
      // A new window opens over the main window, wholly on the screen.
      calendar_->adjustSize();
      PlaceOver(*calendar_, *this);
    }
    calendar_->show();
    calendar_->raise();
    calendar_->activateWindow();
  });
  siteAction_ = extra->addAction(QStringLiteral("&Website van de werkgroep"));
  connect(siteAction_, &QAction::triggered, this, [this] {
    // Only http and https addresses from the settings are handed to the browser.
    const QUrl url = vudad::SafeWebUrl(settings_.wwwQVZ);
    if (!url.isValid()) {
      port_->ShowErrorMessage(QStringLiteral("Geen geldig webadres (http of https) in de instellingen: ") +
                              settings_.wwwQVZ);
      return;
    }
    QDesktopServices::openUrl(url);
  });
  optionsAction_ = extra->addAction(QStringLiteral("&Instellingen..."));
  connect(optionsAction_, &QAction::triggered, this, [this] {
    // The settings file is read again on each opening, so the dialog shows what is on disk.
    options_dialog_->SetFile(options_.settingsPath, Environment());
    options_dialog_->ReadIni();
    // The dialog shows and keeps the database in use, also one opened since the last save.
    vudad::Settings shown = options_dialog_->CurrentSettings();
    shown.database = settings_.database;
    options_dialog_->SetCurrentSettings(shown);
    options_dialog_->VisibleOptions(kNormalPages);
    // The theme actually in use is passed on separately, because it stays until a restart even
    // after the file changes.
    options_dialog_->SetThemeInUse(settings_.theme, settings_.black);
    options_dialog_->exec();
  });
  connect(extra, &QMenu::aboutToShow, this, &TMainForm::UpdateMenuStates);
  UpdateMenuStates();
}

void TMainForm::ConnectWorkbench() {
  connect(import_, &ExcelImport::showExcelPage, this, &TMainForm::ShowExcelPage);
  connect(import_, &ExcelImport::databaseChanged, overview_, &vudad::OverviewPage::ShowOverview);
  connect(import_, &ExcelImport::databaseChanged, this, &TMainForm::ShowDatabaseState);
  connect(import_, &ExcelImport::databaseChanged, this, &TMainForm::DataChanged);
  connect(overview_, &vudad::OverviewPage::propertiesRequested, this,
          [this] { vudad::ShowPropsClick(this, *port_, *session_, *overview_); });
  // The three removals share RunRemoval, which checks for a database and runs the work under a
  // busy scope.
  connect(overview_, &vudad::OverviewPage::removeDataRequested, this, [this] {
    RunRemoval([this] { (void)vudad::RemoveSelectedAkten(*port_, *session_, overview_->GetGridSelections(true)); });
  });
  connect(overview_, &vudad::OverviewPage::removeStructuresRequested, this, [this] {
    RunRemoval(
        [this] { (void)vudad::RemoveSelectedStructures(*port_, *session_, overview_->GetGridSelections(false)); });
  });
  connect(overview_, &vudad::OverviewPage::removeEmptyTafelsRequested, this,
          [this] { RunRemoval([this] { vudad::RemoveEmptyTafels(*port_, *session_); }); });
  connect(overview_, &vudad::OverviewPage::exportDataRequested, this, [this] {
    vudad::FileExportActionExecute(*port_, *session_, *overview_, settings_, options_.programDir,
                                   [this](const QString& filter, const QString& folder) {
                                     return vudad::ChooseExportFile(this, filter, folder);
                                   });
  });
}

// Refuses without an open database. After the removal it refreshes the overview, the title and the
// tree directly instead of emitting databaseChanged, so the slots connected only to that signal
// are not called.
void TMainForm::RunRemoval(const std::function<void()>& removal) {
  if (!session_->DatabaseOpen()) {
    port_->ShowErrorMessage(vudad::msg::DatabaseNotOpen());
    return;
  }
  {
    BusyScope busy(this);
    removal();
  }
  port_->SetNotBusy();
  overview_->ShowOverview();
  ShowDatabaseState();
  DataChanged();
}

bool TMainForm::Busy() const {
  // A connection that is lent out also counts as busy here, though ShowBusy does not look at it;
  // closeEvent uses this test.
  return busyDepth_ > 0 || windowPort_->Busy() || session_->db().connection().IsLent();
}

void TMainForm::EnterBusy() {
  ++busyDepth_;
  ShowBusy();
}

void TMainForm::LeaveBusy() {
  // The count never goes below 0, so an extra LeaveBusy cannot keep the window enabled through the
  // next scope.
  if (busyDepth_ > 0) --busyDepth_;
  ShowBusy();
}

void TMainForm::ShowBusy() {
  // The central widget is pages_; the log dock is not disabled, so the log stays readable and
  // scrollable during an operation.
  const bool busy = busyDepth_ > 0 || windowPort_->Busy();
  menuBar()->setEnabled(!busy);
  if (centralWidget()) centralWidget()->setEnabled(!busy);
  // The calendar needs no database, but it logs and shows its messages through the port the
  // operation is using.
  if (calendar_) calendar_->setEnabled(!busy);
  // The inspector reads the database the operation is using.
  if (inspectorDock_) inspectorDock_->setEnabled(!busy);
  if (advSearch_) advSearch_->setEnabled(!busy);
}

void TMainForm::UpdateMenuStates() {
  // A main database with collections and notes takes nothing from a secondary one.
  openSecAction_->setEnabled(!(session_->catalogs().VerzamelingCount() > 0 &&
                               session_->NumNotities() > 0));
  closeSecAction_->setEnabled(session_->SecondaryOpen());
  // What can do nothing is disabled.
  const bool workbook = importDoc_->HasFile();
  addExcelAction_->setEnabled(workbook);
  closeExcelAction_->setEnabled(workbook);
  siteAction_->setEnabled(vudad::SafeWebUrl(settings_.wwwQVZ).isValid());
  FillRecentMenu();
}

void TMainForm::FillRecentMenu() {
  // clear deletes the actions of the previous fill, so each fill starts from an empty menu.
  recentMenu_->clear();
  for (const QString& path : settings_.recentDatabases) {
    QAction* a = recentMenu_->addAction(QDir::toNativeSeparators(path));
    // The path is captured by value, so each action keeps its own path even after the menu is
    // rebuilt.
    connect(a, &QAction::triggered, this, [this, path] {
      if (!QFileInfo(path).isFile()) {
        port_->ShowErrorMessage(QStringLiteral("Het bestand \"%1\" bestaat niet meer.").arg(path));
        // The missing path is dropped only from settings_; the file on disk changes at close, when
        // settings_ is written.
        settings_.recentDatabases.removeAll(path);
        FillRecentMenu();
        return;
      }
      OpenDatabase(path);
    });
  }
  recentMenu_->setEnabled(!settings_.recentDatabases.isEmpty());
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The flag is set here already, so a second show event, such as after minimising, never starts
  // FirstShow again.
  if (!firstShown_) {
    firstShown_ = true;
    // Let the window appear before the database work starts.
    QTimer::singleShot(0, this, &TMainForm::FirstShow);
  }
}

void TMainForm::FirstShow() {
  firstShown_ = true;
  SetDutchDialogTexts();
  vudad::Settings loaded;
  // Whether the file existed is taken before loading, because FindDatabaseAtStart uses it to tell
  // a first start from a missing database.
  const bool settingsFile = QFileInfo::exists(options_.settingsPath);
  if (const vudad::Status s = vudad::LoadSettings(options_.settingsPath, Environment(), loaded); !s.ok()) {
    port_->Info(s.message());
    loaded = vudad::DefaultSettings(Environment());
  }
  // This first ApplySettings runs with themeApplied_ still false, so it applies the theme and the
  // window size from the file.
  ApplySettings(loaded);
  RestoreLayout();
  // defPage 1 selects "Werkbank", 2 selects "Zoeken" and any other value "Welkom"; std::max turns
  // a missing tab (-1) into the first tab.
  const int page = settings_.defPage == 1 ? PageIndex(QStringLiteral("Werkbank"))
                   : settings_.defPage == 2 ? PageIndex(QStringLiteral("Zoeken"))
                                            : PageIndex(QStringLiteral("Welkom"));
  pages_->setCurrentIndex(std::max(0, page));
  if (settings_.fullScreen) showMaximized();
  vudad::ApplyQueryPlanSetting(*session_, options_.settingsPath,
                               vudad::ReadQueryPlanSetting(options_.settingsPath));

  const vudad::DatabaseAtStart start =
      vudad::FindDatabaseAtStart(settingsFile, settings_.database, options_.programDir);
  switch (start.what) {
    case vudad::StartDatabase::FirstStart:
      // Never set up: no error, the welcome page offers the two ways forward.
      pages_->setCurrentIndex(PageIndex(QStringLiteral("Welkom")));
      break;
    case vudad::StartDatabase::NotFound:
      port_->ShowErrorMessage(vudad::DatabaseNotFoundMessage());
      break;
    case vudad::StartDatabase::Open:
      // A failed opening keeps the path the settings hold: the file may be back next time.
      OpenDatabase(start.path);
      break;
  }
  // Benchmark aid: report the start-up time and stop once the window is ready.
  if (qEnvironmentVariableIsSet("VUDAD_EXIT_AFTER_START")) {
    std::printf("started %s\n", session_->DatabaseOpen() ? "with database" : "without database");
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }
}

void TMainForm::ApplySettings(const vudad::Settings& s) {
  // What the window keeps itself survives a re-read of the file: the recent databases and
  // the layout are written only at close.
  const bool started = themeApplied_;
  vudad::Settings kept = settings_;
  settings_ = s;
  if (started) {
    // A later apply keeps the values the window holds in memory, so a dialog save does not bring
    // back an old recent list or window position from the file.
    settings_.recentDatabases = kept.recentDatabases;
    settings_.splitters = kept.splitters;
    settings_.windowLeft = kept.windowLeft;
    settings_.windowTop = kept.windowTop;
    // The theme in use stays until the restart that the dialog offered.
    settings_.theme = kept.theme;
    settings_.black = kept.black;
  }
  if (importDoc_) importDoc_->ApplySettings(settings_);
  if (searchPage_) searchPage_->ApplySettings(settings_, options_.settingsPath);
  if (advSearch_) advSearch_->ApplySettings(settings_);
  if (inspectorPanel_) inspectorPanel_->SetOptions(vudad::InspectorOptionsOf(settings_));
  log_->setVisible(settings_.showLog);
  log_->ViewAction()->setChecked(settings_.showLog);
  ApplyTheme(settings_.theme, settings_.black);
  // The size is applied only on the first call and not when full screen is chosen, so the options
  // dialog never resizes an open window.
  if (!started && !settings_.fullScreen && settings_.windowWidth > 0 && settings_.windowHeight > 0)
    resize(settings_.windowWidth, settings_.windowHeight);
  ShowOptionalPages();
  UpdateMenuStates();
}

void TMainForm::ApplyTheme(vudad::TQVZTheme theme, bool black) {
  // The theme is applied at most once per run; later calls return at once, so a new theme waits
  // for a restart.
  if (themeApplied_) return;
  themeApplied_ = true;
  const bool dark = theme == vudad::TQVZTheme::thDark;
  ApplyApplicationTheme(dark, black);
  log_->SetDarkTheme(dark);
  windowPort_->SetDarkTheme(dark);
  if (overview_) overview_->SetDarkTheme(dark);
  if (searchPage_) searchPage_->SetDarkTheme(dark);
  if (overviewTree_) overviewTree_->SetDarkTheme(dark);
}

void TMainForm::ShowOptionalPages() {
  // The extra Excel page is also shown while a workbook is open: its columns are defined there.
  const int excel = PageIndex(QStringLiteral("Excel bestand"));
  // The Excel tab is visible when the setting asks for it or while a workbook is open.
  if (excel >= 0) pages_->setTabVisible(excel, settings_.showExcelEx || importDoc_->HasFile());
  const int stats = PageIndex(QStringLiteral("Statistieken"));
  if (stats >= 0) pages_->setTabVisible(stats, settings_.showStats);
}

void TMainForm::ShowExcelPage() {
  ShowOptionalPages();
  const int excel = PageIndex(QStringLiteral("Excel bestand"));
  if (excel >= 0 && pages_->isTabVisible(excel)) pages_->setCurrentIndex(excel);
}

void TMainForm::RestoreLayout() {
  // The position is used only when both coordinates were stored. PlaceOnScreen gets the window's
  // current size, which ApplySettings may have set, and keeps it inside the work area.
  if (!settings_.fullScreen && settings_.windowLeft != vudad::kNoPosition &&
      settings_.windowTop != vudad::kNoPosition) {
    const QScreen* where = QGuiApplication::primaryScreen();
    const QRect area = where ? where->availableGeometry() : QRect();
    const QRect placed = vudad::PlaceOnScreen(
        QRect(settings_.windowLeft, settings_.windowTop, width(), height()), area);
    resize(placed.size());
    move(placed.topLeft());
  }
  for (QSplitter* split : findChildren<QSplitter*>()) {
    const auto it = settings_.splitters.constFind(split->objectName());
    // Sizes are restored only for a named splitter whose stored list matches its current number of
    // parts: three stored sizes for a splitter with two parts are ignored.
    if (!split->objectName().isEmpty() && it != settings_.splitters.cend() && it->size() == split->count())
      split->setSizes(*it);
  }
}

void TMainForm::RememberLayout(vudad::Settings& s) const {
  // A maximised window keeps the geometry stored before, so the normal size and place come back
  // next time.
  if (!isMaximized()) {
    s.windowWidth = width();
    s.windowHeight = height();
    s.windowLeft = pos().x();
    s.windowTop = pos().y();
  }
  for (const QSplitter* split : findChildren<QSplitter*>())
    if (!split->objectName().isEmpty()) s.splitters.insert(split->objectName(), split->sizes());
}

void TMainForm::ShowDatabaseState() {
  const bool open = session_->DatabaseOpen();
  QString title = QStringLiteral("VUDad");
  if (open) {
    // The title reads for example "VUDad — data.mdb (alleen lezen) — book.xlsx"; the workbook part
    // appears even without a database.
    title += QStringLiteral(" \u2014 ") + QFileInfo(session_->databasePath()).fileName();
    if (session_->ReadOnly()) title += QStringLiteral(" (alleen lezen)");
  }
  if (importDoc_ && importDoc_->HasFile())
    title += QStringLiteral(" \u2014 ") + QFileInfo(importDoc_->Excel().FileName()).fileName();
  setWindowTitle(title);
  if (welcome_) welcome_->ShowDatabase(vudad::WelcomeDatabaseText(*session_), open);
  if (overview_) overview_->SetDatabaseOpen(open);
}

void TMainForm::ShowWorkbookState() {
  const bool workbook = importDoc_->HasFile();
  if (workbook) {
    panel0_->setText(QStringLiteral("Bestand: ") + QFileInfo(importDoc_->Excel().FileName()).fileName());
    panel1_->setText(vudad::ExcelTypeDisplayName(importDoc_->Options().ExcelType));
  } else {
    // Without a workbook, the first panel shows the database file name, without the "Bestand: "
    // prefix.
    panel0_->setText(session_->DatabaseOpen() ? QFileInfo(session_->databasePath()).fileName()
                                              : QStringLiteral("Bestand: <geen>"));
    panel1_->clear();
  }
  ShowOptionalPages();
  ShowDatabaseState();
  UpdateMenuStates();
}

void TMainForm::DataChanged() {
  // The tree page is marked stale and refilled only when it is shown; switching to the tab later
  // calls RefreshOverviewIfShown again.
  overviewStale_ = true;
  RefreshOverviewIfShown();
}

void TMainForm::RefreshOverviewIfShown() {
  if (!overviewStale_ || !overviewTree_ || pages_->currentIndex() != PageIndex(QStringLiteral("Overzicht")))
    return;
  // The flag is cleared before the fill, so a DataChanged that arrives during the fill marks the
  // page stale again.
  overviewStale_ = false;
  // Without a database there is nothing to count; the tree and the chart are emptied.
  overviewTree_->FillOverviewTree(session_->DatabaseOpen() ? vudad::kTreeAll : 0);
  port_->SetNotBusy();
}

bool TMainForm::OpenDatabase(const QString& path) {
  // Jet files are converted first; a successful conversion comes back here with the path of the
  // new file.
  if (vudad::DetectJetFile(path) != vudad::JetKind::None) return OpenConvertedJetFile(path);
  bool opened = false;
  {
    BusyScope busy(this);
    panel0_->setText(QFileInfo(path).fileName());
    const vudad::Status status = session_->OpenDatabase(*port_, path);
    opened = status.ok();
    // On failure the status bar goes back to "Bestand: <geen>" after showing the name during the
    // attempt.
    if (!opened) panel0_->setText(QStringLiteral("Bestand: <geen>"));
    port_->SetNotBusy();
  }
  if (opened) {
    settings_.database = session_->databasePath();
    vudad::RememberRecentDatabase(settings_, settings_.database);
  }
  UpdateMenuStates();
  // databaseChanged is emitted on failure too, so every view shows the state the session is left
  // in.
  Q_EMIT databaseChanged();
  return opened;
}

bool TMainForm::OpenConvertedJetFile(const QString& path) {
  QString converted;
  {
    BusyScope busy(this);
    converted = vudad::OfferJetConversion(*port_, path, options_.openJetFile);
    port_->SetNotBusy();
  }
  // An empty path means the conversion was declined or failed, and nothing is opened.
  return !converted.isEmpty() && OpenDatabase(converted);
}

bool TMainForm::OpenSecondaryDatabase(const QString& path) {
  // Only the menu states are refreshed afterwards; databaseChanged is not emitted, so the views
  // keep showing the main database.
  BusyScope busy(this);
  const vudad::Status status = session_->OpenSecondaryDatabase(*port_, path);
  UpdateMenuStates();
  return status.ok();
}

QString TMainForm::DatabaseFolder() const {
  const QString inUse = session_->DatabaseOpen() ? session_->databasePath() : settings_.database;
  // The folder is offered only when it still exists; otherwise the dialogs start in the home
  // folder.
  if (!inUse.isEmpty() && QFileInfo(inUse).absoluteDir().exists()) return QFileInfo(inUse).absolutePath();
  return QDir::homePath();
}

void TMainForm::FileOpenDb(bool secondary) {
  const QString path = chooseDatabaseToOpen(
      secondary ? QStringLiteral("Secundaire databank openen") : QStringLiteral("Databank openen"),
      DatabaseFolder());
  if (path.isEmpty()) return;
  if (secondary) {
    OpenSecondaryDatabase(path);
    return;
  }
  OpenDatabase(path);
}

void TMainForm::FileNewDb() {
  const QString path = chooseNewDatabase(QStringLiteral("Nieuwe blanco databank maken en openen"), DatabaseFolder());
  if (path.isEmpty()) return;
  // The options are those of the database in use (what may be copied or exported from it), so
  // the new one is opened only after its creation.
  if (!CreateNewDatabaseWithDialog(*this, path, showNewDatabaseOptions)) return;
  // The new database replaces the open one only after its creation succeeded, and the message
  // tells whether that opening worked.
  if (OpenDatabase(path))
    port_->Info(QStringLiteral("De nieuwe databank is aangemaakt en geopend. De databank bevat geen data."));
  else
    port_->Info(QStringLiteral("De nieuwe databank is aangemaakt, maar is gesloten. De databank bevat geen data."));
}

void TMainForm::Restart() {
  // close still goes through closeEvent, so a busy window stays open even after the replacement
  // has started.
  if (vudad::StartReplacement(QCoreApplication::applicationFilePath())) close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Closing would close the database under the running operation: it ends first (or is
  // stopped with "Afbreken").
  if (Busy()) {
    event->ignore();
    return;
  }
  // Settings are written only once the window has been shown, so a window closed before it ever
  // appeared does not overwrite the file with defaults.
  if (firstShown_) {
    vudad::Settings s = settings_;
    RememberLayout(s);
    s.showLog = log_->isVisible();
    if (const vudad::Status saved = vudad::SaveOnClose(options_.settingsPath, s, !isMaximized(), false, false);
        !saved.ok())
      port_->Info(saved.message());
  }
  // The secondary database is closed before the connection, and the calendar, which has the main
  // window as parent, is closed too.
  session_->CloseSecondaryDatabase(*port_);
  session_->CloseConnection();
  calendar_->close();
  event->accept();
}
