/*
 * Gathers what statement translation needs from a file's schema. ReadSchemaInfo first lists every
 * column of the ordinary tables, with its declared type and whether it is the table's row id. It
 * then finds the columns that lead an index, and finally maps each column of a substring index to
 * that index and its content table's key. Columns are keyed by lower-case name without table, so
 * same-named columns of different tables share one entry.
 */
#include "sql/schema_info.h"

#include <sqlite3.h>

#include "sql/statement.h"
#include "sql/substring_index.h"

namespace vudad {

const ColumnInfo* SchemaInfo::Column(const QString& name) const {
  const QString key = name.toLower();
  // A name that tables disagree on gives null even though columns_ holds an entry for it.
  if (ambiguous_.contains(key)) return nullptr;
  const auto it = columns_.constFind(key);
  return it == columns_.constEnd() ? nullptr : &*it;
}

const SubstringColumn* SchemaInfo::Substring(const QString& name) const {
  const auto it = substring_.constFind(name.toLower());
  return it == substring_.constEnd() ? nullptr : &*it;
}

void SchemaInfo::AddColumn(const QString& name, ColumnInfo info) {
  const QString key = name.toLower();
  const auto it = columns_.constFind(key);
  // If "Naam" is text and indexed in one table but "naam" is neither in another, the key is marked
  // ambiguous. It stays ambiguous for good, while columns_ keeps the last info added.
  if (it != columns_.constEnd() && (it->text != info.text || it->indexed != info.indexed)) ambiguous_.insert(key, true);
  columns_.insert(key, info);
}

void SchemaInfo::AddSubstring(const QString& name, SubstringColumn s) { substring_.insert(name.toLower(), std::move(s)); }

namespace {

// Follows SQLite's text-affinity rule. "VARCHAR WITH COMP" contains CHAR, so it counts as text.
bool IsTextType(const QString& declared) {
  const QString t = declared.toUpper();
  return t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"));
}

}  // namespace

SchemaInfo ReadSchemaInfo(sqlite3* db, const std::shared_ptr<const ThreadOwner>& owner) {
  SchemaInfo info;
  // A null connection or a failing first query gives an empty SchemaInfo, and IsEmpty then reports
  // true.
  if (!db) return info;
  struct Col {
    QString table, name;
    bool text;
    bool rowid;
  };
  QList<Col> cols;
  QHash<QString, bool> leading;  // "table\ncolumn" of the first column of an index
  QStringList substringIndexes;
  {
    Statement st(db, owner, QStringLiteral(
                         "SELECT m.name, p.name, p.type, p.pk, "
                         "(SELECT count(*) FROM pragma_table_info(m.name) WHERE pk > 0), "
                         "m.sql LIKE 'CREATE VIRTUAL TABLE%' "
                         "FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                         "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    if (!st.ok()) return info;
    while (st.Next() == Statement::Step::Row) {
      const QString table = st.Text(0);
      // Column 5 flags a virtual table. Those are remembered as substring indexes only when
      // SubstringIndexTable names a content table for them, and they never add columns.
      if (st.Int(5)) {
        if (!SubstringIndexTable(table).isEmpty() && !substringIndexes.contains(table)) substringIndexes.append(table);
        continue;
      }
      // The shadow tables of a substring index.
      if (table.contains(QLatin1String("_trigram_"), Qt::CaseInsensitive)) continue;
      // Only a single-column key declared exactly INTEGER is the row id. A LONG key is not, but
      // SQLite's automatic index for that key appears in the second query, so the key is still
      // marked indexed there.
      const bool rowid = st.Int(3) == 1 && st.Int(4) == 1 && st.Text(2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
      cols.append({table, st.Text(1), IsTextType(st.Text(2)), rowid});
    }
  }
  {
    Statement st(db, owner, QStringLiteral(
                         "SELECT m.name, ii.name FROM sqlite_master AS m, pragma_index_list(m.name) AS il, "
                         "pragma_index_info(il.name) AS ii WHERE m.type = 'table' AND ii.seqno = 0"));
    // If this query fails, only row id columns end up marked indexed.
    while (st.ok() && st.Next() == Statement::Step::Row)
      leading.insert(st.Text(0).toLower() + QLatin1Char('\n') + st.Text(1).toLower(), true);
  }
  QHash<QString, QString> keys;  // table (lower case) -> row id column
  for (const Col& c : cols) {
    const bool indexed = c.rowid || leading.contains(c.table.toLower() + QLatin1Char('\n') + c.name.toLower());
    info.AddColumn(c.name, {c.text, indexed});
    if (c.rowid) keys.insert(c.table.toLower(), c.name);
  }
  for (const QString& index : substringIndexes) {
    const QString table = SubstringIndexTable(index);
    const QString key = keys.value(table.toLower());
    // A substring index whose content table has no row id column is skipped, because
    // SubstringColumn needs that key.
    if (key.isEmpty()) continue;
    Statement st(db, owner, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    if (!st.ok()) continue;
    st.Bind(1, index);
    while (st.Next() == Statement::Step::Row) info.AddSubstring(st.Text(0), {index, st.Text(0), key});
  }
  return info;
}

}  // namespace vudad
