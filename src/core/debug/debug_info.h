#pragma once
// The texts of the Debug tab's listings, computed here so that the window only shows them.

#include <QStringList>

namespace vudad {

class Database;

// "Toon Interne Codes": the column meanings, the akte fields and the tables with their
// ordinals.
QStringList InternalCodesLines();

// "Toon Databank Info": the tables by kind and the stored queries of an open database.
QStringList DatabankInfoLines(Database& db);

}  // namespace vudad
