/*
 * Gives SourceTable its lookup by row and column name, and fills a SourceTable from any RowSource
 * by opening a table and collecting every row into memory.
 */
#include "convert/row_source.h"

namespace vudad {

const SourceValue* SourceTable::Value(size_t r, const QString& column) const {
  const int c = ColumnIndex(columns, column);
  if (c < 0 || r >= rows.size()) return nullptr;
  return &rows[r][size_t(c)];
}

Status ReadWholeTable(RowSource& source, const QString& table, SourceTable& out) {
  out = SourceTable();
  if (!source.OpenTable(table, out.columns, out.declaredRows)) return Status::Error(1, source.error());
  std::vector<SourceValue> row;
  while (source.NextRow(row)) out.rows.push_back(row);
  // NextRow returns false both at the end and on failure; only a non-empty error() tells the two
  // apart.
  if (!source.error().isEmpty()) return Status::Error(1, source.error());
  return Status::Ok();
}

}  // namespace vudad
