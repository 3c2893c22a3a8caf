/*
 * Reads the entries of a zip container through libzip while holding them to the caps in
 * ReadLimits. OpenFile or OpenMemory opens the container, and IndexNames maps each normalised
 * entry name to its libzip index. Open looks a name up, checks the declared size against
 * maxEntryBytes and opens the entry. For an entry declared at least readAheadFrom bytes, Open also
 * starts a worker thread that unpacks up to four 1 MiB pieces ahead of the reader. Entry::Read
 * counts the bytes of its own entry and the archive-wide total_, and fails once either cap is
 * passed. Stream and ReadAll are built on Entry::Read, and each Entry keeps a pointer to its
 * archive for those counts and limits.
 */
#include "workbook/zip_archive.h"

#include <zip.h>

#include <QFile>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace vudad {

// The texts below are the Dutch messages shown to the person; %1 receives the value as plain text.
QString TooManyCellsMessage(std::size_t limit) {
  return QStringLiteral("Het bestand bevat meer dan %1 cellen en kan niet gelezen worden.").arg(limit);
}
QString TooMuchTextMessage() {
  return QStringLiteral("Het bestand bevat te veel tekst en kan niet gelezen worden.");
}
QString DamagedFileMessage(const QString& detail) {
  return QStringLiteral("Het Excel bestand is beschadigd en kan niet gelezen worden (%1).").arg(detail);
}
QString UnsupportedFormatMessage(const QString& format) {
  return QStringLiteral(
             "Het bestand is een %1. Dit formaat wordt niet ondersteund. Gelezen worden Excel werkmappen "
             "(.xlsx en .xls vanaf Excel 97) en tekstbestanden met kolommen gescheiden door een puntkomma, "
             "een tab of een komma (.csv, .txt).")
      .arg(format);
}
QString OldFormatMessage() {
  return QStringLiteral("Dit Excel bestand heeft een verouderd formaat (ouder dan Excel 97) en kan niet gelezen worden.");
}

namespace {
QString ZipDamaged() { return DamagedFileMessage(QStringLiteral("ongeldige zip-structuur")); }

// An entry name as it is compared: "\" as "/", no leading "/", lower case.
QString NormalName(QString name) {
  // Each leading "/" is stripped, not only the first, so "\\XL/Sheet1.xml" becomes
  // "//XL/Sheet1.xml" and then "xl/sheet1.xml".
  name.replace(u'\\', u'/');
  qsizetype i = 0;
  while (i < name.size() && name[i] == u'/') ++i;
  return name.mid(i).toLower();
}
// The cap is shown in whole MiB, rounded down by the shift: a cap of 200 MiB plus one byte shows
// as 200.
QString EntryTooBig(const QString& name, std::int64_t cap) {
  return QStringLiteral("Het onderdeel \"%1\" van het Excel bestand is uitgepakt groter dan %2 MB en wordt niet gelezen.")
      .arg(name)
      .arg(cap >> 20);
}
}  // namespace

// zip_discard closes without writing anything back, which is all a read-only archive needs; for
// OpenMemory it also releases the source built there.
ZipArchive::~ZipArchive() {
  if (za_) zip_discard(za_);
}

ReadStatus ZipArchive::OpenFile(const QString& path) {
  int err = 0;
  // QFile::encodeName turns the path into the local 8-bit file name that the C API expects; the
  // libzip error code in err is not reported, and every failure becomes the same damaged-file
  // message.
  za_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!za_) return ReadStatus::Fail(ZipDamaged());
  return IndexNames();
}

ReadStatus ZipArchive::IndexNames() {
  const zip_int64_t count = zip_get_num_entries(za_, 0);
  if (count < 0) return ReadStatus::Fail(ZipDamaged());
  // The reservation is capped at 65536 so that a container declaring a huge entry count does not
  // reserve that much memory before a single name has been read.
  names_.reserve(qsizetype(std::min<zip_int64_t>(count, 1 << 16)));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(za_, zip_uint64_t(i), 0);
    // An index whose name cannot be read is skipped, not refused, so Locate simply never finds it.
    if (!raw) continue;
    const QString name = NormalName(QString::fromUtf8(raw));
    if (name.isEmpty() || name.endsWith(u'/')) continue;  // a folder
    // Duplicates are detected after normalisation: "xl/Workbook.xml" and "XL\\workbook.xml"
    // collide, and the message quotes the raw name of the second one.
    if (names_.contains(name))
      return ReadStatus::Fail(DamagedFileMessage(
          QStringLiteral("het onderdeel \"%1\" komt meer dan eens voor").arg(QString::fromUtf8(raw))));
    names_.insert(name, i);
  }
  return {};
}

