#pragma once
// The akte-number prefixes of DBdefs: an upper-case list in defID order whose position + 1
// is the prefix index packed into an akte number.

#include <QString>
#include <QStringList>
#include "base/status.h"
#include "base/result.h"

namespace vudad {

class UserPort;

class Database;

// Clears `prefixes` and reads every defKey in defID order, upper-cased. Status 8 (reported
// with "Fout met de databank. De lijst met prefixen kon niet worden gelezen.") on failure.
Status LoadPrefixes(UserPort& port, Database& db, QStringList& prefixes);

// Stores a new prefix (upper-cased) and appends it to the list; gives its prefix index
// (position + 1), or the reported failure: a full list (63 prefixes) or a failed insert.
Result<int> AddPrefix(UserPort& port, Database& db, QStringList& prefixes, const QString& text);

}  // namespace vudad
