#pragma once
// Where the database is found at start.

#include <QString>

namespace vudad {

inline constexpr const char* kDefaultDatabaseName = "Merovald.mdb";

// The database path from the settings when that file exists, else "Merovald.mdb" in the
// program folder when that exists, else empty.
QString FindDatabaseFile(const QString& settingsPath, const QString& programDir);

// The message shown when neither exists.
QString DatabaseNotFoundMessage();

// What the start does about the database.
enum class StartDatabase {
  Open,        // open `path`
  NotFound,    // a database was configured but is gone: the not-found message
  FirstStart,  // no settings file and no database beside the program: the welcome page
};
struct DatabaseAtStart {
  StartDatabase what = StartDatabase::FirstStart;
  QString path;
};
// The database to open at start. Without a settings file the program has never been set up:
// that is no error, the person chooses on the welcome page.
DatabaseAtStart FindDatabaseAtStart(bool settingsFileExists, const QString& settingsPath,
                                    const QString& programDir);

}  // namespace vudad
