/*
 * Answers lookups on record-type codes from one constant row per code (record table, counter
 * index, instantie type, kind), with neutral values for codes out of range. It also converts
 * counter values into akte IDs, and AkteTypeOfID recovers the type of any ID that
 * AkteIDFromCounter issues for a non-negative counter value.
 */
#include "model/record_type.h"

#include <QtGlobal>
#include <array>
#include <cstdint>

namespace vudad {

// kRecordTypes and kTypeNames are indexed by these ordinals, so a reordered enum fails to compile
// here instead of silently shifting rows.
static_assert(etOnbekend == 0);
static_assert(etGeboorte == 1);
static_assert(etHuwelijk == 2);
static_assert(etOverlijden == 3);
static_assert(etDoop == 4);
static_assert(etTrouw == 5);
static_assert(etBegrafenis == 6);
static_assert(etGrootOuders == 7);
static_assert(etOvlBerichten == 8);
static_assert(etRouwBrieven == 9);
static_assert(etBidprenten == 10);
static_assert(etBidprenten + 1 == kRecordTypeCount);

namespace {

struct RecordTypeEntry {
  TDBTables table;
  int counterIndex;
  int insType;
  int kind;
};

// Indexed by record-type code. Counter indexes are positions in the DBCounters row.
constexpr std::array<RecordTypeEntry, kRecordTypeCount> kRecordTypes = {{
    {tblnone, -1, 0, 0},                                         // etOnbekend
    {tblBSgeboorten, 7, kInsBurgerlijkeStand, kKindGeboorte},    // etGeboorte
    {tblBShuwelijken, 8, kInsBurgerlijkeStand, kKindHuwelijk},   // etHuwelijk
    {tblBSoverlijden, 9, kInsBurgerlijkeStand, kKindOverlijden}, // etOverlijden
    {tblPRdopen, 10, kInsParochieregisters, kKindGeboorte},      // etDoop
    {tblPRtrouwen, 11, kInsParochieregisters, kKindHuwelijk},    // etTrouw
    {tblPRbegraven, 12, kInsParochieregisters, kKindOverlijden}, // etBegrafenis
    {tblDBgrootouders, 20, 0, 0},                                // etGrootOuders
    {tblDBOvlBerichten, 24, kInsInMemoriam, kKindGeboorte},      // etOvlBerichten
    {tblIMrouwbrieven, 25, kInsInMemoriam, kKindHuwelijk},       // etRouwBrieven
    {tblIMbidprenten, 26, kInsInMemoriam, kKindOverlijden},      // etBidprenten
}};

// Display names indexed by code + 3.
constexpr std::array<const char*, 14> kTypeNames = {
    "Alle akten",      "Burgerlijke stand", "Parochieregisters", "In Memoriam",
    "BS Geboorten",    "BS Huwelijken",     "BS Overlijdens",    "PR Dopen",
    "PR Huwelijken",   "PR Begrafenissen",  "BS Grootouders",    "IM Overlijdensberichten",
    "IM Rouwbrieven",  "IM Bidprenten"};

bool IsType(int type) { return type >= 0 && type < kRecordTypeCount; }

}  // namespace

int AkteIDFromCounter(int type, int n) {
  // Example: etHuwelijk (2) with n = 5 gives 42, and AkteTypeOfID reads 42 % 8 = 2.
  if (type >= etGeboorte && type <= etGrootOuders) return n * 8 + type;
  // Example: etRouwBrieven (9) with n = 5 gives −40 − 2 = −42; AkteTypeOfID takes 42 % 8 = 2 and
  // adds 7.
  if (type >= etOvlBerichten && type <= etBidprenten) return -(n * 8) - (type - 7);
  Q_ASSERT_X(false, "AkteIDFromCounter", "not a record type");
  return 0;
}

int AkteTypeOfID(int id) {
  // A positive multiple of 8 leaves remainder 0, which is etOnbekend.
  if (id > 0) return id % 8;
  // Negating in 64 bits keeps INT_MIN from overflowing; its remainder, like that of id 0, is 0 and
  // so gives etOnbekend.
  const int low = int(-std::int64_t(id) % 8);
  return low >= 1 && low <= 3 ? low + 7 : etOnbekend;
}

int AkteKind(int type) { return IsType(type) ? kRecordTypes[type].kind : 0; }

TDBTables AkteTableOfType(int type) { return IsType(type) ? kRecordTypes[type].table : tblnone; }

int CounterIndexOfType(int type) { return IsType(type) ? kRecordTypes[type].counterIndex : -1; }

int InsTypeOfType(int type) { return IsType(type) ? kRecordTypes[type].insType : 0; }

QString AkteTypeName(int code) {
  // Example: code 4 (etDoop) reads kTypeNames[7], "PR Dopen".
  if (code < -3 || code > etBidprenten) return QString();
  return QString::fromLatin1(kTypeNames[code + 3]);
}

QString InsTypeName(int insType) {
  switch (insType) {
    case kInsBurgerlijkeStand: return QStringLiteral("Burgerlijke stand");
    case kInsParochieregisters: return QStringLiteral("Parochieregisters");
    case kInsInMemoriam: return QStringLiteral("In Memoriam");
    default: return QStringLiteral("Onbekend");
  }
}

QString InsTypeShortName(int insType) {
  switch (insType) {
    case kInsBurgerlijkeStand: return QStringLiteral("BS");
    case kInsParochieregisters: return QStringLiteral("PR");
    case kInsInMemoriam: return QStringLiteral("IM");
    default: return QStringLiteral("??");
  }
}

// type % 8 folds the In Memoriam types onto 0..2, so instantie 3 with type 9 gives 25, the same
// key as type 1 in that instantie.
int AktePx(int insID, int type) { return insID * 8 + type % 8; }

}  // namespace vudad
