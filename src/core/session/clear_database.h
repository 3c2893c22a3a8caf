#pragma once
// "Alle gegevens &wissen" of the database menu: every akte and everything that hangs on it
// leaves the open database, which stays a valid, empty database with its header and counters.

#include "base/status.h"

namespace vudad {

class Database;
class Session;
class UserPort;

// The question asked before the database is cleared (buttons Yes, No and Yes to all).
QString ClearQuestion();

// Empties the tables of the aktes, tafels, municipalities, instanties, collections and what
// hangs on them — with `all` also the film information and the municipal boundaries — resets
// the opening count and sets every counter to 0. One transaction: on any failure nothing is
// cleared. Success, or the reported failure.
Status ClearAllData(UserPort& port, Database& db, bool all);

// Asks ClearQuestion(); Yes clears the aktes, Yes to all the film information and boundaries
// too, anything else stops with a reported status. After clearing, the database is compacted
// and opened again (CompactDatabase), so that the catalogs and counters are those of the empty
// file. Success, or the reported failure.
Status ClearDatabase(UserPort& port, Session& session);

}  // namespace vudad
