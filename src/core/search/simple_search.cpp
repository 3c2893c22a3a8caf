/*
 * Runs a person or couple search in two layers. StartSearch refuses a second run, checks the
 * request, sets the timer and busy state and clears the last statements. SimpleSearch then turns
 * the request into inputs and hands them to SearchPersons, which fills the results and statements
 * kept in the shared SearchState.
 */
#include "search/simple_search.h"

#include "base/user_port.h"

namespace vudad {

SearchOutcome SimpleSearch(UserPort& port, Database& db, const Catalogs& catalogs, const SearchRequest& request,
                           bool couple, const SearchOptions& options, SearchState& state, const RunOptions& run) {
  SearchOutcome out;
  SearchInputs in;
  // When the request cannot be read, the outcome keeps started false and its default status, and
  // SearchPersons never runs.
  if (!MakeSearchInputs(request, couple, catalogs, options, in, state.statements, port)) return out;
  out.started = true;
  out.status = SearchPersons(port, db, catalogs, in, options, state.results, state.statements, run);
  return out;
}

SearchOutcome StartSearch(UserPort& port, Database& db, const Catalogs& catalogs, SearchRequest& request,
                          bool couple, const SearchOptions& options, SearchState& state, const RunOptions& run) {
  if (state.searching) return {};
  if (!CheckSearchStart(request, couple, port)) return {};
  port.StartTimer();
  port.SetBusy();
  // Clearing before the run makes the saved lines those of this search only.
  state.statements.Clear();
  state.searching = true;
  ShowVerzLimits(request.verzamelingen, port);
  const SearchOutcome out = SimpleSearch(port, db, catalogs, request, couple, options, state, run);
  state.searching = false;
  port.SetNotBusy();
  port.StopTimer();
  return out;
}

}  // namespace vudad
