// vudad-cli compact / clear: the whole-file operations of the database menu, "&Compacteren" and
// "Alle gegevens &wissen". Both leave either the old database or the new one, never half of it.
#include <cstdio>

#include "command.h"
#include "question_flags.h"
#include "session/clear_database.h"
#include "session/compact_database.h"
#include "session/session.h"

namespace vudad::cli {
namespace {

// Exactly one argument is taken, and it may not look like an option, so "compact --x" is a usage
// error (status 2) rather than a file name.
int RunCompact(const QStringList& args, CliPort& port) {
  if (args.size() != 1 || args[0].startsWith("--")) {
    std::fprintf(stderr, "gebruik: vudad-cli compact DB\n");
    return 2;
  }
  Session session;
  if (!session.OpenDatabase(port, args[0]).ok()) return 1;
  // Whether the old database is kept or the new one replaces it is decided inside CompactDatabase;
  // this returns only its status as 0 or 1.
  return CompactDatabase(port, session).ok() ? 0 : 1;
}

// Options may come in any order around the file name. --alles is accepted without --yes-clear, but
// it only changes which button is chosen when yes is set.
int RunClear(const QStringList& args, CliPort& outer) {
  QString file;
  bool yes = false, all = false;
  for (const QString& a : args) {
    if (a == "--yes-clear") {
      yes = true;
    } else if (a == "--alles") {
      all = true;
    } else if (!a.startsWith("--") && file.isEmpty()) {
      file = a;
    } else {
      // Clearing the file name on an unknown option or a second file name sends the command to the
      // usage message below.
      file.clear();
      break;
    }
  }
  if (file.isEmpty()) {
    std::fprintf(stderr, "gebruik: vudad-cli clear DB [--yes-clear [--alles]]\n");
    return 2;
  }
  // The answer must be registered before the session opens and the clear runs. A question starting
  // with the given text is answered with the yes flag, and with YesToAll rather than Yes when
  // --alles was given.
  FlagPort port(outer);
  port.Answer(QStringLiteral("--yes-clear"), QStringLiteral("^Alle gegevens worden uit de databank verwijderd"), yes,
              all ? Button::YesToAll : Button::Yes);
  Session session;
  if (!session.OpenDatabase(port, file).ok()) return 1;
  return ClearDatabase(port, session).ok() ? 0 : 1;
}

QString CompactHelp() {
  return QStringLiteral(
      "Compacteert de databank (\"Compacteren\"): de ruimte van verwijderde akten wordt vrijgegeven. De\n"
      "gecompacteerde kopie wordt naast de databank geschreven en gecontroleerd (elke tabel met evenveel rijen)\n"
      "voor ze de databank vervangt; tot dan blijft de oude databank ongewijzigd. Daarna worden de tellers\n"
      "gelijkgezet met de tabellen. Het logboek meldt hoeveel KB werd gerecupereerd.\n"
      "\n"
      "Geen opties.\n"
      "  vb: vudad-cli compact stamboom.mdb\n");
}

QString ClearHelp() {
  return QStringLiteral(
      "Wist alle gegevens van de databank (\"Alle gegevens wissen\"): akten, tafels, gemeenten, instanties,\n"
      "verzamelingen, notities, verbanden en wat eraan hangt. Wat overblijft is een geldige, lege databank met\n"
      "haar hoofding en tellers op 0; daarna wordt ze gecompacteerd. Alles wordt in één keer gewist, of niets.\n"
      "Zonder --yes-clear wordt de vraag met \"Nee\" beantwoord en verandert er niets.\n"
      "\n"
      "Opties:\n"
      "  --yes-clear   antwoord \"Ja\": wis de gegevens van de akten; de microfilminformatie en de grenzen van\n"
      "                de gemeenten blijven.\n"
      "                vb: vudad-cli clear proef.mdb --yes-clear\n"
      "  --alles       met --yes-clear: antwoord \"Ja op alle vragen\": wis ook de microfilminformatie en de\n"
      "                grenzen van de gemeenten.\n"
      "                vb: vudad-cli clear proef.mdb --yes-clear --alles\n");
}

// Each command registers itself, apart from the others.
const CommandRegistration kCompact({"compact", "compact DB",
                                    "compacteert de databank; de oude blijft tot de nieuwe gecontroleerd is",
                                    RunCompact, CompactHelp});
// Each command has its own registration object, so compact and clear appear as separate commands.
const CommandRegistration kClear({"clear", "clear DB [--yes-clear [--alles]]",
                                  "wist alle gegevens en laat een geldige, lege databank achter", RunClear, ClearHelp});

}  // namespace
}  // namespace vudad::cli
