#pragma once
// The restriction of a search to selected collections, or the exclusion of them ("Het zoeken
// beperken tot geselecteerde verzamelingen of verzamelingen uitsluiten"): which collections
// are ticked, the text it adds to the statements and the line the log book gets.

#include <QList>
#include <QString>

namespace vudad {

class Catalogs;
class UserPort;

struct VerzRestriction {
  bool active = false;   // LimitVerzBox
  bool exclude = false;  // "De geselecteerde verzamelingen uitsluiten" (else InclVerz)
  QList<int> checked;    // vzmIDs of the ticked collections, in list order
};

// MakeVerzSearchString: " IN (" or " NOT IN (" with the insIDs of every registry office of
// the ticked collections (collections in list order, offices in catalog order) and ")";
// empty when the restriction is off. With nothing ticked the person reads "Er werden geen
// verzamelingen geselecteerd. De operatie wordt geannuleerd." and the answer is false: the
// search does not run. Ticked collections without any office match nothing when included
// (" IN (NULL)") and leave everything when excluded (empty).
bool MakeVerzSearchString(const VerzRestriction& restriction, const Catalogs& catalogs, UserPort& port,
                          QString& text);

// LimitTxt: "Er wordt slechts gezocht in geselecteerde verzamelingen." or "Er wordt niet
// gezocht in de geselecteerde verzamelingen.", on the record-number page "Akten in een
// verzameling hebben geen Merovald aktenummer.".
QString VerzLimitText(bool exclude, bool aktenummerPage = false);

// ShowVerzLimits: the restriction's text with date and time in the log book, when it is on.
void ShowVerzLimits(const VerzRestriction& restriction, UserPort& port, bool aktenummerPage = false);

}  // namespace vudad
