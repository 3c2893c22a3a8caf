/*
 * Chooses a link's caption by its type and, for two-ended types, by which end the shown akte is;
 * the caption names the other end.
 */
#include "inspector/link_caption.h"

#include "model/record_type.h"

namespace vudad {

QString LinkCaption(int vrbType, int shownType) {
  switch (vrbType) {
    // The same caption on both ends.
    case vtErkenning:
      return QStringLiteral("Erkenning kind");
    case vtGeboorteBruidegom:
      return shownType == etHuwelijk ? QStringLiteral("Geboorte bruidegom") : QStringLiteral("Huwelijk");
    case vtGeboorteBruid:
      return shownType == etHuwelijk ? QStringLiteral("Geboorte bruid") : QStringLiteral("Huwelijk");
    case vtGeboorteOverlijden:
      // On a death akte the other end is the birth.
      return shownType == etOverlijden ? QStringLiteral("Geboorte") : QStringLiteral("Overlijden");
    case vtOverlijdenBruidegom:
      return shownType == etOverlijden ? QStringLiteral("Huwelijk") : QStringLiteral("Overlijden bruidegom");
    case vtOverlijdenBruid:
      return shownType == etOverlijden ? QStringLiteral("Huwelijk") : QStringLiteral("Overlijden bruid");
    // Unknown link types give "Onbekend".
    default:
      return QStringLiteral("Onbekend");
  }
}

}  // namespace vudad
