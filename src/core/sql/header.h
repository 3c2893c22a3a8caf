#pragma once
// The identity of a database file: the three rows of DBheader (identification and version,
// opening count and time, options).

#include <QString>

#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

// Version 5 packs akte numbers wider (numbers up to 99,999); 3 and 4 are upgraded to it.
inline constexpr int kCurrentDBVersion = 5;
// The oldest version the program opens.
inline constexpr int kOldestDBVersion = 3;
inline const char* const kIdentification = "dbMerovald";

// Header statuses.
inline constexpr int kStatusHeaderUnreadable = 2;
inline constexpr int kStatusNoHeader = 3;
inline constexpr int kStatusWrongIdentification = 4;
inline constexpr int kStatusOpeningCount = 5;
inline constexpr int kStatusWrongVersion = 6;

// Checks identification and version, raises the opening count and stamps the time (not for a
// database opened read-only), reads the options. `rememberVersion` stores the version in db.dbVersion (main database only).
Status CheckHeader(UserPort& port, Database& db, bool rememberVersion);

// The header as stored, read without changing anything.
struct HeaderInfo {
  QString identification;
  int version = 0;
  QString lastOpened;
  int openingCount = 0;
  int options = 0;
};
bool ReadHeaderInfo(Database& db, HeaderInfo& info);

}  // namespace vudad
