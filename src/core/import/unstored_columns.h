#pragma once
// The columns whose cells an add will not store: columns without a meaning (or with one of
// another record type, or one the routine does not use), and cells right of the last named
// column. They are named in the log before the add, so that nothing is dropped without a word.

#include <QStringList>

#include "import/import_source.h"

namespace vudad {

// True when the cells of a column of this meaning end up in the database (or, for the
// municipality column of the standard routine, decide where they go).
bool IsStoredMeaning(const ImportSource& source, TExcelField field);

// One line per column that holds non-empty data cells that will not be stored, in column
// order: "Kolom F 'Beroep' (1.204 cellen) wordt niet opgeslagen.", or for a column right of
// the named ones "Kolom M zonder naam (3 cellen) wordt niet opgeslagen.".
QStringList UnstoredColumnLines(const ImportSource& source);

}  // namespace vudad
