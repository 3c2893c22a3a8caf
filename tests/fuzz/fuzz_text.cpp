// Fuzzes the delimited-text reader and its encoding detection.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Inputs that start like a zip or OLE2 file belong to the other targets.
  if (size >= 2 && ((data[0] == 'P' && data[1] == 'K') || data[0] == 0xD0)) return 0;
  vudad::fuzz::ReadAndWalk(data, size);
  return 0;
}
