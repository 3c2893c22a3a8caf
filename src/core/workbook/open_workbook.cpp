#include "workbook/open_workbook.h"

#include <QFile>
#include <QFileInfo>

#include "workbook/text_reader.h"
#include "workbook/xls_reader.h"
#include "workbook/xlsx_reader.h"
#include "workbook/zip_archive.h"

namespace vudad {

WorkbookFormat DetectWorkbookFormat(QByteArrayView head) {
  if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06")) return WorkbookFormat::Xlsx;
  if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return WorkbookFormat::Xls;
  return WorkbookFormat::Text;
}

namespace {

QString CannotOpen(const QString& path) {
  return QStringLiteral("Het bestand \"%1\" kon niet worden geopend.").arg(QFileInfo(path).fileName());
}

ReadStatus ReadWholeFile(const QString& path, const ReadLimits& limits, QByteArray& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return ReadStatus::Fail(CannotOpen(path));
  if (f.size() > limits.maxFileBytes)
    return ReadStatus::Fail(QStringLiteral("Het bestand is groter dan %1 MB en wordt niet gelezen.").arg(limits.maxFileBytes >> 20));
  out = f.readAll();
  if (f.error() != QFileDevice::NoError) return ReadStatus::Fail(CannotOpen(path));
  return {};
}

// A fresh workbook on failure, so that no half-read sheets remain.
ReadStatus Finish(ReadStatus s, Workbook& wb) {
  if (!s.ok()) wb = Workbook();
  return s;
}

}  // namespace

ReadStatus ReadWorkbookData(const QByteArray& data, const QString& name, Workbook& wb,
                            const ReadLimits& limits) {
  switch (DetectWorkbookFormat(data)) {
    case WorkbookFormat::Xlsx: {
      ZipArchive zip(limits);
      if (ReadStatus s = zip.OpenMemory(data); !s.ok()) return Finish(s, wb);
      return Finish(ReadXlsx(zip, wb, limits), wb);
    }
    case WorkbookFormat::Xls:
      return Finish(ReadXls(data, wb, limits), wb);
    case WorkbookFormat::Text:
      return Finish(ReadDelimitedText(data, name, wb, limits), wb);
  }
  return {};
}

ReadStatus ReadWorkbookFile(const QString& path, Workbook& wb, const ReadLimits& limits) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return ReadStatus::Fail(CannotOpen(path));
  const QByteArray head = f.read(8);
  f.close();
  const QString sheetName = QFileInfo(path).completeBaseName();
  if (DetectWorkbookFormat(head) == WorkbookFormat::Xlsx) {
    // Read from disk: the container is never loaded whole.
    ZipArchive zip(limits);
    if (ReadStatus s = zip.OpenFile(path); !s.ok()) return Finish(s, wb);
    return Finish(ReadXlsx(zip, wb, limits), wb);
  }
  QByteArray data;
  if (ReadStatus s = ReadWholeFile(path, limits, data); !s.ok()) return s;
  return ReadWorkbookData(data, sheetName, wb, limits);
}

int OpenWorkbook(const QString& path, UserPort& port, Workbook& wb, const ReadLimits& limits) {
  const ReadStatus s = ReadWorkbookFile(path, wb, limits);
  if (s.ok()) return 0;
  port.ShowErrorMessage(s.error);
  port.Info(QStringLiteral("Fout in bestand: ") + path);
  return 1;
}

}  // namespace vudad
