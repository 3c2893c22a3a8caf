#pragma once
// Helpers shared by the catalog loaders and writers: the loader query, the repair of a
// counter that lags behind its table.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "base/status.h"

namespace vudad {

class Database;
class Query;
class UserPort;

// The message of a failed catalog query.
QString CatalogSearchMessage();

// Runs a loader's SELECT into `q`; the reported status 8 when it failed.
Status CatalogQuery(UserPort& port, Database& db, const QString& sql, Query& q);

// When counter `index` is below `maxID`: logs `format` filled with the old and the new value
// (in red when `red`), sets the counter and writes the row. A reported failure when the write
// failed.
Status RaiseLaggingCounter(UserPort& port, Database& db, int index, int maxID, const QString& format,
                           bool red);

// A stored DATETIME value; an invalid date time for null or unreadable text.
QDateTime DateTimeValue(const QVariant& v);

}  // namespace vudad
