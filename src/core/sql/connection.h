#pragma once
// One open database file: an SQLite handle with our text rules registered, the translation of
// the program's Jet SQL, transactions, and the optional query-plan log.

#include <QString>
#include <atomic>
#include <memory>
#include <thread>

#include "sql/query.h"
#include "sql/statement.h"

struct sqlite3;

namespace vudad {

// Error codes a failed statement reports, in the engine-independent form the callers test.
inline constexpr unsigned kE_FAIL = 0x80004005;               // a statement that could not run
inline constexpr unsigned kDB_E_ERRORSOCCURRED = 0x80040E21;  // removing an index failed
inline constexpr unsigned kE_STORAGE = 0x80030000;            // disk, lock or file damage

struct SqlError {
  unsigned code = 0;
  QString message;
};

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing database file; never creates one. On failure `error` says why.
  bool Open(const QString& path, bool readOnly, QString* error);
  // Creates a new, empty database file; refuses a file that exists.
  bool Create(const QString& path, QString* error);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const QString& path() const { return path_; }
  sqlite3* handle() const { return db_; }

  // Runs one statement of the program's Jet SQL.
  bool Execute(const QString& jetSql, SqlError* error);
  // Runs a SELECT of the program's Jet SQL and keeps its rows in `result`.
  bool Select(const QString& jetSql, Query& result, SqlError* error);
  // Prepares native SQLite SQL with parameters.
  Statement Prepare(const QString& sqliteSql) const { return Statement(Use(), sqliteSql); }
  // Runs native SQLite SQL without results; false on error.
  bool ExecNative(const QString& sqliteSql, SqlError* error = nullptr);

  // While set, statements may only read (for SQL that comes from a file or from the person).
  void SetReadOnlyGuard(bool on);
  // Appends EXPLAIN QUERY PLAN of every statement to this text file (empty: off).
  void SetPlanLogFile(const QString& path) { planLog_ = path; }

  // Nesting-aware transactions (savepoints inside an outer one).
  bool Begin(SqlError* error = nullptr);
  bool Commit(SqlError* error = nullptr);
  void Rollback();
  int TransactionDepth() const { return depth_; }

  // Hands the connection to one other thread (a WriteBehind worker) until TakeBack: the
  // handle is opened without the engine's own per-call lock, so meanwhile every use from any
  // other thread fails as if no database were open instead of racing the worker.
  void LendTo(std::thread::id thread) { lentTo_ = thread; }
  void TakeBack() { lentTo_ = std::thread::id(); }

 private:
  // The handle for the calling thread: null when closed or lent to another thread.
  sqlite3* Use() const;
  // Translates, logs the plan of and prepares a statement of the program's Jet SQL; a
  // statement that is not ok() has filled `error`.
  Statement PrepareJet(const QString& jetSql, SqlError* error);
  bool OpenHandle(const QString& path, int flags, QString* error);
  bool Configure(QString* error);
  void LogPlan(const QString& sqliteSql);
  SqlError ErrorOf(int rc, const QString& sql) const;

  sqlite3* db_ = nullptr;
  QString path_;
  QString planLog_;
  int depth_ = 0;
  std::atomic<std::thread::id> lentTo_{};
};

// Runs a block of writes as one unit: rolls back on destruction unless committed.
class Transaction {
 public:
  explicit Transaction(Connection& c) : c_(c) { active_ = c_.Begin(); }
  ~Transaction() {
    if (active_) c_.Rollback();
  }
  bool ok() const { return active_; }
  bool Commit() {
    if (!active_) return false;
    active_ = false;
    return c_.Commit();
  }

 private:
  Connection& c_;
  bool active_ = false;
};

}  // namespace vudad
