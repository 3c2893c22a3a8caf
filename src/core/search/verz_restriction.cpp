/*
 * Turns the collection restriction into the SQL membership clause a search appends, and into the
 * log line that announces it. Each ticked collection is expanded into the ids of every registry
 * office whose insVerzameling matches, so the clause compares office ids, not collection ids.
 */
#include "search/verz_restriction.h"

#include "base/user_port.h"
#include "catalog/catalogs.h"

namespace vudad {

bool MakeVerzSearchString(const VerzRestriction& r, const Catalogs& catalogs, UserPort& port, QString& text) {
  text.clear();
  if (!r.active) return true;
  if (r.checked.isEmpty()) {
    port.ShowErrorMessage(QStringLiteral("Er werden geen verzamelingen geselecteerd. De operatie wordt geannuleerd."));
    return false;
  }
  QStringList ids;
  // The whole catalog is scanned once per ticked collection, so offices come grouped by
  // collection, and a collection listed twice adds its offices twice.
  for (int vzmID : r.checked)
    for (const TInstantie& ins : catalogs.instanties.FInstanties)
      if (ins.insVerzameling == vzmID) ids.append(QString::number(ins.insID));
  if (ids.isEmpty()) {
    // Nothing to name between the brackets: an included empty set holds no akte, an excluded
    // one leaves them all.
    if (!r.exclude) text = QStringLiteral(" IN (NULL)");
    return true;
  }
  // Ticked collections 3 and 7, with office 12 in collection 3 and offices 15 and 18 in collection
  // 7, give " IN (12,15,18)", or " NOT IN (12,15,18)" when excluding.
  text = (r.exclude ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + ids.join(QLatin1Char(',')) +
         QLatin1Char(')');
  return true;
}

QString VerzLimitText(bool exclude, bool aktenummerPage) {
  if (aktenummerPage) return QStringLiteral("Akten in een verzameling hebben geen Merovald aktenummer.");
  return exclude ? QStringLiteral("Er wordt niet gezocht in de geselecteerde verzamelingen.")
                 : QStringLiteral("Er wordt slechts gezocht in geselecteerde verzamelingen.");
}

void ShowVerzLimits(const VerzRestriction& r, UserPort& port, bool aktenummerPage) {
  if (r.active) port.DatedInfo(VerzLimitText(r.exclude, aktenummerPage));
}

}  // namespace vudad
