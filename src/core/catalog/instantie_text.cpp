/*
 * Builds a one-line description of an instantie from the catalogs.
 */
#include "catalog/instantie_text.h"

#include "catalog/catalogs.h"
#include "model/record_type.h"

namespace vudad {

QString InstantieDescription(const Catalogs& catalogs, int insID) {
  // A non-positive or unknown ID gives an empty string.
  if (insID <= 0 || catalogs.instanties.Position(insID) < 0) return {};
  const TInstantie ins = catalogs.instanties.Copy(insID);
  if (ins.insVerzameling > 0) {
    // A series shows its insParNaam, or insNaam when that is empty; a name that is exactly
    // $Blanco$, in any case, shows as (blanco).
    QString series = ins.insParNaam.isEmpty() ? ins.insNaam : ins.insParNaam;
    if (series.compare(QLatin1String("$Blanco$"), Qt::CaseInsensitive) == 0) series = QStringLiteral("(blanco)");
    return QStringLiteral("de reeks \"%1\" van de verzameling \"%2\" (%3)")
        .arg(series, catalogs.verzamelingen.Naam(ins.insVerzameling), InsTypeName(ins.insType));
  }
  return QStringLiteral("het registerkantoor \"%1\" (%2, code %3)").arg(ins.insNaam, InsTypeName(ins.insType), ins.insCode);
}

}  // namespace vudad
