#pragma once
// "&Compacteren" of the database menu: the open database is closed, its file compacted and
// checked and put in place, and the database opened again.

#include "base/status.h"

namespace vudad {

class Session;
class UserPort;

// Compacts the main database of `session`: closes it, compacts the file (see
// CompactDatabaseFile: the old file stays until the checked copy replaces it), opens it again,
// logs the kilobytes freed and sets the counters from the tables. A failed compaction is
// logged and the database is opened as it was. Success, or the reported failure.
Status CompactDatabase(UserPort& port, Session& session);

}  // namespace vudad
