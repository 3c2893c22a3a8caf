/*
 * Pairs each akte field that an indexers' correction can mark with the workbook column meaning of
 * its record type, in one switch. Fields of one record type map to the column meanings of the
 * matching prefix (geb to gt, huw to ht, ovl to ot, dpn to dt, trw to tt, beg to bt).
 */
#include "inspector/correction_fields.h"

namespace vudad {

TExcelField CorrectionKindOf(TAkteField field) {
  switch (field) {
    case gebDatum: return gtDatum;
    case gebNaam: return gtNaam;
    case gebNaamVader: return gtVader;
    case gebNaamMoeder: return gtMoeder;
    case gebNaamErkend: return gtFamNaam;
    case huwDatum: return htDatum;
    case huwNaamMan: return htMan;
    case huwGebDatumMan: return htGebDatumMan;
    case huwGebPlaatsMan: return htGebPlaatsMan;
    case huwNaamVaderMan: return htVaderMan;
    case huwNaamMoederMan: return htMoederMan;
    case huwNaamVrouw: return htVrouw;
    case huwGebDatumVrouw: return htGebDatumVrouw;
    case huwGebPlaatsVrouw: return htGebPlaatsVrouw;
    case huwNaamVaderVrouw: return htVaderVrouw;
    case huwNaamMoederVrouw: return htMoederVrouw;
    case ovlDatum: return otDatum;
    case ovlNaam: return otNaam;
    case ovlGebDatum: return otGebDatum;
    case ovlGebPlaats: return otGebPlaats;
    case ovlNaamVader: return otVader;
    case ovlNaamMoeder: return otMoeder;
    case dpnGehucht: return dtGehucht;
    case dpnGebDatum: return dtGebDatum;
    case dpnDatum: return dtDatum;
    case dpnNaam: return dtNaam;
    case dpnNaamVader: return dtVader;
    case dpnGebPlaatsVader: return dtGebPlaatsVader;
    case dpnNaamMoeder: return dtMoeder;
    case dpnGebPlaatsMoeder: return dtGebPlaatsMoeder;
    case dpnNaamPeter: return dtPeter;
    case dpnNaamMeter: return dtMeter;
    case trwGehucht: return ttGehucht;
    case trwDatum: return ttDatum;
    case trwNaamMan: return ttMan;
    case trwGebPlaatsMan: return ttGebPlaatsMan;
    case trwNaamVrouw: return ttVrouw;
    case trwGebPlaatsVrouw: return ttGebPlaatsVrouw;
    case begGehucht: return btGehucht;
    case begOvlDatum: return btOvlDatum;
    case begDatum: return btDatum;
    case begNaam: return btNaam;
    case begGebDatum: return btGebDatum;
    case begGebplaats: return btGebPlaats;
    case begNaamVader: return btVader;
    case begNaamMoeder: return btMoeder;
    // The one grt field listed maps to ptKleinKind, outside the prefix pattern of the other cases.
    case grtNaam: return ptKleinKind;
    // Every field without a case, such as the headers, the ID fields and errUnknown, gives
    // exUndefined, so a row showing it is never marked.
    default: return exUndefined;
  }
}

}  // namespace vudad
