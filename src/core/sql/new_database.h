#pragma once
// Creating a new, empty database file with the current schema.

#include <QString>

#include "base/status.h"

namespace vudad {

class UserPort;

// Creates `path` with every table, index (the name-key indexes included), the three header rows (current version, opening
// count 0, options 0) and the counters row. `options` chooses the compressed text kinds (a
// no-op on our engine, kept for the file's description). The file appears only when complete:
// it is built under a temporary name and renamed into place; an existing file is never
// overwritten. Success, or a reported failure.
Status CreateNewDatabase(UserPort& port, const QString& path, int options);

}  // namespace vudad
