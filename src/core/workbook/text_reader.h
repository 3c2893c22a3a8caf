#pragma once
// Reads delimited text (comma separated) as a workbook of one sheet: every value is text, so
// leading zeros stay; quoted fields may hold commas, line breaks and doubled quotes. UTF-8
// with or without byte-order mark (and UTF-16 with one); anything else is Windows-1252.

#include <QByteArray>
#include <QString>

#include "workbook/read_limits.h"
#include "workbook/workbook.h"

namespace vudad {

ReadStatus ReadDelimitedText(const QByteArray& data, const QString& sheetName, Workbook& wb,
                             const ReadLimits& limits);

// Decodes bytes of a text file: BOM first, then UTF-8 when valid, else Windows-1252.
QString DecodeTextFile(const QByteArray& data);
// Windows-1252 bytes to text.
QString DecodeWindows1252(QByteArrayView data);

}  // namespace vudad
