/*
 * Builds a version-3 compound file with 512-byte sectors from a list of top-level streams. Streams
 * of 4096 bytes or more get their own sector chains; smaller ones are packed into the mini stream
 * in 64-byte mini sectors. After the streams come, in order: the mini stream itself, the mini
 * allocation table, and the directory. Each is appended to the body through appendSectors, so a
 * sector's index equals its position in `fat`. The allocation table and its DIFAT extension are
 * sized last, by iterating until the size is stable, and placed after the body. The header,
 * written last, points at all of them.
 */
#include "workbook/ole2_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace vudad {
namespace {

constexpr std::uint32_t kSector = 512;
constexpr std::uint32_t kMiniSector = 64;
constexpr std::uint32_t kMiniCutoff = 4096;
constexpr std::uint32_t kPerFatSector = kSector / 4;
constexpr std::uint32_t kHeaderDifat = 109;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

void Put16(char* p, std::uint16_t v) {
  p[0] = char(v & 0xFF);
  p[1] = char(v >> 8);
}
void Put32(char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// Rounds up: 0 bytes give 0 sectors, and 513 bytes give 2.
std::uint32_t SectorsFor(std::uint64_t bytes, std::uint32_t size) { return std::uint32_t((bytes + size - 1) / size); }

struct Entry {
  QString name;
  std::uint8_t type = 2;
  std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
};

// Directory entries compare by name length first, then by the upper-cased names.
bool NameLess(const QString& a, const QString& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return a.toUpper() < b.toUpper();
}

}  // namespace

QByteArray BuildCompoundFile(const std::vector<Ole2Stream>& streams) {
  // Entry 0 is the root; the streams follow in the order given.
  std::vector<Entry> entries(1);
  entries[0].name = QStringLiteral("Root Entry");
  entries[0].type = 5;

  // Place the streams: big ones in sectors, small ones in the mini stream.
  std::vector<std::uint32_t> fat;            // without the table's own sectors yet
  QByteArray body;                           // the sectors after the header
  QByteArray mini;                           // the mini stream
  std::vector<std::uint32_t> miniFat;
  // Links `count` consecutive entries from `first`. For first 3 and count 2, it appends 4 and then
  // end-of-chain.
  auto chain = [&](std::vector<std::uint32_t>& table, std::uint32_t first, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) table.push_back(i + 1 < count ? first + i + 1 : kEndOfChain);
  };
  auto appendSectors = [&](const QByteArray& data) {
    const std::uint32_t first = std::uint32_t(fat.size());
    const std::uint32_t n = SectorsFor(std::uint64_t(data.size()), kSector);
    body.append(data);
    body.append(QByteArray(qsizetype(n) * kSector - data.size(), '\0'));
    chain(fat, first, n);
    // A sector index is the sector's position after the header, which is the table length before
    // the append.
    return n ? first : kEndOfChain;
  };
  for (const Ole2Stream& s : streams) {
    Entry e;
    // The name field holds 64 bytes, which is 32 UTF-16 units including the terminator, so at most
    // 31 characters fit.
    e.name = s.name.left(31);
    e.size = std::uint64_t(s.data.size());
    if (s.data.isEmpty()) {
      e.start = kEndOfChain;
    } else if (std::uint64_t(s.data.size()) >= kMiniCutoff) {
      e.start = appendSectors(s.data);
    } else {
      const std::uint32_t first = std::uint32_t(miniFat.size());
      const std::uint32_t n = SectorsFor(std::uint64_t(s.data.size()), kMiniSector);
      mini.append(s.data);
      mini.append(QByteArray(qsizetype(n) * kMiniSector - s.data.size(), '\0'));
      chain(miniFat, first, n);
      e.start = first;
    }
    entries.push_back(e);
  }
  if (!mini.isEmpty()) {
    entries[0].start = appendSectors(mini);
    entries[0].size = std::uint64_t(mini.size());
  }
  std::uint32_t miniFatStart = kEndOfChain, miniFatSectors = 0;
  if (!miniFat.empty()) {
    QByteArray table(qsizetype(miniFat.size()) * 4, '\0');
    for (size_t i = 0; i < miniFat.size(); ++i) Put32(table.data() + 4 * i, miniFat[i]);
    miniFatSectors = SectorsFor(std::uint64_t(table.size()), kSector);
    // The tail of the last mini-table sector is filled with 0xFF bytes, which read as free
    // entries.
    table.append(QByteArray(qsizetype(miniFatSectors) * kSector - table.size(), char(0xFF)));
    miniFatStart = appendSectors(table);
  }

