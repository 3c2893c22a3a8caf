#pragma once
// Helpers shared by the catalog loaders and writers: the loader query, the repair of a
// counter that lags behind its table, and one write unit (a transaction that also stores the
// key counters and puts them back in memory when it does not land).

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "sql/connection.h"
#include "sql/counters.h"

namespace vudad {

class Database;
class Query;

// The message of a failed catalog query.
QString CatalogSearchMessage();

// Runs a loader's SELECT into `q`; status 8 (already reported) when it failed.
void CatalogQuery(Database& db, const QString& sql, Query& q, int& status);

// When counter `index` is below `maxID`: logs `format` filled with the old and the new value
// (in red when `red`), sets the counter and writes the row. False when the write failed.
bool RaiseLaggingCounter(Database& db, int index, int maxID, const QString& format, bool red);

// A stored DATETIME value; an invalid date time for null or unreadable text.
QDateTime DateTimeValue(const QVariant& v);

// A block of catalog writes that lands whole or not at all: the key counters are written with
// the rows, and restored in memory when the block is abandoned.
class CatalogWrite {
 public:
  explicit CatalogWrite(Database& db);
  ~CatalogWrite();
  CatalogWrite(const CatalogWrite&) = delete;
  CatalogWrite& operator=(const CatalogWrite&) = delete;

  // False when the transaction could not begin (already reported).
  bool ok() const { return tx_.ok(); }
  // Writes the counters and commits; false (reported) when either failed, and then nothing
  // of the block stays.
  bool Commit();

 private:
  Database& db_;
  Counters::Values before_;
  Transaction tx_;
  bool done_ = false;
};

}  // namespace vudad
