#include "sql/access_file.h"

#include <QFile>
#include <QFileInfo>

namespace vudad {

bool IsAccessDatabaseFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(32);
  // Page 0 of every Jet and ACE file: a four-byte page header, then the engine's name.
  return head.size() >= 19 &&
         (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

QString AccessFileMessage(const QString& path) {
  return QStringLiteral(
             "Het bestand \"%1\" is een Microsoft Access databank. Zulke bestanden kunnen (nog) niet "
             "gelezen worden: dit programma bewaart zijn gegevens in een eigen formaat.\r\n"
             "Open een VUDad databank of maak een nieuwe blanco databank aan via "
             "\"Bestand->Nieuwe blanco databank aanmaken\".")
      .arg(QFileInfo(path).fileName());
}

}  // namespace vudad
