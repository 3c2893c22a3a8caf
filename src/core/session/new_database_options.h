#pragma once
// "&Nieuwe blanco databank aanmaken" with its options dialog ("Nieuwe databank aanmaken -
// opties"): the compression choices, the export of the open database's boundaries and film
// information beside the new file, and the copy of the open database's own extra tables and
// stored queries into it. The dialog is a view over NewDatabaseOptions.

#include <QChar>
#include <QString>

#include "base/status.h"

namespace vudad {

class Session;
class UserPort;

struct NewDatabaseOptions {
  bool comDataText = false;   // "Namen, voornamen, plaatsen en bladnummers comprimeren"
  bool comOpmText = false;    // "Opmerkingen en notities comprimeren"
  bool comSysText = false;    // "Bestandnamen, mappen, bronnen, enz. comprimeren"
  bool exportGrenzen = false; // "Gemeentegrenzen exporteren"
  bool exportMicro = false;   // "Beeldinformatie exporteren"
  bool copyObjects = false;   // "Extra tabellen en andere objecten copiëren "
  // The options word: 1, 2 and 3 ORed for the three compression boxes.
  int Word() const { return (comDataText ? 1 : 0) | (comOpmText ? 2 : 0) | (comSysText ? 3 : 0); }
};

// Which of the last three boxes the dialog enables for the open database: boundaries and film
// information only when their tables hold rows, the copy whenever a database is open. All
// false without an open database.
struct NewDatabaseOffer {
  bool exportGrenzen = false;
  bool exportMicro = false;
  bool copyObjects = false;
};
NewDatabaseOffer OfferOfOpenDatabase(UserPort& port, Session& session);

// The export files of a new database `path`: its path up to the first ".mdb" (the whole path
// when it has none) followed by "_Grenzen.txt" and "_BeeldInfo.csv".
QString GrenzenExportPath(const QString& path);
QString BeeldInfoExportPath(const QString& path);

// Creates `path` with the options (CreateNewDatabase), copies the extra objects when asked
// and offered, then exports the boundaries and the film information of the open database when
// asked and offered. The open database stays open; the caller opens the new one and says so. Success, or the reported failure of the creation (a failed export is reported and
// logged, the new database stays).
Status CreateDatabaseWithOptions(UserPort& port, Session& session, const QString& path,
                                 const NewDatabaseOptions& options, QChar separator);

// Copies the tables of the open database that the new file `destination` lacks, with their
// rows and indexes, and every stored query, in one transaction on the new file. Success, or
// the reported failure (then nothing was copied).
Status CopyExtraObjects(UserPort& port, Session& session, const QString& destination);

}  // namespace vudad
