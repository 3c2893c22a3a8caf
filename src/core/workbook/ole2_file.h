#pragma once
// A read-only OLE2 compound file (the container of .xls workbooks) held in memory. Every
// sector chain is checked: a chain that loops, leaves the file or ends early is refused.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "workbook/read_limits.h"

namespace vudad {

class Ole2File {
 public:
  ReadStatus Open(const QByteArray& data);
  // True when a stream of this name lies at the top level (names compare without case).
  bool HasStream(const QString& name) const { return Find(name) >= 0; }
  // The whole stream; refused when larger than `cap`. The bytes may share this object's
  // memory: use them only while it lives.
  ReadStatus ReadStream(const QString& name, QByteArray& out, std::int64_t cap) const;

 private:
  struct DirEntry {
    QString name;
    std::uint8_t type = 0;  // 1 storage, 2 stream, 5 root
    std::uint32_t left = 0xFFFFFFFF, right = 0xFFFFFFFF, child = 0xFFFFFFFF;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
  };
  int Find(const QString& name) const;
  ReadStatus Chain(std::uint32_t start, const std::vector<std::uint32_t>& fat, std::size_t limit,
                   std::vector<std::uint32_t>& out) const;
  const char* SectorData(std::uint32_t sector) const;

  QByteArray data_;
  std::uint32_t sectorSize_ = 512;
  std::uint32_t miniSectorSize_ = 64;
  std::uint32_t miniCutoff_ = 4096;
  std::uint32_t sectorCount_ = 0;
  std::vector<std::uint32_t> fat_, miniFat_;
  std::vector<DirEntry> dir_;
  QByteArray miniStream_;
};

}  // namespace vudad
