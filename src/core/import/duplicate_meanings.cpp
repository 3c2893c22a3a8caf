/*
 * Walks the proposed fields left to right and remembers each field's first column in a map. A
 * later column of a field that may not repeat is blanked and recorded together with the column
 * that keeps it. The line builder turns such a record into a log sentence, shifting the 0-based
 * columns by the sheet's first column.
 */
#include "import/duplicate_meanings.h"

#include <map>

#include "workbook/workbook.h"

namespace vudad {

std::vector<DroppedMeaning> DropDuplicateMeanings(QList<TExcelField>& fields) {
  std::vector<DroppedMeaning> dropped;
  std::map<int, int> first;  // field -> its first column
  for (int c = 0; c < fields.size(); ++c) {
    const TExcelField f = fields[c];
    if (f == exUndefined || MayRepeat(f)) continue;
    // emplace keeps an existing entry, so it->second is the first column of the field.
    const auto [it, isNew] = first.emplace(int(f), c);
    if (isNew) continue;
    dropped.push_back({c, it->second, f});
    fields[c] = exUndefined;
  }
  return dropped;
}

QString DroppedMeaningLine(const DroppedMeaning& d, const QStringList& names, int firstCol) {
  return QStringLiteral("Kolom %1 '%2' krijgt geen betekenis: '%3' is al de betekenis van kolom %4 '%5'.")
      .arg(ColumnName(firstCol + d.column), names.value(d.column), ExcelFieldDisplayName(d.field),
           ColumnName(firstCol + d.keptBy), names.value(d.keptBy));
}

}  // namespace vudad
