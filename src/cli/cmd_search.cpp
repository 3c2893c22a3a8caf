// vudad-cli search: the simple search of the "Zoeken" page, headless. The options are the
// page's controls; the rows of "Nieuwe resultaten" are printed tab-separated (or as JSON
// lines), the log book goes to stderr. Exit code 0 also when nothing is found.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "base/settings.h"
#include "catalog/catalogs.h"
#include "command.h"
#include "result_rows.h"
#include "results/compact_results_file.h"
#include "results/saved_search.h"
#include "search/simple_search.h"
#include "search_request_file.h"
#include "sql/database.h"
#include "sql/open_database.h"

namespace vudad::cli {
namespace {

// Also the usage text of the command registration, so help and error output show the same line.
const char* const kUsage =
    "search DB [--naam TEKST] [--voornaam TEKST] [--naam-op OP] [--voornaam-op OP] [--rol N] "
    "[--naam2 TEKST] [--voornaam2 TEKST] [--naam2-op OP] [--voornaam2-op OP] [--rol2 N] [--koppel] [--soort N] "
    "[--gemeente NAAM]... [--niet-gemeente] [--periode voor|na|tijdens|tussen JAAR [JAAR2]] [--plaats TEKST] "
    "[--plaatssoort geboorte|woon|overlijden] [--max N | --alles] [--accentloos] [--zonder-voorvoegsel] [--no] [--json] [--sql] [--ini FILE] "
    "[--request FILE.json [--negeer]] [--save-results FILE.zkQVZ] [--save-search FILE.txt]";

const char* const kHelp =
    "OP: gelijk (standaard voor namen), bevat (standaard voor voornamen), begint, eindigt, lijst, sql, klinkt\n"
    "(Klinkt als: ook de varianten van de naam, Pieters bij Peeters; met --zonder-voorvoegsel vindt een\n"
    "familienaam ook dezelfde naam met voorvoegsel, Van de Velde bij Velde). Een laatste kolom (JSON: gevonden_als)\n"
    "toont de spellingen in de akte die als de gezochte naam klinken.\n"
    "Rollen (--rol, --rol2): 0 Eender welke persoon, 1 Kind, 2 Moeder, 3 Vader, ... 25 Hoofdpersonage(s).\n"
    "Soort (--soort): -3 Alle akten, -2 Burgerlijke stand, -1 Parochieregisters, 0 In Memoriam, 1..6, 9, 10.\n"
    "Eén --gemeente zoekt in die gemeente, meerdere in die gemeenten; --niet-gemeente sluit ze uit.\n"
    "Zonder --ini worden alle families doorzocht (BS, PR en IM), met UNIQUE en UNION aan.\n"
    "Een naam met SQL jokers bij \"gelijk\" wordt een SQL vergelijking, tenzij --no.\n"
    "--request leest een geavanceerde zoekopdracht (datum, aktenummer, personen met rollen, eigen voorwaarde,\n"
    "letterlijke SQL, verzamelingen) uit een JSON bestand; --negeer beantwoordt waarschuwingen met Negeren.\n"
    "--save-results schrijft de resultaten in een compact bestand (vudad-cli results leest het),\n"
    "--save-search de opdrachten van de zoekopdracht (vudad-cli run-search voert ze opnieuw uit).\n"
    "Voorbeelden:\n"
    "  vudad-cli search Merovald.mdb --naam Peeters --voornaam Jan\n"
    "  vudad-cli search Merovald.mdb --naam eter --naam-op bevat --soort 1 --periode tussen 1850 1860\n"
    "  vudad-cli search Merovald.mdb --naam Peeters --naam2 Maes --koppel --json\n"
    "  vudad-cli search Merovald.mdb --naam Peeters --naam-op klinkt --voornaam Jan --voornaam-op klinkt\n"
    "  vudad-cli search Merovald.mdb --naam Maes --gemeente Aalst --gemeente Gent --niet-gemeente --alles\n";

// The position in kNames is the operator value (gelijk 0 up to sql 5); klinkt maps to noKlinktAls;
// on an unknown name op is left unchanged and false is returned.
bool ParseOperator(const QString& s, int& op) {
  static const char* const kNames[] = {"gelijk", "bevat", "begint", "eindigt", "lijst", "sql"};
  for (int i = 0; i < 6; ++i)
    if (s == QLatin1String(kNames[i])) {
      op = i;
      return true;
    }
  if (s == QLatin1String("klinkt")) {
    op = noKlinktAls;
    return true;
  }
  return false;
}

// Both bounds are inclusive; value is written even when out of range, so "--soort 11" sets 11 but
// still makes the parse fail.
bool ParseInt(const QString& s, int& value, int low, int high) {
  bool ok = false;
  value = s.toInt(&ok);
  return ok && value >= low && value <= high;
}

// Everything from the command line that is not part of the SearchRequest itself; placeKind stays
// -1 when --plaatssoort is absent.
struct Options {
  QString database;
  QString ini;
  SearchRequest request;
  QStringList gemeenten;
  bool exclude = false;
  bool couple = false;
  bool json = false;
  bool sql = false;
  bool no = false;
  bool ignore = false;
  QString requestFile;
  int placeKind = -1;
  QString saveResults;
  QString saveSearch;
};

// True only when every argument was understood and a database was named; an option that needs a
// value but comes last fails through to the final else.
bool Parse(const QStringList& args, Options& o) {
  SearchRequest& r = o.request;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // Advances the loop index past the consumed value, so the loop continues with the argument
    // after it.
    auto value = [&]() -> QString { return args[++i]; };
    bool ok = true;
    if (a == "--naam" && hasValue) r.person1.lastName = value();
    else if (a == "--voornaam" && hasValue) r.person1.firstName = value();
    else if (a == "--naam-op" && hasValue) ok = ParseOperator(value(), r.person1.lastOp);
    else if (a == "--voornaam-op" && hasValue) ok = ParseOperator(value(), r.person1.firstOp);
    else if (a == "--rol" && hasValue) ok = ParseInt(value(), r.person1.role, 0, kRoleCount - 1);
    else if (a == "--naam2" && hasValue) r.person2Enabled = true, r.person2.lastName = value();
    else if (a == "--voornaam2" && hasValue) r.person2Enabled = true, r.person2.firstName = value();
    else if (a == "--naam2-op" && hasValue) ok = ParseOperator(value(), r.person2.lastOp);
    else if (a == "--voornaam2-op" && hasValue) ok = ParseOperator(value(), r.person2.firstOp);
    else if (a == "--rol2" && hasValue) r.person2Enabled = true, ok = ParseInt(value(), r.person2.role, 0, kRoleCount - 1);
    else if (a == "--koppel") o.couple = true, r.person2Enabled = true;
    else if (a == "--soort" && hasValue) ok = ParseInt(value(), r.kind, -3, 10);
    else if (a == "--gemeente" && hasValue) o.gemeenten.append(value());
    else if (a == "--niet-gemeente") o.exclude = true;
    else if (a == "--periode" && hasValue) {
      // Needs one year, or two for tussen; "--periode tussen 1850 1860" sets year1 1850 and year2
      // 1860, while an unknown word gives -1 and a failed parse.
      const QString op = value();
      r.dateEnabled = true;
      r.dateOp = op == "voor" ? doVoor : op == "na" ? doNa : op == "tijdens" ? doTijdens : op == "tussen" ? doTussen : -1;
      ok = r.dateOp >= 0 && i + 1 < args.size();
      if (ok) r.year1 = value();
      if (ok && r.dateOp == doTussen) {
        ok = i + 1 < args.size();
        if (ok) r.year2 = value();
      }
    } else if (a == "--plaats" && hasValue) {
      r.placeEnabled = true;
      // The same text is put in every place slot of the request.
      r.places.fill(value());
    } else if (a == "--plaatssoort" && hasValue) {
      const QString k = value();
      o.placeKind = k == "geboorte" ? kPlaceBirth : k == "woon" ? kPlaceResidence : k == "overlijden" ? kPlaceDeath : -1;
      ok = o.placeKind >= 0;
    } else if (a == "--max" && hasValue) r.limitEnabled = true, r.limitText = value();
    else if (a == "--alles") r.limitEnabled = false;
    else if (a == "--accentloos") r.accentloos = true;
    else if (a == "--zonder-voorvoegsel") r.zonderVoorvoegsel = true;
    else if (a == "--no") o.no = true;
    else if (a == "--negeer") o.ignore = true;
    else if (a == "--request" && hasValue) o.requestFile = value();
    else if (a == "--json") o.json = true;
    else if (a == "--sql") o.sql = true;
    else if (a == "--ini" && hasValue) o.ini = value();
    else if (a == "--save-results" && hasValue) o.saveResults = value();
    else if (a == "--save-search" && hasValue) o.saveSearch = value();
    else if (!a.startsWith("--") && o.database.isEmpty()) o.database = a;
    else ok = false;
    if (!ok) return false;
  }
  return !o.database.isEmpty();
}

// The municipality part of the request, from the names given: one by name, several as a
// selection. False after a message when a name of a selection is unknown.
bool ChooseGemeenten(Options& o, const Catalogs& catalogs, UserPort& port) {
  // A single name that is not excluded never fails here: an unknown name becomes kGemNotFound with
  // its text kept for the search to handle.
  SearchRequest& r = o.request;
  if (o.gemeenten.isEmpty()) return true;
  if (o.gemeenten.size() == 1 && !o.exclude) {
    // The name is trimmed for the lookup, but the text stored in the request is the name as given.
    const int id = catalogs.gemeenten.IDOfName(o.gemeenten.front().trimmed());
    r.gemeenteCode = id >= 0 ? id : kGemNotFound;
    r.gemeenteText = o.gemeenten.front();
    return true;
  }
  // With several names, or with --niet-gemeente, every name must exist in the catalog before the
  // selection is confirmed; the result is valid only if that confirmation gives a valid selection.
  QList<int> ids;
  for (const QString& name : o.gemeenten) {
    const int id = catalogs.gemeenten.IDOfName(name.trimmed());
    if (id < 0) {
      port.ShowErrorMessage(QStringLiteral("De gemeente '%1' komt in deze databank niet voor.").arg(name));
      return false;
    }
    ids.append(id);
  }
  r.gemeenteCode = kGemSelection;
  r.selection = ConfirmGemeenteSelection(catalogs.gemeenten, ids, o.exclude, port);
  return r.selection.IsValid();
}

// Answers the wildcard question with No, and warnings with Ignore, when asked to.
class SearchPort : public CliPort {
 public:
  // Only quiet is taken from the outer port; messages and questions of the search go through this
  // port itself.
  SearchPort(CliPort& outer, bool no, bool ignore) : no_(no), ignore_(ignore) { quiet = outer.quiet; }
  Button Ask(const QString& text, Buttons buttons, Button defaultButton, MessageKind kind) override {
    // The prepared answer is set only when the question offers that button; since Ignore is set
    // second, it wins when both flags apply and both buttons are offered.
    if (no_ && (buttons & unsigned(Button::No))) answers = {Button::No};
    if (ignore_ && (buttons & unsigned(Button::Ignore))) answers = {Button::Ignore};
    return CliPort::Ask(text, buttons, defaultButton, kind);
  }

