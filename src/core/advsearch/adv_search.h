#pragma once
// "&Zoeken" of the window "Geavanceerd zoeken": the search of the page shown, run as the
// search page runs its own (busy, timer, the statements of the last search) into the same
// results.

#include "advsearch/adv_search_request.h"
#include "search/run_search.h"
#include "search/simple_search.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;

// Nothing while a search runs, and nothing on the page "Verzamelingen" (there the button
// starts the search page's own search, which the collections restrict). Otherwise: timer
// and busy state, the statements cleared, the collection restriction logged, then the date,
// record-number or person search of the page.
SearchOutcome StartAdvancedSearch(UserPort& port, Database& db, const Catalogs& catalogs, AdvSearchRequest& r,
                                  const SearchOptions& options, SearchState& state, const RunOptions& run = {});

}  // namespace vudad
