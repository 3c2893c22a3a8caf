#pragma once
// One entry to read any workbook: the format is chosen by content, not by extension (a zip
// container is .xlsx, an OLE2 compound file is .xls, anything else delimited text).

#include <QByteArray>
#include <QString>

#include "base/status.h"
#include "base/user_port.h"
#include "workbook/read_limits.h"
#include "workbook/workbook.h"

namespace vudad {

// The format the first bytes of a file announce.
WorkbookFormat DetectWorkbookFormat(QByteArrayView head);

// Reads a workbook file into `wb` (which should be fresh). A failure carries the Dutch message
// for the person and, as its detail, what a parser said in its own words (for the log).
Status ReadWorkbookFile(const QString& path, Workbook& wb, const ReadLimits& limits = {});
// Reads a workbook held in memory; `name` names the sheet of a text file.
Status ReadWorkbookData(const QByteArray& data, const QString& name, Workbook& wb,
                        const ReadLimits& limits = {});

// Reads a workbook and reports a failure to the person: the error box with the reason and
// the log line "Fout in bestand: " + file name. A failure comes back reported.
Status OpenWorkbook(const QString& path, UserPort& port, Workbook& wb, const ReadLimits& limits = {});

}  // namespace vudad
