#pragma once
// Reads delimited text as a workbook of one sheet: every value is text, so leading zeros
// stay; quoted fields may hold delimiters, line breaks and doubled quotes. The delimiter is a
// semicolon (what Belgian and Dutch spreadsheet programs write), a tab or a comma, found from
// the first lines. UTF-8 with or without byte-order mark (and UTF-16 with one); anything else
// is Windows-1252.

#include <QByteArray>
#include <QString>

#include "workbook/read_limits.h"
#include "workbook/workbook.h"

namespace vudad {

ReadStatus ReadDelimitedText(const QByteArray& data, const QString& sheetName, Workbook& wb,
                             const ReadLimits& limits);

// The delimiter of delimited text: of ";", tab and ",", the one that occurs outside quotes
// equally often (and at least once) on each of the first lines, the most often of those
// (";" first, then tab, on a tie); else the one that occurs most on the first line; ","
// when none occurs.
QChar DetectDelimiter(QStringView text);

// Decodes bytes of a text file: BOM first, then UTF-8 when valid, else Windows-1252.
QString DecodeTextFile(const QByteArray& data);
// Windows-1252 bytes to text.
QString DecodeWindows1252(QByteArrayView data);

}  // namespace vudad
