#pragma once
// The in-memory workbook that every reader fills: sheets with sparse cells, styles (number
// format and fill colour), merged ranges, the date system and the document properties.
// Rows and columns are 1-based throughout, as the person sees them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/user_port.h"
#include "workbook/large_allocator.h"
#include "workbook/string_pool.h"

namespace vudad {

enum class CellKind : std::uint8_t { Empty = 0, Number = 1, Text = 2, Bool = 3, Error = 4 };

enum class WorkbookFormat { Xlsx, Xls, Text };

// The largest sheet a format can hold; references beyond are dropped or clamped.
inline constexpr int kMaxRowsXlsx = 1048576;
inline constexpr int kMaxColsXlsx = 16384;
inline constexpr int kMaxRowsXls = 65536;
inline constexpr int kMaxColsXls = 256;

struct MergedRange {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool Contains(int row, int col) const {
    return row >= top && row <= bottom && col >= left && col <= right;
  }
  bool operator==(const MergedRange&) const = default;
};

// One cell format: the number format (built-in id or custom code) and the fill colour.
struct CellStyle {
  int numFmtId = 0;
  std::optional<Rgb> fill;
};

// Document properties in three groups, in the order the database stores them:
// 1 summary (title, author, ...), 2 document summary (company, manager, ...), 3 user defined.
enum class PropertyGroup : std::uint8_t { Summary = 1, Document = 2, UserDefined = 3 };

struct DocumentProperty {
  QString name;
  QString value;
};

struct DocumentProperties {
  std::vector<DocumentProperty> summary, document, userDefined;
  std::vector<DocumentProperty>& Group(PropertyGroup g);
  const std::vector<DocumentProperty>& Group(PropertyGroup g) const;
  // One "name=value" line per property of the group, in file order.
  QStringList Lines(PropertyGroup g) const;
  bool Empty() const { return summary.empty() && document.empty() && userDefined.empty(); }
};

// What every sheet shares with its workbook: strings, styles, number formats, date system.
struct WorkbookShared {
  StringPool strings;
  std::vector<CellStyle> styles;   // indexed by the style index stored in a cell
  QHash<int, QString> customFormats;  // numFmtId -> format code (ids of the file itself)
  bool date1904 = false;
  // The format code of a number format id: custom first, then the built-in table.
  QString FormatCode(int numFmtId) const;
};

// A stored cell. 16 bytes: 4 million cells fit in 64 MB.
struct StoredCell {
  union {
    double number;        // Number; Bool as 0/1
    std::uint32_t text;   // Text and Error: index into the string pool
  };
  std::uint32_t style = 0;
  std::uint16_t col0 = 0;  // 0-based column
  CellKind kind = CellKind::Empty;
  std::uint8_t reserved = 0;
};
static_assert(sizeof(StoredCell) == 16);

class Sheet {
 public:
  explicit Sheet(std::shared_ptr<const WorkbookShared> shared, QString name = {})
      : name_(std::move(name)), shared_(std::move(shared)) {}

  const QString& Name() const { return name_; }
  // The last row and column that hold a stored cell (0 when the sheet is empty).
  int RowCount() const { return rows_.empty() ? 0 : rows_.back().row; }
  int ColCount() const { return colCount_; }
  std::size_t CellCount() const { return cells_.size(); }

  // The stored cell at (row, col), or nullptr.
  const StoredCell* Find(int row, int col) const;
  CellKind Kind(int row, int col) const;
  // The number of a Number or Bool cell; 0 otherwise.
  double Number(int row, int col) const;
  // The raw value as text: the string of a Text cell, the error text of an Error cell,
  // "WAAR"/"ONWAAR" of a Bool, the number in general notation; empty for an empty cell.
  QString ValueText(int row, int col) const;
  // The text the spreadsheet shows: numbers rendered through the cell's number format.
  QString CellText(int row, int col) const;
  // The fill colour of the cell, when it has one.
  std::optional<Rgb> Fill(int row, int col) const;
  // The number format code of the cell ("General" when none).
  QString NumberFormat(int row, int col) const;

