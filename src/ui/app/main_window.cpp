#include "app/main_window.h"

#include "base/messages.h"

#include <QApplication>
#include <cstdio>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/busy_scope.h"
#include "debug/debug_page.h"
#include "base/find_database.h"
#include "app/log_book.h"
#include "app/message_boxes.h"
#include "app/options_dialog.h"
#include "app/progress_form.h"
#include "debug/query_plan_setting.h"
#include "base/restart.h"
#include "app/window_port.h"
#include "calendar/kalender_window.h"
#include "collections/show_properties.h"
#include "workbench/deletions_werkbank.h"
#include "import/add_file_box.h"
#include "import/excel_import.h"
#include "import/excel_page.h"
#include "import/import_document.h"
#include "workbench/overview_page.h"
#include "workbench/overview_tree_page.h"
#include "search/search_page.h"
#include "sql/new_database.h"
#include "convert/jet_signature.h"

namespace {

const char* const kTabs[] = {"Welkom", "Werkbank", "Excel bestand", "Zoeken",
                             "Overzicht", "Statistieken", "Debug"};

QWidget* WelcomePage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel(QStringLiteral("VUDad"), page);
  QFont f = title->font();
  f.setPointSize(f.pointSize() * 3);
  f.setBold(true);
  title->setFont(f);
  auto* text = new QLabel(
      QStringLiteral("Index van akten uit de burgerlijke stand, de parochieregisters en "
                     "In Memoriam-documenten.\nOpen een databank via Bestand -> Databank "
                     "openen, of voeg Excel bestanden toe op de werkbank."),
      page);
  text->setWordWrap(true);
  text->setTextFormat(Qt::PlainText);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title->setAlignment(Qt::AlignHCenter);
  layout->addStretch(1);
  layout->addWidget(title);
  layout->addWidget(text);
  layout->addStretch(2);
  return page;
}

QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(45, 45, 48));
  p.setColor(QPalette::WindowText, QColor(230, 230, 230));
  p.setColor(QPalette::Base, QColor(30, 30, 30));
  p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
  p.setColor(QPalette::Text, QColor(230, 230, 230));
  p.setColor(QPalette::Button, QColor(55, 55, 58));
  p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  p.setColor(QPalette::Highlight, QColor(38, 79, 120));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
  p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
  return p;
}

}  // namespace

TMainForm::TMainForm(const StartupOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options) {
  setWindowTitle(QStringLiteral("VUDad"));
  setObjectName(QStringLiteral("MainForm"));
  log_ = new TLogForm(this);
  addDockWidget(Qt::BottomDockWidgetArea, log_);
  progress_ = new TProgressForm(this);
  BuildStatusBar();
  windowPort_ = std::make_unique<WindowPort>(log_, progress_, progressBar_, this);
  port_ = options_.port ? options_.port : windowPort_.get();
  windowPort_->SetBusyChanged([this] { ShowBusy(); });
  session_ = std::make_unique<vudad::Session>();
  pages_ = new QTabWidget(this);
  setCentralWidget(pages_);
  BuildPages();
  overview_ = new vudad::OverviewPage(session_->catalogs(), *port_, this);
  SetPage(QStringLiteral("Werkbank"), overview_);
  overviewTree_ = new vudad::OverviewTreePage(*port_, session_->db(), session_->catalogs(), this);
  SetPage(QStringLiteral("Overzicht"), overviewTree_);
  connect(this, &TMainForm::databaseChanged, overview_, &vudad::OverviewPage::ShowOverview);
  // The import document: the page and the work-bench group are its views.
  importDoc_ = new vudad::ImportDocument(options_.settingsPath);
  importDoc_->ReloadFormats(*port_);
  excelPage_ = new ExcelPage(this, *port_, *importDoc_);
  SetPage(QStringLiteral("Excel bestand"), excelPage_);
  import_ = new ExcelImport(*session_, *port_, *importDoc_, settings_, this);
  SetPage(QStringLiteral("Werkbank"), import_->Box());
  searchPage_ = new vudad::SearchPage(*session_, *port_, this);
  SetPage(QStringLiteral("Zoeken"), searchPage_);
  connect(this, &TMainForm::databaseChanged, searchPage_, &vudad::SearchPage::RefreshGemeenten);
  debugPage_->SetSearchRunner([this] { return searchPage_->SearchForBenchmark(); });
  connect(searchPage_, &vudad::SearchPage::showPage, this, [this] {
    for (int i = 0; i < pages_->count(); ++i)
      if (pages_->tabText(i) == QLatin1String("Zoeken")) pages_->setCurrentIndex(i);
  });
  // The window's last child, so that it is deleted after the views that use it.
  importDoc_->setParent(this);
  ConnectWorkbench();
  BuildMenus();
  options_dialog_ = new TOptForm(this);
  calendar_ = new vudad::RevCalendarWindow(this, *port_);
  calendar_->hide();
  connect(options_dialog_, &TOptForm::settingsApplied, this,
          [this](const vudad::Settings& s) { ApplySettings(s); });
  connect(options_dialog_, &TOptForm::restartRequested, this, &TMainForm::Restart);
  settings_ = vudad::DefaultSettings(Environment());
}