ReadStatus ZipArchive::OpenMemory(const QByteArray& data) {
  // memory_ keeps the bytes alive for as long as za_ reads them; the 0 passed as freep below means
  // libzip does not free this buffer itself.
  memory_ = data;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(memory_.constData(), zip_uint64_t(memory_.size()), 0, &error);
  if (!src) {
    zip_error_fini(&error);
    return ReadStatus::Fail(ZipDamaged());
  }
  za_ = zip_open_from_source(src, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!za_) {
    // The source is freed here only because zip_open_from_source failed; on success the archive
    // owns it and zip_discard releases it.
    zip_source_free(src);
    return ReadStatus::Fail(ZipDamaged());
  }
  return IndexNames();
}

std::int64_t ZipArchive::Locate(const QString& name) const {
  if (!za_) return -1;
  // Returns -1 both before any successful open and for an unknown name, so Has and Open treat the
  // two cases alike.
  return names_.value(NormalName(name), -1);
}

bool ZipArchive::Has(const QString& name) const { return Locate(name) >= 0; }

std::unique_ptr<ZipArchive::Entry> ZipArchive::Open(const QString& name) {
  // Open always returns an entry, even on failure; the caller must check status(), because a
  // failed entry returns -1 from every Read.
  auto e = std::make_unique<Entry>();
  e->owner_ = this;
  e->name_ = name;
  const std::int64_t index = Locate(name);
  if (index < 0) {
    e->status_ = ReadStatus::Fail(DamagedFileMessage(QStringLiteral("onderdeel \"%1\" ontbreekt").arg(name)));
    return e;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za_, zip_uint64_t(index), 0, &st) != 0) {
    e->status_ = ReadStatus::Fail(ZipDamaged());
    return e;
  }
  // Only a declared size is checked here; an entry whose size is not declared, or is declared too
  // small, is still caught in Read by counting the bytes actually unpacked.
  if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(limits_.maxEntryBytes)) {
    e->status_ = ReadStatus::Fail(EntryTooBig(name, limits_.maxEntryBytes));
    return e;
  }
  if (st.valid & ZIP_STAT_SIZE) e->declared_ = std::int64_t(st.size);
  e->file_ = zip_fopen_index(za_, zip_uint64_t(index), 0);
  if (!e->file_)
    e->status_ = ReadStatus::Fail(DamagedFileMessage(QStringLiteral("onderdeel \"%1\" kan niet uitgepakt worden").arg(name)));
  else if (e->declared_ >= limits_.readAheadFrom)
    e->StartReadAhead();
  return e;
}

// Producer and consumer share mutex, changed, ready, spare, done, failed and stop. The worker
// fills ready, and Read drains it into current and at, which only the reader touches. Emptied
// buffers go back through spare, so steady reading allocates nothing new.
struct ZipArchive::Entry::ReadAhead {
  static constexpr std::size_t kPiece = 1 << 20;
  static constexpr std::size_t kPiecesAhead = 4;  // the memory it may take: 4 MiB

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::vector<char>> ready;
  std::vector<std::vector<char>> spare;  // pieces read, to be filled again
  bool done = false, failed = false, stop = false;
  std::vector<char> current;
  std::size_t at = 0;
  std::thread worker;

  void Run(zip_file* file) {
    for (;;) {
      std::vector<char> piece;
      {
        std::lock_guard lock(mutex);
        if (!spare.empty()) {
          piece = std::move(spare.back());
          spare.pop_back();
        }
      }
      // A recycled buffer already has 1 MiB of capacity, so this resize allocates only for the
      // first few pieces.
      piece.resize(kPiece);
      // The unpacking runs outside the lock, so the reader can take finished pieces while the next
      // one is being read.
      const zip_int64_t got = zip_fread(file, piece.data(), piece.size());
      std::unique_lock lock(mutex);
      if (got <= 0) {
        // An end of entry (got 0) and a failure (got below 0) both set done; only failed tells the
        // reader which one it was.
        failed = got < 0;
        done = true;
        changed.notify_all();
        return;
      }
      piece.resize(std::size_t(got));
      // The worker waits while four pieces are queued, which holds the memory to about six pieces:
      // four queued, current and the one just read; stop lets the destructor end this wait.
      changed.wait(lock, [this] { return stop || ready.size() < kPiecesAhead; });
      if (stop) return;
      ready.push_back(std::move(piece));
      changed.notify_all();
    }
  }

