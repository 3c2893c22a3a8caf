/*
 * Loads a JSON search request from a file and starts the matching search. A request without a page
 * only restricts the simple search's collections; every other page goes to the advanced search.
 * Read and parse errors are shown through the port.
 */
#include "search_request_file.h"

#include <QFile>

#include "advsearch/adv_request_json.h"
#include "advsearch/adv_search.h"
#include "base/user_port.h"

namespace vudad::cli {

SearchOutcome RunRequestSearch(const QString& file, SearchRequest& simple, bool couple, const SearchOptions& options,
                               Database& db, const Catalogs& catalogs, UserPort& port, SearchState& state) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    port.ShowErrorMessage(QStringLiteral("De zoekopdracht '%1' kan niet worden gelezen.").arg(file));
    // An empty outcome means no search was started.
    return {};
  }
  AdvSearchRequest request;
  QString error;
  // Only the first 1,048,576 bytes of the file are passed to the parser.
  if (!ReadAdvSearchRequest(f.read(1 << 20), catalogs, port, request, error)) {
    port.ShowErrorMessage(error);
    return {};
  }
  if (request.page == apVerzamelingen) {
    // Only the collections are copied; the simple request's other fields stay as the caller set
    // them.
    simple.verzamelingen = request.verzamelingen;
    return StartSearch(port, db, catalogs, simple, couple, options, state, {-1});
  }
  return StartAdvancedSearch(port, db, catalogs, request, options, state, {-1});
}

}  // namespace vudad::cli
