#pragma once
// The main window: the pages of the application, its menu, status bar and log book, and the
// database session it owns. Handlers read their controls, call one core operation and show
// the result.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "session/session.h"
#include "base/settings.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class TLogForm;
class TOptForm;
class TProgressForm;
class WindowPort;
class DebugPage;
class ExcelPage;
class ExcelImport;

namespace vudad {
class ImportDocument;
class InspectorPanel;
class OverviewPage;
class OverviewTreePage;
class RevCalendarWindow;
}

// What the window needs to know about where it runs; tests give their own.
struct StartupOptions {
  QString programDir;    // folder of the executable
  QString settingsPath;  // QVZ.ini
  // A port to use instead of the window's own (tests record messages through it).
  vudad::UserPort* port = nullptr;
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
  vudad::OverviewPage* overviewPage() const { return overview_; }
  // The import: its document, the page "Excel bestand" and the work bench's group over it.
  vudad::ImportDocument& importDocument() const { return *importDoc_; }
  ExcelPage* excelPage() const { return excelPage_; }
  ExcelImport* excelImport() const { return import_; }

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

  // The record inspector docked beside the pages ("Akte: details"); the results grid opens a
  // row in it with ShowAkte.
  vudad::InspectorPanel* inspectorPanel() const { return inspectorPanel_; }

  // Updates the enabled states of the database items (each time the menu opens).
  void UpdateMenuStates();

  // Puts a page into one of the tabs ("Werkbank", "Excel bestand", ...).
  void SetPage(const QString& tabTitle, QWidget* page);

 Q_SIGNALS:
  // The main database was opened (or failed to, and is now closed).
  void databaseChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildStatusBar();
  void BuildPages();
  void ApplySettings(const vudad::Settings& s);
  void ApplyTheme(vudad::TQVZTheme theme, bool black);
  void FileOpenDb(bool secondary);
  void FileNewDb();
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
  TOptForm* options_dialog_ = nullptr;
  vudad::RevCalendarWindow* calendar_ = nullptr;
  vudad::InspectorPanel* inspectorPanel_ = nullptr;
  QLabel* panel0_ = nullptr;
  QLabel* panel1_ = nullptr;
  QMenu* databaseMenu_ = nullptr;
  QAction* openDbAction_ = nullptr;
  QAction* newDbAction_ = nullptr;
  QAction* openSecAction_ = nullptr;
  QAction* closeSecAction_ = nullptr;
  QAction* exitAction_ = nullptr;
  bool firstShown_ = false;
  bool maximizedAtStart_ = false;
};
