#pragma once
// Meanings proposed from column names can fall on two columns ("Vader" and "Beroep vader"
// both name the father). A meaning that may not repeat stays with its first column; the later
// ones are left undefined, and the log says which.

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "import/excel_field.h"

namespace vudad {

struct DroppedMeaning {
  int column = 0;  // 0-based, the column left undefined
  int keptBy = 0;  // 0-based, the column that keeps the meaning
  TExcelField field = exUndefined;
};

// Sets every later column of a meaning that may not repeat (MayRepeat) to exUndefined and
// returns those columns in order.
std::vector<DroppedMeaning> DropDuplicateMeanings(QList<TExcelField>& fields);

// The log line of a dropped meaning: "Kolom F 'Beroep vader' krijgt geen betekenis: 'Naam
// van vader' is al de betekenis van kolom E 'Vader'." `names` are the column names and
// `firstCol` the 1-based sheet column of the first.
QString DroppedMeaningLine(const DroppedMeaning& d, const QStringList& names, int firstCol);

}  // namespace vudad
