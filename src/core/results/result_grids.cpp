/*
 * Operations on the two result grids held by ResultGrids. They toggle and count marks, copy marked
 * rows into the kept grid, and clear either grid. The counts per municipality in the search
 * results become bars for the results chart. Every function works in place on lists the caller
 * owns.
 */
#include "results/result_grids.h"

#include "base/user_port.h"
#include "catalog/gemeenten.h"

namespace vudad {

QString KeptCaption(int count) {
  return count > 0 ? QStringLiteral("Opgeborgen selecties (%1)").arg(count) : QStringLiteral("Opgeborgen selecties");
}

int MarkedCount(const QList<SearchResultRow>& rows) {
  int n = 0;
  for (const SearchResultRow& r : rows) n += r.sel ? 1 : 0;
  return n;
}

void ToggleMark(QList<SearchResultRow>& rows, int row) {
  if (row >= 0 && row < rows.size()) rows[row].sel = !rows[row].sel;
}

void MarkAllLikeFirst(QList<SearchResultRow>& rows) {
  if (rows.isEmpty()) return;
  // The new mark is taken from the first row once, before the loop. If the first row is unmarked,
  // every row ends up marked, including rows that already were.
  const bool mark = !rows.front().sel;
  for (SearchResultRow& r : rows) r.sel = mark;
}

void UnmarkAll(QList<SearchResultRow>& rows) {
  for (SearchResultRow& r : rows) r.sel = false;
}

int KeepSelections(UserPort& port, ResultGrids& grids) {
  QList<SearchResultRow>& rows = grids.results();
  if (rows.isEmpty()) return 0;
  // With nothing marked, every row is kept.
  const bool all = MarkedCount(rows) == 0;
  int n = 0;
  for (const SearchResultRow& r : rows) {
    if (!all && !r.sel) continue;
    SearchResultRow copy = r;
    // Copies enter the kept grid marked, and the results grid is unmarked afterwards.
    copy.sel = true;
    grids.kept.append(copy);
    ++n;
  }
  UnmarkAll(rows);
  port.Info(QStringLiteral("Er werden %1 resultaten opgeborgen").arg(n));
  return n;
}

void ClearSelections(ResultGrids& grids) {
  UnmarkAll(grids.results());
  grids.kept.clear();
}

void ClearResults(ResultGrids& grids) {
  grids.search.results.Clear();
  grids.search.results.ResetCounters(int(grids.search.results.counts.size()) - 1);
  grids.kept.clear();
}

QList<ResultBar> ResultChartBars(const SearchResults& results, const TGemeenten& gemeenten) {
  QList<ResultBar> bars;
  // Order comes from GemIDSortedByName. IDs outside the counts and municipalities whose three
  // counts sum to zero are skipped.
  for (int id : gemeenten.GemIDSortedByName) {
    if (id < 0 || id >= results.counts.size()) continue;
    const TResultCount& c = results.counts[id];
    if (c[0] + c[1] + c[2] == 0) continue;
    bars.append({id, gemeenten.Naam(id), c[0], c[1], c[2]});
  }
  return bars;
}

}  // namespace vudad
