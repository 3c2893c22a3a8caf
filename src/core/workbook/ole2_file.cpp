/*
 * Reads a compound file held in memory and gives back whole top-level streams. Open copies the
 * bytes and pads the last sector. It then loads the allocation table (header list plus DIFAT
 * chain), the directory entries, and the mini allocation table with the mini stream. ReadStream
 * must come after a successful Open: Find locates the entry, and Chain walks either table. Chain
 * is the only place where sector indices are checked. Every table is trimmed to what the file
 * holds, so any index a chain yields addresses bytes inside data_ or miniStream_.
 */
#include "workbook/ole2_file.h"

#include <cstring>

namespace vudad {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;

std::uint16_t U16(const char* p) {
  return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8);
}
std::uint32_t U32(const char* p) {
  return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
         std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}

QString Damaged(const char* what) {
  return DamagedFileMessage(QString::fromUtf8(what));
}

}  // namespace

const char* Ole2File::SectorData(std::uint32_t sector) const {
  // The header fills the first sector-sized slot, so sector n starts at (n + 1) * sectorSize_.
  // With 512-byte sectors, sector 0 starts at byte 512 and sector 3 at byte 2048.
  return data_.constData() + (std::size_t(sector) + 1) * sectorSize_;
}

// Follows `fat` from `start` until end-of-chain. It fails on an index past the table, a sector
// seen twice (a loop), or more than `limit` sectors. A start of end-of-chain gives an empty chain.
ReadStatus Ole2File::Chain(std::uint32_t start, const std::vector<std::uint32_t>& fat, std::size_t limit,
                           std::vector<std::uint32_t>& out) const {
  out.clear();
  std::vector<bool> seen(fat.size(), false);
  std::uint32_t s = start;
  while (s != kEndOfChain) {
    if (s >= fat.size() || seen[s]) return ReadStatus::Fail(Damaged("ongeldige of kringvormige sectorketen"));
    seen[s] = true;
    out.push_back(s);
    if (out.size() > limit) return ReadStatus::Fail(Damaged("sectorketen te lang"));
    s = fat[s];
  }
  return {};
}

