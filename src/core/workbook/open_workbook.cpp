#include "workbook/open_workbook.h"

#include <sys/mman.h>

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

// A BIFF2 to BIFF5 stream written as a file of its own, without the compound-file container
// of Excel 97: it starts with a BOF record (id 0x0009, 0x0209, 0x0409 or 0x0809) whose
// length is that of a BOF.
bool IsBareBiff(QByteArrayView head) {
  if (head.size() < 4 || head[0] != '\x09') return false;
  const char kind = head[1];
  if (kind != '\x00' && kind != '\x02' && kind != '\x04' && kind != '\x08') return false;
  const int length = static_cast<unsigned char>(head[2]) | static_cast<unsigned char>(head[3]) << 8;
  return length >= 4 && length <= 20;
}

QString CannotOpen(const QString& path) {
  return QStringLiteral("Het bestand \"%1\" kon niet worden geopend.").arg(QFileInfo(path).fileName());
}

// Anonymous memory for a whole file, in huge pages where the system allows: a binary
// workbook of tens of megabytes is read several times faster without a page fault per 4 kB.
class FileBuffer {
 public:
  ~FileBuffer() {
    if (p_) munmap(p_, size_);
  }
  bool Allocate(std::size_t size) {
    size_ = std::max<std::size_t>(size, 1);
    void* p = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    p_ = static_cast<char*>(p);
#ifdef MADV_HUGEPAGE
    madvise(p_, size_, MADV_HUGEPAGE);
#endif
    return true;
  }
  char* data() { return p_; }

 private:
  char* p_ = nullptr;
  std::size_t size_ = 0;
};

// Reads the file into `buffer`; `out` shares its memory.
ReadStatus ReadWholeFile(const QString& path, const ReadLimits& limits, FileBuffer& buffer, QByteArray& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return ReadStatus::Fail(CannotOpen(path));
  const qint64 size = f.size();
  if (size > limits.maxFileBytes)
    return ReadStatus::Fail(QStringLiteral("Het bestand is groter dan %1 MB en wordt niet gelezen.").arg(limits.maxFileBytes >> 20));
  if (!buffer.Allocate(std::size_t(size))) return ReadStatus::Fail(CannotOpen(path));
  qint64 got = 0;
  while (got < size) {
    const qint64 n = f.read(buffer.data() + got, size - got);
    if (n <= 0) break;
    got += n;
  }
  if (f.error() != QFileDevice::NoError) return ReadStatus::Fail(CannotOpen(path));
  out = QByteArray::fromRawData(buffer.data(), qsizetype(got));
  return {};
}

// The readers' outcome as the other floors see it: code 1 with the message, the parser's
// words as detail.
Status AsStatus(const ReadStatus& s) {
  if (s.ok()) return Status::Ok();
  return Status::Error(1, s.error).WithDetail(s.detail);
}

// A fresh workbook on failure, so that no half-read sheets remain.
ReadStatus Finish(ReadStatus s, Workbook& wb) {
  if (!s.ok()) wb = Workbook();
  return s;
}

ReadStatus ReadData(const QByteArray& data, const QString& name, Workbook& wb, const ReadLimits& limits) {
  switch (DetectWorkbookFormat(data)) {
    case WorkbookFormat::Xlsx: {
      ZipArchive zip(limits);
      if (ReadStatus s = zip.OpenMemory(data); !s.ok()) return Finish(s, wb);
      return Finish(ReadXlsx(zip, wb, limits), wb);
    }
    case WorkbookFormat::Xls:
      return Finish(ReadXls(data, wb, limits), wb);
    case WorkbookFormat::Text:
      if (IsBareBiff(data)) return Finish(ReadStatus::Fail(OldFormatMessage()), wb);
      return Finish(ReadDelimitedText(data, name, wb, limits), wb);
  }
  return {};
}

ReadStatus ReadFile(const QString& path, Workbook& wb, const ReadLimits& limits) {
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
  FileBuffer buffer;
  QByteArray data;
  if (ReadStatus s = ReadWholeFile(path, limits, buffer, data); !s.ok()) return s;
  return ReadData(data, sheetName, wb, limits);
}

}  // namespace

Status ReadWorkbookData(const QByteArray& data, const QString& name, Workbook& wb,
                        const ReadLimits& limits) {
  return AsStatus(ReadData(data, name, wb, limits));
}

Status ReadWorkbookFile(const QString& path, Workbook& wb, const ReadLimits& limits) {
  return AsStatus(ReadFile(path, wb, limits));
}

Status OpenWorkbook(const QString& path, UserPort& port, Workbook& wb, const ReadLimits& limits) {
  const Status s = ReadWorkbookFile(path, wb, limits);
  if (s.ok()) return s;
  const Status shown = s.Report(port);
  port.Info(QStringLiteral("Fout in bestand: ") + path);
  if (!s.detail().isEmpty()) port.Info(QStringLiteral("Melding van de lezer: ") + s.detail());
  return shown;
}

}  // namespace vudad
