/*
 * Gives the Dutch caption for each persisted prsType value; the record type only changes the
 * caption of prVorigePartner.
 */
#include "model/person_role.h"

#include "model/record_type.h"

namespace vudad {

QString PersonRoleText(int prsType, int recordType) {
  switch (prsType) {
    case prErkendDoor: return QStringLiteral("Erkend door");
    case prVorigePartner:
      // This range test relies on codes 8..10 being contiguous, which the static_asserts in
      // record_type.cpp pin down.
      return recordType >= etOvlBerichten && recordType <= etBidprenten
                 ? QStringLiteral("Partner")
                 : QStringLiteral("Vorige partner");
    case prGetuige: return QStringLiteral("Getuige");
    case prPlaatsvervangerPeter: return QStringLiteral("Plaatsvervanger peter");
    case prPlaatsvervangerMeter: return QStringLiteral("Plaatsvervanger meter");
    case prHuwelijkspartner: return QStringLiteral("Huwelijkspartner");
    case prHuwelijkspartnerOvl: return QStringLiteral("Huwelijkspartner (ovl)");
    default: return QStringLiteral("Onbekend");
  }
}

}  // namespace vudad
