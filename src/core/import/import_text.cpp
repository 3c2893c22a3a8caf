/*
 * Quotes texts for the import files and joins page-number or remark parts.
 */
#include "import/import_text.h"

namespace vudad {

QString QuoteImportText(const QString& text) {
  if (text.isEmpty()) return {};
  // The cut comes before the doubling, so a text of 255 quotes grows to 512 characters.
  QString t = text.left(255);
  t.replace(u'"', QStringLiteral("\"\""));
  return u'"' + t + u'"';
}

QString AssembleParts(const std::array<QString, 3>& prefixes, const std::array<QString, 3>& parts) {
  QString out;
  for (size_t i = 0; i < 3; ++i) {
    if (parts[i].isEmpty()) continue;
    QString prefix = prefixes[i];
    prefix.replace(u'~', u' ');
    out += prefix + parts[i];
  }
  return out.trimmed();
}

}  // namespace vudad
