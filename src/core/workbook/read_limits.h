#pragma once
// Bounds on what a workbook reader accepts, so that hostile files cannot exhaust memory.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace vudad {

struct ReadLimits {
  // Uncompressed bytes of one part of a zip container, and of all parts together.
  std::int64_t maxEntryBytes = std::int64_t(768) << 20;
  std::int64_t maxTotalBytes = std::int64_t(1536) << 20;
  // Size of a binary or text workbook file.
  std::int64_t maxFileBytes = std::int64_t(512) << 20;
  // Cells over all sheets (16 bytes each) and characters over all texts (2 bytes each).
  std::size_t maxCells = 40'000'000;
  std::size_t maxChars = 400'000'000;
  // Styles, sheets and merged ranges a file may declare.
  std::size_t maxStyles = 1'000'000;
  std::size_t maxSheets = 4096;
  std::size_t maxMerged = 1'000'000;
  // Characters of one line (record) of delimited text.
  std::size_t maxLineChars = 1 << 20;
  // Parts of a zip container from this size on are unpacked ahead of their parser on a
  // thread of their own (not a bound: how reading shares the processor cores).
  std::int64_t readAheadFrom = std::int64_t(4) << 20;
};

// The outcome of reading: empty `error` is success, otherwise a Dutch message for the person.
// `detail` may add what a parser said (in its own words) for the log, never for the message.
struct ReadStatus {
  QString error;
  QString detail;
  bool ok() const { return error.isEmpty(); }
  static ReadStatus Fail(QString message, QString detail = {}) { return {std::move(message), std::move(detail)}; }
};

// Messages shared by the readers.
QString TooManyCellsMessage(std::size_t limit);
QString TooMuchTextMessage();
QString DamagedFileMessage(const QString& detail);
// The message for a workbook format that is known but not read (".xlsb", ".ods", ...).
QString UnsupportedFormatMessage(const QString& format);
// The message for the binary formats before Excel 97.
QString OldFormatMessage();

}  // namespace vudad
