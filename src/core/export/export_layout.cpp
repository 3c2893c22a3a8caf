/*
 * Builds the fixed sheet layouts of the eight exported record types and the map from stored column
 * meanings to sheet columns, and answers look-ups into both. Layouts() and FieldColumns() keep
 * their tables in function-local statics, so each table is built on first use and then shared
 * read-only by ExportLayoutOf and ColumnOfExcelField. PersonGroupOf needs no table and picks its
 * run of columns with a switch. In each layout the titles are column 0 onward, so lastColumn,
 * groupEnds, the person groups and the field columns all count along that same row of titles.
 */
#include "export/export_layout.h"

#include <map>

#include "model/record_type.h"

namespace vudad {
namespace {

// Gives n copies of the title, for a run of columns that share one heading; n of zero or less
// gives an empty list.
QStringList Repeat(const char* title, int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QString::fromUtf8(title);
  return l;
}

// Each entry is brace-initialised in member order: type, titles, lastColumn, groupEnds, hasAkteNr,
// hasCorrections. The number of titles is lastColumn + 1. For etHuwelijk that is 15 named titles
// plus 4 copies of "Vorig huwelijk" (columns 15..18), then indexer (19) and "Lokaliteit" (20), so
// lastColumn is 20.
std::map<int, ExportLayout> MakeLayouts() {
  std::map<int, ExportLayout> m;
  const QString indexer = QStringLiteral("Geïndexeerd door");
  m[etGeboorte] = {etGeboorte,
                   QStringList{"Gemeente", "Aktenr", "Blad", "Geboortedatum", "", "Naam boreling", "Naam vader",
                               "Naam moeder", "Erkend door", "Opmerking", indexer, "Lokaliteit"},
                   11, {}, true, true};
  m[etHuwelijk] = {etHuwelijk,
                   QStringList{"Gemeente", "Aktenr", "Blad", "Datum huwelijk", "Opmerking", "Echtgenoot: naam",
                               "Gboplaats", "Gbodatum", "Naam vader", "Naam moeder", "Echtgenote: naam", "Gboplaats",
                               "Gbodatum", "Naam vader", "Naam moeder"} +
                       Repeat("Vorig huwelijk", 4) + QStringList{indexer, "Lokaliteit"},
                   20, {4, 14, 18}, true, true};
  // 11 titles, then "Gehuwd met" at 11..14, indexer at 15 and "Lokaliteit" at 16. The borders
  // after 10 and 14 close off the fixed part and the partner run.
  m[etOverlijden] = {etOverlijden,
                     QStringList{"Gemeente", "Aktenr", "Blad", "Datum overlijden", "", "Naam overledene", "Gboplaats",
                                 "Gbodatum", "Naam vader", "Naam moeder", "Opmerking"} +
                         Repeat("Gehuwd met", 4) + QStringList{indexer, "Lokaliteit"},
                     16, {10, 14}, true, true};
  m[etDoop] = {etDoop,
               QStringList{"Parochie", "Aktenr", "Blad", "Gehucht", "Geboortedatum", "Doopdatum", "", "Naam boreling",
                           "Naam vader", "Gboplaats vader", "Naam moeder", "Gboplaats moeder", "Peter",
                           "Plaatsvervander", "Meter", "Plaatsvervanger", "Erkend door", "Opmerking", indexer},
               18, {17}, true, true};
  // "Naam getuige" fills 10..13 and "Vorig huwelijk" fills 14..17, which PersonGroupOf hands out;
  // the indexer column at 18 is lastColumn.
  m[etTrouw] = {etTrouw,
                QStringList{"Parochie", "Aktenr", "Blad", "Gehucht", "Huwelijksdatum", "Opmerking", "Echtgenoot: naam",
                            "Gboplaats", "Echtgenote: naam", "Gboplaats"} +
                    Repeat("Naam getuige", 4) + Repeat("Vorig huwelijk", 4) + QStringList{indexer},
                18, {17}, true, true};
  m[etBegrafenis] = {etBegrafenis,
                     QStringList{"Parochie", "Aktenr", "Blad", "Gehucht", "Datum overlijden", "Datum begraven",
                                 "Geslacht", "Naam overledene", "Gboplaats", "Gbodatum", "Naam vader", "Naam moeder",
                                 "Opmerking"} +
                         Repeat("Gehuwd met", 4) + QStringList{indexer},
                     17, {12, 16}, true, true};
  // The twelve head titles shared by both In Memoriam sheets, columns 0..11. These two sheets set
  // hasAkteNr and hasCorrections to false.
  const QStringList imHead{"Verzameling", "Blad", "Naam overledene", "", "Beroep", "Geboortedatum", "Geboorteplaats",
                           "Datum overlijden", "Plaats overlijden", "Datum begraven", "Plaats begraven", "Families"};
  QStringList pairs;
  // Three status/partner pairs, six columns. For etRouwBrieven they follow "Plechtigheid" and
  // "Opmerking" at 14..19; for etBidprenten they follow the single "Opmerking" at 13..18. These
  // are the same runs that PersonGroupOf returns with pairs set.
  for (int i = 0; i < 3; ++i) pairs << QStringLiteral("Status") << QStringLiteral("Partner");
  m[etRouwBrieven] = {etRouwBrieven, imHead + QStringList{"Plechtigheid", "Opmerking"} + pairs, 19, {}, false, false};
  m[etBidprenten] = {etBidprenten, imHead + QStringList{"Opmerking"} + pairs, 18, {}, false, false};
  return m;
}

const std::map<int, ExportLayout>& Layouts() {
  // A function-local static is initialised once, and that initialisation is thread-safe under
  // C++11, so concurrent first calls still build the map a single time.
  static const std::map<int, ExportLayout> layouts = MakeLayouts();
  return layouts;
}

// Column meanings (their stored ordinals) and the columns that show them, per type.
const std::map<int, std::map<int, int>>& FieldColumns() {
  // Keys are the stored ordinals; values are columns of that type's titles. For example etHuwelijk
  // maps 28 to column 19, the indexer column, and 42 to column 4, "Opmerking". An ordinal missing
  // here, such as 45..51, 71 or 85, has no column.
  static const std::map<int, std::map<int, int>> columns = {
      // gtGemeente .. gtLokaliteit
      {etGeboorte, {{1, 0}, {2, 10}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 8}, {11, 9}, {12, 11}}},
      // otGemeente .. otLokaliteit
      {etOverlijden, {{13, 0}, {14, 15}, {15, 1}, {16, 2}, {17, 3}, {18, 4}, {19, 5}, {20, 6}, {21, 7}, {22, 8},
                      {23, 9}, {24, 10}, {25, 11}, {26, 16}}},
      // htGemeente .. htLokaliteit
      {etHuwelijk, {{27, 0}, {28, 19}, {29, 1}, {30, 2}, {31, 3}, {32, 5}, {33, 6}, {34, 7}, {35, 8}, {36, 9},
                    {37, 10}, {38, 11}, {39, 12}, {40, 13}, {41, 14}, {42, 4}, {43, 15}, {44, 20}}},
      // dtParochie .. dtOpmerking
      {etDoop, {{52, 0}, {53, 18}, {54, 1}, {55, 2}, {56, 3}, {57, 4}, {58, 5}, {59, 6}, {60, 7}, {61, 8}, {62, 9},
                {63, 10}, {64, 11}, {65, 12}, {66, 13}, {67, 14}, {68, 15}, {69, 16}, {70, 17}}},
      // ttParochie .. ttExPartner
      {etTrouw, {{72, 0}, {73, 18}, {74, 1}, {75, 2}, {76, 3}, {77, 4}, {78, 5}, {79, 6}, {80, 7}, {81, 8}, {82, 9},
                 {83, 10}, {84, 14}}},
      // btParochie .. btPartner
      {etBegrafenis, {{86, 0}, {87, 17}, {88, 1}, {89, 2}, {90, 3}, {91, 4}, {92, 5}, {93, 6}, {94, 7}, {95, 8},
                      {96, 9}, {97, 10}, {98, 11}, {99, 12}, {100, 13}}},
  };
  return columns;
}

}  // namespace

