/*
 * Small helpers shared by catalog code: a fixed search error text and a query that uses it,
 * raising a stored counter that lags behind an ID, reading a date-time from a query value, and
 * CatalogWrite, which couples a database transaction with the in-memory counters so that both
 * commit together or the counters fall back to their earlier values.
 */
#include "db/catalog_support.h"

#include "db/database.h"
#include "db/db_date_time.h"

namespace vudad {

QString CatalogSearchMessage() {
  return QStringLiteral("Er was een fout tijdens het zoeken in de databank.");
}

void CatalogQuery(Database& db, const QString& sql, Query& q, int& status) {
  db.OpenQuery(q, sql, CatalogSearchMessage(), status);
}

bool RaiseLaggingCounter(Database& db, int index, int maxID, const QString& format, bool red) {
  const int old = db.counters.Get(index);
  // A counter is never lowered; with old 40 and maxID 50 the line gets 40 and 50 filled in and the
  // counter becomes 50.
  if (old >= maxID) return true;
  const QString line = format.arg(old).arg(maxID);
  if (red)
    db.port().RedInfo(line);
  else
    db.port().Info(line);
  return db.counters.Set(db, index, maxID);
}

QDateTime DateTimeValue(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  // Values that are not QDateTime are parsed from their text by DbDateTimeFrom.
  return DbDateTimeFrom(v.toString());
}

CatalogWrite::CatalogWrite(Database& db)
    : db_(db), before_(db.counters.Snapshot()), tx_(db.connection()) {
  if (!tx_.ok())
    db_.port().ShowErrorMessage(
        QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd."));
}

CatalogWrite::~CatalogWrite() {
  // Without a successful Commit the counters return to the snapshot taken at construction, so an
  // abandoned write leaves no raised counters in memory.
  if (!done_) db_.counters.Restore(before_);
}

bool CatalogWrite::Commit() {
  if (!tx_.ok()) return false;
  // The counters are written inside the open transaction, so they land together with the rest or
  // not at all.
  if (!db_.counters.Write(db_)) return false;
  if (!tx_.Commit()) {
    db_.port().ShowErrorMessage(
        QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd."));
    return false;
  }
  done_ = true;
  return true;
}

}  // namespace vudad
