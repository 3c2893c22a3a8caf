/*
 * Decides at start which database to open. It tries the settings path first, then the default file
 * in the program folder. When neither exists, the presence of a settings file decides whether the
 * program counts as never set up.
 */
#include "base/find_database.h"

#include <QDir>
#include <QFileInfo>

namespace vudad {

QString FindDatabaseFile(const QString& settingsPath, const QString& programDir) {
  // An empty settings path is skipped, and a path that names a folder does not count.
  if (!settingsPath.isEmpty() && QFileInfo(settingsPath).isFile()) return settingsPath;
  const QString beside = QDir(programDir).filePath(QLatin1String(kDefaultDatabaseName));
  if (QFileInfo(beside).isFile()) return beside;
  return QString();
}

DatabaseAtStart FindDatabaseAtStart(bool settingsFileExists, const QString& settingsPath,
                                    const QString& programDir) {
  const QString path = FindDatabaseFile(settingsPath, programDir);
  if (!path.isEmpty()) return {StartDatabase::Open, path};
  // Without a found path, an existing settings file means NotFound and a missing one FirstStart.
  return {settingsFileExists ? StartDatabase::NotFound : StartDatabase::FirstStart, QString()};
}

QString DatabaseNotFoundMessage() {
  return QStringLiteral(
      "De databank werd niet gevonden.\r\nPlaats de databank in dezelfde map als dit programma "
      "OF\r\nopen een databank manueel via \"Bestand->databank openen\"");
}

}  // namespace vudad
