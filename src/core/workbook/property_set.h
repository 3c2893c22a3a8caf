#pragma once
// Reads OLE property-set streams: "\005SummaryInformation" (title, author, ...) and
// "\005DocumentSummaryInformation" (company, manager, ... and the user-defined section).

#include <QByteArray>

#include "workbook/workbook.h"

namespace vudad {

// Appends the properties of a summary stream to props.summary. Damaged data is skipped.
void ReadSummaryInformation(const QByteArray& stream, DocumentProperties& props);
// Appends the document-summary and user-defined properties.
void ReadDocumentSummaryInformation(const QByteArray& stream, DocumentProperties& props);

}  // namespace vudad
