#pragma once
// A prepared SQLite statement with bound values: the bulk inserts and the streaming scans use
// it directly, with native SQLite SQL and explicit column lists.

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace vudad {

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const QString& sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // The engine's message when preparing or the last step failed.
  const QString& error() const { return error_; }
  int errorCode() const { return errorCode_; }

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
  QVariant Value(int i) const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  QString error_;
  int errorCode_ = 0;
};

}  // namespace vudad
