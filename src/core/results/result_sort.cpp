/*
 * Sorts result rows either on one clicked column or on a ranked list of columns held by SortKeys.
 * Both use std::stable_sort, so rows that compare equal keep their previous order. The
 * single-column sort picks a comparison per column. The multi-key sort compares column text
 * case-sensitively, key after key.
 */
#include "results/result_sort.h"

#include <algorithm>

namespace vudad {

void SortOnColumn(QList<SearchResultRow>& rows, int column, bool ascending, bool numericDate) {
  auto less = [&](const SearchResultRow& a, const SearchResultRow& b) {
    switch (column) {
      case rcID: return a.id < b.id;
      // Booleans compare false before true, so an ascending sort puts unmarked rows first.
      case rcSel: return a.sel < b.sel;
      case rcDatum:
        if (numericDate) return a.datum < b.datum;
        return a.Text(column) < b.Text(column);
      default: return a.Text(column).compare(b.Text(column), Qt::CaseInsensitive) < 0;
    }
  };
  if (ascending)
    std::stable_sort(rows.begin(), rows.end(), less);
  else
    std::stable_sort(rows.begin(), rows.end(), [&](const SearchResultRow& a, const SearchResultRow& b) { return less(b, a); });
}

bool SortKeys::Add(int column) {
  if (column < rcGemeente || column > rcDatum) return false;
  // Adding a column that is already a key resets the list. For example, keys [3, 5] followed by
  // Add(3) leave [3].
  if (columns_.contains(column)) columns_.clear();
  columns_.append(column);
  return true;
}

QString SortKeys::Header(int column) const {
  const int rank = Rank(column);
  const QString caption = ResultColumnHeader(column);
  // For example, the key of rank 2 shows as "Gemeente (2)"; a column that is not a key shows its
  // plain caption.
  return rank > 0 ? caption + QStringLiteral(" (") + QString::number(rank) + QLatin1Char(')') : caption;
}

void SortOnKeys(QList<SearchResultRow>& rows, const SortKeys& keys) {
  if (keys.Count() == 0) return;
  std::stable_sort(rows.begin(), rows.end(), [&](const SearchResultRow& a, const SearchResultRow& b) {
    for (int column : keys.Columns()) {
      // Unlike the single-column sort, this compares code units with case, so "Z" sorts before
      // "a".
      const int c = QString::compare(a.Text(column), b.Text(column), Qt::CaseSensitive);
      if (c != 0) return c < 0;
    }
    return false;
  });
}

}  // namespace vudad
