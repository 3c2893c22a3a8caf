#pragma once
// "Zoeken" and "Een koppel zoeken" on the search page: the checks, the reading of the request
// and the run, with the state that outlives one search.

#include "search/run_search.h"
#include "search/search_request.h"
#include "search/search_results.h"
#include "search/search_statements.h"

namespace vudad {

// What the search page keeps between searches.
struct SearchState {
  SearchResults results;        // "Nieuwe resultaten"
  SearchStatements statements;  // of the last search
  bool searching = false;       // a search runs: a second start is ignored
};

struct SearchOutcome {
  bool started = false;  // false: ignored, refused by a check, or cancelled
  Status status;         // success, a reported failure, or kStatusSearchAborted
};

// dbSrchBtnClick: nothing while a search runs; the start checks (which may change operators
// to "SQL" in `request`); then timer and busy state, the statements cleared, SimpleSearch
// (reading the request, SearchPersons in mode 1 for a couple search, else 0).
SearchOutcome StartSearch(UserPort& port, Database& db, const Catalogs& catalogs, SearchRequest& request,
                          bool couple, const SearchOptions& options, SearchState& state,
                          const RunOptions& run = {});

// SimpleSearch alone: reads the request and runs it (no start checks, no timer).
SearchOutcome SimpleSearch(UserPort& port, Database& db, const Catalogs& catalogs, const SearchRequest& request,
                           bool couple, const SearchOptions& options, SearchState& state,
                           const RunOptions& run = {});

}  // namespace vudad
