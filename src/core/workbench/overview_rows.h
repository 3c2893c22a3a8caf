#pragma once
// The rows of the work bench's overview grid, computed from the catalogs: per municipality,
// per tafel or per collection, with headers, footers, icon names and the values the columns
// sort on. The window only shows them.

#include <QDateTime>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <optional>

#include "base/user_port.h"

namespace vudad {

class Catalogs;

// The views of the grid (the values of dbGridView).
enum OverviewView : int { gvGemeente = 1, gvTafel = 2, gvVerzameling = 4 };
static_assert(gvGemeente == 1 && gvTafel == 2 && gvVerzameling == 4);

// What the ID of a row identifies (hidden column 9).
inline constexpr int kIdGemeente = 2;
inline constexpr int kIdInstantie = 3;
inline constexpr int kIdTafel = 4;
inline constexpr int kIdVerzameling = 5;

// Grid columns.
enum OverviewColumn : int {
  colSel = 0,    // tick box
  colID = 1,
  colGlyph = 2,  // open/closed glyph or table icon
  colName = 3,
  colIcon = 4,   // record-type or instantie icon
  colBegin = 5,
  colEnd = 6,
  colCount = 7,
  colDate = 8,
  colIdType = 9,  // hidden
};
inline constexpr int kOverviewColumnCount = 10;

// The level of a row; child levels have their own background colour.
enum class RowLevel { Top, Instantie, Type, Tafel };

// A numeric sort value that is absent (an empty cell).
inline constexpr std::int64_t kNoNumber = INT64_MIN;

struct OverviewRow {
  int id = 0;                  // column 1
  int idType = 0;              // column 9
  RowLevel level = RowLevel::Top;
  int recordType = -99;        // type and tafel rows: their record-type code
  QString glyph;               // column 2 image name, empty for none
  QString name;                // column 3
  QString icon;                // column 4 image name, empty for none
  QString begin, end, count, date;  // columns 5..8 as shown
  bool bold = false;           // an opened top row, in columns 2..8
  bool ticked = false;         // column 0
  // What columns 5, 6, 7 and 8 sort on.
  std::int64_t beginValue = kNoNumber;
  std::int64_t endValue = kNoNumber;
  std::int64_t countValue = kNoNumber;
  QDateTime countDate;         // column 7 of the tafel view holds a date
  QDateTime dateValue;
};

struct OverviewRows {
  int view = gvGemeente;
  QVector<OverviewRow> rows;
  std::array<QString, kOverviewColumnCount> headers;
  std::array<bool, kOverviewColumnCount> rightAligned{};  // header (and cells of column 5)
  std::array<QString, kOverviewColumnCount> footers;
  std::array<QString, kOverviewColumnCount> footerHints;
  QString glyphHeader;  // image in the header of column 2, empty for none
  QString iconHeader;   // image in the header of column 4
};

// What decides the shape of a view besides the catalogs.
struct OverviewShape {
  int view = gvGemeente;
  bool allExpanded = false;  // the current view's all-expanded flag (header glyph)
  bool showTables = false;   // collection view: tafel rows under the type rows
};

// Fills the rows of a view. Municipalities and collections appear in their Seq order and
// show their children when Expanded.
OverviewRows FillOverviewRows(const Catalogs& catalogs, const OverviewShape& shape);

// A year code as the grid shows it: 1534 + v for 0 <= v < 512, otherwise 1534.
int OverviewYear(int yearCode);
// "dd-mmm-yyyy  hh:nn:ss"; empty for an invalid date.
QString OverviewDate(const QDateTime& when);
// The record-type code of kind 1..3 of an instantie type: k (civil registry), k + 3 (parish
// and any other type), k + 7 (In Memoriam).
int RecordTypeOfKind(int insType, int kind);
// The icon of a record type ("Baby-carriage", "Human-male-female", "Coffin", "rouwbrief",
// "bidprentje"); empty for other codes.
QString RecordTypeIcon(int recordType);
// The background of a child row in the light or dark theme; none for top rows.
std::optional<Rgb> RowBackground(RowLevel level, bool dark);

}  // namespace vudad
