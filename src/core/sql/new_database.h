#pragma once
// Creating a new, empty database file with the current schema.

#include <QString>

namespace vudad {

class UserPort;

// Creates `path` with every table, index, the three header rows (current version, opening
// count 0, options 0) and the counters row. `options` chooses the compressed text kinds (a
// no-op on our engine, kept for the file's description). The file appears only when complete:
// it is built under a temporary name and renamed into place; an existing file is never
// overwritten. Returns the status: 0, or non-zero after the failure was reported.
int CreateNewDatabase(const QString& path, int options, UserPort& port);

}  // namespace vudad
