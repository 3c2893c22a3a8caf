// window_tour: shows the main window as a person meets it and takes a screenshot of the whole
// screen (with the window manager's frames) for every page and for the dialogs a newcomer
// opens. Run under an X server with a window manager; scripts/screenshots.sh sets that up.
//
//   window_tour PROGRAM_DIR OUT_DIR PREFIX [WORKBOOK]
//
// PROGRAM_DIR holds QVZ.ini (and plays the program's folder); the screenshots are written as
// OUT_DIR/PREFIX_<what>.png with ImageMagick's "import -window root". With WORKBOOK, that
// workbook is opened on the page "Excel bestand" before the page is shot.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "app/main_window.h"
#include "app/options_dialog.h"
#include "calendar/kalender_window.h"
#include "import/import_document.h"
#include "search/advanced_search_form.h"
#include "search/search_page.h"
#include "session/session.h"

namespace {

QString outDir, prefix;

void Pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void Shoot(const QString& what) {
  QApplication::processEvents();
  Pause(400);
  const QString file = QDir(outDir).filePath(prefix + QLatin1Char('_') + what + QStringLiteral(".png"));
  if (QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) != 0)
    qWarning("import failed for %s", qPrintable(file));
}

// Runs `open` (which shows a modal dialog), shoots it and closes it.
void ShootModal(const QString& what, const std::function<void()>& open) {
  QTimer::singleShot(900, [what] {
    Shoot(what);
    if (QWidget* modal = QApplication::activeModalWidget()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    }
  });
  open();
}

QString Slug(QString title) { return title.replace(QLatin1Char(' '), QLatin1Char('_')).toLower(); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VUDad"));
  const QStringList args = QApplication::arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "gebruik: window_tour PROGRAM_DIR OUT_DIR PREFIX [WORKBOOK]\n");
    return 2;
  }
  outDir = args[2];
  prefix = args[3];
  const QString workbook = args.value(4);
  StartupOptions options;
  options.programDir = args[1];
  options.settingsPath = QDir(args[1]).filePath(QStringLiteral("QVZ.ini"));
  TMainForm window(options);
  window.resize(1024, 700);
  window.show();

  QTimer::singleShot(1500, [&] {
    QTabWidget* pages = window.pages();
    for (int i = 0; i < pages->count(); ++i) {
      if (!pages->isTabVisible(i)) continue;
      pages->setCurrentIndex(i);
      Pause(300);
      Shoot(QStringLiteral("tab_") + Slug(pages->tabText(i)));
    }
    if (!workbook.isEmpty()) {
      window.importDocument().OpenFile(workbook, QString(), false, window.port());
      const int excel = window.PageIndex(QStringLiteral("Excel bestand"));
      if (excel >= 0) pages->setCurrentIndex(excel);
      Pause(300);
      Shoot(QStringLiteral("tab_excel_bestand_open"));
      window.importDocument().CloseFile();
    }
    // A search on "Zoeken" with a result chosen: the akte shows in the panel beside the pages.
    if (window.session().DatabaseOpen()) {
      pages->setCurrentIndex(window.PageIndex(QStringLiteral("Zoeken")));
      vudad::SearchPage* search = window.searchPage();
      search->dbSrchEdit1->setText(QStringLiteral("Peeters"));
      search->Search(false);
      if (search->ResultsView()->model()->rowCount() > 0) search->ResultsView()->selectRow(0);
      Pause(300);
      Shoot(QStringLiteral("zoeken_resultaten"));
      window.advSearchForm()->OpenAction()->trigger();
      Pause(300);
      Shoot(QStringLiteral("dialog_geavanceerd_zoeken"));
      window.advSearchForm()->close();
    }
    pages->setCurrentIndex(0);
    ShootModal(QStringLiteral("dialog_instellingen"), [&] { window.optionsAction()->trigger(); });
    window.calendarAction()->trigger();
    Shoot(QStringLiteral("dialog_kalenders"));
    if (auto* tabs = window.calendarWindow()->findChild<QTabWidget*>()) {
      tabs->setCurrentIndex(1);
      Shoot(QStringLiteral("dialog_kalenders_kerkelijk"));
      tabs->setCurrentIndex(0);
    }
    window.calendarWindow()->hide();
    ShootModal(QStringLiteral("dialog_databank_openen"), [&] {
      QFileDialog dialog(&window, QStringLiteral("Databank openen"), args[1],
                         QStringLiteral("VUDad databank (*.mdb);;Alle bestanden (*)"));
      dialog.exec();
    });
    ShootModal(QStringLiteral("dialog_vraag"), [&] {
      window.port().Ask(QStringLiteral("Een verandering van of naar de donkere modus vereist dat het programma "
                                       "terug opgestart wordt.\r\nHet programma nu afsluiten en weer opstarten?"),
                        vudad::Button::Yes | vudad::Button::No, vudad::Button::Yes);
    });
    window.port().ProgressShow(QStringLiteral("Excel bestand toevoegen"));
    window.port().ProgressInit(0, 100);
    window.port().ProgressSetPos(40);
    window.port().ProgressSetText(QStringLiteral("Rij 400 van 1000"));
    Shoot(QStringLiteral("dialog_vooruitgang"));
    window.port().ProgressClose();
    // The status bar after the work.
    Shoot(QStringLiteral("na_afloop"));
    window.close();
    QApplication::quit();
  });
  return app.exec();
}