  // The tree of names under the root: balanced, all black.
  std::vector<std::uint32_t> order;
  for (std::uint32_t i = 1; i < entries.size(); ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return NameLess(entries[a].name, entries[b].name); });
  // Builds the tree from the sorted order by taking the middle element as the root of each range.
  // For three names a < b < c, b becomes the root, with a on the left and c on the right.
  std::function<std::uint32_t(size_t, size_t)> build = [&](size_t lo, size_t hi) -> std::uint32_t {
    if (lo >= hi) return kNoStream;
    const size_t mid = (lo + hi) / 2;
    Entry& e = entries[order[mid]];
    e.left = build(lo, mid);
    e.right = build(mid + 1, hi);
    return order[mid];
  };
  entries[0].child = build(0, order.size());

  // The directory is padded to whole sectors. Unused slots keep type 0 and get no-stream links.
  QByteArray dir(qsizetype(SectorsFor(entries.size() * 128, kSector)) * kSector, '\0');
  for (size_t i = 0; i < size_t(dir.size()) / 128; ++i) {
    char* p = dir.data() + i * 128;
    Put32(p + 0x44, kNoStream);
    Put32(p + 0x48, kNoStream);
    Put32(p + 0x4C, kNoStream);
    if (i >= entries.size()) continue;
    const Entry& e = entries[i];
    for (qsizetype c = 0; c < e.name.size(); ++c) Put16(p + 2 * c, e.name.at(c).unicode());
    // The length counts the terminator in bytes: "Book" gives (4 + 1) * 2 = 10.
    Put16(p + 0x40, std::uint16_t((e.name.size() + 1) * 2));
    p[0x42] = char(e.type);
    p[0x43] = 1;  // black
    Put32(p + 0x44, e.left);
    Put32(p + 0x48, e.right);
    Put32(p + 0x4C, e.child);
    Put32(p + 0x74, e.start);
    // Version 3 stores only the low 32 bits of the size.
    Put32(p + 0x78, std::uint32_t(e.size));
  }
  const std::uint32_t dirStart = appendSectors(dir);

  // The allocation table covers every sector, its own and those of its extension too.
  const std::uint32_t data = std::uint32_t(fat.size());
  std::uint32_t fatSectors = 0, difatSectors = 0;
  // The table must also cover its own sectors and the DIFAT sectors, which in turn depend on its
  // size, so the loop repeats until both counts are stable. For 1000 body sectors, the first pass
  // needs ceil(1000/128) = 8 table sectors. The second pass needs ceil(1008/128) = 8, so the loop
  // stops. Taking the maximum keeps fatSectors from shrinking, so the loop ends.
  for (;;) {
    // The header lists the first 109 table sectors; each DIFAT sector lists 127 more.
    const std::uint32_t needDifat = fatSectors > kHeaderDifat ? SectorsFor(fatSectors - kHeaderDifat, kPerFatSector - 1) : 0;
    const std::uint32_t needFat = SectorsFor(data + fatSectors + needDifat, kPerFatSector);
    if (needFat == fatSectors && needDifat == difatSectors) break;
    fatSectors = std::max(fatSectors, needFat);
    difatSectors = needDifat;
  }
  const std::uint32_t fatStart = data, difatStart = data + fatSectors;
  for (std::uint32_t i = 0; i < fatSectors; ++i) fat.push_back(kFatSect);
  for (std::uint32_t i = 0; i < difatSectors; ++i) fat.push_back(kDifSect);
  // Fills the table out to whole sectors with free entries.
  fat.resize(size_t(fatSectors) * kPerFatSector, kFree);

  QByteArray out(kSector, '\0');
  char* h = out.data();
  std::memcpy(h, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // These are the minor version, major version 3, the byte-order mark, and the sector and
  // mini-sector shifts (2^9 and 2^6).
  Put16(h + 0x18, 0x003E);
  Put16(h + 0x1A, 0x0003);
  Put16(h + 0x1C, 0xFFFE);
  Put16(h + 0x1E, 9);
  Put16(h + 0x20, 6);
  Put32(h + 0x2C, fatSectors);
  Put32(h + 0x30, dirStart);
  Put32(h + 0x38, kMiniCutoff);
  Put32(h + 0x3C, miniFatStart);
  Put32(h + 0x40, miniFatSectors);
  Put32(h + 0x44, difatSectors ? difatStart : kEndOfChain);
  Put32(h + 0x48, difatSectors);
  for (std::uint32_t i = 0; i < kHeaderDifat; ++i) Put32(h + 0x4C + 4 * i, i < fatSectors ? fatStart + i : kFree);

  out.reserve(out.size() + body.size() + qsizetype(fatSectors + difatSectors) * kSector);
  out.append(body);
  QByteArray table(qsizetype(fat.size()) * 4, '\0');
  for (size_t i = 0; i < fat.size(); ++i) Put32(table.data() + 4 * i, fat[i]);
  // The table's sectors follow the body directly, which is why fatStart equals the body's sector
  // count; the DIFAT sectors follow the table.
  out.append(table);
  for (std::uint32_t d = 0; d < difatSectors; ++d) {
    QByteArray sec(kSector, '\0');
    for (std::uint32_t k = 0; k < kPerFatSector - 1; ++k) {
      // DIFAT sector d continues the header list: d = 0 lists table sectors 109 to 235, and its
      // last slot points to the next DIFAT sector.
      const std::uint32_t f = kHeaderDifat + d * (kPerFatSector - 1) + k;
      Put32(sec.data() + 4 * k, f < fatSectors ? fatStart + f : kFree);
    }
    Put32(sec.data() + kSector - 4, d + 1 < difatSectors ? difatStart + d + 1 : kEndOfChain);
    out.append(sec);
  }
  return out;
}

}  // namespace vudad
