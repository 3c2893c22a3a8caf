#pragma once
// vudad-cli search DB --request FILE.json: the advanced search of the window "Geavanceerd
// zoeken" from a JSON file (see advsearch/adv_request_json.h).

#include <QString>

#include "search/simple_search.h"

namespace vudad {
class Catalogs;
class Database;
class UserPort;
}  // namespace vudad

namespace vudad::cli {

// Reads the request file and runs its page's search into `state`. A request without a page
// restricts the search page's own search (`simple`, `couple`) to its collections. A file
// that cannot be read or is no request is reported and gives an outcome that did not start.
SearchOutcome RunRequestSearch(const QString& file, SearchRequest& simple, bool couple, const SearchOptions& options,
                               Database& db, const Catalogs& catalogs, UserPort& port, SearchState& state);

}  // namespace vudad::cli
