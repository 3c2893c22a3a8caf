#pragma once
// Turning the data rows of a defined workbook into aktes: the standard routine for indexed
// workbooks (types 1..6, the instantie named by every record number) and the collection
// routine for workbooks defined by the person and In Memoriam workbooks (every row into one
// given instantie). Both run inside the transaction of the workbook.

#include <QStringList>

#include "base/status.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;
class ReplaceIndex;
struct ImportOptions;
struct ImportSource;

struct ConversionResult {
  Status status;         // success, or a reported failure
  long long added = 0;   // aktes written
  int replaced = 0;      // older aktes deleted by the replace option
  // The lines that report the result ("BS Geboorten: 12 akten toegevoegd", ...), logged by
  // the caller once the workbook landed.
  QStringList resultLines;
};

// The standard routine: every record carries its municipality and instantie from its record
// number; with options.replace the older aktes of this type with an equal instantie and
// record number are deleted as well. Those older aktes come from `olderAktes` when the caller
// loaded it already, else they are looked up here. A row whose record number says "geen akte"
// goes to `workbookInstantie`, the instantie all numbers of the workbook name (0: none).
ConversionResult ConvertStandard(UserPort& port, Database& db, Catalogs& catalogs, const ImportSource& source,
                                 const ImportOptions& options, int tafel, ReplaceIndex* olderAktes = nullptr,
                                 int workbookInstantie = 0);

// The collection routine: every record goes to `instantie` (and its municipality); with
// options.replace the aktes of this type in that instantie are deleted first.
ConversionResult ConvertCollection(UserPort& port, Database& db, Catalogs& catalogs, const ImportSource& source,
                                   const ImportOptions& options, int tafel, int instantie);

// The correction a cell's fill colour asks for: red (1) when R > 128 and B < 0.7·R, blue (2)
// when B > 128 and R < 0.7·B (the products truncated); 0 otherwise.
int ColourMark(unsigned rgb);

}  // namespace vudad
