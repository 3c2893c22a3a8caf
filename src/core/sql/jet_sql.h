#pragma once
// Translation of the Jet SQL texts the program builds into SQLite SQL. A real tokenizer reads
// the statement (strings, bracketed names and comments stay untouched); only these forms are
// rewritten:
//   SELECT [DISTINCT] TOP n ...        -> ... LIMIT n (a UNION member is wrapped in a sub-select)
//   DELETE * FROM t                    -> DELETE FROM t
//   "text" (a Jet string literal)      -> 'text'
//   x = NULL / x <> NULL               -> x IS NULL / x IS NOT NULL
//   a XOR b                            -> (a) <> (b) as truth values
//   CREATE [UNIQUE] INDEX i ON t(c) WITH PRIMARY|IGNORE NULL|DISALLOW NULL
//                                      -> CREATE [UNIQUE] INDEX i ON t(c)
//   DROP INDEX i ON t                  -> DROP INDEX i
//   column types in CREATE/ALTER TABLE: LONG/SHORT/BYTE/INT/COUNTER -> INTEGER,
//   VARCHAR [WITH COMP] / TEXT / MEMO  -> VARCHAR COLLATE NOCASE, OLEOBJECT/LONGBINARY -> BLOB
// Index names are per table in Jet but per file in SQLite: the index name "PrimaryKey" becomes
// "<table>_PrimaryKey".
// With the file's schema, `col LIKE 'pattern'` gets help that leaves the rows unchanged: on a
// text column an index range per literal start of the pattern; for a pattern without a
// literal start, on a column a substring index serves, and with no indexed condition beside
// it, the rows whose names hold the pattern's trigrams (see substring_index.h).

#include <QList>
#include <QString>
#include <QStringList>

namespace vudad {

class SchemaInfo;

struct TranslateOptions {
  // The joins run in the order they are written: every INNER JOIN becomes a CROSS JOIN that
  // reaches the joined table through the index on its join column (when the file has one). For
  // a statement whose first table has the selective condition (a small municipality) while
  // the joined tables are asked for a common name, which the engine cannot know.
  bool writtenJoinOrder = false;
  // The same for the joins of these FROMs only (counted from 0 in the order of the text).
  QList<int> writtenJoinsOfFrom;
};

QString TranslateJetSql(const QString& jetSql, const SchemaInfo* schema = nullptr, TranslateOptions options = {});

// The counts that tell which way round a SELECT with joins is cheaper. The engine knows no
// counts per value: it starts from the index of the joined table's condition, so a common
// name ("Peeters", thousands of persons) joined to aktes of a small municipality costs a
// probe per person. For every FROM whose first table is joined (INNER JOIN) through indexed
// join columns to tables with an indexed condition of their own, `first` counts the first
// table's rows under its own conditions (when one of them is indexed) and `joined` the rows
// of each joined table under its own, each count stopped at `bound` (Jet SQL, one number).
// The caller weighs `first` against each of `joined` to choose the written order of a FROM
// (`from`, counted as in TranslateOptions).
struct JoinOrderProbe {
  int from = 0;
  QString first;
  QStringList joined;
};
QList<JoinOrderProbe> JoinOrderProbes(const QString& jetSql, const SchemaInfo& schema, int bound);

// The SQLite name of the index a Jet statement calls `name` on `table`.
QString SqliteIndexName(const QString& name, const QString& table);

}  // namespace vudad
