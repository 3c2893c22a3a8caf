#pragma once
// Adding one defined workbook to the database: it becomes a tafel, its rows become aktes
// with their side rows, older aktes are replaced on request, and the statistics of the
// instanties, the tafel counts and the key counters are written back. All of it lands in one
// transaction or not at all.
//
// Thread contract: called on the database's thread, which it keeps busy until it returns
// (the port's SetBusy .. SetNotBusy). Inside, two helper threads work for it and are done
// before it returns: the look-up of older aktes, on a read-only connection of its own and
// never beside a write of the import, and the writer's worker, to which the connection is
// lent for the conversion. Whatever the port lets the window do meanwhile must leave the
// database alone.

#include "base/status.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;
struct ImportOptions;
struct ImportSource;

// Status of an import that meets a type it has no routine for.
inline constexpr int kStatusNoImportRoutine = 23;

// Adds the workbook. `instantie` is the series chosen for a workbook defined by the person or
// an In Memoriam workbook; for an indexed workbook pass 0 and the pre-scan finds it. Success,
// or a reported failure: then nothing of the workbook was written, not even the municipalities,
// instanties and prefixes its pre-scan created, and the counters and catalogs in memory are as
// before.
Status AddFileToDB(UserPort& port, Database& db, Catalogs& catalogs, const ImportSource& source,
                   int instantie, const ImportOptions& options);

}  // namespace vudad
