#pragma once
// Writes the OLE property-set streams of an .xls workbook: "\005SummaryInformation" (title,
// subject, author, application, ...) and "\005DocumentSummaryInformation" (category, manager,
// company and the user-defined set with its dictionary of names). Every value is stored as a
// wide string, in sections of code page 1200 (UTF-16).

#include <QByteArray>
#include <vector>

#include "workbook/workbook.h"

namespace vudad {

// The summary stream. A property is named by its number ("2" title, "3" subject, "4" author,
// "18" application) or by the name the reader gives it ("Title", ...); unknown names are
// left out.
QByteArray SummaryInformationStream(const std::vector<DocumentProperty>& summary);
// The document-summary stream: the document properties (named by number or name, as above)
// and, when there are any, the user-defined properties under their own names.
QByteArray DocumentSummaryInformationStream(const std::vector<DocumentProperty>& document,
                                            const std::vector<DocumentProperty>& userDefined);

}  // namespace vudad
