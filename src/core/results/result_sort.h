#pragma once
// Sorting the rows of a result grid: on one column as a click on its header does, and on
// several ranked columns ("Kolommen sorteren").

#include <QList>
#include <QString>

#include "search/search_results.h"

namespace vudad {

// A click on a column header: the rows sorted on that column, equal rows keeping their
// order. The ID and the mark compare as numbers and truth values; the date as a number in the
// results grid (`numericDate`) and as text in the kept grid; the other columns as text
// without regard to case.
void SortOnColumn(QList<SearchResultRow>& rows, int column, bool ascending, bool numericDate);

// The columns chosen for sorting on several columns, in rank order (Shift- or Ctrl-click on
// the header of a column "Gemeente" .. "Datum").
class SortKeys {
 public:
  // Adds a column as the next key; a column that is a key already cancels every key first
  // and then starts the keys anew with it. Columns outside "Gemeente" .. "Datum" are ignored
  // (false).
  bool Add(int column);
  // "Sorteerselecties annuleren".
  void Clear() { columns_.clear(); }
  // 1-based rank of a column, 0 when it is no key.
  int Rank(int column) const { return int(columns_.indexOf(column)) + 1; }
  int Count() const { return int(columns_.size()); }
  const QList<int>& Columns() const { return columns_; }
  // The header of a column: its caption, with " (rank)" while it is a key.
  QString Header(int column) const;

 private:
  QList<int> columns_;
};

// "Kolommen sorteren": one sort on the keys in rank order, comparing the column texts code
// unit by code unit (the date as text too); rows equal on every key keep their order.
void SortOnKeys(QList<SearchResultRow>& rows, const SortKeys& keys);

}  // namespace vudad