  const std::vector<MergedRange>& MergedRanges() const { return merged_; }
  // The merged range that contains (row, col), or nullptr.
  const MergedRange* MergedAt(int row, int col) const;

  // The last row, walking up from RowCount, that has a cell whose shown text is not blank
  // after trimming; 0 when there is none.
  int LastUsedRow() const;

  // Iteration over stored rows: row numbers ascending, cells of a row by column.
  struct RowRef {
    int row;
    const StoredCell* begin;
    const StoredCell* end;
  };
  std::size_t StoredRowCount() const { return rows_.size(); }
  RowRef StoredRow(std::size_t i) const;

  // Text of a stored cell (used by iteration).
  QString CellText(const StoredCell& c) const;
  QString ValueText(const StoredCell& c) const;
  std::optional<Rgb> Fill(const StoredCell& c) const;

 private:
  friend class SheetBuilder;
  struct RowIndex {
    int row;
    std::uint32_t first;  // index of its first cell in cells_
  };
  std::uint32_t RowEnd(std::size_t i) const {
    return i + 1 < rows_.size() ? rows_[i + 1].first : std::uint32_t(cells_.size());
  }
  const CellStyle* StyleOf(const StoredCell& c) const;

  QString name_;
  std::shared_ptr<const WorkbookShared> shared_;
  std::vector<RowIndex> rows_;
  std::vector<StoredCell, LargeAllocator<StoredCell>> cells_;
  std::vector<MergedRange> merged_;
  int colCount_ = 0;
};

class Workbook {
 public:
  Workbook();
  WorkbookFormat format = WorkbookFormat::Xlsx;
  std::vector<Sheet> sheets;
  DocumentProperties properties;

  int SheetCount() const { return int(sheets.size()); }
  // 1-based, as the sheet box counts; nullptr when out of range.
  const Sheet* SheetAt(int index1) const;
  bool Date1904() const { return shared->date1904; }
  // True for a binary compound document (.xls), whose property sets the import keeps.
  bool IsBinary() const { return format == WorkbookFormat::Xls; }

  std::shared_ptr<WorkbookShared> shared;
};

// Builds a sheet cell by cell, in any order; cells normally arrive row by row, left to
// right, and are then appended without sorting. Limits bound rows, columns and cells.
class SheetBuilder {
 public:
  SheetBuilder(Sheet& sheet, int maxRows, int maxCols) : s_(sheet), maxRows_(maxRows), maxCols_(maxCols) {}
  // Adds a cell; false when it lies outside the sheet limits (the cell is dropped).
  bool Add(int row, int col, const StoredCell& cell);
  void AddMerged(MergedRange r);
  // Makes room for about this many cells (a hint from the sheet's declared size).
  void Reserve(std::size_t cells) { s_.cells_.reserve(cells); }
  // Sorts and removes duplicates when cells came out of order. Call once at the end.
  void Finish();
  std::size_t CellCount() const { return s_.cells_.size(); }

 private:
  Sheet& s_;
  int maxRows_, maxCols_;
  int lastRow_ = 0, lastCol_ = -1;
  bool ordered_ = true;
  std::vector<std::uint32_t> cellRows_;  // row of every cell, only once the order broke
};

// Helpers to build cells.
StoredCell NumberCell(double v, std::uint32_t style);
StoredCell TextCell(std::uint32_t stringIndex, std::uint32_t style);
StoredCell BoolCell(bool v, std::uint32_t style);
StoredCell ErrorCell(std::uint32_t stringIndex, std::uint32_t style);
StoredCell BlankCell(std::uint32_t style);

// "A1"-style column letters for a 1-based column, and back (0 when invalid).
QString ColumnName(int col);
int ColumnFromName(QStringView letters);

}  // namespace vudad
