#pragma once
// One open database file: an SQLite handle with our text rules registered, the translation of
// the program's Jet SQL, transactions, and the optional query-plan log.
//
// Thread contract: a connection belongs to the thread that opened it. The handle is opened
// without the engine's own per-call lock, so every use from another thread is refused, loudly
// (see ThreadOwner): the call fails as a failed statement would and leaves the engine alone,
// or, with fatal refusals, stops the program. A ConnectionLend hands the connection, with the
// statements prepared on it, to one other thread for a while; meanwhile only that thread may
// use it, and nobody may begin, commit or roll back a transaction or close it: the borrower
// works inside the transaction its owner opened.

#include <QString>
#include <functional>
#include <memory>
#include <thread>

#include "base/status.h"
#include "sql/query.h"
#include "sql/schema_info.h"
#include "sql/statement.h"
#include "sql/thread_owner.h"

struct sqlite3;

namespace vudad {

// Error codes a failed statement reports, in the engine-independent form the callers test.
inline constexpr unsigned kE_FAIL = 0x80004005;               // a statement that could not run
inline constexpr unsigned kDB_E_ERRORSOCCURRED = 0x80040E21;  // removing an index failed
inline constexpr unsigned kE_STORAGE = 0x80030000;            // disk, lock or file damage

// Status codes of the query layer: a failed query, a failed command.
inline constexpr int kStatusQueryFailed = 8;
inline constexpr int kStatusCommandFailed = 9;

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing database file; never creates one. A failure (code 1) says why.
  Status Open(const QString& path, bool readOnly);
  // Creates a new, empty database file; refuses a file that exists (code 1).
  Status Create(const QString& path);
  // Rolls back what is open and closes; refused while lent or on another thread.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const QString& path() const { return path_; }
  // The engine's handle for the calling thread: null when closed or refused.
  sqlite3* handle() const { return Use("Connection::handle"); }
  // The columns and indexes the translation consults, read again when the file's schema
  // changed.
  const SchemaInfo& Schema();
  // Whether the connection is lent to another thread just now (its owner asks, e.g. before
  // closing).
  bool IsLent() const { return owner_ && owner_->IsLent(); }

  // A failed statement gives a Status that is not shown yet: its message is the engine's own
  // reason, its engineCode() one of the codes above.
  //
  // Runs one statement of the program's Jet SQL; a failure has code kStatusCommandFailed.
  Status Execute(const QString& jetSql);
  // Runs a SELECT of the program's Jet SQL and keeps its rows in `result`. A text with a
  // second statement is refused as a whole. A failure has code kStatusQueryFailed.
  Status Select(const QString& jetSql, Query& result);
  // Prepares native SQLite SQL with parameters.
  Statement Prepare(const QString& sqliteSql) const {
    return Statement(Use("Connection::Prepare"), owner_, sqliteSql);
  }
  // Runs native SQLite SQL without results; a failure has code kStatusCommandFailed.
  Status ExecNative(const QString& sqliteSql);

  // While set, statements may only read (for SQL that comes from a file or from the person).
  void SetReadOnlyGuard(bool on);
  // While set, the joins of a statement run in the order they are written (see
  // TranslateOptions::writtenJoinOrder).
  void SetWrittenJoinOrder(bool on) { writtenJoinOrder_ = on; }
  // While set, a statement with joins runs in its written order when two bounded counts
  // (JoinOrderProbes) say that is the cheaper way; for the searches, whose names and
  // municipalities differ by orders of magnitude in how many rows they hold.
  void SetCountedJoinOrder(bool on) { countedJoinOrder_ = on; }
  // The bound of those counts: beyond it either way is about as slow.
  static constexpr int kJoinCountBound = 10000;
  // Appends EXPLAIN QUERY PLAN of every statement to this text file (empty: off).
  void SetPlanLogFile(const QString& path) { planLog_ = path; }
  // While set, `stop` is asked every few thousand steps of a running statement; when it
  // answers true the statement ends with an error. `stop` must not use this connection.
  void SetInterruptCheck(std::function<bool()> stop);

  // Nesting-aware transactions (savepoints inside an outer one). Only the owner, and not
  // while lent: a refused Begin or Commit fails (kStatusCommandFailed), a refused Rollback
  // leaves the depth and the transaction as they are. A Commit without an open transaction
  // fails with an empty message; a failed Commit has rolled back.
  Status Begin();
  Status Commit();
  void Rollback();
  int TransactionDepth() const { return depth_; }

