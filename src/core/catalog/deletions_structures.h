#pragma once
// Removing the rows that describe where aktes come from: tafels (DBadded with their DBaddedEx
// lines), instanties, collections and municipalities. These do not look at aktes: the callers
// remove the aktes first, or offer the removal only for units without aktes.

namespace vudad {

class Database;

// Status codes of the failed structure deletions.
inline constexpr int kStatusTafelExNotDeleted = 15;  // DBaddedEx lines of a tafel
inline constexpr int kStatusTafelNotDeleted = 16;    // DBadded row
inline constexpr int kStatusInstantieNotDeleted = 20;
inline constexpr int kStatusVerzamelingNotDeleted = 21;
inline constexpr int kStatusGemeenteNotDeleted = 22;

// Deletes a tafel's DBaddedEx lines and its DBadded row, together. Status 0, 15 or 16 (logged).
void DeleteTafelRow(Database& db, int tflID, int& status);
// DeleteTafelRow for every tafel of instantie `insID` and record type `type`, all or none;
// stops at the first failure.
void DeleteTafelsOfInstantieType(Database& db, int insID, int type, int& status);
// Deletes one row of DBinstanties, DBverzamelingen or DBgemeenten. Status 0, or 20, 21, 22.
void DeleteInstantie(Database& db, int insID, int& status);
void DeleteVerzameling(Database& db, int vzmID, int& status);
void DeleteGemeente(Database& db, int gemID, int& status);
// DeleteInstantie for every instantie of a collection, resp. a municipality, all or none.
void DeleteInstantiesOfVerzameling(Database& db, int vzmID, int& status);
void DeleteInstantiesOfGemeente(Database& db, int gemID, int& status);

}  // namespace vudad
