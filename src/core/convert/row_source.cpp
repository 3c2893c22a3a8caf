#include "convert/row_source.h"

namespace vudad {

const SourceValue* SourceTable::Value(size_t r, const QString& column) const {
  const int c = ColumnIndex(columns, column);
  if (c < 0 || r >= rows.size()) return nullptr;
  return &rows[r][size_t(c)];
}

bool ReadWholeTable(RowSource& source, const QString& table, SourceTable& out, QString* error) {
  out = SourceTable();
  if (!source.OpenTable(table, out.columns, out.declaredRows)) {
    if (error) *error = source.error();
    return false;
  }
  std::vector<SourceValue> row;
  while (source.NextRow(row)) out.rows.push_back(row);
  if (!source.error().isEmpty()) {
    if (error) *error = source.error();
    return false;
  }
  return true;
}

}  // namespace vudad
