#pragma once
// The .xlsx form of WorkbookWriter, through libxlsxwriter in its constant-memory mode: a
// finished row goes to a temporary file at once, so memory stays flat however many rows
// are written. Texts are stored as inline strings.

#include <QString>
#include <memory>

#include "workbook/workbook_writer.h"

namespace vudad {

Result<std::unique_ptr<WorkbookWriter>> CreateXlsxWriter(const QString& path);

}  // namespace vudad