TMainForm::~TMainForm() = default;

vudad::SettingsEnvironment TMainForm::Environment() const {
  vudad::SettingsEnvironment env;
  env.programDir = QDir(options_.programDir).absolutePath() + '/';
  env.tempDir = QDir::tempPath() + '/';
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    env.workAreaWidth = screen->availableGeometry().width();
    env.workAreaHeight = screen->availableGeometry().height();
  }
  return env;
}

void TMainForm::BuildStatusBar() {
  panel0_ = new QLabel(QStringLiteral("Bestand: <geen>"), this);
  panel0_->setTextFormat(Qt::PlainText);
  panel1_ = new QLabel(this);
  panel1_->setTextFormat(Qt::PlainText);
  progressBar_ = new QProgressBar(this);
  progressBar_->setMaximumWidth(260);
  progressBar_->setTextVisible(false);
  progressBar_->setValue(0);
  statusBar()->addWidget(panel0_, 2);
  statusBar()->addWidget(panel1_, 1);
  statusBar()->addPermanentWidget(progressBar_);
}

void TMainForm::BuildPages() {
  for (const char* title : kTabs) {
    const QString t = QLatin1String(title);
    QWidget* page = nullptr;
    if (t == "Welkom") {
      page = WelcomePage(pages_);
    } else if (t == "Debug") {
      debugPage_ = new DebugPage(*port_, *session_, options_.settingsPath, pages_);
      page = debugPage_;
    } else {
      page = new QWidget(pages_);
      new QVBoxLayout(page);
    }
    page->setObjectName(t);
    pages_->addTab(page, t);
  }
}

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
  newDbAction_ = databaseMenu_->addAction(QStringLiteral("&Nieuwe blanco databank aanmaken"));
  databaseMenu_->addSeparator();
  openSecAction_ = databaseMenu_->addAction(QStringLiteral("&Secundaire databank openen"));
  closeSecAction_ = databaseMenu_->addAction(QStringLiteral("Se&cundaire databank sluiten"));
  databaseMenu_->addSeparator();
  exitAction_ = databaseMenu_->addAction(QStringLiteral("&Afsluiten"));
  connect(openDbAction_, &QAction::triggered, this, [this] { FileOpenDb(false); });
  connect(openSecAction_, &QAction::triggered, this, [this] { FileOpenDb(true); });
  connect(closeSecAction_, &QAction::triggered, this, [this] {
    session_->CloseSecondaryDatabase(*port_);
    UpdateMenuStates();
  });
  connect(newDbAction_, &QAction::triggered, this, &TMainForm::FileNewDb);
  connect(exitAction_, &QAction::triggered, this, &QWidget::close);
  connect(databaseMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateMenuStates);

  QMenu* excel = menuBar()->addMenu(QStringLiteral("E&xcel"));
  QAction* openExcel = excel->addAction(QStringLiteral("&Excel bestand openen"));
  QAction* addExcel = excel->addAction(QStringLiteral("Excel bestand &toevoegen"));
  QAction* closeExcel = excel->addAction(QStringLiteral("E&xcel bestand sluiten"));
  connect(openExcel, &QAction::triggered, import_, &ExcelImport::FileOpenActionExecute);
  connect(addExcel, &QAction::triggered, this, [this] {
    BusyScope busy(this);
    import_->FileAddActionExecute();
  });
  connect(closeExcel, &QAction::triggered, importDoc_, &vudad::ImportDocument::CloseFile);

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

  QMenu* extra = menuBar()->addMenu(QStringLiteral("E&xtra"));
  QAction* calendar = extra->addAction(QStringLiteral("&Kalenders"));
  connect(calendar, &QAction::triggered, this, [this] {
    calendar_->show();
    calendar_->raise();
    calendar_->activateWindow();
  });
  QAction* site = extra->addAction(QStringLiteral("&Website van de werkgroep"));
  connect(site, &QAction::triggered, this, [this] {
    // Only http and https addresses from the settings are handed to the browser.
    const QUrl url = vudad::SafeWebUrl(settings_.wwwQVZ);
    if (!url.isValid()) {
      port_->ShowErrorMessage(QStringLiteral("Geen geldig webadres (http of https) in de instellingen: ") +
                              settings_.wwwQVZ);
      return;
    }
    QDesktopServices::openUrl(url);
  });
  QAction* opts = extra->addAction(QStringLiteral("&Instellingen..."));
  connect(opts, &QAction::triggered, this, [this] {
    options_dialog_->SetFile(options_.settingsPath, Environment());
    options_dialog_->ReadIni();
    options_dialog_->VisibleOptions(kNormalPages);
    options_dialog_->SetThemeInUse(settings_.theme, settings_.black);
    options_dialog_->exec();
  });
  UpdateMenuStates();
}

