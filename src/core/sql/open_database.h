#pragma once
// Opening a database file of ours: connection, header check, upgrade and counters.

#include <QString>

#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

inline constexpr int kStatusCannotOpen = 19;

// Opens `path` as the main database: logs "Databank openen", checks the header (remembering
// the version), upgrades, reads the counters (warning when near capacity). Any failure is
// reported and leaves `db` closed with its counters cleared. Never creates a file. The
// session completes the opening (catalogs) and logs that the database is open.
// With `trial` nothing is ever written to the file: a transaction is begun before the header
// counts the opening and stays open until the database is closed, which rolls it back.
Status OpenDatabaseFile(UserPort& port, Database& db, const QString& path, bool trial = false);

// Opens `path` as the secondary database (header check without remembering the version).
Status OpenSecondaryDatabaseFile(UserPort& port, Database& db, const QString& path);

}  // namespace vudad
