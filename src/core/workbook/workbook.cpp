/*
 * Holds the stored workbook model and its builder. Sheet keeps its cells in one array sorted by
 * row and column, with a row index giving each row's first cell, and answers lookups by binary
 * search. SheetBuilder fills that array, taking a fast path while cells arrive in order and
 * otherwise recording rows and sorting in Finish. Styles and strings live in WorkbookShared and
 * are reached by index from each cell.
 */
#include "workbook/workbook.h"

#include <algorithm>
#include <numeric>

#include "workbook/number_format.h"

namespace vudad {

std::vector<DocumentProperty>& DocumentProperties::Group(PropertyGroup g) {
  // Any group other than Summary and Document yields the user-defined list.
  return g == PropertyGroup::Summary ? summary : g == PropertyGroup::Document ? document : userDefined;
}
const std::vector<DocumentProperty>& DocumentProperties::Group(PropertyGroup g) const {
  return g == PropertyGroup::Summary ? summary : g == PropertyGroup::Document ? document : userDefined;
}

QStringList DocumentProperties::Lines(PropertyGroup g) const {
  QStringList out;
  // Each property becomes one "name=value" line, in stored order.
  for (const DocumentProperty& p : Group(g)) out.append(p.name + u'=' + p.value);
  return out;
}

QString WorkbookShared::FormatCode(int numFmtId) const {
  // A custom code for the id wins over a built-in one; an id with neither gives "General".
  auto it = customFormats.constFind(numFmtId);
  if (it != customFormats.constEnd()) return *it;
  QString code = BuiltinFormatCode(numFmtId);
  return code.isEmpty() ? QStringLiteral("General") : code;
}

// ---- Sheet ----------------------------------------------------------------------------------

const StoredCell* Sheet::Find(int row, int col) const {
  // Columns are stored zero-based in 16 bits, so only 1..65536 can be found. The lookup is two
  // binary searches, over the row index and then within the row, and relies on the order Finish
  // leaves.
  if (col < 1 || col > 65536) return nullptr;
  auto r = std::lower_bound(rows_.begin(), rows_.end(), row,
                            [](const RowIndex& ri, int v) { return ri.row < v; });
  if (r == rows_.end() || r->row != row) return nullptr;
  const std::size_t i = std::size_t(r - rows_.begin());
  const StoredCell* b = cells_.data() + r->first;
  const StoredCell* e = cells_.data() + RowEnd(i);
  const std::uint16_t c0 = std::uint16_t(col - 1);
  auto c = std::lower_bound(b, e, c0, [](const StoredCell& sc, std::uint16_t v) { return sc.col0 < v; });
  return c != e && c->col0 == c0 ? c : nullptr;
}

CellKind Sheet::Kind(int row, int col) const {
  const StoredCell* c = Find(row, col);
  return c ? c->kind : CellKind::Empty;
}

double Sheet::Number(int row, int col) const {
  const StoredCell* c = Find(row, col);
  // A boolean reads as 1 or 0; text, errors and missing cells read as 0.
  return c && (c->kind == CellKind::Number || c->kind == CellKind::Bool) ? c->number : 0.0;
}

const CellStyle* Sheet::StyleOf(const StoredCell& c) const {
  // A style index past the table gives no style, which callers treat as number format 0 and no
  // fill.
  return c.style < shared_->styles.size() ? &shared_->styles[c.style] : nullptr;
}

QString Sheet::ValueText(const StoredCell& c) const {
  switch (c.kind) {
    case CellKind::Empty: return {};
    case CellKind::Number: return GeneralNumberText(c.number);
    // Booleans are shown as the Dutch words for true and false.
    case CellKind::Bool: return c.number != 0 ? QStringLiteral("WAAR") : QStringLiteral("ONWAAR");
    case CellKind::Text:
    case CellKind::Error: return shared_->strings.Get(c.text);
  }
  return {};
}

QString Sheet::CellText(const StoredCell& c) const {
  // Only numbers pass through a number format. Format 0, a missing style, or a format that
  // FormatNumber cannot apply falls back to general number text.
  if (c.kind != CellKind::Number) return ValueText(c);
  const CellStyle* st = StyleOf(c);
  const int fmt = st ? st->numFmtId : 0;
  if (fmt == 0) return GeneralNumberText(c.number);
  const std::optional<QString> shown = FormatNumber(c.number, shared_->FormatCode(fmt), shared_->date1904);
  return shown ? *shown : GeneralNumberText(c.number);
}

std::optional<Rgb> Sheet::Fill(const StoredCell& c) const {
  const CellStyle* st = StyleOf(c);
  return st ? st->fill : std::nullopt;
}

QString Sheet::ValueText(int row, int col) const {
  const StoredCell* c = Find(row, col);
  return c ? ValueText(*c) : QString();
}

QString Sheet::CellText(int row, int col) const {
  const StoredCell* c = Find(row, col);
  return c ? CellText(*c) : QString();
}

std::optional<Rgb> Sheet::Fill(int row, int col) const {
  const StoredCell* c = Find(row, col);
  return c ? Fill(*c) : std::nullopt;
}

QString Sheet::NumberFormat(int row, int col) const {
  const StoredCell* c = Find(row, col);
  const CellStyle* st = c ? StyleOf(*c) : nullptr;
  return shared_->FormatCode(st ? st->numFmtId : 0);
}

const MergedRange* Sheet::MergedAt(int row, int col) const {
  // A linear scan that returns the first range holding the cell.
  for (const MergedRange& m : merged_)
    if (m.Contains(row, col)) return &m;
  return nullptr;
}

int Sheet::LastUsedRow() const {
  // Scans rows from the last one down. A row counts only if one of its cells shows non-blank text,
  // so rows of empty or whitespace cells are passed over; returns 0 when there is none.
  for (std::size_t i = rows_.size(); i-- > 0;) {
    const RowRef r = StoredRow(i);
    for (const StoredCell* c = r.begin; c != r.end; ++c) {
      if (c->kind == CellKind::Empty) continue;
      if (c->kind == CellKind::Text) {
        // Text is checked through a view into the pool, without building a QString.
        if (!shared_->strings.View(c->text).trimmed().isEmpty()) return r.row;
        continue;
      }
      if (!CellText(*c).trimmed().isEmpty()) return r.row;
    }
  }
  return 0;
}

Sheet::RowRef Sheet::StoredRow(std::size_t i) const {
  return {rows_[i].row, cells_.data() + rows_[i].first, cells_.data() + RowEnd(i)};
}

// ---- SheetBuilder ---------------------------------------------------------------------------

bool SheetBuilder::Add(int row, int col, const StoredCell& cell) {
  // A cell outside the builder's bounds is not stored and false is returned; callers use this to
  // count only stored cells.
  if (row < 1 || row > maxRows_ || col < 1 || col > maxCols_) return false;
  StoredCell c = cell;
  c.col0 = std::uint16_t(col - 1);
  auto& rows = s_.rows_;
  auto& cells = s_.cells_;
  // In order means each cell lies strictly after the previous one in row-major order; an earlier
  // position or the same one switches to sorting mode. Example: adding (1,1), then (1,3), then
  // (1,2) switches, filling cellRows_ with 1, 1 from the row index before recording the third
  // cell.
  if (ordered_ && (row < lastRow_ || (row == lastRow_ && col - 1 <= lastCol_))) {
    // Out of order from here on: remember the row of every cell so Finish can sort.
    ordered_ = false;
    cellRows_.resize(cells.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::uint32_t end = i + 1 < rows.size() ? rows[i + 1].first : std::uint32_t(cells.size());
      for (std::uint32_t k = rows[i].first; k < end; ++k) cellRows_[k] = std::uint32_t(rows[i].row);
    }
  }
  if (ordered_) {
    // While in order, a new row gets an index entry pointing at its first cell; in sorting mode
    // the row index goes stale until Finish.
    if (row != lastRow_) rows.push_back({row, std::uint32_t(cells.size())});
    lastRow_ = row;
    lastCol_ = col - 1;
  } else {
    cellRows_.push_back(std::uint32_t(row));
  }
  cells.push_back(c);
  s_.colCount_ = std::max(s_.colCount_, col);
  return true;
}

void SheetBuilder::AddMerged(MergedRange r) {
  // Corners are clamped into the sheet and swapped when reversed: top 5 and bottom 2 become top 2
  // and bottom 5.
  r.top = std::clamp(r.top, 1, maxRows_);
  r.bottom = std::clamp(r.bottom, 1, maxRows_);
  r.left = std::clamp(r.left, 1, maxCols_);
  r.right = std::clamp(r.right, 1, maxCols_);
  if (r.bottom < r.top) std::swap(r.bottom, r.top);
  if (r.right < r.left) std::swap(r.right, r.left);
  s_.merged_.push_back(r);
}

void SheetBuilder::Finish() {
  // Nothing to do when every cell arrived in order.
  if (ordered_) return;
  auto& cells = s_.cells_;
  std::vector<std::uint32_t> order(cells.size());
  std::iota(order.begin(), order.end(), 0u);
  // Stable: of two cells at one place, the later one wins.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return cellRows_[a] != cellRows_[b] ? cellRows_[a] < cellRows_[b] : cells[a].col0 < cells[b].col0;
  });
  std::vector<StoredCell, LargeAllocator<StoredCell>> sorted;
  std::vector<Sheet::RowIndex> rows;
  sorted.reserve(cells.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::uint32_t i = order[k];
    const int row = int(cellRows_[i]);
    if (k + 1 < order.size()) {
      const std::uint32_t j = order[k + 1];
      // After the stable sort, duplicates of one position are adjacent in the order they were
      // added, so keeping only the last keeps the most recent. Example: (2,1) A, (1,1) B, (2,1) C
      // sort to B, A, C, and A is dropped.
      if (cellRows_[j] == cellRows_[i] && cells[j].col0 == cells[i].col0) continue;  // superseded
    }
    if (rows.empty() || rows.back().row != row) rows.push_back({row, std::uint32_t(sorted.size())});
    sorted.push_back(cells[i]);
  }
  cells.swap(sorted);
  s_.rows_.swap(rows);
  cellRows_.clear();
  cellRows_.shrink_to_fit();
  ordered_ = true;
  // Resetting the last position lets later Adds resume the fast path after the sorted cells.
  lastRow_ = s_.rows_.empty() ? 0 : s_.rows_.back().row;
  lastCol_ = cells.empty() ? -1 : cells.back().col0;
}