void TMainForm::ConnectWorkbench() {
  connect(import_, &ExcelImport::showExcelPage, this, [this] {
    for (int i = 0; i < pages_->count(); ++i)
      if (pages_->tabText(i) == QLatin1String("Excel bestand")) pages_->setCurrentIndex(i);
  });
  connect(import_, &ExcelImport::databaseChanged, overview_, &vudad::OverviewPage::ShowOverview);
  connect(overview_, &vudad::OverviewPage::propertiesRequested, this,
          [this] { vudad::ShowPropsClick(this, *port_, *session_, *overview_); });
  connect(overview_, &vudad::OverviewPage::removeDataRequested, this, [this] {
    RunRemoval([this] { (void)vudad::RemoveSelectedAkten(*port_, *session_, overview_->GetGridSelections(true)); });
  });
  connect(overview_, &vudad::OverviewPage::removeStructuresRequested, this, [this] {
    RunRemoval(
        [this] { (void)vudad::RemoveSelectedStructures(*port_, *session_, overview_->GetGridSelections(false)); });
  });
  connect(overview_, &vudad::OverviewPage::removeEmptyTafelsRequested, this,
          [this] { RunRemoval([this] { vudad::RemoveEmptyTafels(*port_, *session_); }); });
}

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
}

bool TMainForm::Busy() const {
  return busyDepth_ > 0 || windowPort_->Busy() || session_->db().connection().IsLent();
}

void TMainForm::EnterBusy() {
  ++busyDepth_;
  ShowBusy();
}

void TMainForm::LeaveBusy() {
  if (busyDepth_ > 0) --busyDepth_;
  ShowBusy();
}

void TMainForm::ShowBusy() {
  const bool busy = busyDepth_ > 0 || windowPort_->Busy();
  menuBar()->setEnabled(!busy);
  if (centralWidget()) centralWidget()->setEnabled(!busy);
  // The calendar needs no database, but it logs and shows its messages through the port the
  // operation is using.
  if (calendar_) calendar_->setEnabled(!busy);
}

void TMainForm::UpdateMenuStates() {
  // A main database with collections and notes takes nothing from a secondary one.
  openSecAction_->setEnabled(!(session_->catalogs().VerzamelingCount() > 0 &&
                               session_->NumNotities() > 0));
  closeSecAction_->setEnabled(session_->SecondaryOpen());
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!firstShown_) {
    firstShown_ = true;
    // Let the window appear before the database work starts.
    QTimer::singleShot(0, this, &TMainForm::FirstShow);
  }
}

void TMainForm::FirstShow() {
  SetDutchDialogTexts();
  QString error;
  vudad::Settings loaded;
  if (!vudad::LoadSettings(options_.settingsPath, Environment(), loaded, &error)) {
    port_->Info(error);
    loaded = vudad::DefaultSettings(Environment());
  }
  settings_ = loaded;
  ApplySettings(settings_);
  const int page = settings_.defPage == 1 ? 1 : settings_.defPage == 2 ? 3 : 0;
  pages_->setCurrentIndex(page);
  if (settings_.fullScreen) showMaximized();
  vudad::ApplyQueryPlanSetting(*session_, options_.settingsPath,
                               vudad::ReadQueryPlanSetting(options_.settingsPath));

  const QString path = vudad::FindDatabaseFile(settings_.database, options_.programDir);
  if (path.isEmpty()) {
    port_->ShowErrorMessage(vudad::DatabaseNotFoundMessage());
    return;
  }
  // A failed opening keeps the path the settings hold: the file may be back next time.
  if (OpenDatabase(path)) settings_.database = session_->databasePath();
  // Benchmark aid: report the start-up time and stop once the window is ready.
  if (qEnvironmentVariableIsSet("VUDAD_EXIT_AFTER_START")) {
    std::printf("started %s\n", session_->DatabaseOpen() ? "with database" : "without database");
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }
}