  // Like zip_fread: bytes copied, 0 at the end, -1 when unpacking failed.
  std::int64_t Read(char* buf, std::int64_t n) {
    if (at == current.size()) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return done || !ready.empty(); });
      // The end or failure is reported only once ready is empty, so every piece read before a
      // failure still reaches the caller first.
      if (ready.empty()) return failed ? -1 : 0;
      // The capacity test keeps the empty vector of the first call out of spare.
      if (current.capacity() > 0) spare.push_back(std::move(current));
      current = std::move(ready.front());
      ready.pop_front();
      at = 0;
      changed.notify_all();
    }
    const std::size_t k = std::min(current.size() - at, std::size_t(n));
    std::memcpy(buf, current.data() + at, k);
    at += k;
    return std::int64_t(k);
  }

  ~ReadAhead() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
  }
};

void ZipArchive::Entry::StartReadAhead() {
  ahead_ = std::make_unique<ReadAhead>();
  // From here on only the worker calls zip_fread on file_; Unpacked sends every Read through
  // ahead_, so libzip's file is never read from two threads.
  ahead_->worker = std::thread([a = ahead_.get(), f = file_] { a->Run(f); });
}

std::int64_t ZipArchive::Entry::Unpacked(char* buf, std::int64_t n) {
  return ahead_ ? ahead_->Read(buf, n) : zip_fread(file_, buf, zip_uint64_t(n));
}

ZipArchive::Entry::~Entry() {
  ahead_.reset();  // stops the unpacking before the entry closes
  if (file_) zip_fclose(file_);
}

std::int64_t ZipArchive::Entry::Read(char* buf, std::int64_t n) {
  // Once status_ has failed, every later call returns -1 without touching libzip again.
  if (!status_.ok() || !file_) return -1;
  const std::int64_t got = Unpacked(buf, n);
  if (got < 0) {
    status_ = ReadStatus::Fail(DamagedFileMessage(QStringLiteral("onderdeel \"%1\" kan niet uitgepakt worden").arg(name_)));
    return -1;
  }
  // Bytes are counted before the checks, so the piece that crosses a cap is counted and refused:
  // with a 100 MiB cap, a read that brings bytes_ to exactly 100 MiB passes (the test is >), and
  // the next non-empty read fails.
  bytes_ += got;
  // total_ is shared by all entries of the archive and never goes back down, so reading the same
  // entry twice counts twice toward maxTotalBytes.
  owner_->total_ += got;
  if (bytes_ > owner_->limits_.maxEntryBytes) {
    status_ = ReadStatus::Fail(EntryTooBig(name_, owner_->limits_.maxEntryBytes));
    return -1;
  }
  if (owner_->total_ > owner_->limits_.maxTotalBytes) {
    status_ = ReadStatus::Fail(QStringLiteral("Het Excel bestand is uitgepakt groter dan %1 MB en wordt niet gelezen.")
                                   .arg(owner_->limits_.maxTotalBytes >> 20));
    return -1;
  }
  return got;
}

ReadStatus ZipArchive::Stream(const QString& name,
                              const std::function<bool(const char*, std::int64_t)>& sink) {
  std::unique_ptr<Entry> e = Open(name);
  if (!e->status().ok()) return e->status();
  std::vector<char> buf(1 << 20);
  for (;;) {
    const std::int64_t n = e->Read(buf.data(), std::int64_t(buf.size()));
    if (n < 0) return e->status();
    // A sink that returns false ends the stream with an ok status; only Entry::Read failures come
    // back as errors.
    if (n == 0 || !sink(buf.data(), n)) break;
  }
  return {};
}

ReadStatus ZipArchive::ReadAll(const QString& name, QByteArray& out, std::int64_t cap) {
  out.clear();
  bool tooBig = false;
  ReadStatus s = Stream(name, [&](const char* d, std::int64_t n) {
    // The test runs before appending, so out never grows past cap: with cap 10 and pieces of 6 and
    // 6 bytes, out keeps the first 6 and tooBig is set.
    if (out.size() + n > cap) {
      tooBig = true;
      return false;
    }
    out.append(d, qsizetype(n));
    return true;
  });
  // An early stop by the sink leaves the stream status ok, so tooBig is what turns it into a
  // failure; a read error from the entry still wins, because s is then not ok.
  if (s.ok() && tooBig) return ReadStatus::Fail(EntryTooBig(name, cap));
  return s;
}

}  // namespace vudad
