// vudad-cli delete: removes tafels with their aktes, as "Tafel verwijderen" does on the work
// bench's tafel view. The command line is the confirmation: the question is answered yes.
#include <cstdio>

#include "session/session.h"
#include "command.h"
#include "workbench/deletions_werkbank.h"
#include "workbench/overview_rows.h"

namespace vudad::cli {
namespace {

// Each --tafel takes the following arguments up to the next option, and several --tafel groups add
// up. A non-integer clears the list and stops parsing: in "delete --tafel 12 db.mdb" the text
// "db.mdb" is read as an ID, so the usage message follows.
int RunDelete(const QStringList& args, CliPort& port) {
  QString file;
  QList<int> tafels;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--tafel") {
      bool any = false;
      while (i + 1 < args.size() && !args[i + 1].startsWith("--")) {
        bool ok = false;
        const int id = args[++i].toInt(&ok);
        if (!ok) {
          tafels.clear();
          break;
        }
        tafels.append(id);
        any = true;
      }
      // A --tafel with no IDs, or a list cleared by a bad ID, ends parsing with an empty list,
      // which the check below reports as usage.
      if (!any || tafels.isEmpty()) break;
    } else if (!args[i].startsWith("--") && file.isEmpty()) {
      file = args[i];
    } else {
      file.clear();
      break;
    }
  }
  if (file.isEmpty() || tafels.isEmpty()) {
    std::fprintf(stderr, "gebruik: vudad-cli delete DB --tafel ID...\n");
    return 2;
  }
  Session session;
  if (!session.OpenDatabase(port, file).ok()) return 1;
  TGridSelections selections;
  // Every ID is checked before anything is removed; the first unknown tafel stops the command with
  // status 1 and nothing changes.
  for (const int id : tafels) {
    if (session.catalogs().tafels.Position(id) < 0) {
      port.ShowErrorMessage(QStringLiteral("Tafel %1 bestaat niet.").arg(id));
      return 1;
    }
    // Each tafel is selected as the work bench would, in the tafel view, together with the tafel's
    // own record type.
    selections.append({gvTafel, kIdTafel, id, session.catalogs().tafels.Type(id)});
  }
  // The confirmation question is answered Yes in advance.
  port.answers = {Button::Yes};
  return RemoveSelectedAkten(port, session, selections).ok() ? 0 : 1;
}

const CommandRegistration kDelete({"delete", "delete DB --tafel ID...",
                                   "verwijdert tafels met hun akten en de rijen die eraan hangen", RunDelete, [] {
                                     return QStringLiteral(
                                         "Verwijdert tafels met hun akten en de rijen die eraan hangen, zoals "
                                         "\"Tafel verwijderen\" op de werkbank.\n"
                                         "De tafels en hun ID's toont vudad-cli overview DB --view 2.\n"
                                         "\n"
                                         "Opties:\n"
                                         "  --tafel ID...   de tafels die verwijderd worden.\n"
                                         "                  vb: vudad-cli delete stamboom.mdb --tafel 12 13\n");
                                   }});

}  // namespace
}  // namespace vudad::cli
