#pragma once
// Reads a binary workbook (.xls, Excel 97 and later): the OLE2 compound file, its BIFF8
// workbook stream and its summary, document-summary and user-defined property sets.

#include <QByteArray>

#include "workbook/read_limits.h"
#include "workbook/workbook.h"

namespace vudad {

ReadStatus ReadXls(const QByteArray& data, Workbook& wb, const ReadLimits& limits);

}  // namespace vudad
