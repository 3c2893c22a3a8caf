#pragma once
// The removals the person starts from the work bench: the aktes of the ticked tafels,
// instanties and municipalities ("Tafel &verwijderen", "Gegevens verwijderen"), the empty
// structures ("Data structuren verwijderen") and the tafels without aktes ("Lege tafels
// verwijderen"). Each removal runs as one transaction in which every ticked unit lands whole
// or not at all; the statistics and counts are written back in it. The window refreshes the
// overview afterwards, whatever the result.

#include "base/status.h"
#include "workbench/grid_selection.h"

namespace vudad {

class Session;
class UserPort;

// Removes the aktes of the ticked units (selections with the record types expanded) and the
// tafels that held them, after asking. Stops at the first unit that fails ("Fout met de
// databank. De gegevens konden niet worden verwijderd", "Foutcode = " + status); the units
// removed before it stay removed. Success (also when the person declined), or the reported
// failure.
Status RemoveSelectedAkten(UserPort& port, Session& session, const TGridSelections& selections);

// Removes the ticked instanties, collections and municipalities (selections not expanded),
// after asking; in the collection view also the provisional municipalities no instantie
// refers to any more. Success (also when the person declined), or the reported failure.
Status RemoveSelectedStructures(UserPort& port, Session& session, const TGridSelections& selections);

// Removes every tafel whose aktes are all gone and logs "Er werden %d lege tafels verwijderd"
// with the number actually removed. Returns that number.
int RemoveEmptyTafels(UserPort& port, Session& session);

}  // namespace vudad
