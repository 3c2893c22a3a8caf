// vudad-cli import: adds workbooks to a database as "Excel bestand toevoegen" does. Each
// workbook is opened, its sheet and columns recognised (or defined by a saved format), and
// added into the registry offices its record numbers name, or into the series given with
// --instantie for a workbook defined by a format or an In Memoriam workbook. Questions are
// answered from the flags: --yes adds unknown municipalities, otherwise none is added.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "session/session.h"
#include "base/settings.h"
#include "command.h"
#include "import/add_file.h"
#include "import/excel.h"
#include "import/excel_definition.h"
#include "import/format_file.h"
#include "import/import_options.h"
#include "import/import_source.h"
#include "import/open_excel.h"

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

// Opens one workbook and gives its columns their meanings. Returns 0 when it is ready to add.
int Prepare(TExcel& excel, const QString& path, const TExcelFormat* format, UserPort& port) {
  if (OpenExcelFile(excel, path, port) != 0) return 1;
  QList<DefinitionRow> rows;
  DefinitionOptions options;
  bool asked = false;
  if (UpdateExcelType(excel, format, false, format ? format->Name : QString(), asked, rows, options, port) != 0)
    return 1;
  if (format) return 0;
  return CloseExcelDefinition(excel, rows, options, StandardFormatItem(), false, TExcelFormats(), port,
                              [] { return 1; });
}

int RunImport(const QStringList& args, CliPort& outer) {
  Options o;
  if (!Parse(args, o)) {
    std::fprintf(stderr, "gebruik: vudad-cli %s\n", kUsage);
    return 2;
  }
  ImportPort port(outer, o.yes);

  Settings settings;
  TExcelFormats formats;
  if (!o.ini.isEmpty()) {
    SettingsEnvironment env;
    env.programDir = QCoreApplication::applicationDirPath() + u'/';
    env.tempDir = QDir::tempPath() + u'/';
    QString error;
    if (!LoadSettings(o.ini, env, settings, &error)) {
      port.ShowErrorMessage(error);
      return 1;
    }
    if (LoadFormatsFromFile(o.ini, formats, port) != 0) return 1;
  }
  const TExcelFormat* format = nullptr;
  if (!o.format.isEmpty()) {
    const int f = formats.FindFormat(o.format);
    if (f < 0) {
      port.ShowErrorMessage(QStringLiteral("Het formaat \"%1\" werd niet gevonden.").arg(o.format));
      return 1;
    }
    format = &formats.Format[f];
  }

  Session session;
  if (!session.OpenDatabase(port, o.database).ok()) return 1;

  ImportOptions options;
  options.debug = settings.excelDebug;
  options.showHash = settings.showHash;
  options.negeerBlancoAkteNr = settings.negeerBlancoAkteNr;
  options.importStart = QDateTime::currentDateTime();
  for (const QString& path : o.workbooks) {
    TExcel excel;
    excel.Debug = settings.excelDebug;
    if (Prepare(excel, path, format, port) != 0) return 1;
    if (!excel.Indexed() && o.instantie <= 0) {
      port.ShowErrorMessage(
          QStringLiteral("Dit bestand hoort bij een reeks van een verzameling: geef die met --instantie ID."));
      return 1;
    }
    options.replace = o.replace;
    const int instantie = excel.Indexed() ? 0 : o.instantie;
    if (!AddFileToDB(port, session.db(), session.catalogs(), ImportSourceOf(excel), instantie, options).ok())
      return 1;
  }
  return 0;
}

const CommandRegistration kImport({"import", kUsage,
                                   "voegt Excel bestanden toe aan de databank (in de instanties van hun "
                                   "aktenummers, of met --instantie in een reeks) en toont het logboek",
                                   RunImport});

}  // namespace
}  // namespace vudad::cli