 private:
  bool no_;
  bool ignore_;
};

// Exit code: 2 for bad arguments, 1 for any failure in opening, choosing municipalities, searching
// or saving, and 0 otherwise, also when nothing is found.
int RunSearch(const QStringList& args, CliPort& outer) {
  Options o;
  if (!Parse(args, o)) {
    std::fprintf(stderr, "gebruik: vudad-cli %s\n%s", kUsage, kHelp);
    return 2;
  }
  SearchPort port(outer, o.no, o.ignore);
  SearchOptions options;
  // Without --ini all three record families are searched; with it the options are replaced
  // entirely by those from the settings.
  options.groups = kGroupBS | kGroupPR | kGroupIM;
  if (!o.ini.isEmpty()) {
    SettingsEnvironment env;
    env.programDir = QCoreApplication::applicationDirPath() + u'/';
    env.tempDir = QDir::tempPath() + u'/';
    Settings settings;
    if (Status s = LoadSettings(o.ini, env, settings); !s.ok()) {
      port.ShowErrorMessage(s.message());
      return 1;
    }
    options = SearchOptionsFrom(settings);
  }
  // Without --plaatssoort only the birth place is searched; with it the chosen kind is put in the
  // request instead.
  options.birthPlaceOnly = o.placeKind < 0;
  if (o.placeKind >= 0) o.request.placeKind = o.placeKind;

  Database db;
  Catalogs catalogs;
  Status status;
  status = OpenDatabaseFile(port, db, o.database);
  if (status.ok()) status = LoadCatalogs(port, db, catalogs);
  if (!status.ok()) return 1;
  // Municipality names are resolved only now because they need the loaded catalog.
  if (!ChooseGemeenten(o, catalogs, port)) return 1;

  SearchState state;
  // With --request the JSON file drives the search, and it also receives the request built from
  // the command line and the couple flag.
  const SearchOutcome out =
      o.requestFile.isEmpty()
          ? StartSearch(port, db, catalogs, o.request, o.couple, options, state, {-1})
          : RunRequestSearch(o.requestFile, o.request, o.couple, options, db, catalogs, port, state);
  // Rows and, with --sql, the statements are written before the outcome is checked, so they also
  // appear when the search fails.
  for (const SearchResultRow& row : state.results.rows) PrintResultRow(row, o.json);
  if (o.sql)
    for (const QString& line : state.statements.Lines()) std::fprintf(stderr, "%s\n", line.toUtf8().constData());
  // Saving happens only after a search that started and succeeded; the results file is written
  // before the search file, and either failing gives exit code 1.
  if (!out.started || !out.status.ok()) return 1;
  if (!o.saveResults.isEmpty() && !WriteCompactResultsFile(port, o.saveResults, state.results.rows).ok()) return 1;
  if (!o.saveSearch.isEmpty() && !WriteSavedSearchFile(port, o.saveSearch, state.statements).ok()) return 1;
  return 0;
}

const CommandRegistration kSearch({"search", kUsage,
                                   "zoekt personen zoals de pagina Zoeken (naam, voornaam, rol, soort, gemeente, "
                                   "periode, plaats, koppel) en toont de resultaten tab-gescheiden of als JSON",
                                   RunSearch});

}  // namespace
}  // namespace vudad::cli
