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

}  // namespace vudad
