#pragma once
// Creating instanties (and their municipality when needed) on the fly: for a workbook that
// names an unknown registry code, and for a series of a collection.

#include <QString>

#include "base/status.h"
#include "base/result.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;

// The instantie of an imported workbook's code (e.g. "abc12" named "Abc: Sint-Jan"): finds or
// creates the municipality of the code's first three characters — replacing the provisional
// code of a municipality of the same name — and inserts the instantie, all in one transaction.
// Gives the new insID, or the reported failure (then nothing was written).
Result<int> AddImportInstantie(UserPort& port, Database& db, Catalogs& catalogs, const QString& name,
                               const QString& code, int insType);

// The instantie of series `seriesName` of collection `vzmID`, linked to municipality
// `gemeenteName` or not; an existing one is returned as is, a new one (and a new municipality
// with a provisional code) is inserted after the person agreed, unless `autoAddGemeente`.
// On success `insID` is the series' insID. Refused input (its message shown) and a declined
// question give the reported status 1, a database error the reported status 9 (nothing
// written); `insID` is then 0.
Status AddCollectionInstantie(UserPort& port, Database& db, Catalogs& catalogs, int vzmID,
                              const QString& seriesName, const QString& gemeenteName, bool linked,
                              int indicators, int insType, bool autoAddGemeente, int& insID);

// A new, unused instantie code of a collection series: municipality code, "_B"/"_P"/"_I"/"_X"
// for insType 1/2/5/other, three random capitals, "%" and the collection code. Empty when no
// unused code was found.
QString MakeInstantieCode(Catalogs& catalogs, int insType, const QString& vzmCode, const QString& gemCode);

}  // namespace vudad
