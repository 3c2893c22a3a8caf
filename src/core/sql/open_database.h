#pragma once
// Opening a database file of ours: connection, header check, upgrade and counters.

#include <QString>

#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

inline constexpr int kStatusCannotOpen = 19;

// How a database file is opened: for writing unless the file or its folder cannot be written
// (Auto), or for reading only, or as a trial: nothing is ever written to the file, because a
// transaction is begun before the header counts the opening and stays open until the database
// is closed, which rolls it back (a trial run of an import).
enum class OpenMode { Auto, ReadOnly, Trial };

// True when `path` and its folder can be written (the engine writes its journal beside it).
bool DatabaseFileWritable(const QString& path);

// Opens `path` as the main database: logs "Databank openen", checks the header (remembering
// the version), upgrades, reads the counters (warning when near capacity). Any failure is
// reported and leaves `db` closed with its counters cleared. Never creates a file. The
// session completes the opening (catalogs) and logs that the database is open.
// An Access file is refused with a message that says what it is. A file that cannot be written
// is opened for reading (db.readOnly) after a message that says so: its opening count stays,
// and one that needs an upgrade is refused.
Status OpenDatabaseFile(UserPort& port, Database& db, const QString& path, OpenMode mode = OpenMode::Auto);

// Opens `path` as the secondary database (header check without remembering the version).
// Only read from: a file that cannot be written is opened read-only without a message.
Status OpenSecondaryDatabaseFile(UserPort& port, Database& db, const QString& path,
                                 OpenMode mode = OpenMode::Auto);

}  // namespace vudad
