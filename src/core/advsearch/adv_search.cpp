/*
 * Runs the advanced search for the page shown. It sets up the busy state, timer and statements,
 * hands off to the date, record-number or person search, then undoes that setup in reverse order.
 */
#include "advsearch/adv_search.h"

#include "advsearch/akte_search.h"
#include "advsearch/date_search.h"
#include "advsearch/person_search.h"
#include "base/user_port.h"

namespace vudad {

SearchOutcome StartAdvancedSearch(UserPort& port, Database& db, const Catalogs& catalogs, AdvSearchRequest& r,
                                  const SearchOptions& options, SearchState& state, const RunOptions& run) {
  // Returns a default outcome without touching the port or the state.
  if (state.searching || r.page == apVerzamelingen) return {};
  port.StartTimer();
  port.SetBusy();
  state.statements.Clear();
  // The flag is set for the whole run and cleared afterwards, so a second start during a run
  // returns at once.
  state.searching = true;
  // The last argument is true only on the record-number page.
  ShowVerzLimits(r.verzamelingen, port, r.page == apAktenummer);
  SearchOutcome out;
  switch (r.page) {
    case apDatum: out = DateSearch(port, db, catalogs, r, options, state, run); break;
    case apAktenummer: out = AkteSearch(port, db, catalogs, r.akteNr, options, state, run); break;
    // Covers apPersonen and apSQL, and any other page value.
    default: out = PersonSearch(port, db, catalogs, r, options, state, run); break;
  }
  state.searching = false;
  port.SetNotBusy();
  port.StopTimer();
  return out;
}

}  // namespace vudad