void TMainForm::ApplySettings(const vudad::Settings& s) {
  settings_ = s;
  if (importDoc_) importDoc_->ApplySettings(s);
  if (searchPage_) searchPage_->ApplySettings(s, options_.settingsPath);
  log_->setVisible(s.showLog);
  log_->ViewAction()->setChecked(s.showLog);
  ApplyTheme(s.theme, s.black);
  if (!s.fullScreen && s.windowWidth > 0 && s.windowHeight > 0)
    resize(s.windowWidth, s.windowHeight);
}

void TMainForm::ApplyTheme(vudad::TQVZTheme theme, bool black) {
  const bool dark = theme == vudad::TQVZTheme::thDark;
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette palette = dark ? DarkPalette() : QApplication::style()->standardPalette();
  if (dark && black) {
    palette.setColor(QPalette::Window, QColor(20, 20, 20));
    palette.setColor(QPalette::Base, QColor(0, 0, 0));
  }
  QApplication::setPalette(palette);
  log_->SetDarkTheme(dark);
  windowPort_->SetDarkTheme(dark);
  if (overview_) overview_->SetDarkTheme(dark);
  if (searchPage_) searchPage_->SetDarkTheme(dark);
}

bool TMainForm::OpenDatabase(const QString& path) {
  if (vudad::DetectJetFile(path) != vudad::JetKind::None) return OpenConvertedJetFile(path);
  BusyScope busy(this);
  panel0_->setText(QFileInfo(path).fileName());
  const vudad::Status status = session_->OpenDatabase(*port_, path);
  if (!status.ok()) panel0_->setText(QStringLiteral("Bestand: <geen>"));
  port_->SetNotBusy();
  UpdateMenuStates();
  Q_EMIT databaseChanged();
  return status.ok();
}

bool TMainForm::OpenConvertedJetFile(const QString& path) {
  QString converted;
  {
    BusyScope busy(this);
    converted = vudad::OfferJetConversion(*port_, path, options_.openJetFile);
    port_->SetNotBusy();
  }
  if (converted.isEmpty() || !OpenDatabase(converted)) return false;
  settings_.database = converted;
  return true;
}

bool TMainForm::OpenSecondaryDatabase(const QString& path) {
  BusyScope busy(this);
  const vudad::Status status = session_->OpenSecondaryDatabase(*port_, path);
  UpdateMenuStates();
  return status.ok();
}

void TMainForm::FileOpenDb(bool secondary) {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("MS Access bestand openen"),
      QFileInfo(settings_.database).absolutePath(),
      QStringLiteral("MS Access bestand (*.mdb);;Alle bestanden (*.*)"));
  if (path.isEmpty()) return;
  if (secondary) {
    OpenSecondaryDatabase(path);
    return;
  }
  settings_.database = path;
  OpenDatabase(path);
}

void TMainForm::FileNewDb() {
  QFileDialog dialog(this, QStringLiteral("Nieuw MS Access bestand maken en openen"),
                     QFileInfo(settings_.database).absolutePath(),
                     QStringLiteral("MS Access bestand (*.mdb);;Alle bestanden (*.*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("mdb"));
  // An existing file is never overwritten: the core refuses it with a message.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  BusyScope busy(this);
  port_->Info(QStringLiteral("De tabellen van de databank worden aangemaakt..."));
  if (vudad::CreateNewDatabase(*port_, path, 0).ok())
    port_->Info(QStringLiteral(
        "De nieuwe databank is aangemaakt, maar is gesloten. U moet de databank openen om ze "
        "te kunnen gebruiken. De databank bevat geen data."));
}

void TMainForm::Restart() {
  if (vudad::StartReplacement(QCoreApplication::applicationFilePath())) close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Closing would close the database under the running operation: it ends first (or is
  // stopped with "Afbreken").
  if (Busy()) {
    event->ignore();
    return;
  }
  if (firstShown_) {
    vudad::Settings s = settings_;
    if (!isMaximized()) {
      s.windowWidth = width();
      s.windowHeight = height();
    }
    s.showLog = log_->isVisible();
    QString error;
    if (!vudad::SaveOnClose(options_.settingsPath, s, !isMaximized(), false, false, &error))
      port_->Info(error);
  }
  session_->CloseSecondaryDatabase(*port_);
  session_->CloseConnection();
  calendar_->close();
  event->accept();
}
