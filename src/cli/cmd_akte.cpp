// vudad-cli akte: one akte in full, as the record inspector shows it: by ID, or by its office
// and number ("ABC-1850-12" or "1850-12"), as "caption: value" lines or as JSON.
#include <cstdio>

#include "command.h"
#include "catalog/catalogs.h"
#include "import/parse_record_number.h"
#include "inspector/akte_inspector.h"
#include "inspector/akte_text.h"
#include "model/record_type.h"
#include "session/session.h"

namespace vudad::cli {
namespace {

// instantie and nummer belong to the number form, id to the ID form; a soort of 0 leaves the kind
// open.
struct Options {
  QString file;
  int id = 0;
  int instantie = 0;
  QString nummer;
  int soort = 0;
  bool json = false;
};

bool ParseInt(const QString& text, int& out) {
  bool ok = false;
  out = text.toInt(&ok);
  return ok;
}

// The first bare argument is the file and the second the ID. A third bare argument, an unknown
// option or an option without its value is an error. Exactly one form is allowed, because haveID
// == byNumber rejects both forms together and neither form. The number form needs both --instantie
// and a non-blank --nummer, ID 0 is refused, and --soort must lie from etGeboorte to etBegrafenis.
bool Parse(const QStringList& args, Options& o) {
  bool haveID = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    bool ok = true;
    if (a == "--instantie" && i + 1 < args.size()) {
      ok = ParseInt(args[++i], o.instantie) && o.instantie > 0;
    } else if (a == "--nummer" && i + 1 < args.size()) {
      o.nummer = args[++i];
    } else if (a == "--soort" && i + 1 < args.size()) {
      ok = ParseInt(args[++i], o.soort) && o.soort >= etGeboorte && o.soort <= etBegrafenis;
    } else if (a == "--json") {
      o.json = true;
    } else if (!a.startsWith("--") && o.file.isEmpty()) {
      o.file = a;
    } else if (!a.startsWith("--") && !haveID) {
      ok = ParseInt(a, o.id) && o.id != 0;
      haveID = true;
    } else {
      ok = false;
    }
    if (!ok) return false;
  }
  const bool byNumber = o.instantie > 0 || !o.nummer.isEmpty();
  if (o.file.isEmpty() || haveID == byNumber) return false;
  return !byNumber || (o.instantie > 0 && !o.nummer.trimmed().isEmpty());
}

// The packed number of `text` in the office `insID`; the office's code may be left out.
// 0 with a message when the text is no number of that office.
PackedAkteNr NumberOf(const Catalogs& catalogs, int insID, const QString& text) {
  RecordNumberCatalog lookup;
  lookup.prefixes = catalogs.prefixes;
  lookup.findInstantie = [&catalogs](const QString& code) -> std::optional<InstantieHit> {
    const int id = catalogs.instanties.IDOfCode(code);
    if (id <= 0) return std::nullopt;
    return InstantieHit{id, catalogs.instanties.Gem(id)};
  };
  const int kind = catalogs.instanties.Type(insID);
  QString code = catalogs.instanties.Code(insID);
  // A code whose fourth character is '0' is cut to its first three characters before it is put in
  // front of the text, so "ABC0" becomes "ABC".
  if (code.size() > 3 && code[3] == QLatin1Char('0')) code.truncate(3);
  // The text is first tried as given, so a full "ABC-1850-12" parses, and then with the office
  // code in front, so "1850-12" works. A result counts only when it is nonzero and lies in the
  // requested office.
  for (const QString& candidate : {text.trimmed(), code + QLatin1Char('-') + text.trimmed()}) {
    const ParsedRecordNumber parsed = ParseRecordNumber(candidate, kind, lookup, RecordNumberForm::Lenient);
    if (parsed.code != 0 && parsed.insID == insID) return parsed.code;
  }
  std::fprintf(stderr, "FOUT: '%s' is geen aktenummer van instantie %d (%s).\n", qPrintable(text), insID,
               qPrintable(catalogs.instanties.Naam(insID)));
  return 0;
}

// Returns 2 for a usage error, 1 when the database, the office or the akte cannot be found or the
// number is ambiguous, and 0 after printing.
int RunAkte(const QStringList& args, CliPort& port) {
  Options o;
  if (!Parse(args, o)) {
    std::fprintf(stderr,
                 "gebruik: vudad-cli akte FILE ID [--json]\n"
                 "         vudad-cli akte FILE --instantie ID --nummer TEKST [--soort 1..6] [--json]\n");
    return 2;
  }
  port.quiet = true;
  Session session;
  if (!session.OpenDatabase(port, o.file).ok()) return 1;

  int id = o.id;
  if (o.instantie > 0) {
    // An unknown office is refused before NumberOf reads its type and code.
    if (session.catalogs().instanties.Position(o.instantie) < 0) {
      std::fprintf(stderr, "FOUT: instantie %d bestaat niet.\n", o.instantie);
      return 1;
    }
    const PackedAkteNr nr = NumberOf(session.catalogs(), o.instantie, o.nummer);
    if (nr == 0) return 1;
    QVector<int> ids;
    if (!FindAkteIDs(port, session, o.instantie, nr, o.soort, ids).ok()) return 1;
    if (ids.isEmpty()) {
      port.ShowErrorMessage(QStringLiteral("De gevraagde gegevens zijn niet in de databank aanwezig."));
      return 1;
    }
    // Without --soort, one number can match several aktes; instead of picking one, each ID is
    // listed with its kind so the user can choose.
    if (ids.size() > 1) {
      QStringList found;
      for (const int each : ids)
        found.append(QStringLiteral("%1 (%2)").arg(each).arg(AkteTypeName(AkteTypeOfID(each))));
      std::fprintf(stderr, "FOUT: meerdere akten met dit nummer: %s. Kies er een met --soort of toon ze per ID.\n",
                   qPrintable(found.join(QStringLiteral(", "))));
      return 1;
    }
    id = ids.first();
  }

  AkteView view;
  InspectorOptions options;
  if (!AkteInfo(port, session, id, false, options, view).ok()) return 1;
  if (o.json) {
    const QByteArray json = AkteJson(view);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
  } else {
    for (const QString& line : AkteTextLines(view)) Out(line + '\n');
  }
  return 0;
}

// The arguments give the command's name, its usage line, its description and its handler.
const CommandRegistration kAkte(
    {"akte", "akte FILE ID | akte FILE --instantie ID --nummer TEKST [--soort 1..6] [--json]",
     "toont een akte volledig, zoals de inspecteur ze toont: per ID, of per instantie en aktenummer "
     "(\"ABC-1850-12\" of \"1850-12\"); regels \"titel: waarde\" of met --json een JSON-object",
     RunAkte});

}  // namespace
}  // namespace vudad::cli
