#pragma once
// A result set held in memory: the rows of one SELECT, read by column name (without regard to
// case) or by position in definition order, with a current row as the wrappers expect.

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace vudad {

class Query {
 public:
  // Empties the result and closes it.
  void Close();
  bool IsOpen() const { return open_; }

  int RecordCount() const { return int(rows_.size()); }
  int FieldCount() const { return int(columns_.size()); }
  QString FieldName(int i) const { return columns_.value(i); }
  // Position of a column by name (case-insensitive), or -1.
  int FieldIndex(const QString& name) const;

  // Cursor over the rows.
  bool Eof() const { return current_ >= rows_.size(); }
  void First() { current_ = 0; }
  void Next() { ++current_; }
  int Position() const { return int(current_); }

  // Values of the current row; a missing row or column gives a null value.
  QVariant Field(int i) const;
  QVariant Field(const QString& name) const { return Field(FieldIndex(name)); }
  // Integer of a field; null reads as 0.
  int FieldInt(const QString& name) const { return Field(name).toInt(); }
  int FieldInt(int i) const { return Field(i).toInt(); }
  QString FieldText(const QString& name) const { return Field(name).toString(); }

  const QVector<QVariant>& Row(int r) const { return rows_[r]; }

  // Filled by the connection.
  void SetResult(QStringList columns, QList<QVector<QVariant>> rows);

 private:
  bool open_ = false;
  QStringList columns_;
  QList<QVector<QVariant>> rows_;
  qsizetype current_ = 0;
};

}  // namespace vudad
