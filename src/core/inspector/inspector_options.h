#pragma once
// What the record inspector shows besides the akte itself, as the settings and the panel
// that hosts it choose.

#include "base/settings.h"

namespace vudad {

struct InspectorOptions {
  bool showVerbanden = true;         // links to other aktes ("toon_verbanden")
  bool showAanpassingen = true;      // the indexers' correction marks
  bool showVerduidelijking = false;  // the legend of the correction marks
  bool showDSG = false;              // the film number in the FamilySearch page row
  bool canSelect = false;            // the host lets the person (de)select the akte
  int dateNotation = 1;              // DatumText notation; the long form on screen ("5 maart 1850")
  int raUrlMeth = 0;                 // State Archives address method (1: the film's address)
};

// The options the settings hold; `showDSG` and `canSelect` stay as the host sets them. The
// date notation of the settings ("datum_formaat") is that of exports only: on screen dates
// keep the long form.
inline InspectorOptions InspectorOptionsOf(const Settings& s, InspectorOptions base = {}) {
  base.showVerbanden = s.showVerbanden;
  base.showAanpassingen = s.showAanpassingen;
  base.showVerduidelijking = s.showVerduidelijking;
  base.raUrlMeth = s.raUrlMeth;
  return base;
}

}  // namespace vudad
