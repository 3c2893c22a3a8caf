#pragma once
// Creating instanties (and their municipality when needed) on the fly: for a workbook that
// names an unknown registry code, and for a series of a collection.

#include <QString>

namespace vudad {

class Catalogs;
class Database;

// The instantie of an imported workbook's code (e.g. "abc12" named "Abc: Sint-Jan"): finds or
// creates the municipality of the code's first three characters — replacing the provisional
// code of a municipality of the same name — and inserts the instantie, all in one transaction.
// Returns the new insID, or −1 after a reported failure (then nothing was written).
int AddImportInstantie(Database& db, Catalogs& catalogs, const QString& name, const QString& code,
                       int insType);

// The instantie of series `seriesName` of collection `vzmID`, linked to municipality
// `gemeenteName` or not; an existing one is returned as is, a new one (and a new municipality
// with a provisional code) is inserted after the person agreed, unless `autoAddGemeente`.
// Returns the insID; 0 when nothing was added (refused input, or the person declined: status
// 1); −1 after a database error (status 9, nothing written).
int AddCollectionInstantie(Database& db, Catalogs& catalogs, int vzmID, const QString& seriesName,
                           const QString& gemeenteName, int& status, bool linked, int indicators,
                           int insType, bool autoAddGemeente);

// A new, unused instantie code of a collection series: municipality code, "_B"/"_P"/"_I"/"_X"
// for insType 1/2/5/other, three random capitals, "%" and the collection code. Empty when no
// unused code was found.
QString MakeInstantieCode(Catalogs& catalogs, int insType, const QString& vzmCode, const QString& gemCode);

}  // namespace vudad
