#pragma once
// The texts of the cells of an exported sheet that are made from more than one value.

#include <QString>

namespace vudad {

class Catalogs;

// Surname, ", ", first names; only a surname: the surname; only first names: "???, " and
// the first names; neither: empty.
QString ExportNameText(const QString& surname, const QString& firstNames);

// 1 "M", 2 "V", 3 "?", anything else empty.
QString ExportSexText(int sex);

// The families of an In Memoriam akte: the pieces stored between "|" joined by ", ".
QString ExportFamiliesText(const QString& stored);

// The status word of an In Memoriam partner of prsType 16, 23 or 24 ("Partner", "Echtg.",
// "Wed."); empty for other types.
QString ExportPartnerStatusText(int prsType);
// The status word of an In Memoriam akte without persons: "Ongehuwd" (0x400), "Relig."
// (0x800), otherwise empty.
QString ExportIndicatorStatusText(int indicators);

// The digits an akte number is zero-padded to when the highest number of its run is
// `highest`: 1 below 10, 2 below 100, 3 below 1000, 4 below 10000, else 5.
int ExportNumberWidth(int highest);

// The name under which an instantie is exported: its insNaam ("Onbekend" when unknown); for
// a series of a collection the collection's name, and for a series collection ": " and the
// series name after it.
QString ExportInstantieText(const Catalogs& catalogs, int insID);

}  // namespace vudad
