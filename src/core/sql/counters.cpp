#include "sql/counters.h"

#include "sql/database.h"

namespace vudad {

void Counters::Read(Database& db, int& status) {
  Query q;
  db.OpenQuery(q, QStringLiteral("SELECT * FROM DBCounters"),
               QStringLiteral("Fout met de databank. De tellers konden niet worden gelezen."),
               status);
  if (status != 0) return;
  values_.fill(0);
  if (q.RecordCount() == 0) return;
  bool nearLimit = false;
  for (int i = 0; i < kCounterCount && i < q.FieldCount(); ++i) {
    values_[size_t(i)] = std::int32_t(q.FieldInt(i));
    if (values_[size_t(i)] > kCounterWarningLimit) nearLimit = true;
  }
  status = nearLimit ? kStatusCounterNearLimit : 0;
}

bool Counters::Write(Database& db) {
  Connection& c = db.connection();
  // Column names by position, so that the 27th column's spelling does not matter.
  QStringList names;
  Statement info = c.Prepare(QStringLiteral("SELECT name FROM pragma_table_info('DBCounters')"));
  while (info.ok() && info.Next() == Statement::Step::Row) names.append(info.Text(0));
  if (names.size() < kCounterCount) {
    db.port().Info(QStringLiteral("DBCounters heeft %1 kolommen in plaats van %2.")
                       .arg(names.size())
                       .arg(kCounterCount));
    db.port().ShowErrorMessage(
        QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd."));
    return false;
  }
  QStringList sets;
  for (int i = 0; i < kCounterCount; ++i) {
    QString name = names[i];
    name.replace('"', QStringLiteral("\"\""));
    sets.append('"' + name + "\"=?" + QString::number(i + 1));
  }
  Statement st = c.Prepare(QStringLiteral("UPDATE DBCounters SET ") + sets.join(',') +
                           QStringLiteral(" WHERE rowid=(SELECT min(rowid) FROM DBCounters)"));
  if (st.ok()) {
    for (int i = 0; i < kCounterCount; ++i) st.Bind(i + 1, qint64(values_[size_t(i)]));
    if (st.Run()) return true;
  }
  db.port().Info(st.error());
  db.port().ShowErrorMessage(
      QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd."));
  return false;
}

bool Counters::Set(Database& db, int i, std::int32_t value) {
  values_[size_t(i)] = value;
  return Write(db);
}

}  // namespace vudad
