#include "sql/database.h"

#include "base/messages.h"
#include "base/user_port.h"
#include "sql/jet_sql.h"
#include "sql/substring_index.h"

namespace vudad {

// With no switches given, the object gets its own set; passing the same pointer to two databases
// makes them share tracing and recording.
Database::Database(std::shared_ptr<SqlSwitches> switches)
    : switches_(switches ? std::move(switches) : std::make_shared<SqlSwitches>()) {}

void Database::Trace(UserPort& port, const char* what, const QString& sql) {
  if (!switches_->showSql) return;
  port.DatedInfo(QLatin1String(what));
  port.RedInfo(sql);
}

void Database::TraceDone(UserPort& port) {
  if (switches_->showSql) port.DatedInfo(QStringLiteral("Done..."));
}

Status Database::OpenQuery(UserPort& port, Query& query, const QString& sql, const QString& message) {
  Trace(port, "Running query", sql);
  // The text is recorded before the query runs, so failing queries are recorded as well. Commands
  // are not recorded.
  if (switches_->recording) switches_->recorded.append(sql);
  Status status;
  // On success the default status is returned and the query holds the result.
  if (Status e = conn_.Select(sql, query); !e.ok()) {
    port.Info(e.message());
    port.Info(sql);
    const QString shown = message.isEmpty() ? msg::QueryFailed() : message;
    port.ShowErrorMessage(shown);
    status = Status::Reported(kStatusQueryFailed, shown).WithEngineCode(e.engineCode());
    // Clears the busy state so that the error does not leave the interface waiting; TraceDone
    // still runs after a failure.
    port.SetNotBusy();
  }
  TraceDone(port);
  return status;
}

// Replaces whatever the shared query held before. The status is dropped, so callers check the
// record count instead.
void Database::SearchQuery(UserPort& port, const QString& sql) {
  (void)OpenQuery(port, query_, sql, msg::SearchFailed());
}

void Database::ReportCommandError(UserPort& port, const Status& failure, const QString& sql,
                                  const QString& message) {
  port.Info(failure.message());
  // An empty message shows the default error box; a custom message is only logged, not shown, and
  // the SQL is always logged in red.
  if (message.isEmpty()) {
    port.ShowErrorMessage(msg::CommandFailed());
  } else {
    port.Info(message);
  }
  port.RedInfo(sql);
  port.SetNotBusy();
}

Status Database::ExecCommand(UserPort& port, const QString& sql, const QString& message) {
  Trace(port, "Running command", sql);
  Status status;
  if (Status e = conn_.Execute(sql); !e.ok()) {
    ReportCommandError(port, e, sql, message);
    // The status carries the default text when no message is given, together with the engine's
    // code so that callers can test it.
    status = Status::Reported(kStatusCommandFailed, message.isEmpty() ? msg::CommandFailed() : message)
                 .WithEngineCode(e.engineCode());
  }
  TraceDone(port);
  return status;
}

void Database::RunCommand(UserPort& port, const QString& sql) {
  (void)ExecCommand(port, sql, msg::CommandFailed());
}

// Unlike ExecCommand, this logs neither the engine's message nor the SQL.
Status Database::ExecCommandIgnoring(UserPort& port, const QString& sql, unsigned ignoredCode) {
  Trace(port, "Running command", sql);
  const Status e = conn_.Execute(sql);
  if (e.ok()) return Status::Ok();
  // An ignored code only suppresses the error box; the busy state is still cleared and the
  // returned status is still failure 9.
  if (e.engineCode() != ignoredCode) port.ShowErrorMessage(msg::CommandFailed());
  port.SetNotBusy();
  return Status::Reported(kStatusCommandFailed, msg::CommandFailed()).WithEngineCode(e.engineCode());
}

// Runs through the shared query, so it replaces that query's previous result.
int Database::CountRows(UserPort& port, const QString& table) {
  SearchQuery(port, QStringLiteral("SELECT COUNT(*) AS CNT FROM ") + table);
  return QueryFieldInt(QStringLiteral("CNT"));
}

// --- schema ---------------------------------------------------------------------------------

bool Database::TableExists(const QString& name) {
  // Views count as tables here, and the name comparison ignores case; a statement that fails to
  // prepare reads as false.
  Statement st = conn_.Prepare(QStringLiteral(
      "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE"));
  if (!st.ok()) return false;
  st.Bind(1, name);
  return st.Next() == Statement::Step::Row;
}

bool Database::ColumnExists(const QString& column, const QString& table) {
  Statement st = conn_.Prepare(QStringLiteral(
      "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"));
  if (!st.ok()) return false;
  st.Bind(1, table);
  st.Bind(2, column);
  return st.Next() == Statement::Step::Row;
}

// Lists each (index, column) pair of the table. The first entry comes from a single INTEGER
// primary key, which has no index entry of its own. The ?1 parameter is used twice but bound only
// once, because numbered parameters share a value.
QList<Database::IndexColumn> Database::IndexColumns(const QString& table) {
  QList<IndexColumn> out;
  // The key column of a table whose key is the row id has no index of its own.
  Statement pk = conn_.Prepare(QStringLiteral(
      "SELECT name FROM pragma_table_info(?1) WHERE pk = 1 AND upper(type) = 'INTEGER' "
      "AND (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) = 1"));
  if (pk.ok()) {
    pk.Bind(1, table);
    if (pk.Next() == Statement::Step::Row) out.append({SqliteIndexName("PrimaryKey", table), pk.Text(0)});
  }
  // Returns indexes in descending seq order, and within an index in column order, so the last
  // matching entry belongs to the index listed last.
  Statement st = conn_.Prepare(QStringLiteral(
      "SELECT il.name, ii.name FROM pragma_index_list(?1) AS il, pragma_index_info(il.name) AS ii "
      "ORDER BY il.seq DESC, ii.seqno"));
  if (!st.ok()) return out;
  st.Bind(1, table);
  while (st.Next() == Statement::Step::Row) {
    QString index = st.Text(0);
    // Indexes that SQLite makes automatically for constraints are given the same PrimaryKey name
    // as the key column above.
    if (index.startsWith(QLatin1String("sqlite_autoindex_")))
      index = SqliteIndexName("PrimaryKey", table);
    out.append({index, st.Text(1)});
  }
  return out;
}

bool Database::IndexExists(const QString& column, const QString& table) {
  for (const IndexColumn& ic : IndexColumns(table))
    if (ic.column == column) return true;
  return false;
}

// True only when `column` and `other` appear under the same index name.
bool Database::IndexHolds(const QString& column, const QString& other, const QString& table) {
  const QList<IndexColumn> columns = IndexColumns(table);
  for (const IndexColumn& ic : columns)
    if (ic.column == column)
      for (const IndexColumn& same : columns)
        if (same.index == ic.index && same.column == other) return true;
  return false;
}

// When several indexes cover the column, the last one in IndexColumns order is the one returned.
bool Database::IndexNameOf(const QString& column, const QString& table, QString& name) {
  bool found = false;
  for (const IndexColumn& ic : IndexColumns(table))
    if (ic.column == column) {
      name = ic.index;
      found = true;
    }
  return found;
}

QStringList Database::TableNames(int kinds) {
  QStringList types;
  if (kinds & kTableKindTable) types << "'table'";
  if (kinds & kTableKindView) types << "'view'";
  QStringList out;
  // When neither supported bit is set, the result is empty without running a query.
  if (types.isEmpty()) return out;
  // The full-text indexes (substring and name-key indexes) and the tables they keep their
  // data in are indexes, not tables of the database.
  Statement st = conn_.Prepare(
      QStringLiteral("SELECT name FROM sqlite_master AS m WHERE type IN (%1) AND name NOT LIKE "
                     "'sqlite\\_%' ESCAPE '\\' AND coalesce(sql, '') NOT LIKE 'CREATE VIRTUAL TABLE%' "
                     "AND NOT EXISTS (SELECT 1 FROM sqlite_master AS v WHERE v.type = 'table' AND "
                     "v.sql LIKE 'CREATE VIRTUAL TABLE%' AND m.name LIKE replace(v.name, '_', '\\_') || "
                     "'\\_%' ESCAPE '\\') ORDER BY name")
          .arg(types.join(',')));
  while (st.ok() && st.Next() == Statement::Step::Row) out.append(st.Text(0));
  return out;
}

QStringList Database::ProcedureNames() {
  QStringList out;
  Statement st = conn_.Prepare(
      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
  while (st.ok() && st.Next() == Statement::Step::Row) out.append(st.Text(0));
  return out;
}

// Returns false without running anything when an index already covers the column; the new index is
// named after the column plus "Idx".
bool Database::CreateFieldIndex(UserPort& port, const QString& column, const QString& table) {
  if (IndexExists(column, table)) return false;
  return ExecCommandIgnoring(port,
                             QStringLiteral("CREATE INDEX ") + column + QStringLiteral("Idx ON ") +
                                 table + "(" + column + ") WITH IGNORE NULL",
                             kE_FAIL)
      .ok();
}

// Returns false when no index covers the column. Otherwise it drops the index that IndexNameOf
// returns, using the "DROP INDEX name ON table" form.
bool Database::DropFieldIndex(UserPort& port, const QString& column, const QString& table) {
  QString name;
  if (!IndexNameOf(column, table, name)) return false;
  return ExecCommandIgnoring(port, QStringLiteral("DROP INDEX ") + name + QStringLiteral(" ON ") + table,
                             kDB_E_ERRORSOCCURRED)
      .ok();
}

// `which` is a bit set: 1 selects the name lists, 2 the municipality lists, and 4 the substring
// indexes.
void Database::SetNameIndexes(UserPort& port, bool create, int which) {
  struct TableColumns {
    const char* table;
    std::initializer_list<const char*> columns;
    // The columns a side table's surname index holds besides the first name (see below);
    // null for none.
    const char* akteColumn = nullptr;
    const char* roleColumn = nullptr;
  };
  static const TableColumns kNames[] = {
      {"BSgeboorten", {"gebGemeente", "gebNaam", "gebNaamVader", "gebNaamMoeder", "gebNaamErkend"}},
      {"BShuwelijken",
       {"huwGemeente", "huwNaamMan", "huwNaamVaderMan", "huwNaamMoederMan", "huwNaamVrouw",
        "huwNaamVaderVrouw", "huwNaamMoederVrouw"}},
      {"BSoverlijden", {"ovlGemeente", "ovlNaam", "ovlNaamVader", "ovlNaamMoeder"}},
      {"PRdopen",
       {"dpnGemeente", "dpnNaam", "dpnNaamVader", "dpnNaamMoeder", "dpnNaamPeter", "dpnNaamMeter"}},
      {"PRtrouwen", {"trwGemeente", "trwNaamMan", "trwNaamVrouw"}},
      {"PRbegraven", {"begGemeente", "begNaam", "begNaamVader", "begNaamMoeder"}},
      // The families of an In Memoriam document are compared as a whole field with the
      // spellings of a key (Veldvarianten) by "Klinkt als": without an index that is a scan.
      {"IMbidprenten", {"bprGemeente", "bprNaam", "bprFamilies"}},
      {"IMrouwbrieven", {"rbrGemeente", "rbrNaam", "rbrFamilies"}},
      {"DBpartners", {"parNaam"}, "parRef"},
      {"DBpersonen", {"prsNaam"}, "prsRef", "prsType"},
  };
  static const TableColumns kGemeenten[] = {
      {"BSgeboorten", {"gebGemeente"}}, {"BShuwelijken", {"huwGemeente"}},
      {"BSoverlijden", {"ovlGemeente"}}, {"PRdopen", {"dpnGemeente"}},
      {"PRtrouwen", {"trwGemeente"}},   {"PRbegraven", {"begGemeente"}},
      {"IMbidprenten", {"bprGemeente"}}, {"IMrouwbrieven", {"rbrGemeente"}},
  };
  // The municipality columns appear in both lists. With bits 1 and 2 both set, the second pass
  // finds the index already there and does not build it again.
  auto apply = [&](const TableColumns* list, size_t n) {
    for (size_t i = 0; i < n; ++i)
      for (const char* column : list[i].columns) {
        const QString c = QLatin1String(column), t = QLatin1String(list[i].table);
        if (create) {
          const QString akte = QLatin1String(list[i].akteColumn), role = QLatin1String(list[i].roleColumn);
          if (IndexExists(c, t)) {
            // A file made before the side tables' indexes held the akte and the role gets
            // them anew.
            if (akte.isEmpty() || (IndexHolds(c, akte, t) && (role.isEmpty() || IndexHolds(c, role, t)))) continue;
            DropFieldIndex(port, c, t);
          }
          // A surname index also holds the first name beside it, so that a first name is
          // compared in the index and only the rows that match are read. The index of a
          // side table (partners, persons) holds the akte they belong to as well, before the
          // first name, and the person's role after it: a search joins the aktes through
          // it, and a common surname (thousands of persons in every kind of akte) then costs
          // a walk of the index, visiting the aktes in their order, instead of a read of
          // every person's row.
          if (c.contains(QLatin1String("Naam"))) {
            // Every "Naam" in the name is replaced, so huwNaamVaderMan pairs with
            // huwVoornaamVaderMan. For DBpersonen this builds prsNaamIdx ON DBpersonen(prsNaam,
            // prsRef, prsVoornaam, prsType).
            QString first = c;
            first.replace(QLatin1String("Naam"), QLatin1String("Voornaam"));
            (void)ExecCommandIgnoring(port,
                                      QStringLiteral("CREATE INDEX ") + c + QStringLiteral("Idx ON ") + t + "(" + c +
                                          (akte.isEmpty() ? QString() : ", " + akte) + ", " + first +
                                          (role.isEmpty() ? QString() : ", " + role) + ") WITH IGNORE NULL",
                                      kE_FAIL);
          } else {
            // Columns without "Naam", such as the municipalities and bprFamilies, get a
            // single-column index.
            CreateFieldIndex(port, c, t);
          }
        } else if (IndexExists(c, t)) {
          // Each call drops one covering index, the one IndexNameOf returns.
          DropFieldIndex(port, c, t);
        }
      }
  };
  if (which & 1) apply(kNames, std::size(kNames));
  if (which & 2) apply(kGemeenten, std::size(kGemeenten));
  if (which & kSubstringIndexes) {
    // The substring indexes are built only when they are not already present. A failure is
    // reported with the label "substring indexes" and the default error box.
    const Status e = create ? (SubstringIndexesPresent(conn_) ? Status::Ok() : CreateSubstringIndexes(conn_))
                            : DropSubstringIndexes(conn_);
    if (!e.ok()) ReportCommandError(port, e, QStringLiteral("substring indexes"), QString());
  }
}

// --- text helpers ---------------------------------------------------------------------------

QString SqlQuote(const QString& text) {
  // O'Brien becomes 'O''Brien'.
  QString q = text;
  q.replace('\'', QStringLiteral("''"));
  return '\'' + q + '\'';
}

QString SqlDoubleQuote(const QString& text) {
  QString q = text;
  q.replace('"', QStringLiteral("\"\""));
  return '"' + q + '"';
}

// {5, "a'b"} becomes 5,'a''b'. Any item that is not an integer is read as text.
QString ValuesList(std::initializer_list<SqlValue> items) {
  QStringList parts;
  for (const SqlValue& v : items) {
    if (const qint64* i = std::get_if<qint64>(&v))
      parts.append(QString::number(*i));
    else
      parts.append(SqlQuote(std::get<QString>(v)));
  }
  return parts.join(',');
}

}  // namespace vudad