const std::vector<int>& ExportedTypes() {
  // SheetTypes walks this list, so its order is the order of the sheets in the workbook. The order
  // of the selections does not affect it.
  static const std::vector<int> types = {etGeboorte, etHuwelijk, etOverlijden, etDoop,
                                         etTrouw,    etBegrafenis, etRouwBrieven, etBidprenten};
  return types;
}

const ExportLayout* ExportLayoutOf(int type) {
  // Gives nullptr for any type absent from Layouts(). The returned pointer stays valid for the
  // whole run because it points into the static map.
  auto it = Layouts().find(type);
  return it == Layouts().end() ? nullptr : &it->second;
}

// Writes `group` only when it returns true; on false the caller's value is left as it was. For
// example etTrouw with prsType 20 gives columns 10..13 ("Naam getuige") without pairs. etGeboorte
// has no case, so it always gives false.
bool PersonGroupOf(int type, int prsType, PersonGroup& group) {
  switch (type) {
    case etHuwelijk: if (prsType == -1) { group = {15, 18, false}; return true; } return false;
    case etOverlijden: if (prsType == -1) { group = {11, 14, false}; return true; } return false;
    case etDoop:
      if (prsType == 5) { group = {16, 16, false}; return true; }
      if (prsType == 21) { group = {13, 13, false}; return true; }
      if (prsType == 22) { group = {15, 15, false}; return true; }
      return false;
    case etTrouw:
      if (prsType == 20) { group = {10, 13, false}; return true; }
      if (prsType == 16) { group = {14, 17, false}; return true; }
      return false;
    case etBegrafenis: if (prsType == 16) { group = {13, 16, false}; return true; } return false;
    case etRouwBrieven:
      // Each of the three status types lands in the same paired run, and the status word written
      // into the first column of each pair tells them apart.
      if (prsType == 16 || prsType == 23 || prsType == 24) { group = {14, 19, true}; return true; }
      return false;
    case etBidprenten:
      if (prsType == 16 || prsType == 23 || prsType == 24) { group = {13, 18, true}; return true; }
      return false;
    default: return false;
  }
}

// Two map look-ups, each giving −1 when not found. For example etDoop with 53 gives 18, the
// indexer column, while etDoop with 71 gives −1.
int ColumnOfExcelField(int type, int excelField) {
  auto t = FieldColumns().find(type);
  if (t == FieldColumns().end()) return -1;
  auto c = t->second.find(excelField);
  return c == t->second.end() ? -1 : c->second;
}

}  // namespace vudad
