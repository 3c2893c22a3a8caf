#pragma once
// The meaning proposed for a column from words in its name (and, for In Memoriam sheets,
// in the top header above it).

#include <QList>
#include <QString>
#include <QStringList>

#include "import/excel_field.h"

namespace vudad {

// The field proposed for column `index` (0-based) of a sheet of `excelType`. `names` are all
// column names (the words of the columns just before this one decide between bride and
// groom, or godparent and substitute); `topHeader` is the column's top header (In Memoriam
// types read it). A name that equals a field's display name gets that field; for In Memoriam
// types, whose display names ("Naam", "Voornamen") only mean something under their top
// header, only when the words give nothing. exUndefined when nothing fits, and always for
// types without recognition (etOnbekend, etOvlBerichten).
TExcelField RecogniseColumn(int excelType, const QStringList& names, int index,
                            const QString& topHeader);

// RecogniseColumn for every column; `headers` holds the top header of each column.
QList<TExcelField> RecogniseColumns(int excelType, const QStringList& names,
                                    const QStringList& headers);

}  // namespace vudad
