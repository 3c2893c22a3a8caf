// Fuzzes the settings file reader: the INI parser with its encoding detection, edits and
// writing in memory, and every typed read the application makes at start. Saving to disk is
// left out: it syncs the file to disk, which slowed the fuzzer to a few inputs a second.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "base/ini_file.h"
#include "base/settings.h"

using namespace vudad;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  // Every section and key as the parser sees them, through each typed reader.
  IniFile ini;
  ini.Parse(bytes);
  for (const QString& section : ini.ReadSections()) {
    (void)ini.SectionExists(section);
    for (const QString& key : ini.ReadSection(section)) {
      (void)ini.ReadString(section, key, QString());
      (void)ini.ReadInteger(section, key, -1);
      (void)ini.ReadBool(section, key, false);
      (void)ini.ReadFloat(section, key, 0.5);
      (void)ini.ValueExists(section, key);
    }
  }
  // Edits on a file we did not write, and what we then write parsed again.
  ini.WriteString(QStringLiteral("VUDad"), QStringLiteral("def_page"), QStringLiteral("1"));
  ini.DeleteKey(QStringLiteral("database"), QStringLiteral("separator"));
  ini.EraseSection(QStringLiteral("themes"));
  IniFile again;
  again.Parse(ini.ToUtf8());

  // The application's own reading of the file.
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("QVZ.ini"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(bytes);
  file.close();
  SettingsEnvironment env;
  env.programDir = QStringLiteral("/opt/vudad/");
  env.tempDir = dir.path() + QLatin1Char('/');
  env.workAreaWidth = 1920;
  env.workAreaHeight = 1080;
  Settings s;
  if (LoadSettings(path, env, s).ok()) {
    (void)SearchFamilyMask(s);
    (void)SingleNames(s);
    (void)SafeWebUrl(s.wwwFS);
    (void)SafeWebUrl(s.wwwRA);
  }
  return 0;
}
