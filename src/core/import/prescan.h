#pragma once
// Before an indexed workbook (record numbers with a registry code) is added: finding the
// registry office or parish it belongs to, creating municipality and instantie when the
// person agrees, and adding unknown book prefixes.

#include <functional>

#include "base/status.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;
struct ImportOptions;
struct ImportSource;

// Reads the record number of every data row. `instantie` becomes the instantie of the first
// row, or 0 when the rows name several. Success, or a reported failure (a missing column, a
// row without number or code, a refused or failed addition). What it adds is written in the
// caller's transaction, so that a failing workbook takes it back with the rest.
// `beforeWrite`, when given, is called before each addition to the database: the caller
// waits there for its own readers on other connections (a write beside them could meet a
// locked file).
Status PreScan(UserPort& port, Database& db, Catalogs& catalogs, const ImportSource& source,
               const ImportOptions& options, int& instantie, const std::function<void()>& beforeWrite = {});

// The column (0-based) holding the record numbers, resp. the municipality or parish, of a
// workbook of `type`; −1 when there is none.
int AkteColumn(const ImportSource& source);
int GemeenteColumn(const ImportSource& source);

}  // namespace vudad
