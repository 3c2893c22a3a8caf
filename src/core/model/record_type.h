#pragma once
// The kinds of akte (record types), where each lives and how its akte IDs are formed.
// A positive akte ID carries its type 1..7 in its low three bits; a negative ID belongs to
// an In Memoriam type 8..10, and (−ID) mod 8 + 7 is that type.

#include <QString>

#include "model/tables.h"

namespace vudad {

// Record-type codes, stored in DBadded.addType. Persisted ordinals: never reorder.
enum TExcelType : int {
  etOnbekend = 0,
  etGeboorte,
  etHuwelijk,
  etOverlijden,
  etDoop,
  etTrouw,
  etBegrafenis,
  etGrootOuders,
  etOvlBerichten,
  etRouwBrieven,
  etBidprenten,
};
inline constexpr int kRecordTypeCount = 11;

// Instantie types (DBinstanties.insType).
inline constexpr int kInsBurgerlijkeStand = 1;
inline constexpr int kInsParochieregisters = 2;
inline constexpr int kInsInMemoriam = 5;

// The kind of akte shared by statistics, colours and chart series.
inline constexpr int kKindGeboorte = 1;
inline constexpr int kKindHuwelijk = 2;
inline constexpr int kKindOverlijden = 3;

// The akte ID that counter value n issues for a type: n·8 + type for 1..7,
// −(n·8) − (type − 7) for 8..10. Any other type is a programming error (0).
int AkteIDFromCounter(int type, int n);

// The record type of an akte ID; etOnbekend for an ID that no counter can issue (0,
// a positive multiple of 8, a negative ID whose (−ID) mod 8 is not 1..3).
int AkteTypeOfID(int id);

// The kind (1 birth-like, 2 marriage-like, 3 death-like) of a type; 0 for types 0 and 7
// and for codes out of range.
int AkteKind(int type);

// The record table of a type; tblnone for codes out of range and for etOnbekend. Types 7
// and 8 give tables that exist by name only.
TDBTables AkteTableOfType(int type);

// The index of the counter that numbers the aktes of a type; −1 for etOnbekend and codes
// out of range.
int CounterIndexOfType(int type);

// The type of instantie that may hold aktes of a type (1, 2 or 5); 0 when none.
int InsTypeOfType(int type);

// The display name of a record-type code −3..10 (the group choices −3..0 and the ten
// types: "Alle akten" .. "IM Bidprenten"); empty out of range.
QString AkteTypeName(int code);

// The name of an instantie type: "Burgerlijke stand", "Parochieregisters", "In Memoriam",
// otherwise "Onbekend"; the short form "BS", "PR", "IM", otherwise "??".
QString InsTypeName(int insType);
QString InsTypeShortName(int insType);

// The key of an akte that survives re-import (with its akte number):
// instantie ID · 8 + (type mod 8).
int AktePx(int insID, int type);

}  // namespace vudad
