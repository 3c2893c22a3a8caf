#pragma once
// Parses the BIFF8 record stream of an .xls workbook (the "Workbook" stream of its compound
// file): sheets, shared strings, cells of every kind, cell formats with number formats and
// fill colours (with the file's palette), merged ranges and the 1904 date system.

#include <QByteArray>

#include "workbook/read_limits.h"
#include "workbook/workbook.h"

namespace vudad {

ReadStatus ParseBiff8(const QByteArray& stream, Workbook& wb, const ReadLimits& limits);

}  // namespace vudad
