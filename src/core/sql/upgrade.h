#pragma once
// Brings an older database file up to the current schema. Every step only adds what is
// missing, so the routine runs at every opening; all steps land together or not at all. A
// file of an older version gets its akte numbers re-encoded in the current layout and its
// version raised, in the same transaction; the name keys of rows written since the last
// opening are added in it too (all of them anew when the rules of the keys changed).

#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

// Success, or the reported status 8/9 of the statement that failed (nothing was changed).
Status UpgradeDatabase(UserPort& port, Database& db);

}  // namespace vudad
