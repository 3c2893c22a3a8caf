#pragma once
// A read-only zip container over libzip with caps on what may be unpacked: one entry at
// most `maxEntryBytes`, all entries together at most `maxTotalBytes` (zip bombs). Entry
// names are matched as the spreadsheet programs match them: without case, with "\" taken
// for "/" and without a leading "/". A container that holds two entries of the same name
// is refused: which of the two is the real part cannot be told.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "workbook/read_limits.h"

struct zip;
struct zip_file;

namespace vudad {

class ZipArchive {
 public:
  explicit ZipArchive(const ReadLimits& limits) : limits_(limits) {}
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  ReadStatus OpenFile(const QString& path);
  // Opens a container held in memory (the bytes are kept).
  ReadStatus OpenMemory(const QByteArray& data);

  // True when the entry exists (names compare as described above).
  bool Has(const QString& name) const;
  // The whole entry, at most `cap` bytes (and the entry cap).
  ReadStatus ReadAll(const QString& name, QByteArray& out, std::int64_t cap);
  // The entry in pieces of up to 1 MiB; `sink` returns false to stop early.
  ReadStatus Stream(const QString& name, const std::function<bool(const char*, std::int64_t)>& sink);

  // Pull-style reading of one entry.
  class Entry {
   public:
    ~Entry();
    // Up to `n` bytes into `buf`; 0 at the end, -1 on error (see status()).
    std::int64_t Read(char* buf, std::int64_t n);
    const ReadStatus& status() const { return status_; }
    // The uncompressed size the container declares for the entry (0 when unknown).
    std::int64_t declaredSize() const { return declared_; }

   private:
    friend class ZipArchive;
    struct ReadAhead;
    // Unpacks a large entry on a thread of its own, a few pieces ahead of the reader, so
    // that unpacking and parsing share the processor cores.
    void StartReadAhead();
    std::int64_t Unpacked(char* buf, std::int64_t n);  // from the read-ahead or libzip
    std::int64_t declared_ = 0;
    ZipArchive* owner_ = nullptr;
    zip_file* file_ = nullptr;
    QString name_;
    std::int64_t bytes_ = 0;
    ReadStatus status_;
    std::unique_ptr<ReadAhead> ahead_;
  };
  // Opens an entry for reading; check status() of the result.
  std::unique_ptr<Entry> Open(const QString& name);

 private:
  std::int64_t Locate(const QString& name) const;
  // Builds the name index; refuses duplicate names.
  ReadStatus IndexNames();
  ReadLimits limits_;
  QHash<QString, std::int64_t> names_;  // normalised entry name -> index
  zip* za_ = nullptr;
  QByteArray memory_;
  std::int64_t total_ = 0;
};

}  // namespace vudad
