#pragma once
// The statement of the advanced person search for one record table: any number of persons,
// each side-table person on a LEFT JOIN of its own (alias p and the person's number), the
// persons joined by AND or placed into the person's own condition, and the SQL the person
// appends. Pure: no database.

#include <QString>

#include "search/name_condition.h"
#include "search/search_builder.h"
#include "search/search_tables.h"

namespace vudad {

// The statement for table `t` from `in` (mode 2): "SELECT DISTINCT TOP 200 huwID, ...
// FROM (BShuwelijken AS t LEFT JOIN DBpartners AS p2 ON t.huwID=p2.parRef)  WHERE
// huwNaamMan='Peeters' AND p2.parVoorNaam LIKE '%Maria%'". The own condition, when given,
// is enclosed in parentheses as a whole, so that its OR never escapes the municipality and
// collection conditions; two side-table persons are two different side-table rows. Empty
// when a person's role does not occur in the table or nothing is asked.
QString AdvancedTableStatement(const SearchTable& t, const SearchInputs& in, const AccentClasses& classes);

// The join alias of person `number` (1-based) when it is read from the side-table: "p2".
QString PersonAlias(int number);

}  // namespace vudad
