/*
 * Formats single cell texts of the export sheets from stored values. Every function depends only
 * on its arguments except ExportInstantieText, which reads the catalogs.
 */
#include "export/export_texts.h"

#include <QStringList>

#include "catalog/catalogs.h"

namespace vudad {

QString ExportNameText(const QString& surname, const QString& firstNames) {
  if (!surname.isEmpty() && !firstNames.isEmpty()) return surname + QStringLiteral(", ") + firstNames;
  if (!surname.isEmpty()) return surname;
  if (!firstNames.isEmpty()) return QStringLiteral("???, ") + firstNames;
  return {};
}

QString ExportSexText(int sex) {
  switch (sex) {
    case 1: return QStringLiteral("M");
    case 2: return QStringLiteral("V");
    case 3: return QStringLiteral("?");
    default: return {};
  }
}

QString ExportFamiliesText(const QString& stored) {
  // For example "a| |b||" splits into "a", " " and "b"; trimming turns " " into an empty piece,
  // which is then removed, giving "a, b".
  QStringList pieces = stored.split(u'|', Qt::SkipEmptyParts);
  for (QString& p : pieces) p = p.trimmed();
  pieces.removeAll(QString());
  return pieces.join(QStringLiteral(", "));
}

QString ExportPartnerStatusText(int prsType) {
  switch (prsType) {
    case 16: return QStringLiteral("Partner");
    case 23: return QStringLiteral("Echtg.");
    case 24: return QStringLiteral("Wed.");
    default: return {};
  }
}

QString ExportIndicatorStatusText(int indicators) {
  // 0x400 is tested first, so a value with both bits set gives "Ongehuwd".
  if (indicators & 0x400) return QStringLiteral("Ongehuwd");
  if (indicators & 0x800) return QStringLiteral("Relig.");
  return {};
}

int ExportNumberWidth(int highest) {
  // For example 9 gives 1 and 10 gives 2. 100000 still gives 5, and a negative value gives 1.
  if (highest < 10) return 1;
  if (highest < 100) return 2;
  if (highest < 1000) return 3;
  if (highest < 10000) return 4;
  return 5;
}

QString ExportInstantieText(const Catalogs& catalogs, int insID) {
  const int p = catalogs.instanties.Position(insID);
  if (p < 0) return QStringLiteral("Onbekend");
  const TInstantie& ins = catalogs.instanties.At(p);
  const int v = catalogs.verzamelingen.Position(ins.insVerzameling);
  // An instantie outside a collection, or one whose collection is not in the catalog, keeps its
  // own insNaam. Bit 1 of the collection's Indicators adds insParNaam after the collection's name.
  if (ins.insVerzameling <= 0 || v < 0) return ins.insNaam;
  const TVerzameling& vzm = catalogs.verzamelingen.Lijst[v];
  if (vzm.Indicators & 1) return vzm.vzmNaam + QStringLiteral(": ") + ins.insParNaam;
  return vzm.vzmNaam;
}

}  // namespace vudad
