// vudad-cli import: adds workbooks to a database as "Excel bestand toevoegen" does, through the
// same import document and driver as the window. Each workbook is opened on the sheet asked
// for, its columns recognised (or defined by a saved format), and added into the registry
// offices its record numbers name, or into the series given with --instantie for a workbook
// defined by a format or an In Memoriam workbook. Every question is answered by its own flag
// and refused without it.
#include <cstdio>

#include "base/recording_port.h"
#include "cli_settings.h"
#include "collections/collections_wizard.h"
#include "command.h"
#include "import/import_document.h"
#include "import/import_driver.h"
#include "question_flags.h"
#include "session/session.h"

namespace vudad::cli {
namespace {

// Shared by RunImport's usage message and the registration below.
const char* const kUsage =
    "import DB WERKBOEK... [--sheet N|NAAM] [--format NAAM] [--instantie ID] [--replace] [--opnieuw] [--yes] "
    "[--hoofding-aanvaarden] [--dry-run] [--ini BESTAND]";

// Filled by Parse; instantie 0 means no --instantie was given.
struct Options {
  QString database;
  QStringList workbooks;
  QString sheet;
  QString format;
  QString ini;
  int instantie = 0;
  bool replace = false;
  bool again = false;
  bool yes = false;
  bool acceptHeader = false;
  bool dryRun = false;
};

// The first bare word is the database and every further one is a workbook; flags may come anywhere
// among them.
bool Parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--format" && hasValue) {
      o.format = args[++i];
    } else if (a == "--sheet" && hasValue) {
      o.sheet = args[++i];
      // A --sheet made only of blanks is refused instead of being taken to mean the first sheet.
      if (o.sheet.trimmed().isEmpty()) return false;
    } else if (a == "--ini" && hasValue) {
      o.ini = args[++i];
    } else if (a == "--instantie" && hasValue) {
      bool ok = false;
      o.instantie = args[++i].toInt(&ok);
      // --instantie must be a positive whole number, so 0 stays free to mean "none given".
      if (!ok || o.instantie <= 0) return false;
    } else if (a == "--replace") {
      o.replace = true;
    } else if (a == "--opnieuw") {
      o.again = true;
    } else if (a == "--yes") {
      o.yes = true;
    } else if (a == "--hoofding-aanvaarden") {
      o.acceptHeader = true;
    } else if (a == "--dry-run") {
      o.dryRun = true;
    } else if (a.startsWith("--")) {
      return false;
    } else if (o.database.isEmpty()) {
      o.database = a;
    } else {
      o.workbooks.append(a);
    }
  }
  // A database and at least one workbook are both required.
  return !o.database.isEmpty() && !o.workbooks.isEmpty();
}

