#pragma once
// The roles of the further persons named in an akte (DBpersonen.prsType).

#include <QString>

namespace vudad {

// Persisted values of prsType.
inline constexpr int prErkendDoor = 5;
inline constexpr int prVorigePartner = 16;
inline constexpr int prGetuige = 20;
inline constexpr int prPlaatsvervangerPeter = 21;
inline constexpr int prPlaatsvervangerMeter = 22;
inline constexpr int prHuwelijkspartner = 23;
inline constexpr int prHuwelijkspartnerOvl = 24;

// The caption of a role in an akte of the given record type ("Getuige"); an earlier
// partner in an In Memoriam akte (types 8..10) is simply "Partner"; unknown roles "Onbekend".
QString PersonRoleText(int prsType, int recordType);

}  // namespace vudad
