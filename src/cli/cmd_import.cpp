// vudad-cli import: adds workbooks to a database as "Excel bestand toevoegen" does, through the
// same import document and driver as the window. Each workbook is opened, its sheet and
// columns recognised (or defined by a saved format), and added into the registry offices its
// record numbers name, or into the series given with --instantie for a workbook defined by a
// format or an In Memoriam workbook. Questions are answered from the flags: --yes adds
// unknown municipalities, otherwise none is added.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "base/settings.h"
#include "collections/collections_wizard.h"
#include "command.h"
#include "import/import_document.h"
#include "import/import_driver.h"
#include "session/session.h"

namespace vudad::cli {
namespace {

const char* const kUsage =
    "import DB WORKBOOK... [--format NAME] [--replace] [--yes] [--instantie ID] [--ini FILE]";

// Answers every question with yes or no, as the flags say.
class ImportPort : public CliPort {
 public:
  explicit ImportPort(CliPort& outer, bool yes) : yes_(yes) { quiet = outer.quiet; }
  Button Ask(const QString& text, Buttons buttons, Button defaultButton, MessageKind kind) override {
    answers = {yes_ ? Button::Yes : Button::No};
    return CliPort::Ask(text, buttons, defaultButton, kind);
  }

 private:
  bool yes_;
};

struct Options {
  QString database;
  QStringList workbooks;
  QString format;
  QString ini;
  bool replace = false;
  bool yes = false;
  int instantie = 0;
};

bool Parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--format" && i + 1 < args.size()) {
      o.format = args[++i];
    } else if (a == "--ini" && i + 1 < args.size()) {
      o.ini = args[++i];
    } else if (a == "--instantie" && i + 1 < args.size()) {
      bool ok = false;
      o.instantie = args[++i].toInt(&ok);
      if (!ok || o.instantie <= 0) return false;
    } else if (a == "--replace") {
      o.replace = true;
    } else if (a == "--yes") {
      o.yes = true;
    } else if (a.startsWith("--")) {
      return false;
    } else if (o.database.isEmpty()) {
      o.database = a;
    } else {
      o.workbooks.append(a);
    }
  }
  return !o.database.isEmpty() && !o.workbooks.isEmpty();
}

// The collection wizard has no window here: the series comes from --instantie, and without
// it a workbook that needs one is refused.
class NoWizard : public CollectionWizardRunner {
 public:
  explicit NoWizard(UserPort& port) : port_(port) {}
  void Run(TCollectionWizard& wizard) override {
    port_.ShowErrorMessage(
        QStringLiteral("Dit bestand hoort bij een reeks van een verzameling: geef die met --instantie ID."));
    wizard.Cancel();
  }

 private:
  UserPort& port_;
};

int RunImport(const QStringList& args, CliPort& outer) {
  Options o;
  if (!Parse(args, o)) {
    std::fprintf(stderr, "gebruik: vudad-cli %s\n", kUsage);
    return 2;
  }
  ImportPort port(outer, o.yes);

  SettingsEnvironment env;
  env.programDir = QCoreApplication::applicationDirPath() + u'/';
  env.tempDir = QDir::tempPath() + u'/';
  Settings settings = DefaultSettings(env);
  if (!o.ini.isEmpty()) {
    QString error;
    if (!LoadSettings(o.ini, env, settings, &error)) {
      port.ShowErrorMessage(error);
      return 1;
    }
  }
  // Nobody to warn: the series of a collection is named on the command line.
  settings.toonWaarschuwing2 = false;
  ImportDocument document(o.ini);
  document.ApplySettings(settings);
  if (document.ReloadFormats(port) != 0) return 1;
  int selectedFormat = 0;
  if (!o.format.isEmpty()) {
    const int f = document.Formats().FindFormat(o.format);
    if (f < 0) {
      port.ShowErrorMessage(QStringLiteral("Het formaat \"%1\" werd niet gevonden.").arg(o.format));
      return 1;
    }
    selectedFormat = f + 2;
  }

  Session session;
  if (!session.OpenDatabase(port, o.database).ok()) return 1;

  TCollectionWizard wizard(session.db(), session.catalogs());
  NoWizard noWizard(port);
  TImportDriver driver(port, session, document, wizard, noWizard, settings);
  driver.SeriesGiven = o.instantie;
  AddFileBoxState switches;
  switches.autoAdd = true;
  switches.replace = o.replace;
  document.SetSwitches(switches);
  if (document.OpenChosenFiles(o.workbooks, selectedFormat, port) != 0) return 1;
  return driver.FileAddActionExecute() == 0 ? 0 : 1;
}

const CommandRegistration kImport({"import", kUsage,
                                   "voegt Excel bestanden toe aan de databank (in de instanties van hun "
                                   "aktenummers, of met --instantie in een reeks) en toont het logboek",
                                   RunImport});

}  // namespace
}  // namespace vudad::cli
