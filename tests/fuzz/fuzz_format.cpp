// Fuzzes the reader of saved column formats in the settings file, then writes what it read
// back into a new file and reads that again, as saving a format after start does.
#include <cstddef>
#include <cstdint>

#include "base/ini_file.h"
#include "base/recording_port.h"
#include "import/excel_format.h"
#include "import/format_store.h"

using namespace vudad;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IniFile ini;
  ini.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  FormatStoreOn<IniFile> store(ini);
  RecordingPort port;
  TExcelFormats formats;
  (void)ReadExcelFormats(store, formats, port);
  (void)FormatBoxItems(formats, NewFormatItem());
  for (const TExcelFormat& f : formats.Format) (void)formats.FindFormat(f.Name);

  IniFile written;
  FormatStoreOn<IniFile> out(written);
  WriteExcelFormats(out, formats);
  IniFile reread;
  reread.Parse(written.ToUtf8());
  FormatStoreOn<IniFile> in(reread);
  TExcelFormats again;
  (void)ReadExcelFormats(in, again, port);
  return 0;
}
