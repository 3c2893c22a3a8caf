#include "inspector/bound_select.h"

#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"

namespace vudad {

Status SelectBound(UserPort& port, Database& db, const QString& sql, const QVariantList& values, Query& out) {
  out.Close();
  Statement st = db.connection().Prepare(sql);
  if (st.ok()) {
    for (int i = 0; i < values.size(); ++i) st.Bind(i + 1, values[i]);
    // The names are taken after the first step: a statement prepared before another
    // connection changed the table is prepared again by that step, with the new columns.
    QStringList columns;
    QList<QVector<QVariant>> rows;
    Statement::Step step = st.Next();
    for (int c = 0; c < st.ColumnCount(); ++c) columns.append(st.ColumnName(c));
    for (; step == Statement::Step::Row; step = st.Next()) {
      QVector<QVariant> row(columns.size());
      for (int c = 0; c < columns.size(); ++c) row[c] = st.Value(c);
      rows.append(std::move(row));
    }
    if (step == Statement::Step::Done) {
      out.SetResult(std::move(columns), std::move(rows));
      return Status::Ok();
    }
  }
  port.Info(sql);
  port.Info(st.error());
  return Status::Error(kStatusQueryFailed, msg::QueryFailed()).Report(port);
}

}  // namespace vudad
