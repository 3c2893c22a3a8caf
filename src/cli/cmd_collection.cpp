// vudad-cli collection: the collections and their series, as the collection wizard shows and
// makes them. "add" and "series-add" fill in the wizard's pages as a person would and press
// "OK"; the wizard's rules and messages apply, and the collection and its series land in one
// transaction.
#include <cstdio>

#include "catalog/catalogs.h"
#include "catalog/instantie_text.h"
#include "collections/collection_series.h"
#include "collections/collections_wizard.h"
#include "command.h"
#include "import/format_syntax.h"
#include "model/record_type.h"
#include "question_flags.h"
#include "session/session.h"

namespace vudad::cli {
namespace {

// One usage text serves both Usage() and the registration, so the two never differ.
const char* const kUsage =
    "collection list DB | collection add DB NAAM [--soort bs|pr|im] [--eenvoudig | --gemeente NAAM | --reeks NAAM] "
    "[...] | collection series-add DB VERZAMELING (--gemeente NAAM | --reeks NAAM) [--soort bs|pr|im] [...]";

// Exit status 2 marks a command-line mistake, apart from the 1 returned when the work itself
// fails.
int Usage() {
  std::fprintf(stderr, "gebruik: vudad-cli %s\n(zie vudad-cli help collection)\n", kUsage);
  return 2;
}

// The record type whose instanties a series holds, from --soort.
std::optional<int> SoortType(const QString& text) {
  // Only the short codes are trimmed and compared without case: "BS" and " pr " match. Any other
  // text goes to ParseExcelType untrimmed, and an empty result makes Parse reject the command.
  const QString t = text.trimmed().toLower();
  if (t == u"bs") return etGeboorte;
  if (t == u"pr") return etDoop;
  if (t == u"im") return etBidprenten;
  return ParseExcelType(text);
}

// Defaults when no option is given: In Memoriam data, searching in the place of death, and the
// "Verzameling" prefix on the identification.
struct Options {
  QString database;
  QString collection;  // name of a new one, or ID / name of an existing one
  int type = etBidprenten;
  bool simple = false;
  QString gemeente, identificatie, reeks;
  QString eigenaar, adres, beschrijving;
  bool zoekGeb = false, zoekOvl = true, prefix = true, yes = false;
};

// add and series-add share this parser. The first two positional arguments are the database and
// the collection, and a third is rejected. An option that needs a value but comes last, such as a
// trailing "--gemeente", fails the hasValue test and is rejected by the "--" branch.
bool Parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // take advances i past the value, so the value is not read again as a positional argument.
    auto take = [&](QString& into) {
      into = args[++i];
      return true;
    };
    if (a == "--soort" && hasValue) {
      const std::optional<int> t = SoortType(args[++i]);
      if (!t) return false;
      o.type = *t;
    } else if (a == "--gemeente" && hasValue) {
      take(o.gemeente);
    } else if (a == "--identificatie" && hasValue) {
      take(o.identificatie);
    } else if (a == "--reeks" && hasValue) {
      take(o.reeks);
    } else if (a == "--eigenaar" && hasValue) {
      take(o.eigenaar);
    } else if (a == "--adres" && hasValue) {
      take(o.adres);
    } else if (a == "--beschrijving" && hasValue) {
      take(o.beschrijving);
    } else if (a == "--eenvoudig") {
      o.simple = true;
    } else if (a == "--zoek-geboorteplaats") {
      o.zoekGeb = true;
    } else if (a == "--niet-zoek-overlijdensplaats") {
      o.zoekOvl = false;
    } else if (a == "--zonder-voorvoegsel") {
      o.prefix = false;
    } else if (a == "--yes") {
      o.yes = true;
    } else if (a.startsWith("--")) {
      return false;
    } else if (o.database.isEmpty()) {
      o.database = a;
    } else if (o.collection.isEmpty()) {
      o.collection = a;
    } else {
      return false;
    }
  }
  // One way of filing the aktes: a simple collection, a municipality or a named series.
  const int ways = (o.simple ? 1 : 0) + (o.gemeente.isEmpty() ? 0 : 1) + (o.reeks.isEmpty() ? 0 : 1);
  // ways may be zero here; FillSeriesPage decides whether the collection allows that. "--eenvoudig
  // --gemeente Zele" gives ways 2 and is rejected. --identificatie is not counted.
  return !o.database.isEmpty() && !o.collection.isEmpty() && ways <= 1;
}

// Bit 0 of Indicators marks a collection that holds series; without it the collection is listed as
// simple.
QString KindOf(const TVerzameling& v) {
  return (v.Indicators & 1) ? QStringLiteral("reeksen") : QStringLiteral("eenvoudig");
}

