#include "convert/jet_signature.h"

#include <QFile>

namespace vudad {

JetKind DetectJetFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return JetKind::None;
  const QByteArray head = f.read(32);
  if (head.size() < 32 || head[0] != 0) return JetKind::None;
  const QByteArray id = head.mid(4, 16);
  const unsigned char version = static_cast<unsigned char>(head[0x14]);
  if (id == QByteArray("Standard Jet DB\0", 16)) {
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

QString NotJetFileMessage(const QString& path) {
  return QStringLiteral("Het bestand is geen MS Access databank:\r\n%1").arg(path);
}

QString DamagedJetFileMessage(const QString& path) {
  return QStringLiteral("Het MS Access bestand is beschadigd en kan niet worden gelezen:\r\n%1").arg(path);
}

QString OtherSchemaMessage(const QString& path) {
  return QStringLiteral("Het MS Access bestand is geen databank van dit programma:\r\n%1").arg(path);
}

}  // namespace vudad
