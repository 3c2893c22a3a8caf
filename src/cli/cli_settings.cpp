/*
 * Picks the settings file (the given `ini`, or the one SettingsFilePath derives from the program's
 * folder), starts from defaults built from the program and temporary folders, overlays what
 * LoadSettings reads, and reports a failed load through the port.
 */
#include "cli_settings.h"

#include <QCoreApplication>
#include <QDir>

#include "command.h"

namespace vudad::cli {

bool LoadCliSettings(const QString& ini, CliPort& port, CliSettings& out) {
  SettingsEnvironment env;
  env.programDir = QCoreApplication::applicationDirPath() + u'/';
  env.tempDir = QDir::tempPath() + u'/';
  out.path = ini.isEmpty() ? SettingsFilePath(QCoreApplication::applicationDirPath()) : ini;
  out.settings = DefaultSettings(env);
  const Status loaded = LoadSettings(out.path, env, out.settings);
  if (loaded.ok()) return true;
  port.ShowErrorMessage(loaded.message());
  return false;
}

}  // namespace vudad::cli
