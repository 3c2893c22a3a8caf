#pragma once
// The partner-status column of In-Memoriam workbooks: "Echtgenote", "Weduwe", "Partner",
// "Ongehuwd", "Religieus", ...

#include <QString>

namespace vudad {

struct PartnerStatus {
  // The person type of the partner row: 23 spouse, 16 partner, 24 widow(er); 0 when the
  // status makes no partner row.
  int personType = 0;
  // An akte indicator to set instead: 0x400 unmarried, 0x800 religious; else 0.
  int indicator = 0;
};

// Reads the status by its first letter: E, M, V spouse; L, P partner; W widow(er);
// O unmarried; R religious; anything else nothing.
PartnerStatus ParsePartnerStatus(const QString& text);

}  // namespace vudad
