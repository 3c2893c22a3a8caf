/*
 * Recognises Microsoft Access files from the first 32 bytes of page 0 and builds the message that
 * refuses them. AccessFileMessage calls DetectJetFile, then uses JetKindName to add the kind in
 * parentheses.
 */
#include "sql/access_file.h"

#include <QFile>
#include <QFileInfo>

namespace vudad {

JetKind DetectJetFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return JetKind::None;
  // A shorter file, or one that cannot be opened, is never taken for Access.
  const QByteArray head = f.read(32);
  // Page 0 of every Jet and ACE file: a four-byte page header, the engine's name, and at 0x14
  // the version of the engine.
  if (head.size() < 32 || head[0] != 0) return JetKind::None;
  // The 16 bytes from offset 4 hold the engine name and are compared with its trailing NUL
  // included.
  const QByteArray id = head.mid(4, 16);
  const unsigned char version = static_cast<unsigned char>(head[0x14]);
  if (id == QByteArray("Standard Jet DB\0", 16)) {
    // Under the Jet name only versions 0 and 1 are known; any other version byte gives None.
    if (version == 0) return JetKind::Jet3;
    if (version == 1) return JetKind::Jet4;
    return JetKind::None;
  }
  if (id == QByteArray("Standard ACE DB\0", 16) && version >= 2 && version <= 6) return JetKind::Ace;
  return JetKind::None;
}

QString JetKindName(JetKind kind) {
  switch (kind) {
    case JetKind::Jet3: return QStringLiteral("Jet 3");
    case JetKind::Jet4: return QStringLiteral("Jet 4");
    case JetKind::Ace: return QStringLiteral("Access 2007 of later");
    case JetKind::None: break;
  }
  return QString();
}

QString AccessFileMessage(const QString& path) {
  const QString kind = JetKindName(DetectJetFile(path));
  return QStringLiteral(
             "Het bestand \"%1\" is een Microsoft Access databank%2. Zo'n bestand wordt niet "
             "rechtstreeks geopend: zet het eerst om naar een VUDad databank, door het te openen "
             "in het venster (\"Bestand->Databank openen\") of met \"vudad-cli convert\".")
      .arg(QFileInfo(path).fileName(), kind.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(kind));
}

}  // namespace vudad