// The collection wizard has no window here: the series comes from --instantie, and without
// it a workbook that needs one is refused.
class NoWizard : public CollectionWizardRunner {
 public:
  explicit NoWizard(UserPort& port) : port_(port) {}
  // Called when a workbook needs a collection series; it reports the missing --instantie and
  // cancels the wizard instead of asking.
  void Run(TCollectionWizard& wizard) override {
    port_.ShowErrorMessage(QStringLiteral(
        "Dit bestand hoort bij een reeks van een verzameling: geef die met --instantie ID (zie vudad-cli "
        "collection list)."));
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
  // Each Answer pairs a flag with a pattern matching the text of one question, and the question
  // gets the flag's value as its answer.
  FlagPort port(outer);
  port.Answer(QStringLiteral("--yes"), QStringLiteral("^De gemeente .* met code .* bestaat nog niet\\. Toevoegen\\?$"),
              o.yes);
  port.Answer(QStringLiteral("--hoofding-aanvaarden"),
              QStringLiteral("^De hoofding \".*\" van kolom \\d+ stemt niet overeen met de hoofding"), o.acceptHeader);
  port.Answer(QStringLiteral("--opnieuw"), QStringLiteral("^Het bestand \".*\" werd al toegevoegd op "), o.again);
  // --replace answers the question about replacing earlier added series, and it also sets the
  // replace switch below.
  port.Answer(QStringLiteral("--replace"),
              QStringLiteral("^Alle geselecteerde bestanden werden in het verleden reeds als een reeks"), o.replace);

  CliSettings cli;
  if (!LoadCliSettings(o.ini, port, cli)) return 1;
  // Nobody to warn: the series of a collection is named on the command line.
  cli.settings.toonWaarschuwing2 = false;
  ImportDocument document(cli.path);
  document.ApplySettings(cli.settings);
  {
    // A damaged format further on in the settings file does not stop an import with one of the
    // formats read before it: the damage is logged.
    RecordingPort reading;
    if (document.ReloadFormats(reading) != 0)
      for (const QString& e : reading.errors) port.RedInfo(QStringLiteral("Waarschuwing: ") + e);
  }
  // 0 when no --format is given; a found format is passed on as its index plus 2, so the first
  // stored format becomes 2.
  int selectedFormat = 0;
  if (!o.format.isEmpty()) {
    const int f = document.Formats().FindFormat(o.format);
    if (f < 0) {
      port.ShowErrorMessage(QStringLiteral("Het formaat \"%1\" werd niet gevonden in %2 (zie vudad-cli format list).")
                                .arg(o.format, cli.path));
      return 1;
    }
    selectedFormat = f + 2;
  }

  Session session;
  // --dry-run opens the database in trial mode, and the connection is closed at the end instead of
  // kept.
  if (!session.OpenDatabase(port, o.database, o.dryRun ? OpenMode::Trial : OpenMode::Auto).ok()) return 1;
  if (o.dryRun) port.BoldInfo(QStringLiteral("Proefrit: niets van wat volgt wordt in de databank bewaard."));

  // The wizard and the driver share the session's database and catalogs; NoWizard takes the place
  // of the window that would ask for a series.
  TCollectionWizard wizard(session.db(), session.catalogs());
  NoWizard noWizard(port);
  TImportDriver driver(port, session, document, wizard, noWizard, cli.settings);
  // SeriesGiven is 0 without --instantie.
  driver.SeriesGiven = o.instantie;
  // Only a dry run lists the cells with problems.
  driver.ListProblemCells = o.dryRun;
  AddFileBoxState switches;
  // autoAdd is always on here; replace follows --replace.
  switches.autoAdd = true;
  switches.replace = o.replace;
  // The switches and the sheet choice are set before the files are opened, so every workbook is
  // read with them.
  document.SetSwitches(switches);
  document.SetSheetChoice(o.sheet);
  int result = document.OpenChosenFiles(o.workbooks, selectedFormat, port);
  // The driver runs only when opening the files returned 0, and its result then decides the exit
  // code.
  if (result == 0) result = driver.FileAddActionExecute();
  // A dry run reports success or failure, and in both cases nothing is saved.
  if (o.dryRun) {
    session.CloseConnection();  // rolls everything back
    port.BoldInfo(result == 0 ? QStringLiteral("Proefrit geslaagd: er werd niets in de databank bewaard.")
                              : QStringLiteral("Proefrit mislukt: er werd niets in de databank bewaard."));
  }
  // Any nonzero result becomes exit code 1.
  return result == 0 ? 0 : 1;
}

QString ImportHelp() {
  return QStringLiteral(
      "Voegt Excel bestanden (.xlsx, .xls, of tekst met ; , of tab als scheidingsteken) toe aan de databank, zoals\n"
      "\"Excel bestand toevoegen\" in het venster. Een bestand met aktenummers (\"AAL-1850-12\") gaat naar het\n"
      "registerkantoor of de parochie van zijn aktenummers; een In Memoriam bestand en een bestand dat met een\n"
      "eigen formaat gelezen wordt, gaan in een reeks van een verzameling (--instantie). Het logboek komt op stderr.\n"
      "Elk bestand landt in zijn geheel of helemaal niet; elke fout geeft een uitgangscode verschillend van 0.\n"
      "\n"
      "Vragen worden elk door hun eigen optie beantwoord; zonder die optie is het antwoord \"Nee\".\n"
      "\n"
      "Opties:\n"
      "  --sheet N|NAAM          het blad dat gelezen wordt: zijn nummer (vanaf 1) of zijn naam; zonder deze\n"
      "                          optie het eerste blad. Een bestand zonder dat blad wordt geweigerd.\n"
      "                          vb: vudad-cli import stamboom.mdb doop.xlsx --sheet \"Dopen 1780\"\n"
      "  --format NAAM           lees de kolommen met dit bewaarde formaat (zie vudad-cli format list); het\n"
      "                          bestand gaat dan in een reeks van een verzameling.\n"
      "                          vb: vudad-cli import stamboom.mdb eigen.xlsx --format \"Geboorten Zele\" --instantie 12\n"
      "  --instantie ID          de instantie die de akten krijgt: voor een In Memoriam bestand of een bestand met\n"
      "                          een eigen formaat een reeks van een verzameling van de juiste soort; voor een\n"
      "                          bestand met aktenummers het registerkantoor dat al zijn aktenummers noemen.\n"
      "                          Een andere instantie wordt geweigerd met een boodschap die zegt wat ze is.\n"
      "                          vb: vudad-cli import stamboom.mdb bidprentjes.xlsx --instantie 20\n"
      "  --replace               \"Bestaande akten vervangen\": akten met hetzelfde aktenummer worden vervangen; in\n"
      "                          een reeks vervangt het eerste bestand de reeks en worden de volgende toegevoegd.\n"
      "                          Beantwoordt ook de vraag om reeksen van vroeger toegevoegde bestanden te vervangen.\n"
      "                          vb: vudad-cli import stamboom.mdb geb1850.xlsx --replace\n"
      "  --opnieuw               voeg een bestand toe dat al eerder werd toegevoegd (zonder deze optie of\n"
      "                          --replace wordt het geweigerd, met de tafel en de datum van de vorige keer).\n"
      "                          vb: vudad-cli import stamboom.mdb geb1850.xlsx --opnieuw\n"
      "  --yes                   voeg onbekende gemeenten en instanties toe die de aktenummers noemen (antwoord\n"
      "                          \"Ja\" op \"De gemeente ... bestaat nog niet. Toevoegen?\").\n"
      "                          vb: vudad-cli import stamboom.mdb zele.xlsx --yes\n"
      "  --hoofding-aanvaarden   aanvaard een bestand waarvan een kolomnaam verschilt van die in het formaat.\n"
      "                          vb: vudad-cli import stamboom.mdb eigen2.xlsx --format \"Geboorten Zele\" --instantie 12 "
      "--hoofding-aanvaarden\n"
      "  --dry-run               leest, herkent, controleert de aktenummers en zet alles om, en toont wat bewaard\n"
      "                          zou worden en elke cel met een fout, zonder iets in de databank te schrijven.\n"
      "                          vb: vudad-cli import stamboom.mdb geb1850.xlsx --dry-run\n"
      "  --ini BESTAND           het instellingenbestand met de bewaarde formaten (standaard QVZ.ini naast\n"
      "                          vudad-cli).\n"
      "                          vb: vudad-cli import stamboom.mdb eigen.xlsx --ini ~/vudad/QVZ.ini --format Zele "
      "--instantie 12\n");
}

// Kept apart from the other commands' registrations, so that adding a command elsewhere never
// touches this one.
const CommandRegistration kImport({"import", kUsage,
                                   "voegt Excel bestanden toe aan de databank (in de instanties van hun "
                                   "aktenummers, of met --instantie in een reeks) en toont het logboek",
                                   RunImport, ImportHelp});

}  // namespace
}  // namespace vudad::cli
