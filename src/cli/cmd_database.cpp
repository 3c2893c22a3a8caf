// vudad-cli new / info: creating a blank database and describing one.
#include <QFileInfo>

#include "command.h"
#include "sql/counters.h"
#include "sql/database.h"
#include "sql/header.h"
#include "sql/new_database.h"

namespace vudad::cli {
namespace {

// Only one argument, the file name, is taken; the success line is printed only when the creation
// status is ok.
int RunNew(const QStringList& args, CliPort& port) {
  if (args.size() != 1) {
    std::fprintf(stderr, "gebruik: vudad-cli new FILE\n");
    return 2;
  }
  // The third argument is passed as 0 as it stands.
  const Status status = CreateNewDatabase(port, args[0], 0);
  if (status.ok()) Out(QStringLiteral("Nieuwe databank aangemaakt: %1\n").arg(args[0]));
  return status.ok() ? 0 : 1;
}

int RunInfo(const QStringList& args, CliPort& port) {
  if (args.size() != 1) {
    std::fprintf(stderr, "gebruik: vudad-cli info FILE\n");
    return 2;
  }
  Database db;
  // Read-only: describing a file changes nothing in it, not even the opening count.
  if (Status s = db.connection().Open(args[0], true); !s.ok()) {
    // The connection's own message is added after the fixed Dutch sentence.
    port.ShowErrorMessage(QStringLiteral("De databank kon niet worden geopend. ") + s.message());
    return 1;
  }
  HeaderInfo h;
  // Without a readable header nothing is printed, not even the file name.
  if (!ReadHeaderInfo(db, h)) {
    port.ShowErrorMessage(QStringLiteral("Fout met de databank. De hoofding kon niet worden gelezen."));
    return 1;
  }
  Out(QStringLiteral("Bestand\t%1\n").arg(QFileInfo(args[0]).absoluteFilePath()));
  Out(QStringLiteral("Identificatie\t%1\nVersie\t%2\nLaatst geopend\t%3\nAantal openingen\t%4\nOpties\t%5\n")
          .arg(h.identification)
          .arg(h.version)
          .arg(h.lastOpened)
          .arg(h.openingCount)
          .arg(h.options));
  // Counters are printed only when the select succeeds and returns a row. The first row's fields
  // are listed as index, field name and value, capped at kCounterCount even if the table has more
  // columns.
  Query q;
  if (db.connection().Select(QStringLiteral("SELECT * FROM DBCounters"), q).ok() &&
      q.RecordCount() > 0) {
    Out(QStringLiteral("\nTellers\n"));
    for (int i = 0; i < q.FieldCount() && i < kCounterCount; ++i)
      Out(QStringLiteral("%1\t%2\t%3\n").arg(i).arg(q.FieldName(i)).arg(q.FieldInt(i)));
  }
  Out(QStringLiteral("\nTabellen\n"));
  // Each table is counted with its own query, the name joined into the SQL as it is; a table whose
  // count fails is left out without a message.
  for (const QString& t : db.TableNames(kTableKindTable)) {
    Query c;
    if (db.connection().Select(QStringLiteral("SELECT COUNT(*) AS CNT FROM ") + t, c).ok())
      Out(QStringLiteral("%1\t%2\n").arg(t).arg(c.FieldInt(0)));
  }
  return 0;
}

const CommandRegistration kNew({"new", "new FILE",
                                "maakt een nieuwe, lege databank aan (overschrijft nooit een bestaand bestand)",
                                RunNew, [] {
                                  return QStringLiteral(
                                      "Maakt een nieuwe, lege databank aan met alle tabellen, de hoofding en de "
                                      "tellers. Een bestaand bestand wordt nooit overschreven; het nieuwe bestand "
                                      "verschijnt pas als het volledig is.\n"
                                      "\n"
                                      "Geen opties.\n"
                                      "  vb: vudad-cli new stamboom.mdb\n");
                                }});
const CommandRegistration kInfo({"info", "info FILE",
                                 "toont de hoofding, de 29 tellers en het aantal rijen van elke tabel",
                                 RunInfo, [] {
                                   return QStringLiteral(
                                       "Toont de hoofding (identificatie, versie, laatste opening, aantal openingen), "
                                       "de 29 tellers en het aantal rijen van elke tabel. Het bestand wordt enkel "
                                       "gelezen.\n"
                                       "\n"
                                       "Geen opties.\n"
                                       "  vb: vudad-cli info stamboom.mdb\n");
                                 }});

}  // namespace
}  // namespace vudad::cli
