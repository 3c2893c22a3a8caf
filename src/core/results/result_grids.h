#pragma once
// The two result grids of the search page as one document: "Nieuwe resultaten" (the rows a
// search fills, with the counts per municipality) and "Opgeborgen selecties" (the rows the
// person kept). Marks, keeping, clearing and the captions of their tabs; the window shows the
// rows and calls these.

#include <QList>
#include <QString>

#include "search/simple_search.h"

namespace vudad {

class TGemeenten;
class UserPort;

struct ResultGrids {
  SearchState search;             // "Nieuwe resultaten", the statements of the last search
  QList<SearchResultRow> kept;    // "Opgeborgen selecties"

  QList<SearchResultRow>& results() { return search.results.rows; }
  const QList<SearchResultRow>& results() const { return search.results.rows; }
};

// "Opgeborgen selecties (n)", or "Opgeborgen selecties" without rows.
QString KeptCaption(int count);

// The number of marked rows.
int MarkedCount(const QList<SearchResultRow>& rows);
// Clicking a selected row again or Enter: the mark of one row is inverted.
void ToggleMark(QList<SearchResultRow>& rows, int row);
// A click on the header of the mark column: the first row's mark is inverted and every row
// gets that mark.
void MarkAllLikeFirst(QList<SearchResultRow>& rows);
// Every row unmarked.
void UnmarkAll(QList<SearchResultRow>& rows);

// "Selecties opbergen": when the results grid has rows, its marked rows (all rows when none is
// marked) are copied to the kept grid with their mark set, the results grid is unmarked and
// "Er werden n resultaten opgeborgen" logged. Returns the number of rows copied.
int KeepSelections(UserPort& port, ResultGrids& grids);

// "Selecties wissen": the results grid unmarked, the kept grid emptied.
void ClearSelections(ResultGrids& grids);

// "Resultaten wissen": both grids emptied and the counts per municipality zeroed.
void ClearResults(ResultGrids& grids);

// One bar position of the results chart: a municipality with its counted results.
struct ResultBar {
  int gemID = 0;
  QString gemeente;
  int births = 0;     // "Geboorten+dopen"
  int marriages = 0;  // "Huwelijken"
  int deaths = 0;     // "Overlijdens+begrafenissen"
};
// The bars of the results chart: the municipalities in alphabetical order that have at least
// one counted result.
QList<ResultBar> ResultChartBars(const SearchResults& results, const TGemeenten& gemeenten);

}  // namespace vudad
