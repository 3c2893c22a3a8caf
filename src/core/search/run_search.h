#pragma once
// Running the statements of a person search: the one place where the search talks to the
// database. Every statement runs on the main connection in turn; its rows go to the results
// and its count to the log book ("BS Geboorten: 12 resultaten").

#include "base/status.h"
#include "search/search_builder.h"
#include "search/search_request.h"

namespace vudad {

class Catalogs;
class Database;
class SearchResults;
class SearchStatements;
class UserPort;

// A search that the person stopped with "Afbreken".
inline constexpr int kStatusSearchAborted = 30;

struct RunOptions {
  // Show the progress dialog ("Afbreken") once a search has run this long; below 0 never
  // (the caller shows its own).
  int progressAfterMs = 400;
  // How often the window is kept alive and "Afbreken" looked at while a statement runs.
  int pollMs = 50;
};

// SearchPersons: builds and runs every statement of one search into `results` (emptied
// first, counters reset) and notes the statements in `statements`. With SQL the person
// appends (`in.tail`) the statements run read-only. The municipalities a
// birth place names are looked up first (not noted). Success, the failure of a statement
// (already reported; the rows found so far stay), or kStatusSearchAborted (logged).
Status SearchPersons(UserPort& port, Database& db, const Catalogs& catalogs, const SearchInputs& in,
                  const SearchOptions& options, SearchResults& results, SearchStatements& statements,
                  const RunOptions& run = {});

// Runs statements built beforehand (the date and record-number searches) as SearchPersons
// runs its own: `results` emptied and counters reset, then each statement noted in
// `statements`, run, logged with its label and row count, and its rows appended.
Status RunSearchStatements(UserPort& port, Database& db, const Catalogs& catalogs,
                           const QList<PlannedStatement>& plan, bool counting, SearchResults& results,
                           SearchStatements& statements, const RunOptions& run = {});

// The columns a statement must give for its rows to fill the grid: ID, Instantie, BladNr,
// a date and two name columns, four with the marriage layout.
int GridColumnCount(bool marriage);

// One statement the person wrote, run on its own and read-only. A result without the grid's
// columns is refused with a message and leaves the grid as it was; otherwise the grid is
// emptied, "MySQL " n " resultaten" logged and the rows appended (with the marriage layout
// when `marriage`).
Status RunLiteralSearch(UserPort& port, Database& db, const Catalogs& catalogs, const QString& sql, bool marriage,
                        bool counting, SearchResults& results, SearchStatements& statements,
                        const RunOptions& run = {});

}  // namespace vudad
