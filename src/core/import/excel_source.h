#pragma once
// The import source of the workbook object: what the conversion into aktes reads of the open,
// defined workbook.

#include "import/import_source.h"

namespace vudad {

class TExcel;

// The current sheet's data rows, columns, meanings and definition options of `excel`, and
// its file name, format name and document properties. The source reads the sheet in place:
// it is valid while the workbook stays open.
ImportSource SourceOfExcel(const TExcel& excel);

}  // namespace vudad
