#pragma once
// Writing a workbook, sheet by sheet and row by row: the .xlsx form (through libxlsxwriter, in
// its constant-memory mode) and the .xls form (BIFF8 in a compound file, with its document
// property sets). Every value is written as text, never as a formula: a text that starts with
// "=" stays that text. The file appears under its name only when Close succeeds; until then
// it is written under a temporary name in the same folder.

#include <QString>
#include <cstdint>
#include <memory>

#include "workbook/workbook.h"

#include "base/result.h"

namespace vudad {

// The look of a written cell. Every cell has a thin border on its right and bottom side; a
// side can be medium instead. Text is black, red or blue; a title is bold and centred.
enum class CellColor : std::uint8_t { Black = 0, Red = 1, Blue = 2 };
struct CellLook {
  CellColor color = CellColor::Black;
  bool title = false;
  bool rightMedium = false;
  bool bottomMedium = false;
  // A small number that tells the looks apart (0..23).
  int Key() const { return int(color) * 8 + (title ? 4 : 0) + (rightMedium ? 2 : 0) + (bottomMedium ? 1 : 0); }
};
inline constexpr int kCellLookCount = 24;

// The longest text a cell holds in either format.
inline constexpr int kMaxCellText = 32767;

// The format a written file gets from its name: the final extension ".xlsx" (in any case)
// gives Xlsx, any other name Xls.
WorkbookFormat WriteFormatOfPath(const QString& path);

class WorkbookWriter {
 public:
  virtual ~WorkbookWriter() = default;

  // The rows a sheet of this format holds.
  virtual int MaxRows() const = 0;
  // Starts the next sheet; its rows are then written in ascending order (0-based), the cells
  // of a row in any order. False when the sheet could not be made (see error()).
  virtual bool AddSheet(const QString& name) = 0;
  // Writes a text (cut at kMaxCellText) or a blank cell with a look into the current sheet.
  virtual void WriteText(int row, int col, const QString& text, CellLook look) = 0;
  virtual void WriteBlank(int row, int col, CellLook look) = 0;
  // The width of a column of the current sheet in 1/256 of a character.
  virtual void SetColumnWidth(int col, int width256) = 0;
  // The sheet (0-based) shown when the file is opened.
  virtual void SetActiveSheet(int index) = 0;
  // Document properties (only the .xls form stores them): summary properties named by number
  // ("2") or by name ("Title", "Subject", "Author", "AppName", ...), user-defined ones by text.
  virtual void SetProperties(const DocumentProperties& properties) = 0;
  // Writes the file and moves it into place; false with error() on failure, when the
  // temporary file is removed again.
  virtual bool Close() = 0;
  // Removes what was written so far; the target file is left as it was.
  virtual void Abandon() = 0;
  const QString& error() const { return error_; }

 protected:
  QString error_;
};

// A writer of the given format for `path`; a failure (code 1, a Dutch reason) when the file
// cannot be begun.
Result<std::unique_ptr<WorkbookWriter>> CreateWorkbookWriter(WorkbookFormat format, const QString& path);

}  // namespace vudad
