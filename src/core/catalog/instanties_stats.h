#pragma once
// The per-instantie statistics of DBinstanties (first year, last year and number of aktes
// per kind), kept up to date in the catalog while aktes are imported or removed and written
// back when the operation ends.

#include <QDateTime>
#include "base/status.h"

namespace vudad {

class UserPort;

class Database;
class TInstanties;
class TTafels;

// Counts one imported akte of `recordType` with year code `yearCode` (0 = none) for the
// instantie, and stamps its last import time. False when the instantie or type is unknown.
bool UpdateInstantieStats(TInstanties& instanties, int recordType, int insID, int yearCode,
                          const QDateTime& importStart);

// Forgets one removed akte: the kind's count drops by one (an emptied kind gets the empty
// year bounds back) and the instantie is stamped with `when`; the tafel's current count drops
// by one and it is stamped too. Unknown IDs are skipped.
void RemoveAkteFromStats(TInstanties& instanties, TTafels& tafels, int recordType, int insID,
                         int tflID, const QDateTime& when);

// Resets every kind without aktes to (9999, −9999, 0) and writes the statistics, date,
// collection and indicators of every instantie, all or nothing. Status 9 after a reported
// failure.
Status SaveInstantieStats(UserPort& port, Database& db, TInstanties& instanties);

// Re-reads the nine statistics columns of the instanties linked to a municipality.
Status ReloadInstantieStats(UserPort& port, Database& db, TInstanties& instanties);

}  // namespace vudad
