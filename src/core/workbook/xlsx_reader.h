#pragma once
// Reads an Office Open XML workbook (.xlsx) from its zip container into a Workbook: shared
// and inline strings, numbers, booleans, errors, cached formula values, styles with number
// formats and fill colours (RGB, indexed with the file's palette, theme with tint), merged
// ranges, the date system, and the core, application and custom document properties.

#include "workbook/read_limits.h"
#include "workbook/workbook.h"
#include "workbook/zip_archive.h"

namespace vudad {

ReadStatus ReadXlsx(ZipArchive& zip, Workbook& wb, const ReadLimits& limits);

}  // namespace vudad
