// Fuzzes the .xls reader: OLE2 container, BIFF8 records and property sets. The OLE2 magic is
// put in front so that every input reaches this reader.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QByteArray magic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  if (size >= 8 && QByteArray(reinterpret_cast<const char*>(data), 8) == magic) vudad::fuzz::ReadAndWalk(data, size);
  else vudad::fuzz::ReadAndWalk(data, size, magic);
  return 0;
}
