#pragma once
// The sheet of each exported record type: its titles, its last column, the columns after
// which a medium border separates groups, the groups of partner and person columns, and the
// column that shows each column meaning of the import (for the correction marks).

#include <QString>
#include <QStringList>
#include <vector>

namespace vudad {

// A run of columns that partners or further persons fill one by one.
struct PersonGroup {
  int first = 0;
  int last = 0;
  // For the In Memoriam status/partner pairs: the columns advance by two, the status word
  // goes into the first column of a pair and the name into the second.
  bool pairs = false;
};

struct ExportLayout {
  int type = 0;
  QStringList titles;               // row 0; an empty title leaves the cell empty
  int lastColumn = 0;               // C
  std::vector<int> groupEnds;       // columns with a medium right border besides C
  bool hasAkteNr = true;            // In Memoriam sheets have none
  bool hasCorrections = true;       // the query joins DBaanpassingen
};

// The types that have a sheet writer, in the order the sheets are written: 1..6, 9, 10.
const std::vector<int>& ExportedTypes();
// The layout of a type; nullptr for a type without sheet writer (0, 7, 8, others).
const ExportLayout* ExportLayoutOf(int type);

// The column group that a partner (prsType −1: a row of DBpartners) or a person of the
// given prsType fills on a sheet of `type`, with its title; false when the sheet has no
// place for such a person.
bool PersonGroupOf(int type, int prsType, PersonGroup& group);

// The column of a sheet of `type` that shows the column meaning `excelField` (the ordinal
// stored in DBaanpassingen.aanField); −1 when the sheet has no such column.
int ColumnOfExcelField(int type, int excelField);

// The highest column meaning there is; a correction mark above it is damaged.
inline constexpr int kLastExcelField = 148;

}  // namespace vudad