// Takes only the database argument. Instanties with insVerzameling 0 or less are left out. Each
// listed instantie's akte count is the sum of tflCurRecords over every tafel pointing to it, so
// each instantie scans all tafels.
int RunList(const QStringList& args, CliPort& port) {
  if (args.size() != 1) return Usage();
  Session session;
  if (!session.OpenDatabase(port, args[0]).ok()) return 1;
  const Catalogs& c = session.catalogs();
  Out(QStringLiteral("Verzamelingen\nID\tCode\tNaam\tSoort\tEigenaar\tBeschrijving\n"));
  for (const TVerzameling& v : c.verzamelingen.Lijst)
    Out(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
            .arg(v.vzmID)
            .arg(v.vzmCode, v.vzmNaam, KindOf(v), v.vzmEigenaar, v.vzmDescription));
  Out(QStringLiteral("\nReeksen (--instantie ID)\nID\tVerzameling\tType\tGemeente\tReeks\tAkten\n"));
  for (const TInstantie& ins : c.instanties.FInstanties) {
    if (ins.insVerzameling <= 0) continue;
    int akten = 0;
    for (const TTafel& t : c.tafels.Tafel)
      if (t.tflInstantie == ins.insID) akten += t.tflCurRecords;
    // The parish name is preferred over the plain name, and the "$Blanco$" marker, in any case, is
    // shown as "(blanco)".
    QString series = ins.insParNaam.isEmpty() ? ins.insNaam : ins.insParNaam;
    if (series.compare(QLatin1String("$Blanco$"), Qt::CaseInsensitive) == 0) series = QStringLiteral("(blanco)");
    Out(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
            .arg(ins.insID)
            .arg(c.verzamelingen.Naam(ins.insVerzameling), InsTypeName(ins.insType),
                 ins.insGem > 0 ? c.gemeenten.Naam(ins.insGem) : QStringLiteral("-"), series)
            .arg(akten));
  }
  return 0;
}

// Page 3 of the wizard as the options fill it in. False after a message: a choice the wizard
// does not offer for these data.
bool FillSeriesPage(TCollectionWizard& w, const Options& o, const QString& collectionName, UserPort& port) {
  // A named series is handled before a municipality; Parse has already made sure at most one of
  // them is set.
  if (!o.reeks.isEmpty()) {
    // The wizard's own state, after the earlier clicks, decides whether a named series is allowed;
    // this only turns a disabled radio button into a message.
    if (!w.state().vzmRadioEnabled) {
      port.ShowErrorMessage(QStringLiteral(
          "Een reeks zonder gemeente (--reeks) kan enkel in een verzameling met reeksen en voor In Memoriam "
          "gegevens (--soort im)."));
      return false;
    }
    w.ClickVzmRadio();
    int found = -1;
    // The search starts at index 1, so entry 0 is never matched. When several names match, the
    // last one is selected; with no match, the typed name is entered as text.
    for (int i = 1; i < w.state().reeksen.size(); ++i)
      if (w.state().reeksen[i].text.compare(o.reeks.trimmed(), Qt::CaseInsensitive) == 0) found = i;
    if (found > 0)
      w.SelectReeks(found);
    else
      w.SetReeksText(o.reeks.trimmed());
  } else if (!o.gemeente.isEmpty()) {
    // A disabled municipality radio button means a simple collection, which keeps its single blank
    // series.
    if (!w.state().gemRadioEnabled) {
      port.ShowErrorMessage(QStringLiteral(
          "Een eenvoudige verzameling heeft één blanco reeks: ze kan niet aan een gemeente gekoppeld worden."));
      return false;
    }
    w.ClickGemRadio();
    w.SetGemeenteText(o.gemeente.trimmed());
    // The identification proposed is that of the municipality's existing series, else the
    // collection's name.
    if (!o.identificatie.isEmpty())
      w.SetNameText(o.identificatie.trimmed());
    else if (w.state().names.value(0).object == 0)
      w.SetNameText(collectionName.trimmed());
    // The prefix choice is applied only when the wizard enables it; otherwise --zonder-voorvoegsel
    // has no effect.
    if (w.state().addVzmPrefixEnabled) w.SetAddVzmPrefix(o.prefix);
  } else if (w.state().gemRadioEnabled) {
    port.ShowErrorMessage(QStringLiteral(
        "Deze verzameling houdt haar gegevens in reeksen: geef een gemeente (--gemeente NAAM) of een reeks "
        "(--reeks NAAM)."));
    return false;
  }
  // Both search choices are set on every path that gets this far, even when the wizard does not
  // use them.
  w.SetZoekInGeb(o.zoekGeb);
  w.SetZoekInOvl(o.zoekOvl);
  return true;
}

