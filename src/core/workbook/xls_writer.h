#pragma once
// The .xls form of WorkbookWriter: a BIFF8 workbook stream (fonts and cell formats for the
// looks, sheets with column widths, texts in the shared string table) in a compound file,
// with the summary and document-summary property sets. A sheet holds up to 65535 rows and
// 256 columns; the cells are kept in memory until Close.

#include <QString>
#include <memory>

#include "workbook/workbook_writer.h"

namespace vudad {

// The most rows a written .xls sheet has.
inline constexpr int kMaxWrittenRowsXls = 65535;

Result<std::unique_ptr<WorkbookWriter>> CreateXlsWriter(const QString& path);

}  // namespace vudad
