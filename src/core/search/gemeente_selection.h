#pragma once
// The choice of several municipalities ("Zoeken in specifieke gemeenten"): which are ticked,
// whether they are searched or left out, and the texts the search and the box's hint make of
// them.

#include <QList>
#include <QString>
#include <QStringList>

namespace vudad {

class TGemeenten;
class UserPort;

struct GemeenteSelection {
  QList<int> ids;     // gemIDs in the order of the list (alphabetical)
  QStringList names;  // their names
  bool exclude = false;  // "De geselecteerde gemeenten uitsluiten"

  bool IsValid() const { return !ids.isEmpty(); }
  // " IN (3,7)" or " NOT IN (3,7)".
  QString Condition() const;
  // " IN ('Aalst','Gent')" or " NOT IN (...)", names quoted.
  QString NamesText() const;
  // "Geselecteerde gemeenten:" or "Alle gemeenten behalve:", a line break, then the names
  // separated by ", " with a line break after every fourth name.
  QString Hint() const;
};

// "OK" of the dialog: the ticked municipalities (gemIDs) make the selection. With none,
// "Er werden geen gemeenten geselecteerd. De operatie wordt geannuleerd." and an invalid
// (void) selection.
GemeenteSelection ConfirmGemeenteSelection(const TGemeenten& gemeenten, const QList<int>& checked,
                                           bool exclude, UserPort& port);

}  // namespace vudad
