#include "workbook/xls_reader.h"

#include "workbook/biff8.h"
#include "workbook/ole2_file.h"
#include "workbook/property_set.h"

namespace vudad {

ReadStatus ReadXls(const QByteArray& data, Workbook& wb, const ReadLimits& limits) {
  wb.format = WorkbookFormat::Xls;
  Ole2File ole;
  if (ReadStatus s = ole.Open(data); !s.ok()) return s;
  if (ole.HasStream(QStringLiteral("EncryptedPackage")))
    return ReadStatus::Fail(QStringLiteral("Het Excel bestand is met een wachtwoord beveiligd en kan niet gelezen worden."));
  // Excel 97 and later name the stream "Workbook", Excel 5 and 95 "Book"; some programs
  // write BIFF8 under the old name too. Names compare without case; the BOF record at the
  // start of the stream says which format it holds.
  QString streamName = QStringLiteral("Workbook");
  if (!ole.HasStream(streamName)) {
    streamName = QStringLiteral("Book");
    if (!ole.HasStream(streamName)) return ReadStatus::Fail(QStringLiteral("Het bestand bevat geen Excel werkmap."));
  }
  QByteArray stream;
  if (ReadStatus s = ole.ReadStream(streamName, stream, limits.maxFileBytes); !s.ok()) return s;
  if (ReadStatus s = ParseBiff8(stream, wb, limits); !s.ok()) return s;
  stream.clear();

  // Property sets are secondary: a missing or damaged set leaves its group empty.
  QByteArray props;
  if (ole.HasStream(QStringLiteral("\005SummaryInformation")) &&
      ole.ReadStream(QStringLiteral("\005SummaryInformation"), props, 16 << 20).ok())
    ReadSummaryInformation(props, wb.properties);
  if (ole.HasStream(QStringLiteral("\005DocumentSummaryInformation")) &&
      ole.ReadStream(QStringLiteral("\005DocumentSummaryInformation"), props, 16 << 20).ok())
    ReadDocumentSummaryInformation(props, wb.properties);
  return {};
}

}  // namespace vudad
