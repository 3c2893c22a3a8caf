#pragma once
// Shared body of the reader fuzz targets: read the bytes as a workbook with small limits,
// then touch every stored cell the way the import does (shown text, fill, merged range).

#include <cstddef>
#include <cstdint>

#include "workbook/open_workbook.h"

namespace vudad::fuzz {

inline void ReadAndWalk(const std::uint8_t* data, std::size_t size, const QByteArray& prefix = {}) {
  ReadLimits limits;
  limits.maxEntryBytes = 8 << 20;
  limits.maxTotalBytes = 16 << 20;
  limits.maxFileBytes = 8 << 20;
  limits.maxCells = 200000;
  limits.maxChars = 4 << 20;
  limits.maxLineChars = 1 << 16;
  // Every other input unpacks its parts on the read-ahead thread, whatever their size.
  if (size % 2 == 1) limits.readAheadFrom = 0;
  QByteArray bytes = prefix + QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
  Workbook wb;
  if (!ReadWorkbookData(bytes, QStringLiteral("fuzz"), wb, limits).ok()) return;
  for (const Sheet& s : wb.sheets) {
    (void)s.LastUsedRow();
    for (std::size_t i = 0; i < s.StoredRowCount() && i < 2000; ++i) {
      const Sheet::RowRef r = s.StoredRow(i);
      for (const StoredCell* c = r.begin; c != r.end; ++c) {
        (void)s.CellText(*c);
        (void)s.Fill(*c);
        (void)s.MergedAt(r.row, c->col0 + 1);
      }
    }
  }
  for (PropertyGroup g : {PropertyGroup::Summary, PropertyGroup::Document, PropertyGroup::UserDefined})
    (void)wb.properties.Lines(g);
}

}  // namespace vudad::fuzz
