#pragma once
// The main window: the pages of the application, its menu, status bar and log book, and the
// database session it owns. Handlers read their controls, call one core operation and show
// the result.
//
// Thread contract: the window thread only. The session's database belongs to this thread;
// while an operation runs (Busy()) the window keeps processing events for progress and the
// log book, but refuses to close and disables its menu, pages and tool windows, so that
// nothing else reaches the database meanwhile.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "base/settings.h"
#include "convert/jet_conversion.h"
#include "session/session.h"

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class TLogForm;
class TNewDBOpt;
class TOptForm;
class TProgressForm;
class WelcomePage;
class WindowPort;
class DebugPage;
class ExcelPage;
class ExcelImport;

namespace vudad {
class ImportDocument;
class InspectorPanel;
class OverviewPage;
class SearchPage;
class TAdvSearchForm;
class OverviewTreePage;
class RevCalendarWindow;
}

// What the window needs to know about where it runs; tests give their own.
struct StartupOptions {
  QString programDir;    // folder of the executable
  QString settingsPath;  // QVZ.ini
  // A port to use instead of the window's own (tests record messages through it).
  vudad::UserPort* port = nullptr;
  // How a Jet file is read for its conversion; empty: through the helper program.
  vudad::JetOpener openJetFile;
};

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(const StartupOptions& options, QWidget* parent = nullptr);
  ~TMainForm() override;

  vudad::Session& session() { return *session_; }
  vudad::UserPort& port() { return *port_; }
  const vudad::Settings& settings() const { return settings_; }
  QTabWidget* pages() const { return pages_; }
  TLogForm* logBook() const { return log_; }
  QLabel* fileNamePanel() const { return panel0_; }
  QLabel* typePanel() const { return panel1_; }
  QProgressBar* progressBar() const { return progressBar_; }
  WelcomePage* welcomePage() const { return welcome_; }
  vudad::OverviewTreePage* overviewTreePage() const { return overviewTree_; }
  TOptForm* optionsDialog() const { return options_dialog_; }
  vudad::RevCalendarWindow* calendarWindow() const { return calendar_; }
  vudad::OverviewPage* overviewPage() const { return overview_; }
  // The import: its document, the page "Excel bestand" and the work bench's group over it.
  vudad::ImportDocument& importDocument() const { return *importDoc_; }
  ExcelPage* excelPage() const { return excelPage_; }
  ExcelImport* excelImport() const { return import_; }
  vudad::SearchPage* searchPage() const { return searchPage_; }
  // The window "Geavanceerd zoeken", made once and shown by its action.
  vudad::TAdvSearchForm* advSearchForm() const { return advSearch_; }

  // Opens `path` as the main database and shows the result; true when it opened.
  bool OpenDatabase(const QString& path);
  bool OpenSecondaryDatabase(const QString& path);

  // The start: settings, theme, pages, finding and opening the database. Runs once, on the
  // first show.
  void FirstShow();

  // The menu actions, for the windows that need to trigger or test them.
  QAction* openDatabaseAction() const { return openDbAction_; }
  QAction* openSecondaryAction() const { return openSecAction_; }
  QAction* closeSecondaryAction() const { return closeSecAction_; }
  QAction* newDatabaseAction() const { return newDbAction_; }
  QAction* exitAction() const { return exitAction_; }
  QAction* addExcelAction() const { return addExcelAction_; }
  QAction* closeExcelAction() const { return closeExcelAction_; }
  QAction* siteAction() const { return siteAction_; }
  QAction* calendarAction() const { return calendarAction_; }
  QAction* optionsAction() const { return optionsAction_; }
  QMenu* recentMenu() const { return recentMenu_; }
  // The tab of a page by its title, or -1.
  int PageIndex(const QString& tabTitle) const;

  // Where the file dialogs start and what they ask; tests answer them here.
  std::function<QString(const QString& title, const QString& folder)> chooseDatabaseToOpen;
  std::function<QString(const QString& title, const QString& folder)> chooseNewDatabase;
  // Shows the creation options of a new database and returns the dialog's Result (1 for
  // creating); empty: the dialog is shown modally.
  std::function<int(TNewDBOpt&)> showNewDatabaseOptions;

  // The record inspector docked beside the pages ("Akte: details"); the results grid opens a
  // row in it with ShowAkte.
  vudad::InspectorPanel* inspectorPanel() const { return inspectorPanel_; }

  // Updates the enabled states of the database items (each time the menu opens).
  void UpdateMenuStates();
  // "&Databank openen" / "&Nieuwe blanco databank aanmaken" (also the welcome page's buttons).
  void FileOpenDb(bool secondary);
  void FileNewDb();

  // Puts a page into one of the tabs ("Werkbank", "Excel bestand", ...).
  void SetPage(const QString& tabTitle, QWidget* page);

  // Whether an operation runs: a BusyScope is open, the window's port is between SetBusy and
  // SetNotBusy, or the database is lent to a worker thread.
  bool Busy() const;

 Q_SIGNALS:
  // The main database was opened (or failed to, and is now closed).
  void databaseChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class BusyScope;
  void EnterBusy();
  void LeaveBusy();
  // Disables or enables what may not be used while an operation runs.
  void ShowBusy();
  void BuildMenus();
  void BuildStatusBar();
  void BuildPages();
  void ApplySettings(const vudad::Settings& s);
  // The theme is chosen once, at start; a changed choice waits for the restart.
  void ApplyTheme(vudad::TQVZTheme theme, bool black);
  // A Jet file is never opened as it is: offers to convert it into a new file beside it and
  // opens that one.
  bool OpenConvertedJetFile(const QString& path);
  // The window after the database changed: caption, welcome page, recent list.
  void ShowDatabaseState();
  // The status panels and caption after the workbook changed.
  void ShowWorkbookState();
  void FillRecentMenu();
  // The folder the database dialogs start in: that of the database in use.
  QString DatabaseFolder() const;
  // Pages that the settings show or hide ("Excel bestand", "Statistieken").
  void ShowOptionalPages();
  void ShowExcelPage();
  // The window's place and its splitters as stored / into `s`.
  void RestoreLayout();
  void RememberLayout(vudad::Settings& s) const;
  // "Overzicht" is computed when it is shown after the data changed.
  void DataChanged();
  void RefreshOverviewIfShown();
  void ConnectWorkbench();
  // Runs a removal from the work bench, then shows the overview again.
  void RunRemoval(const std::function<void()>& removal);
  void Restart();
  vudad::SettingsEnvironment Environment() const;

  StartupOptions options_;
  vudad::Settings settings_;
  TLogForm* log_ = nullptr;
  TProgressForm* progress_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  std::unique_ptr<WindowPort> windowPort_;
  vudad::UserPort* port_ = nullptr;
  std::unique_ptr<vudad::Session> session_;
  QTabWidget* pages_ = nullptr;
  DebugPage* debugPage_ = nullptr;
  vudad::OverviewPage* overview_ = nullptr;
  vudad::OverviewTreePage* overviewTree_ = nullptr;
  vudad::ImportDocument* importDoc_ = nullptr;
  ExcelPage* excelPage_ = nullptr;
  ExcelImport* import_ = nullptr;
  vudad::SearchPage* searchPage_ = nullptr;
  vudad::TAdvSearchForm* advSearch_ = nullptr;
  TOptForm* options_dialog_ = nullptr;
  vudad::RevCalendarWindow* calendar_ = nullptr;
  vudad::InspectorPanel* inspectorPanel_ = nullptr;
  QDockWidget* inspectorDock_ = nullptr;
  QLabel* panel0_ = nullptr;
  QLabel* panel1_ = nullptr;
  QMenu* databaseMenu_ = nullptr;
  QAction* openDbAction_ = nullptr;
  QAction* newDbAction_ = nullptr;
  QAction* openSecAction_ = nullptr;
  QAction* closeSecAction_ = nullptr;
  QAction* exitAction_ = nullptr;
  int busyDepth_ = 0;  // open BusyScopes
  QAction* openExcelAction_ = nullptr;
  QAction* addExcelAction_ = nullptr;
  QAction* closeExcelAction_ = nullptr;
  QAction* siteAction_ = nullptr;
  QAction* calendarAction_ = nullptr;
  QAction* optionsAction_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  WelcomePage* welcome_ = nullptr;
  bool themeApplied_ = false;
  bool overviewStale_ = true;
  bool firstShown_ = false;
  bool maximizedAtStart_ = false;
};
