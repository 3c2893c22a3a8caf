#pragma once
// The inspector's reads: native SELECT statements whose values are bound, never written into
// the text, with every row kept in a Query so that columns are read by name.

#include <QString>
#include <QVariantList>

#include "base/status.h"
#include "sql/query.h"

namespace vudad {

class Database;
class UserPort;

// Runs `sql` (SQLite SQL with parameters ?1, ?2, ...) with `values` bound and keeps the
// rows in `out`. On failure the engine's text is logged, "Fout met de databank. De gegevens
// konden niet worden gelocaliseerd." is shown and the reported status 8 returned; `out` is
// then empty.
Status SelectBound(UserPort& port, Database& db, const QString& sql, const QVariantList& values, Query& out);

}  // namespace vudad
