#pragma once
// A prepared SQLite statement with bound values: the bulk inserts and the streaming scans use
// it directly, with native SQLite SQL and explicit column lists. Made by Connection::Prepare.
//
// Thread contract: a statement belongs to its connection's thread (see ThreadOwner): the
// thread that opened the connection, or the one it is lent to meanwhile. Every call from
// another thread is refused loudly and does nothing: a bind is dropped, Next gives Error, a
// column reads as NULL, and destroying the statement leaves it unfinalised.

#include <string_view>
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vudad {

class ThreadOwner;

class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // True when the text held more than this one statement (anything but blanks and comments
  // after it); that rest is never run.
  bool HasMore() const { return more_; }
  // The engine's message when preparing or the last step failed.
  const QString& error() const { return error_; }
  int errorCode() const { return errorCode_; }
  // Whether the calling thread may use the statement; else reports `what` as refused.
  bool CheckThread(const char* what) const;

  // Parameters are numbered from 1.
  void BindNull(int i);
  void Bind(int i, qint64 v);
  void Bind(int i, int v) { Bind(i, qint64(v)); }
  // An empty or null text is stored as NULL when `emptyIsNull`.
  void Bind(int i, const QString& v, bool emptyIsNull = false);
  void Bind(int i, const QByteArray& blob);
  // UTF-8 text that the caller keeps unchanged until the statement has run or been reset
  // (no copy is made).
  void BindUtf8(int i, const char* text, int size);
  void Bind(int i, const QVariant& v);

  enum class Step { Row, Done, Error };
  Step Next();
  // Runs the statement to completion; false on error.
  bool Run();
  // Clears the bindings' effect so that the statement can run again.
  void Reset();

  int ColumnCount() const;
  QString ColumnName(int i) const;
  bool IsNull(int i) const;
  qint64 Int(int i) const;
  QString Text(int i) const;
  // The text of a column as the engine holds it (UTF-8), valid until the next step; empty
  // for NULL.
  std::string_view Utf8(int i) const;
  QVariant Value(int i) const;

 private:
  friend class Connection;
  // Reads the schema while the connection opens, on the handle it is about to own.
  friend class SchemaInfo ReadSchemaInfo(sqlite3* db, const std::shared_ptr<const ThreadOwner>& owner);
  // Prepares `sql` on `db` (null: a statement that is not ok()), used on the threads `owner`
  // permits.
  Statement(sqlite3* db, std::shared_ptr<const ThreadOwner> owner, const QString& sql);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  std::shared_ptr<const ThreadOwner> owner_;
  QString error_;
  int errorCode_ = 0;
  bool more_ = false;
};

}  // namespace vudad
