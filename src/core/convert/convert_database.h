#pragma once
// Taking an index database over, whole, from another file of the same schema (a Jet .mdb of
// version 3 or 4, read through a RowSource) into a new database file of ours.
//
// The new file is created by our own creation script under a temporary name in a private
// folder beside the target, and filled in one write unit: every table of the schema that the
// source has is copied column by column by name (the counters row by position, as everywhere),
// texts composed to NFC and empty texts stored as NULL, date-times as our ISO text. Then the
// header's version is the source's and our own upgrade brings the file up to date (akte
// numbers re-encoded in the current layout, name indexes included when the options row asks
// for them). The file is renamed into place only when every table holds exactly the rows
// read, no row was lost in reading, and the counters equal the source's and cover every key;
// otherwise nothing is left behind. Tables that do not belong to the schema are named in the
// log and left out.

#include <QString>

#include "base/status.h"

namespace vudad {

class RowSource;
class UserPort;

// Converts what `source` holds into `target`, which must not exist. `sourceName` names the
// source in messages (its path). Logs a line per table with its row count, shows progress per
// table and stops when "Afbreken" is pressed. Success, or the reported failure (a stop is
// logged, without a message box); then nothing was written.
Status ConvertDatabase(UserPort& port, RowSource& source, const QString& sourceName,
                       const QString& target);

}  // namespace vudad
