/*
 * Builds the Dutch refusal messages of the conversion, each with the file path after a CRLF, so
 * that callers can append more CRLF-separated detail.
 */
#include "convert/jet_signature.h"

namespace vudad {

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
