#include "import/import_source.h"

#include "workbook/workbook.h"

namespace vudad {

ImportRows::ImportRows(const ImportSource& source) : src_(source) {}

void ImportRows::Read(int index, std::vector<QString>& texts, std::vector<std::optional<Rgb>>& fills) {
  const std::size_t n = std::size_t(src_.FieldCount());
  texts.assign(n, QString());
  fills.assign(n, std::nullopt);
  const Sheet* sheet = src_.sheet;
  if (!sheet || sheet->StoredRowCount() == 0) return;
  const int row = src_.SheetRow(index);
  // Walk back when asked for an earlier row, then forward to the row.
  while (cursor_ > 0 && sheet->StoredRow(cursor_ - 1).row >= row) --cursor_;
  while (cursor_ < sheet->StoredRowCount() && sheet->StoredRow(cursor_).row < row) ++cursor_;
  if (cursor_ >= sheet->StoredRowCount()) return;
  const Sheet::RowRef r = sheet->StoredRow(cursor_);
  if (r.row != row) return;
  const int first0 = src_.firstCol - 1;
  for (const StoredCell* c = r.begin; c != r.end; ++c) {
    const int col = int(c->col0) - first0;
    if (col < 0) continue;
    if (col >= int(n)) break;
    if (c->kind != CellKind::Empty) texts[std::size_t(col)] = sheet->CellText(*c).trimmed();
    fills[std::size_t(col)] = sheet->Fill(*c);
  }
}

}  // namespace vudad
