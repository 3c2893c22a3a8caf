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

#include <QString>

namespace vudad {

QString TranslateJetSql(const QString& jetSql);

// The SQLite name of the index a Jet statement calls `name` on `table`.
QString SqliteIndexName(const QString& name, const QString& table);

}  // namespace vudad
