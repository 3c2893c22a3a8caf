#pragma once
// Which rows of an akte a correction of the indexers (DBaanpassingen) can mark: the columns
// of the record tables that came from one workbook column, with the meaning of that column.

#include "import/excel_field.h"
#include "model/akte_field.h"

namespace vudad {

// The workbook column meaning whose corrections mark a row showing `field`; exUndefined when
// corrections never mark such a row.
TExcelField CorrectionKindOf(TAkteField field);

}  // namespace vudad
