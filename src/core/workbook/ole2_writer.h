#pragma once
// Writes a compound file (the container of an .xls workbook, version 3 with 512-byte
// sectors): streams at its top level, the small ones in the mini stream, with as many
// sectors of the allocation table (and of its extension) as the size needs.

#include <QByteArray>
#include <QString>
#include <vector>

namespace vudad {

struct Ole2Stream {
  QString name;  // at most 31 characters
  QByteArray data;
};

// The whole file.
QByteArray BuildCompoundFile(const std::vector<Ole2Stream>& streams);

}  // namespace vudad
