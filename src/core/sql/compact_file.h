#pragma once
// Compacting a closed database file: the compacted copy is written beside it, checked, and
// only then renamed over it, so that an interruption leaves either the old file or the new
// one and never a half-written database.

#include <QString>

#include "base/status.h"

namespace vudad {

class UserPort;

// Compacts the database file `path` (which nobody has open for writing). The copy gets a
// private name in the same folder; it must pass the engine's integrity check and hold every
// table of the original with the same number of rows before it replaces the original in one
// rename. On any failure the original is untouched, the copy is removed, and the reason is
// logged; the status is reported.
Status CompactDatabaseFile(UserPort& port, const QString& path);

}  // namespace vudad