ReadStatus Ole2File::Open(const QByteArray& data) {
  data_ = data;
  if (data_.size() < 512 || std::memcmp(data_.constData(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
    return ReadStatus::Fail(Damaged("geen OLE2-bestand"));
  const char* h = data_.constData();
  // The sector shift must be 9 or 12 (512- or 4096-byte sectors), and the mini shift must be 6
  // (64-byte mini sectors).
  const std::uint16_t shift = U16(h + 0x1E), miniShift = U16(h + 0x20);
  if ((shift != 9 && shift != 12) || miniShift != 6) return ReadStatus::Fail(Damaged("ongeldige sectorgrootte"));
  sectorSize_ = 1u << shift;
  miniSectorSize_ = 1u << miniShift;
  miniCutoff_ = U32(h + 0x38);
  // The cutoff between mini and regular streams is 4096 whatever the header says.
  if (miniCutoff_ != 4096) miniCutoff_ = 4096;
  if (std::size_t(data_.size()) < sectorSize_) return ReadStatus::Fail(Damaged("bestand te kort"));
  // A last sector cut short is padded with zeros.
  const std::size_t body = std::size_t(data_.size()) - sectorSize_;
  // Counts the sectors after the header, rounding up. With 512-byte sectors, a 1300-byte file has
  // a body of 788 bytes. That gives 2 sectors, and 236 zero bytes are appended to make the file
  // 1536 bytes long.
  sectorCount_ = std::uint32_t((body + sectorSize_ - 1) / sectorSize_);
  if (body % sectorSize_) data_.append(QByteArray(qsizetype(sectorSize_ - body % sectorSize_), '\0'));
  // The append may move the buffer, so the header pointer is taken again.
  h = data_.constData();

  const std::uint32_t numFat = U32(h + 0x2C), firstDir = U32(h + 0x30), firstMiniFat = U32(h + 0x3C),
                      numMiniFat = U32(h + 0x40), firstDifat = U32(h + 0x44), numDifat = U32(h + 0x48);
  // Each count is bounded by the sector count, so the loops and vectors sized by these counts stay
  // within the file's size.
  if (numFat > sectorCount_ || numMiniFat > sectorCount_ || numDifat > sectorCount_)
    return ReadStatus::Fail(Damaged("ongeldige koptekst"));

  // The sectors that hold the allocation table: 109 in the header, the rest in a DIFAT chain.
  std::vector<std::uint32_t> fatSectors;
  for (std::uint32_t i = 0; i < 109 && fatSectors.size() < numFat; ++i) fatSectors.push_back(U32(h + 0x4C + 4 * i));
  std::uint32_t difat = firstDifat;
  std::vector<bool> seenDifat(sectorCount_, false);
  // A DIFAT sector holds sectorSize_/4 - 1 table locations (127 for 512-byte sectors). Its last
  // four bytes give the next DIFAT sector.
  const std::uint32_t perDifat = sectorSize_ / 4 - 1;
  while (fatSectors.size() < numFat && difat != kEndOfChain && difat != kFree) {
    if (difat >= sectorCount_ || seenDifat[difat]) return ReadStatus::Fail(Damaged("ongeldige DIFAT-keten"));
    seenDifat[difat] = true;
    const char* d = SectorData(difat);
    for (std::uint32_t i = 0; i < perDifat && fatSectors.size() < numFat; ++i) fatSectors.push_back(U32(d + 4 * i));
    difat = U32(d + 4 * perDifat);
  }
  if (fatSectors.size() < numFat) return ReadStatus::Fail(Damaged("onvolledige sectortabel"));
  fat_.clear();
  fat_.reserve(std::size_t(numFat) * (sectorSize_ / 4));
  for (std::uint32_t fs : fatSectors) {
    if (fs >= sectorCount_) return ReadStatus::Fail(Damaged("sectortabel buiten het bestand"));
    const char* d = SectorData(fs);
    for (std::uint32_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(U32(d + 4 * i));
  }
  // Entries past the last real sector are dropped. Chain then rejects any index beyond the file,
  // and SectorData only sees sectors that exist.
  if (fat_.size() > sectorCount_) fat_.resize(sectorCount_);

  // Directory.
  std::vector<std::uint32_t> chain;
  if (ReadStatus s = Chain(firstDir, fat_, sectorCount_, chain); !s.ok()) return s;
  dir_.clear();
  for (std::uint32_t sec : chain) {
    const char* d = SectorData(sec);
    // Directory entries are 128 bytes each, so a sector holds 4 or 32 of them.
    for (std::uint32_t k = 0; k < sectorSize_ / 128; ++k) {
      const char* e = d + 128 * k;
      DirEntry de;
      // The stored name length is in bytes, including the terminator, and is capped at the 64-byte
      // name field. The UTF-16 units are read until a zero unit appears.
      const std::uint16_t nameBytes = std::min<std::uint16_t>(U16(e + 64), 64);
      for (std::uint16_t i = 0; i + 1 < nameBytes; i += 2) {
        const char16_t c = U16(e + i);
        if (c == 0) break;
        de.name += QChar(c);
      }
      de.type = std::uint8_t(e[66]);
      de.left = U32(e + 68);
      de.right = U32(e + 72);
      de.child = U32(e + 76);
      de.start = U32(e + 116);
      // For 512-byte sectors only the low 32 bits of the size are read. Larger sectors use the
      // full 64-bit field.
      de.size = sectorSize_ == 512 ? U32(e + 120) : (std::uint64_t(U32(e + 124)) << 32 | U32(e + 120));
      dir_.push_back(de);
    }
  }
  if (dir_.empty() || dir_[0].type != 5) return ReadStatus::Fail(Damaged("geen hoofdmap"));

  // Mini stream and its allocation table.
  if (numMiniFat > 0 && firstMiniFat != kEndOfChain) {
    if (ReadStatus s = Chain(firstMiniFat, fat_, sectorCount_, chain); !s.ok()) return s;
    miniFat_.clear();
    for (std::uint32_t sec : chain) {
      const char* d = SectorData(sec);
      for (std::uint32_t i = 0; i < sectorSize_ / 4; ++i) miniFat_.push_back(U32(d + 4 * i));
    }
    const DirEntry& root = dir_[0];
    if (root.size > std::uint64_t(data_.size())) return ReadStatus::Fail(Damaged("ministroom te groot"));
    // The root entry's start and size describe the mini stream, which lies in regular sectors.
    if (ReadStatus s = Chain(root.start, fat_, sectorCount_, chain); !s.ok()) return s;
    if (std::uint64_t(chain.size()) * sectorSize_ < root.size) return ReadStatus::Fail(Damaged("ministroom te kort"));
    miniStream_.clear();
    miniStream_.reserve(qsizetype(root.size));
    for (std::uint32_t sec : chain) miniStream_.append(SectorData(sec), qsizetype(sectorSize_));
    miniStream_.truncate(qsizetype(root.size));
    const std::size_t miniSectors = std::size_t(miniStream_.size()) / miniSectorSize_;
    // Mini-table entries beyond the whole 64-byte mini sectors of the stream are dropped. A mini
    // chain then only yields offsets inside miniStream_.
    if (miniFat_.size() > miniSectors) miniFat_.resize(miniSectors);
  }
  return {};
}

// Walks the directory's sibling tree from the root's child, depth first, ignoring node colours.
// Storages are not entered, so only top-level streams (type 2) match. The index of the first match
// is returned, or -1.
int Ole2File::Find(const QString& name) const {
  if (dir_.empty()) return -1;
  // Walk the tree of the root's children; every entry visited at most once.
  std::vector<bool> seen(dir_.size(), false);
  std::vector<std::uint32_t> stack{dir_[0].child};
  while (!stack.empty()) {
    const std::uint32_t i = stack.back();
    stack.pop_back();
    if (i >= dir_.size() || seen[i]) continue;
    seen[i] = true;
    const DirEntry& e = dir_[i];
    if (e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    stack.push_back(e.left);
    stack.push_back(e.right);
  }
  return -1;
}

ReadStatus Ole2File::ReadStream(const QString& name, QByteArray& out, std::int64_t cap) const {
  out.clear();
  const int i = Find(name);
  if (i < 0) return ReadStatus::Fail(Damaged("stroom ontbreekt"));
  const DirEntry& e = dir_[std::size_t(i)];
  if (e.size > std::uint64_t(cap) || e.size > std::uint64_t(data_.size()))
    return ReadStatus::Fail(Damaged("stroom te groot"));
  std::vector<std::uint32_t> chain;
  // Streams below the cutoff live in the mini stream and are chained through the mini table. An
  // empty stream has no chain and yields empty bytes.
  if (e.size < miniCutoff_) {
    if (e.size == 0) return {};
    if (ReadStatus s = Chain(e.start, miniFat_, miniFat_.size(), chain); !s.ok()) return s;
    if (std::uint64_t(chain.size()) * miniSectorSize_ < e.size) return ReadStatus::Fail(Damaged("stroom te kort"));
    out.reserve(qsizetype(e.size));
    for (std::uint32_t s : chain)
      out.append(miniStream_.constData() + std::size_t(s) * miniSectorSize_, qsizetype(miniSectorSize_));
  } else {
    if (ReadStatus s = Chain(e.start, fat_, sectorCount_, chain); !s.ok()) return s;
    if (std::uint64_t(chain.size()) * sectorSize_ < e.size) return ReadStatus::Fail(Damaged("stroom te kort"));
    // Sectors in a row (the usual layout) are shared, not copied; the file outlives the
    // stream for as long as this object lives.
    const std::size_t needed = std::size_t((e.size + sectorSize_ - 1) / sectorSize_);
    bool contiguous = true;
    // Only the sectors the size needs are compared. For example, 10000 bytes in 512-byte sectors
    // need 20 sectors. If the chain runs 5, 6, …, 24, the bytes are taken straight from sector 5
    // onward.
    for (std::size_t k = 1; k < needed && contiguous; ++k) contiguous = chain[k] == chain[k - 1] + 1;
    if (contiguous) {
      out = QByteArray::fromRawData(SectorData(chain[0]), qsizetype(e.size));
      return {};
    }
    out.reserve(qsizetype(e.size));
    for (std::uint32_t s : chain) {
      out.append(SectorData(s), qsizetype(sectorSize_));
      // Copying stops once the size is reached, so surplus chain sectors are skipped; the truncate
      // below trims the last partial sector.
      if (std::uint64_t(out.size()) >= e.size) break;
    }
  }
  out.truncate(qsizetype(e.size));
  return {};
}

}  // namespace vudad
