#pragma once
// What the conversion into aktes reads of a defined workbook: the sheet with its data rows
// and columns, the meaning of every column and the options of the definition. The workbook
// object of the import fills one; tests and benchmarks fill one from a sheet of their own.
// The rows are read straight from the sheet, never copied.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "base/user_port.h"
#include "import/excel_field.h"
#include "import/format_def.h"

namespace vudad {

class Sheet;
class TExcel;

struct ImportSource {
  const Sheet* sheet = nullptr;
  int firstRow = 0;     // sheet row (1-based) of the first data row
  int recordCount = 0;  // number of data rows
  int firstCol = 1;     // sheet column (1-based) of the first column

  QStringList fieldNames;        // per column: its name
  QList<TExcelExtField> fields;  // per column: its meaning

  int excelType = 0;        // record-type code
  int excelInstantie = -1;  // kind of registry of the record numbers: 1, 2 or -1
  bool indexed = false;     // the standard routine (record numbers) applies
  bool userFormat = false;  // the meanings come from the person's own definition
  bool sameSurname = false; // the same-surname option
  std::array<QString, 3> modBladText;  // page-number part prefixes, "~" shown as blank
  std::array<QString, 3> modOpmText;   // remark part prefixes
  QString gehuchtText;      // caption of the locality column
  int soortHuwelijk = 0;    // 1: partners are called partner 1 and partner 2
  TFormatDef formatDef;     // the explicit-blank rule

  QString fileName;         // full path of the workbook
  QString fileFormat;       // name of the saved column format used
  QStringList fileInfo, docInfo, userDefInfo;  // document property lines

  int FieldCount() const { return int(fields.size()); }
  // The 1-based sheet row of data row `index` (0-based).
  int SheetRow(int index) const { return firstRow + index; }
};

// The source of the workbook object: its current sheet, data rows, columns with their
// accepted meanings and the options of its definition.
ImportSource ImportSourceOf(const TExcel& excel);

// Reads the data rows of a source in order, one row at a time: per column its shown text,
// trimmed, and its fill colour.
class ImportRows {
 public:
  explicit ImportRows(const ImportSource& source);

  // Fills `texts` and `fills` (resized to the column count) with data row `index`; rows are
  // best read in ascending order, which costs nothing extra.
  void Read(int index, std::vector<QString>& texts, std::vector<std::optional<Rgb>>& fills);
  // The shown text of one cell (0-based column) of data row `index`, trimmed.
  QString CellText(int index, int col) const;

 private:
  const ImportSource& src_;
  std::size_t cursor_ = 0;  // stored row at or after the last row read
};

}  // namespace vudad
