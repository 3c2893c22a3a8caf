/*
 * Gathers what the conversion reads from the workbook object and reads its rows back. ImportRows
 * keeps a cursor over the sheet's stored rows, moved back or forward to each requested row, so
 * ascending reads walk the sheet once.
 */
#include "import/import_source.h"

#include "import/excel.h"
#include "workbook/workbook.h"

namespace vudad {

ImportSource ImportSourceOf(const TExcel& excel) {
  ImportSource s;
  s.sheet = excel.CurrentSheet();
  s.firstRow = excel.FirstRow();
  s.recordCount = s.sheet ? excel.RecordCount() : 0;
  s.firstCol = excel.FirstCol();
  s.fieldNames = excel.FieldNames();
  s.fields = excel.FieldExtContent();
  s.excelType = excel.StoredExcelType();
  s.excelInstantie = excel.ExcelInstantie();
  s.indexed = excel.Indexed();
  s.userFormat = excel.UserFormat();
  s.sameSurname = excel.SameSurname();
  s.modBladText = excel.ModBladText();
  s.modOpmText = excel.ModOpmText();
  s.gehuchtText = excel.GehuchtText();
  s.soortHuwelijk = excel.SoortHuwelijk();
  s.formatDef = excel.FormatDef;
  s.fileName = excel.FileName();
  s.fileFormat = excel.FileFormat();
  s.fileInfo = excel.FileInfo;
  s.docInfo = excel.DocInfo;
  s.userDefInfo = excel.UserDefInfo;
  return s;
}

ImportRows::ImportRows(const ImportSource& source) : src_(source) {}

QString ImportRows::CellText(int index, int col) const {
  // No sheet, or a column outside 0..FieldCount()-1, gives an empty text.
  if (!src_.sheet || col < 0 || col >= src_.FieldCount()) return QString();
  return src_.sheet->CellText(src_.SheetRow(index), src_.firstCol + col).trimmed();
}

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
  // The cursor rests on the first stored row at or after the wanted one; any other row number
  // means the row has no stored cells and stays blank.
  if (r.row != row) return;
  const int first0 = src_.firstCol - 1;
  for (const StoredCell* c = r.begin; c != r.end; ++c) {
    // col0 counts from 0 and firstCol from 1: with firstCol 3, first0 is 2 and a cell with col0 5
    // lands in column 3.
    const int col = int(c->col0) - first0;
    if (col < 0) continue;
    if (col >= int(n)) break;
    // An empty cell keeps an empty text but still gives its fill.
    if (c->kind != CellKind::Empty) texts[std::size_t(col)] = sheet->CellText(*c).trimmed();
    fills[std::size_t(col)] = sheet->Fill(*c);
  }
}

}  // namespace vudad
