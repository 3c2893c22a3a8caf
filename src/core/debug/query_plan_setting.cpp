/*
 * Reads, writes and applies the [Debug] sql_plan flag of the settings file. Applying sets the plan
 * log file on both the session's main and secondary connections, or gives them an empty path.
 */
#include "debug/query_plan_setting.h"

#include <QDir>
#include <QFileInfo>

#include "base/ini_file.h"
#include "session/session.h"

namespace vudad {

QString QueryPlanFilePath(const QString& settingsPath) {
  return QFileInfo(settingsPath).absoluteDir().filePath(QStringLiteral("SQLplan.txt"));
}

bool ReadQueryPlanSetting(const QString& settingsPath) {
  IniFile ini;
  // A settings file that fails to load reads as off.
  if (!ini.Load(settingsPath).ok()) return false;
  return ini.ReadBool(QStringLiteral("Debug"), QStringLiteral("sql_plan"), false);
}

bool WriteQueryPlanSetting(const QString& settingsPath, bool on) {
  IniFile ini;
  (void)ini.Load(settingsPath);
  ini.WriteBool(QStringLiteral("Debug"), QStringLiteral("sql_plan"), on);
  return ini.Save(settingsPath).ok();
}

void ApplyQueryPlanSetting(Session& session, const QString& settingsPath, bool on) {
  // An empty path is what switching off means, for both connections alike.
  const QString file = on ? QueryPlanFilePath(settingsPath) : QString();
  session.db().connection().SetPlanLogFile(file);
  session.secondary().connection().SetPlanLogFile(file);
}

}  // namespace vudad
