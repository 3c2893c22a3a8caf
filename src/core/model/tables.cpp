/*
 * Maps each TDBTables value to a fixed table name and a three-letter prefix through one constant
 * array indexed by the enum; values outside 0..kTableCount−1 give an empty string. The begin and
 * end markers append '+' or '-' to that prefix. The static_asserts tie each enumerator to its
 * array row, so the enum and the array cannot drift apart unnoticed.
 */
#include "model/tables.h"

#include <array>

namespace vudad {

// Each assert fixes one enumerator to its row position in kTables; a new table needs both an
// enumerator and a row, and the last assert checks the count.
static_assert(tblnone == 0);
static_assert(tblDBheader == 1);
static_assert(tblDBcounters == 2);
static_assert(tblDBdefs == 3);
static_assert(tblDBgemeenten == 4);
static_assert(tblDBinstanties == 5);
static_assert(tblDBadded == 6);
static_assert(tblDBaddedEx == 7);
static_assert(tblBSgeboorten == 8);
static_assert(tblBShuwelijken == 9);
static_assert(tblBSoverlijden == 10);
static_assert(tblPRdopen == 11);
static_assert(tblPRtrouwen == 12);
static_assert(tblPRbegraven == 13);
static_assert(tblDBpartners == 14);
static_assert(tblDBpersonen == 15);
static_assert(tblDBnotities == 16);
static_assert(tblDBopmerkingen == 17);
static_assert(tblDBverbanden == 18);
static_assert(tblDBmicrofilms == 19);
static_assert(tblDBgrootouders == 20);
static_assert(tblDBgrenzen == 21);
static_assert(tblDBaanpassingen == 22);
static_assert(tblDBverzamelingen == 23);
static_assert(tblDBOvlBerichten == 24);
static_assert(tblIMrouwbrieven == 25);
static_assert(tblIMbidprenten == 26);
static_assert(tblDBbronnen == 27);
static_assert(tblDBErkenningen == 28);
static_assert(tblDBErkenningen + 1 == kTableCount);

namespace {

struct TableEntry {
  const char* name;
  const char* prefix;
};

// "DBNone", "DBgrootouders" and "DBovlberichten" are names only: no such table is created.
constexpr std::array<TableEntry, kTableCount> kTables = {{
    {"DBNone", "xxx"},
    {"DBheader", "hdr"},
    {"DBCounters", "cnt"},
    {"DBdefs", "def"},
    {"DBgemeenten", "gem"},
    {"DBinstanties", "ins"},
    {"DBadded", "add"},
    {"DBaddedEx", "aex"},
    {"BSgeboorten", "geb"},
    {"BShuwelijken", "huw"},
    {"BSoverlijden", "ovl"},
    {"PRdopen", "dpn"},
    {"PRtrouwen", "trw"},
    {"PRbegraven", "beg"},
    {"DBpartners", "par"},
    {"DBpersonen", "prs"},
    {"DBnotities", "not"},
    {"DBopmerkingen", "opm"},
    {"DBverbanden", "vrb"},
    {"DBmicrofilms", "mic"},
    {"DBgrootouders", "grt"},
    {"DBgrenzen", "grs"},
    {"DBaanpassingen", "aan"},
    {"DBverzamelingen", "vzm"},
    {"DBovlberichten", "obr"},
    {"IMrouwbrieven", "rbr"},
    {"IMbidprenten", "bpr"},
    {"DBbronnen", "brn"},
    {"DBErkenningen", "erk"},
}};

// Both bounds are checked, so a value cast from an out-of-range integer returns empty instead of
// indexing past the array.
bool InRange(TDBTables table) { return table >= 0 && table < kTableCount; }

}  // namespace

QString TableName(TDBTables table) {
  return InRange(table) ? QString::fromLatin1(kTables[table].name) : QString();
}

QString TablePrefix(TDBTables table) {
  return InRange(table) ? QString::fromLatin1(kTables[table].prefix) : QString();
}

// For an out-of-range table the prefix is empty, so the marker is just "+" (and "-" from
// TableEndMarker).
QString TableBeginMarker(TDBTables table) { return TablePrefix(table) + QLatin1Char('+'); }

QString TableEndMarker(TDBTables table) { return TablePrefix(table) + QLatin1Char('-'); }

}  // namespace vudad