// The municipality is new when its trimmed name, trimmed as on the wizard page, has no ID
// (IDOfName below 0). The check happens before the wizard completes, which may add that
// municipality.
int Finish(FlagPort& port, Session& session, TCollectionWizard& w, int insType, const Options& o) {
  // Making the series is what the command is for: only a municipality that does not exist yet
  // is asked about (and added with --yes).
  const bool newGemeente = !o.gemeente.isEmpty() && session.catalogs().gemeenten.IDOfName(o.gemeente.trimmed()) < 0;
  int insID = 0;
  if (!CompleteCollectionWizard(port, session.db(), session.catalogs(), w, insType, !newGemeente, insID).ok())
    return 1;
  // The collection is found through the new instantie, so add and series-add report it the same
  // way.
  const int vzmID = session.catalogs().instanties.Verzameling(insID);
  Out(QStringLiteral("Verzameling %1 \"%2\"\nReeks %3: %4\n")
          .arg(vzmID)
          .arg(session.catalogs().verzamelingen.Naam(vzmID))
          .arg(insID)
          .arg(InstantieDescription(session.catalogs(), insID)));
  return 0;
}

// The answer must be registered on the port before the wizard runs. Only a question matching the
// pattern, the one about adding a missing municipality, gets the --yes choice.
void AnswerQuestions(FlagPort& port, const Options& o) {
  port.Answer(QStringLiteral("--yes"), QStringLiteral("^De gemeente .* bestaat nog niet\\. Toevoegen\\?$"), o.yes);
}

// The steps follow the wizard's pages in order: the new-collection choice and kind on page 1, the
// collection's details on page 2 after Next, then the series page after another Next. Each state
// check reads the state left by the clicks before it.
int RunAdd(const QStringList& args, CliPort& outer) {
  Options o;
  if (!Parse(args, o)) return Usage();
  FlagPort port(outer);
  AnswerQuestions(port, o);
  Session session;
  if (!session.OpenDatabase(port, o.database).ok()) return 1;
  // The instantie type is worked out once from the record type; it goes to SetTypes and later to
  // Finish, so both use the same value.
  const int insType = InsTypeOfType(o.type);
  TCollectionWizard w(session.db(), session.catalogs());
  w.SetTypes(o.type, insType);
  w.Show();
  w.ClickNewRadio();
  if (o.simple) {
    // Whether a simple collection is allowed depends on the types set above; if it is not, the
    // command stops with status 1 before any page is filled in.
    if (!w.state().simpleCheckEnabled) {
      port.ShowErrorMessage(QStringLiteral("Een eenvoudige verzameling kan enkel In Memoriam gegevens bevatten (--soort im)."));
      return 1;
    }
    w.ClickSimpleCheck();
  } else {
    w.ClickSeriesCheck();
  }
  w.Next();
  w.SetNaam(o.collection);
  w.SetEigenaar(o.eigenaar);
  w.SetAdres(o.adres);
  w.SetDescr(o.beschrijving);
  w.Next();
  if (!FillSeriesPage(w, o, o.collection, port)) return 1;
  return Finish(port, session, w, insType, o);
}

// --eenvoudig makes no sense for an existing collection and counts as a usage error.
int RunSeriesAdd(const QStringList& args, CliPort& outer) {
  Options o;
  if (!Parse(args, o) || o.simple) return Usage();
  FlagPort port(outer);
  AnswerQuestions(port, o);
  Session session;
  if (!session.OpenDatabase(port, o.database).ok()) return 1;
  const Catalogs& c = session.catalogs();
  bool number = false;
  // An argument that reads as an integer is always taken as an ID, so a collection named "3" can
  // only be reached by its ID.
  int vzmID = o.collection.toInt(&number);
  if (!number) vzmID = c.verzamelingen.IDOfName(o.collection);
  // A Position below 0 covers both an unknown ID and a name that IDOfName could not resolve, and
  // the message names the argument as given.
  if (c.verzamelingen.Position(vzmID) < 0) {
    port.ShowErrorMessage(QStringLiteral("De verzameling \"%1\" bestaat niet (zie vudad-cli collection list).").arg(o.collection));
    return 1;
  }
  const int insType = InsTypeOfType(o.type);
  TCollectionWizard w(session.db(), session.catalogs());
  w.SetTypes(o.type, insType);
  w.Show();
  w.ClickExistRadio();
  // The wizard's list is searched for the collection's ID. If there is no match, nothing is
  // selected and Next runs with the wizard's own choice.
  for (int i = 0; i < w.state().collections.size(); ++i)
    if (w.state().collections[i].object == vzmID) w.SelectCollection(i);
  w.Next();
  if (!FillSeriesPage(w, o, c.verzamelingen.Naam(vzmID), port)) return 1;
  return Finish(port, session, w, insType, o);
}

