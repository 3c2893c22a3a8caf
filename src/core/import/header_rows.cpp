#include "import/header_rows.h"

#include <algorithm>
#include <array>

namespace vudad {

QStringList HeaderWords() {
  return {"naam", "datum", "plaats", "vader", "moeder", "kind", "name", "date", "place"};
}

bool IsHeaderRow(const Sheet& sheet, int row, int lastCol) {
  static const std::array<QLatin1StringView, 9> kWords = {
      QLatin1StringView("naam"),  QLatin1StringView("datum"),  QLatin1StringView("plaats"),
      QLatin1StringView("vader"), QLatin1StringView("moeder"), QLatin1StringView("kind"),
      QLatin1StringView("name"),  QLatin1StringView("date"),   QLatin1StringView("place")};
  for (int col = 1; col <= lastCol; ++col) {
    if (!sheet.Find(row, col)) continue;
    const QString text = sheet.CellText(row, col).trimmed().toLower();
    for (QLatin1StringView w : kWords)
      if (text.contains(w)) return true;
  }
  return false;
}

bool RowHasMergedCells(const Sheet& sheet, int row, int lastCol) {
  for (const MergedRange& m : sheet.MergedRanges()) {
    if (row < m.top || row > m.bottom || m.left > lastCol) continue;
    if (m.top != m.bottom || m.left != m.right) return true;
  }
  return false;
}

QList<THeaderField> ReadTopHeaders(const Sheet& sheet, int row, int lastCol) {
  QList<THeaderField> headers;
  int col = 1;
  while (col <= lastCol) {
    const MergedRange* m = sheet.MergedAt(row, col);
    if (m && (m->left != m->right || m->top != m->bottom)) {
      const int last = std::min(m->right, lastCol);
      headers.append({sheet.CellText(m->top, m->left).trimmed(), col, last});
      col = last + 1;
      continue;
    }
    const QString text = sheet.CellText(row, col).trimmed();
    if (!text.isEmpty()) headers.append({text, col, col});
    ++col;
  }
  return headers;
}

HeaderLayout LocateHeaderRows(const Sheet& sheet, int lastRow, int lastCol) {
  HeaderLayout out;
  const int scanEnd = std::min(lastRow, kHeaderScanRows);

  // Which of the scanned rows have merged cells, in one pass over the ranges.
  std::array<bool, kHeaderScanRows + 1> merged{};
  for (const MergedRange& m : sheet.MergedRanges()) {
    if (m.left > lastCol || (m.top == m.bottom && m.left == m.right)) continue;
    for (int r = std::max(m.top, 1); r <= std::min(m.bottom, scanEnd); ++r) merged[r] = true;
  }

  int run = 0, runStart = 0;
  bool runFound = false;
  for (int r = 1; r <= scanEnd; ++r) {
    out.lastScannedMerged = merged[r];
    if (merged[r]) {
      run = 0;
      continue;
    }
    if (run == 0) runStart = r;
    ++run;
    // A small sheet ends before four plain rows: the rows to its end do, names and data.
    if (run == kPlainRunRows || (r == lastRow && run >= 2)) {
      runFound = true;
      break;
    }
  }
  if (!runFound) return out;
  out.plainRunFound = true;

  int headerRow = 0;
  if (IsHeaderRow(sheet, runStart, lastCol)) {
    headerRow = runStart;
  } else if (runStart == 1) {
    // A title above the column names: the names must still leave four rows of data within
    // the scanned rows, or every remaining row of a sheet that ends sooner.
    const int last = lastRow <= kHeaderScanRows ? lastRow - 1 : kHeaderScanRows - kPlainRunRows;
    for (int r = 2; r <= last; ++r) {
      if (IsHeaderRow(sheet, r, lastCol)) {
        out.found = true;
        out.nameRow = r;
        return out;
      }
    }
    return out;
  } else {
    headerRow = runStart - 1;
    if (!IsHeaderRow(sheet, headerRow, lastCol)) return out;
  }

  const int candidate = headerRow < 2 ? headerRow : headerRow - 1;
  if (merged[candidate]) {
    out.topHeaderRow = candidate;
    out.topHeaders = ReadTopHeaders(sheet, candidate, lastCol);
    out.nameRow = candidate + 1;
  } else {
    // A plain row above the header row is not where the names are: they are in the header row.
    out.nameRow = headerRow;
  }
  out.found = true;
  return out;
}

}  // namespace vudad
