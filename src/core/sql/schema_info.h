#pragma once
// What the translation of a statement needs to know of the file's tables: which columns hold
// text, which lead an index, and which name columns a substring index serves. Read from the
// file's schema; a connection keeps one and reads it again when the schema changes.

#include <QHash>
#include <QString>
#include <memory>

struct sqlite3;

namespace vudad {
class ThreadOwner;
}

namespace vudad {

struct ColumnInfo {
  bool text = false;     // declared as text (VARCHAR)
  bool indexed = false;  // the first column of an index, or the row id of its table
};

// Where a substring index serves a column: the index (an FTS5 trigram table over the
// content table), the column's name in it and the content table's key column.
struct SubstringColumn {
  QString index;
  QString column;
  QString key;
};

class SchemaInfo {
 public:
  // A column by name (without regard to case, without table); null when unknown or when
  // tables disagree about it.
  const ColumnInfo* Column(const QString& name) const;
  // The substring index of a column, or null.
  const SubstringColumn* Substring(const QString& name) const;
  // The name of an index whose first column is `column` of `table`, or empty.
  QString IndexLedBy(const QString& table, const QString& column) const;

  void AddColumn(const QString& name, ColumnInfo info);
  void AddSubstring(const QString& name, SubstringColumn s);
  void AddLeadingIndex(const QString& table, const QString& column, const QString& index);
  bool IsEmpty() const { return columns_.isEmpty(); }

 private:
  QHash<QString, ColumnInfo> columns_;  // keys in lower case
  QHash<QString, SubstringColumn> substring_;
  QHash<QString, bool> ambiguous_;
  QHash<QString, QString> leadingIndex_;  // "table\ncolumn" in lower case -> index
};

// Reads the tables, their columns and indexes, and the substring indexes of a file. An
// unreadable schema gives an empty SchemaInfo.
SchemaInfo ReadSchemaInfo(sqlite3* db, const std::shared_ptr<const ThreadOwner>& owner);

}  // namespace vudad
