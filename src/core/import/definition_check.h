#pragma once
// The consistency check of a column definition: fields of the chosen record type, no
// column defined twice, every person's name complete, prefixes with their surnames.

#include <QList>

#include "base/status.h"
#include "base/user_port.h"
#include "import/excel_field.h"

namespace vudad {

// Checks the meanings of a workbook's columns (undefined columns have field exUndefined)
// for a workbook of `excelType`. `sameSurname` is the option that fills a missing surname
// of a main person or father from the other. The first failing rule shows its error
// message; fails (reported) unless the definition passes.
Status CheckExcelDefinition(int excelType, const QList<TExcelExtField>& columns, UserPort& port,
                         bool sameSurname);

}  // namespace vudad
