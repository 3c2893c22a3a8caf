#pragma once
// The person search of the advanced window ("&Personen" and "S&QL voor personen"): the
// checks of the persons list, the persons with their comparison texts, the own condition and
// the literal SQL, and the run in mode 2 of the statement builder.

#include "advsearch/adv_search_request.h"
#include "search/run_search.h"
#include "search/simple_search.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;

// The column a person's name is compared with under "Identiek aan" or "Verschillend van":
// the name (`firstName` false) or first name of person `number` (1-based) in role `role` of
// record type `type`, e.g. huwNaamMan for a groom, p2.parVoorNaam for a partner who is
// person 2. "XXX" for a role without such a column.
QString PersonFieldReference(int type, int role, int number, bool firstName);

// True when a text typed under "Identiek aan"/"Verschillend van" without a person may stand
// as a column name: letters, digits, "_" and "." only.
bool IsPlainFieldReference(const QString& text);

// Steps 2 to 8 of the search: the checks (no persons, a role the type lacks, a role given
// twice, names, "In de lijst" with wildcards or accents, the wildcard question, which may
// change operators in `r`), the persons, the municipality, limit, registry-office lists and
// collections, the own condition (checked with the person) and the literal SQL. False after
// a message, or when the person chose not to go on.
bool MakeAdvancedInputs(UserPort& port, AdvSearchRequest& r, const Catalogs& catalogs, const SearchOptions& options,
                        SearchInputs& in, SearchStatements& statements);

// dbSrchPerson: with "Slechts de toegevoegde opdracht uitvoeren" the literal SQL alone (read
// only, rows into the grid when it gives the grid's columns); otherwise the checks above and
// the statement of the selected record type, run into the state's results.
SearchOutcome PersonSearch(UserPort& port, Database& db, const Catalogs& catalogs, AdvSearchRequest& r,
                           const SearchOptions& options, SearchState& state, const RunOptions& run = {});

}  // namespace vudad
