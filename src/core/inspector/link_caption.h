#pragma once
// The caption of a link between two aktes (DBverbanden.vrbType) as the akte on one of its
// ends shows it.

#include <QString>

namespace vudad {

// Link types.
inline constexpr int vtErkenning = 0;          // birth ↔ acknowledgement of the child
inline constexpr int vtGeboorteBruidegom = 1;  // birth of the groom ↔ marriage
inline constexpr int vtGeboorteBruid = 2;      // birth of the bride ↔ marriage
inline constexpr int vtGeboorteOverlijden = 3; // birth ↔ death
inline constexpr int vtOverlijdenBruidegom = 4;  // marriage ↔ death of the groom
inline constexpr int vtOverlijdenBruid = 5;      // marriage ↔ death of the bride

// The caption of a link of `vrbType` in the inspector of an akte of `shownType`: what the
// other end is ("Geboorte bruid" on a marriage, "Overlijden" on a birth, ...).
QString LinkCaption(int vrbType, int shownType);

}  // namespace vudad
