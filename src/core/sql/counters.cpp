/*
 * Moves the counter row of DBCounters into and out of the fixed in-memory array. Read loads the
 * values by column position and warns when any value is near the limit. Write finds the table's
 * column names by position and updates the first row with all 29 values as bound parameters. Set
 * changes one value and then writes the whole row.
 */
#include "sql/counters.h"

#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"

namespace vudad {

Status Counters::Read(UserPort& port, Database& db) {
  Query q;
  // A failed query returns before anything is cleared, so memory keeps its earlier values.
  if (Status s = db.OpenQuery(port, q, QStringLiteral("SELECT * FROM DBCounters"),
                              QStringLiteral("Fout met de databank. De tellers konden niet worden gelezen."));
      !s.ok())
    return s;
  // Cleared before reading, so an empty table, or a row with fewer than 29 columns, leaves the
  // missing counters at 0.
  values_.fill(0);
  if (q.RecordCount() == 0) return Status::Ok();
  bool nearLimit = false;
  // Reads at most 29 fields; any extra columns are ignored.
  for (int i = 0; i < kCounterCount && i < q.FieldCount(); ++i) {
    values_[size_t(i)] = std::int32_t(q.FieldInt(i));
    // Any single value above 132800000 (for example 132800001) triggers the warning, but every
    // value is still loaded.
    if (values_[size_t(i)] > kCounterWarningLimit) nearLimit = true;
  }
  if (!nearLimit) return Status::Ok();
  return Status::Error(kStatusCounterNearLimit,
                       QStringLiteral("De databank nadert de maximum capaciteit. Dit is slechts een waarschuwing."));
}

Status Counters::Write(UserPort& port, Database& db) {
  Connection& c = db.connection();
  // Column names by position, so that the 27th column's spelling does not matter.
  QStringList names;
  Statement info = c.Prepare(QStringLiteral("SELECT name FROM pragma_table_info('DBCounters')"));
  while (info.ok() && info.Next() == Statement::Step::Row) names.append(info.Text(0));
  // With fewer than 29 columns, some counters would have nowhere to go, so nothing is written.
  if (names.size() < kCounterCount) {
    port.Info(QStringLiteral("DBCounters heeft %1 kolommen in plaats van %2.")
                  .arg(names.size())
                  .arg(kCounterCount));
    return Status::Error(1, msg::CommandFailed()).Report(port);
  }
  QStringList sets;
  for (int i = 0; i < kCounterCount; ++i) {
    QString name = names[i];
    name.replace('"', QStringLiteral("\"\""));
    // A column named a"b becomes "a""b"=?1; the parameter numbers run from 1 to 29, matching the
    // binds below.
    sets.append('"' + name + "\"=?" + QString::number(i + 1));
  }
  Statement st = c.Prepare(QStringLiteral("UPDATE DBCounters SET ") + sets.join(',') +
                           QStringLiteral(" WHERE rowid=(SELECT min(rowid) FROM DBCounters)"));
  if (st.ok()) {
    for (int i = 0; i < kCounterCount; ++i) st.Bind(i + 1, qint64(values_[size_t(i)]));
    if (st.Run()) return Status::Ok();
  }
  port.Info(st.error());
  return Status::Error(1, msg::CommandFailed()).Report(port);
}

Status Counters::Set(UserPort& port, Database& db, int i, std::int32_t value) {
  // The value stays in memory even if the write fails.
  values_[size_t(i)] = value;
  return Write(port, db);
}

}  // namespace vudad
