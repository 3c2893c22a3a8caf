/*
 * Stores an export filter's IDs in a temporary table keyed by kind and ID, and builds the
 * condition that picks records matching any of them. Load must run before Where, because Where
 * only names the kinds that Load found non-empty. The destructor drops the table if this object
 * created it, ignoring any error.
 */
#include "export/export_keys.h"

#include <QStringList>

#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"

namespace vudad {
namespace {

enum KeyKind { kInstantie = 1, kTafel = 2, kAkte = 3 };

}  // namespace

ExportKeys::~ExportKeys() {
  if (created_) (void)db_.connection().ExecNative(QStringLiteral("DROP TABLE IF EXISTS temp.vudad_export_keys"));
}

Status ExportKeys::Load(UserPort& port, const AkteFilter& filter) {
  Connection& c = db_.connection();
  auto fail = [&](const QString& detail) {
    port.Info(detail);
    port.ShowErrorMessage(msg::QueryFailed());
    return Status::Reported(kStatusQueryFailed, msg::QueryFailed());
  };
  if (!created_) {
    // The primary key on (kind, id), together with INSERT OR IGNORE below, makes a repeated ID in
    // the filter count once.
    if (Status e = c.ExecNative(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS vudad_export_keys "
                                               "(kind INTEGER NOT NULL, id INTEGER NOT NULL, PRIMARY KEY (kind, id)) WITHOUT ROWID"));
        !e.ok())
      return fail(e.message());
    created_ = true;
  }
  // The table is emptied on each load, so a previous filter's IDs never linger.
  if (Status e = c.ExecNative(QStringLiteral("DELETE FROM temp.vudad_export_keys")); !e.ok()) return fail(e.message());
  Statement st = c.Prepare(QStringLiteral("INSERT OR IGNORE INTO temp.vudad_export_keys (kind, id) VALUES (?1, ?2)"));
  if (!st.ok()) return fail(st.error());
  auto add = [&](int kind, const QVector<int>& ids) {
    for (int id : ids) {
      st.Bind(1, kind);
      st.Bind(2, id);
      // The first failing insert stops the loop, and its error is taken from the statement.
      if (!st.Run()) return false;
      // Reset is needed before the statement is bound and run again for the next ID.
      st.Reset();
    }
    return true;
  };
  if (!add(kInstantie, filter.instanties) || !add(kTafel, filter.tafels) || !add(kAkte, filter.aktes))
    return fail(st.error());
  instanties_ = !filter.instanties.isEmpty();
  tafels_ = !filter.tafels.isEmpty();
  aktes_ = !filter.aktes.isEmpty();
  return Status::Ok();
}

QString ExportKeys::Where(const QString& p) const {
  QStringList any;
  if (instanties_)
    any << QStringLiteral("t.%1Instantie IN (SELECT id FROM temp.vudad_export_keys WHERE kind = %2)").arg(p).arg(kInstantie);
  if (tafels_) any << QStringLiteral("t.%1Tafel IN (SELECT id FROM temp.vudad_export_keys WHERE kind = %2)").arg(p).arg(kTafel);
  if (aktes_) any << QStringLiteral("t.%1ID IN (SELECT id FROM temp.vudad_export_keys WHERE kind = %2)").arg(p).arg(kAkte);
  // An empty filter gives the SQL condition 0, which matches no record. With instanties and aktes
  // set, the result has the form "(t.PInstantie IN (...) OR t.PID IN (...))".
  if (any.isEmpty()) return QStringLiteral("0");
  return QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

}  // namespace vudad
