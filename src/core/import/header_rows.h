#pragma once
// Where a sheet's column names and data begin: a row of column names, perhaps with a row
// of merged top headers above it, followed by the data rows.

#include <QList>
#include <QString>
#include <QStringList>

#include "workbook/workbook.h"

namespace vudad {

// A top header: the text of a merged range above the column names and the columns it spans.
struct THeaderField {
  QString Content;
  int FirstCol = 0;
  int LastCol = 0;
  friend bool operator==(const THeaderField&, const THeaderField&) = default;
};

// What LocateHeaderRows found.
struct HeaderLayout {
  bool found = false;
  int nameRow = 0;       // the row of column names (1-based)
  int topHeaderRow = 0;  // the row of merged top headers; 0 when there is none
  QList<THeaderField> topHeaders;
  // Whether the last row the scan for merged cells looked at had merged cells.
  bool lastScannedMerged = false;
  // Whether rows without merged cells were found where the data may begin: when nothing was
  // found, the column names were missing, not the rows.
  bool plainRunFound = false;
};

// The rows the header scan looks at.
inline constexpr int kHeaderScanRows = 10;
// Rows without merged cells that must follow one another before the data is trusted to begin.
inline constexpr int kPlainRunRows = 4;

// True when a cell of `row` (columns 1..lastCol) contains one of the words that column names
// hold: "naam", "datum", "plaats", "vader", "moeder", "kind", "name", "date", "place".
bool IsHeaderRow(const Sheet& sheet, int row, int lastCol);
// Those words, in that order.
QStringList HeaderWords();

// True when a merged range of more than one cell covers a cell of `row` in columns 1..lastCol.
bool RowHasMergedCells(const Sheet& sheet, int row, int lastCol);

// Finds the column names among the first ten rows of a sheet whose last used row is
// `lastRow` and whose columns run to `lastCol`. The data begins at the first run of four
// rows without merged cells; a sheet that ends sooner needs only its remaining rows, at
// least two (column names and one data row). The column names are that run's first row
// when it holds a header word, else the row just above it; a merged row above the column
// names holds the top headers. A plain first row without header words (a title) makes the
// first row with header words below it the column names. `found` is false when no such
// layout exists.
HeaderLayout LocateHeaderRows(const Sheet& sheet, int lastRow, int lastCol);

// The top headers of `row`: every merged range from column 1 on, and every single cell with
// text, each with its trimmed text and the columns it spans.
QList<THeaderField> ReadTopHeaders(const Sheet& sheet, int row, int lastCol);

}  // namespace vudad
