#pragma once
// Comparing the key counters with the tables they issue keys for, and repairing them.

#include <QStringList>

#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

// Sets every counter that issues keys to its table's highest key (lowering counters that ran
// ahead), writes the row and logs "Waar nodig, werden de tellers aangepast".
Status ResetCountersFromTables(UserPort& port, Database& db);

// One line per table: "OK", "WRN" (counter above the highest key) or "ERR" (below it, new keys
// would collide), formatted "%s - %s Max ID = %1d Teller = %1d". With `repair` the counters
// are reset afterwards and the repair line is added.
QStringList TestCounters(UserPort& port, Database& db, bool repair);

}  // namespace vudad
