#pragma once
// Closing the collection wizard with "OK" and making the series it names, as one unit: the new
// collection the wizard creates and the series (with a new municipality when needed) land
// together or not at all.

#include "base/status.h"

namespace vudad {

class Catalogs;
class Database;
class TCollectionWizard;
class UserPort;

// Presses "OK" on `wizard` (prepared and filled in by the person or a script) and adds the
// series its result names, for instanties of type `insType`. `insID` becomes the series' ID.
// A wizard that stays open, a refused or failed addition and a declined question give a
// reported failure, and then nothing of it is written and the catalogs are as before.
Status CompleteCollectionWizard(UserPort& port, Database& db, Catalogs& catalogs, TCollectionWizard& wizard,
                                int insType, bool autoAddGemeente, int& insID);

}  // namespace vudad