 private:
  friend class ConnectionLend;
  // The handle for the calling thread: null when closed, or when refused (reported as `what`).
  sqlite3* Use(const char* what) const;
  // Whether the owner may run transaction control or close now (reported as `what` if not).
  bool OwnerMay(const char* what) const { return !db_ || owner_->CheckOwner(what); }
  // Translates, logs the plan of and prepares into `st` a statement of the program's Jet SQL;
  // a failure carries `code` (the caller's kStatus...) and the engine's reason.
  Status PrepareJet(const QString& jetSql, int code, Statement& st);
  // The FROMs of a statement whose written join order the counts of JoinOrderProbes choose.
  QList<int> CheaperWrittenJoins(const QString& jetSql);
  // The one number a count gives, or -1.
  qint64 CountOf(const QString& jetSql);
  Status OpenHandle(const QString& path, int flags);
  Status Configure();
  void LogPlan(const QString& sqliteSql);
  // The failure of statement `sql` whose engine result was `rc`, with status code `code`.
  Status FailureOf(int code, int rc, const QString& sql) const;

  sqlite3* db_ = nullptr;
  QString path_;
  QString planLog_;
  std::function<bool()> interruptCheck_;
  SchemaInfo schema_;
  qint64 schemaVersion_ = -1;
  int depth_ = 0;
  bool writtenJoinOrder_ = false;
  bool countedJoinOrder_ = false;
  // Who may use the handle; made anew at each opening, shared with its statements.
  std::shared_ptr<ThreadOwner> owner_;
};

// Lends a connection to one other thread (a WriteBehind worker) for the lifetime of the scope:
// from its start only that thread may use the connection and the statements prepared on it,
// and nobody may run transaction control. Made and ended on the connection's owner, after the
// borrower has stopped using it (the worker has finished its jobs).
class ConnectionLend {
 public:
  ConnectionLend(Connection& connection, std::thread::id borrower);
  ~ConnectionLend();
  ConnectionLend(const ConnectionLend&) = delete;
  ConnectionLend& operator=(const ConnectionLend&) = delete;
  // False when the lend was refused (closed connection, already lent, not the owner).
  bool ok() const { return owner_ != nullptr; }

 private:
  std::shared_ptr<ThreadOwner> owner_;
};

// Lets counts choose the join order of the statements (SetCountedJoinOrder) for the lifetime
// of the scope.
class CountedJoinOrderScope {
 public:
  explicit CountedJoinOrderScope(Connection& c) : c_(c) { c_.SetCountedJoinOrder(true); }
  ~CountedJoinOrderScope() { c_.SetCountedJoinOrder(false); }
  CountedJoinOrderScope(const CountedJoinOrderScope&) = delete;
  CountedJoinOrderScope& operator=(const CountedJoinOrderScope&) = delete;

 private:
  Connection& c_;
};

// Keeps a connection read-only for the lifetime of the scope (SetReadOnlyGuard), for SQL
// the person wrote; `on` false leaves it as it is.
class ReadOnlyScope {
 public:
  ReadOnlyScope(Connection& c, bool on) : c_(c), on_(on) {
    if (on_) c_.SetReadOnlyGuard(true);
  }
  ~ReadOnlyScope() {
    if (on_) c_.SetReadOnlyGuard(false);
  }
  ReadOnlyScope(const ReadOnlyScope&) = delete;
  ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;

 private:
  Connection& c_;
  bool on_;
};

// Runs a block of writes as one unit: rolls back on destruction unless committed. Made and
// ended on the connection's owner, outside any lend.
class Transaction {
 public:
  explicit Transaction(Connection& c) : c_(c) { active_ = c_.Begin().ok(); }
  ~Transaction() {
    if (active_) c_.Rollback();
  }
  bool ok() const { return active_; }
  // Fails with an empty message when the transaction did not begin.
  Status Commit() {
    if (!active_) return Status::Error(kStatusCommandFailed, QString());
    active_ = false;
    return c_.Commit();
  }

 private:
  Connection& c_;
  bool active_ = false;
};

}  // namespace vudad
