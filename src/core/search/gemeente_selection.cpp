/*
 * Turns the ticked municipalities into a selection and renders it for SQL, as an ID list or a
 * quoted-name list, and as a hint text. ConfirmGemeenteSelection fills ids and names in step, so
 * the same index in both lists refers to the same municipality; the three renderers only read
 * them.
 */
#include "search/gemeente_selection.h"

#include "base/user_port.h"
#include "catalog/gemeenten.h"
#include "sql/database.h"

namespace vudad {

QString GemeenteSelection::Condition() const {
  QStringList list;
  // IDs are numbers and go into the list unquoted, while NamesText quotes its names through
  // SqlQuote.
  for (int id : ids) list.append(QString::number(id));
  return (exclude ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + list.join(QLatin1Char(',')) +
         QLatin1Char(')');
}

QString GemeenteSelection::NamesText() const {
  QStringList list;
  for (const QString& n : names) list.append(SqlQuote(n));
  return (exclude ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + list.join(QLatin1Char(',')) +
         QLatin1Char(')');
}

QString GemeenteSelection::Hint() const {
  QString s = exclude ? QStringLiteral("Alle gemeenten behalve:") : QStringLiteral("Geselecteerde gemeenten:");
  s += QLatin1Char('\n');
  for (int i = 0; i < names.size(); ++i) {
    s += names[i];
    // i % 4 == 3 puts a line break after the 4th, 8th, ... name but never after the last. Five
    // names give "A, B, C, D,\nE".
    if (i + 1 < names.size()) s += (i % 4 == 3) ? QStringLiteral(",\n") : QStringLiteral(", ");
  }
  return s;
}

GemeenteSelection ConfirmGemeenteSelection(const TGemeenten& gemeenten, const QList<int>& checked,
                                           bool exclude, UserPort& port) {
  GemeenteSelection s;
  s.exclude = exclude;
  // An empty tick list returns with no ids, so IsValid is false; exclude is still set.
  if (checked.isEmpty()) {
    port.ShowErrorMessage(
        QStringLiteral("Er werden geen gemeenten geselecteerd. De operatie wordt geannuleerd."));
    return s;
  }
  // In the order of the list the person saw: alphabetical.
  for (int id : gemeenten.GemIDSortedByName) {
    if (!checked.contains(id)) continue;
    s.ids.append(id);
    s.names.append(gemeenten.Naam(id));
  }
  return s;
}

}  // namespace vudad
