#pragma once
// Brings an older database file up to the current schema. Every step only adds what is
// missing, so the routine runs at every opening; all steps land together or not at all. A
// file of an older version gets its akte numbers re-encoded in the current layout and its
// version raised, in the same transaction; missing or outdated name variants (sql/name_variants.h)
// are made and filled in it too.

#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

// Success, or the reported status 8/9 of the statement that failed (nothing was changed).
Status UpgradeDatabase(UserPort& port, Database& db);

}  // namespace vudad
