#pragma once
// An open database of ours as the rest of the program uses it: the connection, its shared
// query, the wrappers that run every statement with its messages, log lines and status codes,
// schema introspection and the single-column indexes. The main and the secondary database are
// two objects of this class that share one set of switches.
//
// Thread contract: as its connection (see Connection): used on the thread that opened it,
// and on no other while the connection is lent.

#include <QStringList>
#include <memory>
#include <variant>

#include "base/status.h"
#include "sql/connection.h"
#include "sql/counters.h"
#include "sql/query.h"

namespace vudad {

// Process-wide switches of the query layer.
struct SqlSwitches {
  bool showSql = false;     // log every statement
  bool recording = false;   // keep the texts of opened queries
  QStringList recorded;
};

// Kinds for TableNames: bit 1 ordinary tables, 2 views; other bits name kinds SQLite lacks.
inline constexpr int kTableKindTable = 1;
inline constexpr int kTableKindView = 2;

// The option bit of SetNameIndexes (and of the header's dbOptions) for the substring indexes.
inline constexpr int kSubstringIndexes = 4;

class UserPort;

// Holds no port: every wrapper that logs or shows a message is handed the port of the
// operation that runs it, so storage code never talks to the person on its own.
class Database {
 public:
  explicit Database(std::shared_ptr<SqlSwitches> switches = nullptr);

  Connection& connection() { return conn_; }
  SqlSwitches& switches() { return *switches_; }
  void SetSwitches(std::shared_ptr<SqlSwitches> s) { switches_ = std::move(s); }
  Query& mainQuery() { return query_; }
  bool IsOpen() const { return conn_.IsOpen(); }

  // What the header check and the upgrade found, and the key counters.
  int dbVersion = 0;
  int dbOptions = 0;
  // The file was opened for reading only (it or its folder cannot be written).
  bool readOnly = false;
  bool correctionsTablePresent = false;
  Counters counters;

  // --- wrappers ---------------------------------------------------------------------------
  // Opens `sql` on `query`; on failure logs, shows `message` (or the default text) and gives
  // the reported status 8.
  Status OpenQuery(UserPort& port, Query& query, const QString& sql, const QString& message = {});
  Status OpenQuery(UserPort& port, const QString& sql, const QString& message = {}) {
    return OpenQuery(port, query_, sql, message);
  }
  // OpenQuery on the shared query with the search message; callers test the record count.
  void SearchQuery(UserPort& port, const QString& sql);
  // Runs a statement; on failure logs and gives the reported status 9. With an empty message
  // the default error box is shown, otherwise the message is logged.
  Status ExecCommand(UserPort& port, const QString& sql, const QString& message = {});
  // ExecCommand with the default message; callers that go on regardless.
  void RunCommand(UserPort& port, const QString& sql);
  // Runs a statement; an error with code `ignoredCode` is silent. The status is 0 or 9.
  Status ExecCommandIgnoring(UserPort& port, const QString& sql, unsigned ignoredCode);

  int QueryFieldInt(const QString& field) const { return query_.FieldInt(field); }
  int QueryRecordCount() const { return query_.RecordCount(); }
  int CountRows(UserPort& port, const QString& table);

  // --- schema -----------------------------------------------------------------------------
  bool TableExists(const QString& name);
  bool ColumnExists(const QString& column, const QString& table);
  // True when an index of `table` covers `column` (exact, case-sensitive name); the key
  // column of a table counts.
  bool IndexExists(const QString& column, const QString& table);
  // The name of the last index covering `column`.
  bool IndexNameOf(const QString& column, const QString& table, QString& name);
  // Whether an index of `table` on `column` holds `other` as well.
  bool IndexHolds(const QString& column, const QString& other, const QString& table);
  QStringList TableNames(int kinds);
  // Stored queries: the views of the file.
  QStringList ProcedureNames();

  bool CreateFieldIndex(UserPort& port, const QString& column, const QString& table);
  bool DropFieldIndex(UserPort& port, const QString& column, const QString& table);
  // Bit 1: the name indexes (each surname column with its first name, and in the partners
  // and persons with the akte they belong to; an older index without it is made anew), bit 2: the
  // municipality indexes, bit 4 (kSubstringIndexes): the substring indexes of the name
  // columns (substring_index.h); a failure there is reported with the default command error.
  void SetNameIndexes(UserPort& port, bool create, int which);

 private:
  struct IndexColumn {
    QString index;
    QString column;
  };
  QList<IndexColumn> IndexColumns(const QString& table);
  // Logs the engine's reason `failure` of `sql` and shows or logs `message`.
  void ReportCommandError(UserPort& port, const Status& failure, const QString& sql,
                          const QString& message);
  void Trace(UserPort& port, const char* what, const QString& sql);
  void TraceDone(UserPort& port);

  std::shared_ptr<SqlSwitches> switches_;
  Connection conn_;
  Query query_;
};

// Every "'" doubled, the whole in "'".
QString SqlQuote(const QString& text);
// Every '"' doubled, the whole in '"'.
QString SqlDoubleQuote(const QString& text);
// One item of a VALUES list: an integer or a text.
using SqlValue = std::variant<qint64, QString>;
// The items joined by "," — integers in decimal, texts through SqlQuote.
QString ValuesList(std::initializer_list<SqlValue> items);

}  // namespace vudad
