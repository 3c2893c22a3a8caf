/*
 * Keeps the columns and rows handed over by SetResult, with a cursor index that Field reads. Close
 * and SetResult both put the cursor back on the first row.
 */
#include "sql/query.h"

namespace vudad {

void Query::Close() {
  open_ = false;
  columns_.clear();
  rows_.clear();
  current_ = 0;
}

int Query::FieldIndex(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant Query::Field(int i) const {
  // A cursor past Eof, or an out-of-range column such as FieldIndex's -1, gives a null QVariant.
  if (current_ < 0 || current_ >= rows_.size() || i < 0 || i >= columns_.size()) return {};
  return rows_[current_].value(i);
}

void Query::SetResult(QStringList columns, QList<QVector<QVariant>> rows) {
  columns_ = std::move(columns);
  rows_ = std::move(rows);
  current_ = 0;
  open_ = true;
}

}  // namespace vudad
