#pragma once
// Removing the rows that describe where aktes come from: tafels (DBadded with their DBaddedEx
// lines), instanties, collections and municipalities. These do not look at aktes: the callers
// remove the aktes first, or offer the removal only for units without aktes.

#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

// Status codes of the failed structure deletions.
inline constexpr int kStatusTafelExNotDeleted = 15;  // DBaddedEx lines of a tafel
inline constexpr int kStatusTafelNotDeleted = 16;    // DBadded row
inline constexpr int kStatusInstantieNotDeleted = 20;
inline constexpr int kStatusVerzamelingNotDeleted = 21;
inline constexpr int kStatusGemeenteNotDeleted = 22;

// Deletes a tafel's DBaddedEx lines and its DBadded row, together. Success, or 15 or 16
// (logged, passed on as reported).
Status DeleteTafelRow(UserPort& port, Database& db, int tflID);
// DeleteTafelRow for every tafel of instantie `insID` and record type `type`, all or none;
// stops at the first failure.
Status DeleteTafelsOfInstantieType(UserPort& port, Database& db, int insID, int type);
// Deletes one row of DBinstanties, DBverzamelingen or DBgemeenten. Success, or 20, 21, 22.
Status DeleteInstantie(UserPort& port, Database& db, int insID);
Status DeleteVerzameling(UserPort& port, Database& db, int vzmID);
Status DeleteGemeente(UserPort& port, Database& db, int gemID);
// DeleteInstantie for every instantie of a collection, resp. a municipality, all or none.
Status DeleteInstantiesOfVerzameling(UserPort& port, Database& db, int vzmID);
Status DeleteInstantiesOfGemeente(UserPort& port, Database& db, int gemID);

}  // namespace vudad
