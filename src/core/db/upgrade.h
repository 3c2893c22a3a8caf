#pragma once
// Brings an older database file up to the current schema. Every step only adds what is
// missing, so the routine runs at every opening; all steps land together or not at all. A
// file of an older version gets its akte numbers re-encoded in the current layout and its
// version raised, in the same transaction.

namespace vudad {

class Database;

// Status 0, or 8/9 when a statement failed (already reported; nothing was changed).
void UpgradeDatabase(Database& db, int& status);

}  // namespace vudad
