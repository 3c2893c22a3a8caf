/*
 * Shared helpers of the catalog loaders: a SELECT that reports failures under one fixed message, a
 * counter repair that only ever raises a counter, and DATETIME conversion. DateTimeValue tries a
 * native QDateTime first, then the fast fixed-layout parser, then DbDateTimeFrom for any other
 * text.
 */
#include "catalog/catalog_support.h"

#include "base/user_port.h"
#include "sql/database.h"
#include "model/db_date_time.h"

namespace vudad {

QString CatalogSearchMessage() {
  return QStringLiteral("Er was een fout tijdens het zoeken in de databank.");
}

Status CatalogQuery(UserPort& port, Database& db, const QString& sql, Query& q) {
  return db.OpenQuery(port, q, sql, CatalogSearchMessage());
}

Status RaiseLaggingCounter(UserPort& port, Database& db, int index, int maxID, const QString& format,
                           bool red) {
  const int old = db.counters.Get(index);
  // Only raises: a counter at or above maxID is left alone, so e.g. counter 40 with maxID 37 logs
  // and writes nothing.
  if (old >= maxID) return Status::Ok();
  // The first placeholder receives the old value, the second maxID.
  const QString line = format.arg(old).arg(maxID);
  if (red)
    port.RedInfo(line);
  else
    port.Info(line);
  return db.counters.Set(port, db, index, maxID);
}

namespace {

// "yyyy-MM-dd HH:mm:ss" read digit by digit: the loaders read thousands of these, and the
// general parser costs tens of microseconds each.
bool ParseIsoDateTime(const QString& s, QDateTime& out) {
  // Length and separator positions are checked first, so only 19-character text in the exact
  // layout reaches the digit loop; anything else, such as fractional seconds, falls through to
  // DbDateTimeFrom.
  if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u':' || s[16] != u':')
    return false;
  auto num = [&](int from, int n, int& value) {
    value = 0;
    for (int i = from; i < from + n; ++i) {
      const char16_t c = s[i].unicode();
      if (c < u'0' || c > u'9') return false;
      // Accumulates decimal digits left to right; "07" gives 0*10+7 = 7.
      value = value * 10 + (c - u'0');
    }
    return true;
  };
  int y, mo, d, h, mi, se;
  if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) || !num(17, 2, se))
    return false;
  const QDate date(y, mo, d);
  const QTime time(h, mi, se);
  // QDate and QTime reject out-of-range fields such as month 13 or hour 24, so such text returns
  // false and takes the slower fallback.
  if (!date.isValid() || !time.isValid()) return false;
  out = QDateTime(date, time);
  return true;
}

}  // namespace

QDateTime DateTimeValue(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  const QString text = v.toString();
  QDateTime t;
  if (ParseIsoDateTime(text, t)) return t;
  return DbDateTimeFrom(text);
}

}  // namespace vudad
