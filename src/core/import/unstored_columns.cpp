#include "import/unstored_columns.h"

#include <map>
#include <vector>

#include "session/session.h"
#include "import/record_layout.h"
#include "workbook/workbook.h"

namespace vudad {

namespace {

// The column that names the municipality or parish: the standard routine finds the instantie
// with it (and adds a missing one under its name).
bool IsMunicipalityField(TExcelField f) {
  switch (f) {
    case gtGemeente:
    case otGemeente:
    case htGemeente:
    case ptGemeente:
    case dtParochie:
    case ttParochie:
    case btParochie: return true;
    default: return false;
  }
}

QString CellsText(long long n) {
  return n == 1 ? QStringLiteral("1 cel") : ThousandsText(n) + QStringLiteral(" cellen");
}

}  // namespace

bool IsStoredMeaning(const ImportSource& source, TExcelField field) {
  if (field == exUndefined || ExcelFieldRecordType(field) != source.excelType) return false;
  const FieldTarget t = TargetOfField(field);
  // The collection routine puts every row into one chosen instantie: record numbers and
  // municipality names are not read there.
  if (t.conversion == Conversion::AkteNr) return source.indexed;
  if (t.conversion == Conversion::None) return source.indexed && IsMunicipalityField(field);
  return true;
}

QStringList UnstoredColumnLines(const ImportSource& source) {
  QStringList lines;
  const Sheet* sheet = source.sheet;
  if (!sheet) return lines;
  const int columns = source.FieldCount();
  std::vector<bool> unstored(static_cast<size_t>(columns));
  bool any = false;
  for (int c = 0; c < columns; ++c) {
    unstored[size_t(c)] = !IsStoredMeaning(source, source.fields[c].Field);
    any = any || unstored[size_t(c)];
  }
  const int first0 = source.firstCol - 1;
  const int lastRow = source.firstRow + source.recordCount - 1;
  std::vector<long long> counts(size_t(columns), 0);
  std::map<int, long long> beyond;  // 0-based sheet column -> cells
  // Only the cells of unstored columns are looked at; when every named column is stored, only
  // the cells right of them (a row's cells come in column order).
  for (std::size_t i = 0; i < sheet->StoredRowCount(); ++i) {
    const Sheet::RowRef r = sheet->StoredRow(i);
    if (r.row < source.firstRow) continue;
    if (r.row > lastRow) break;
    if (r.begin == r.end || (!any && int((r.end - 1)->col0) - first0 < columns)) continue;
    for (const StoredCell* cell = r.begin; cell != r.end; ++cell) {
      const int c = int(cell->col0) - first0;
      if (c < 0 || cell->kind == CellKind::Empty) continue;
      if (c < columns && !unstored[size_t(c)]) continue;
      if (c >= columns || any) {
        if (sheet->CellText(*cell).trimmed().isEmpty()) continue;
        if (c < columns)
          ++counts[size_t(c)];
        else
          ++beyond[int(cell->col0)];
      }
    }
  }
  for (int c = 0; c < columns; ++c)
    if (counts[size_t(c)] > 0)
      lines.append(QStringLiteral("Kolom %1 '%2' (%3) wordt niet opgeslagen.")
                       .arg(ColumnName(source.firstCol + c), source.fieldNames.value(c), CellsText(counts[size_t(c)])));
  for (const auto& [col0, n] : beyond)
    lines.append(QStringLiteral("Kolom %1 zonder naam (%2) wordt niet opgeslagen.").arg(ColumnName(col0 + 1), CellsText(n)));
  return lines;
}

}  // namespace vudad