// args.mid(1) strips the subcommand, so each handler sees the database as its first argument.
int RunCollection(const QStringList& args, CliPort& port) {
  if (args.isEmpty()) return Usage();
  const QString sub = args[0];
  if (sub == "list") return RunList(args.mid(1), port);
  if (sub == "add") return RunAdd(args.mid(1), port);
  if (sub == "series-add") return RunSeriesAdd(args.mid(1), port);
  return Usage();
}

QString CollectionHelp() {
  return QStringLiteral(
      "Verzamelingen en hun reeksen, zoals de wizard \"Verzamelingen\" ze toont en maakt. In Memoriam bestanden\n"
      "en bestanden die met een eigen formaat gelezen worden, gaan in een reeks (vudad-cli import --instantie ID).\n"
      "Een verzameling met reeksen houdt reeksen gekoppeld aan een gemeente en (voor In Memoriam) benoemde\n"
      "reeksen; een eenvoudige verzameling (enkel In Memoriam) houdt één blanco reeks. Een verzameling en haar\n"
      "reeks worden samen bewaard, of niets.\n"
      "\n"
      "  collection list DB\n"
      "      toont de verzamelingen en hun reeksen met het ID dat --instantie verwacht.\n"
      "      vb: vudad-cli collection list stamboom.mdb\n"
      "  collection add DB NAAM [opties]\n"
      "      maakt een nieuwe verzameling met haar eerste reeks.\n"
      "      vb: vudad-cli collection add stamboom.mdb \"Bidprentjes Heemkring\" --soort im --eenvoudig\n"
      "      vb: vudad-cli collection add stamboom.mdb \"Eigen geboorten\" --soort bs --gemeente Zele\n"
      "  collection series-add DB VERZAMELING [opties]\n"
      "      voegt een reeks toe aan een bestaande verzameling (haar ID of naam).\n"
      "      vb: vudad-cli collection series-add stamboom.mdb \"Eigen geboorten\" --soort bs --gemeente Lede\n"
      "      vb: vudad-cli collection series-add stamboom.mdb 3 --soort im --reeks \"Parochie Sint-Jan\"\n"
      "\n"
      "Opties:\n"
      "  --soort bs|pr|im        de gegevens van de reeks: burgerlijke stand, parochieregisters of In Memoriam\n"
      "                          (standaard im); ook een type zoals \"BS Geboorten\" of etDoop.\n"
      "  --eenvoudig             (add) een eenvoudige verzameling met één blanco reeks; enkel voor --soort im.\n"
      "  --gemeente NAAM         de reeks wordt gekoppeld aan deze gemeente (een nieuwe gemeente enkel met --yes).\n"
      "                          vb: --gemeente \"Sint-Niklaas\"\n"
      "  --identificatie TEKST   de zichtbare identificatie van de reeks in de gemeentelijst (standaard de naam van\n"
      "                          de verzameling).  vb: --identificatie \"Doodsbrieven Van Damme\"\n"
      "  --zonder-voorvoegsel    (--soort im met --gemeente) de identificatie niet laten voorafgaan door het woord\n"
      "                          \"Verzameling\".\n"
      "  --reeks NAAM            (--soort im) een benoemde reeks die niet aan een gemeente gekoppeld is.\n"
      "                          vb: --reeks \"Parochie Sint-Jan\"\n"
      "  --zoek-geboorteplaats   (reeks zonder gemeente) een zoekopdracht beperkt tot een gemeente zoekt ook in de\n"
      "                          geboorteplaats.\n"
      "  --niet-zoek-overlijdensplaats\n"
      "                          (reeks zonder gemeente) niet zoeken in de plaats van overlijden (standaard wel).\n"
      "  --eigenaar TEKST, --adres TEKST, --beschrijving TEKST\n"
      "                          (add) de eigenaar, het contactadres en de beschrijving van de verzameling.\n"
      "                          vb: --eigenaar \"Heemkring De Souvereine\" --beschrijving \"Bidprentjes 1880-1960\"\n"
      "  --yes                   voeg een gemeente toe die nog niet bestaat.\n");
}

const CommandRegistration kCollection({"collection", kUsage,
                                       "toont verzamelingen en hun reeksen, maakt een verzameling of een reeks",
                                       RunCollection, CollectionHelp});

}  // namespace
}  // namespace vudad::cli