// ---- Workbook -------------------------------------------------------------------------------

Workbook::Workbook() : shared(std::make_shared<WorkbookShared>()) {
  // Style 0 is a default style, so cells made with style 0 always find one.
  shared->styles.push_back({});
}

const Sheet* Workbook::SheetAt(int index1) const {
  // Sheets are numbered from 1; any index out of range gives null.
  return index1 >= 1 && index1 <= SheetCount() ? &sheets[std::size_t(index1 - 1)] : nullptr;
}

StoredCell NumberCell(double v, std::uint32_t style) {
  StoredCell c;
  c.number = v;
  c.style = style;
  c.kind = CellKind::Number;
  return c;
}
StoredCell TextCell(std::uint32_t stringIndex, std::uint32_t style) {
  StoredCell c;
  c.number = 0;
  c.text = stringIndex;
  c.style = style;
  c.kind = CellKind::Text;
  return c;
}
StoredCell BoolCell(bool v, std::uint32_t style) {
  StoredCell c;
  c.number = v ? 1.0 : 0.0;
  c.style = style;
  c.kind = CellKind::Bool;
  return c;
}
StoredCell ErrorCell(std::uint32_t stringIndex, std::uint32_t style) {
  // An error cell stores its text like a text cell and differs only in kind.
  StoredCell c = TextCell(stringIndex, style);
  c.kind = CellKind::Error;
  return c;
}
StoredCell BlankCell(std::uint32_t style) {
  // A blank cell carries a style but no value.
  StoredCell c;
  c.number = 0;
  c.style = style;
  c.kind = CellKind::Empty;
  return c;
}

QString ColumnName(int col) {
  QString s;
  while (col > 0) {
    // Bijective base 26: 28 gives remainder 1 ("B") and leaves 1, which gives "A", so the result
    // is "AB". Zero or a negative number gives empty text.
    const int r = (col - 1) % 26;
    s.prepend(QChar(u'A' + r));
    col = (col - 1) / 26;
  }
  return s;
}

int ColumnFromName(QStringView letters) {
  // Takes one to three letters in either case; anything else gives 0. "AB" gives 1*26 + 2 = 28,
  // and the largest, "ZZZ", gives 18278.
  if (letters.isEmpty() || letters.size() > 3) return 0;
  int col = 0;
  for (QChar ch : letters) {
    const char16_t c = ch.unicode();
    if (c >= u'A' && c <= u'Z') col = col * 26 + (c - u'A' + 1);
    else if (c >= u'a' && c <= u'z') col = col * 26 + (c - u'a' + 1);
    else return 0;
  }
  return col;
}

}  // namespace vudad
