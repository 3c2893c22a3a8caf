/*
 * Picks the output format from the last suffix of the file name, where "xlsx" in any case means
 * Xlsx and anything else Xls, and creates the writer for that format.
 */
#include "workbook/workbook_writer.h"

#include <QFileInfo>

#include "workbook/xls_writer.h"
#include "workbook/xlsx_writer.h"

namespace vudad {

WorkbookFormat WriteFormatOfPath(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0 ? WorkbookFormat::Xlsx
                                                                                          : WorkbookFormat::Xls;
}

Result<std::unique_ptr<WorkbookWriter>> CreateWorkbookWriter(WorkbookFormat format, const QString& path) {
  if (format == WorkbookFormat::Xlsx) return CreateXlsxWriter(path);
  return CreateXlsWriter(path);
}

}  // namespace vudad
