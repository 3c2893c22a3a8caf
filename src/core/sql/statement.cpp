/*
 * Wraps one sqlite3_stmt prepared on a connection handle. The constructor prepares the first
 * statement of the text and records whether any real statement follows it; binds, steps and column
 * reads then work on that one handle. Every entry point first asks the shared ThreadOwner, when
 * there is one, whether the calling thread may act. On refusal it does nothing and returns a
 * neutral value. Failures of preparing or stepping keep the engine's code and message for
 * errorCode() and error(). A move hands the handle over, so only the object that holds it
 * finalises it.
 */
#include "sql/statement.h"

#include <sqlite3.h>

#include "sql/thread_owner.h"

namespace vudad {

Statement::Statement(sqlite3* db, std::shared_ptr<const ThreadOwner> owner, const QString& sql)
    : db_(db), owner_(std::move(owner)) {
  // A null handle gives a statement that is not ok(), with SQLITE_MISUSE, without calling the
  // engine.
  if (!db) {
    errorCode_ = SQLITE_MISUSE;
    error_ = QStringLiteral("De databank is niet geopend.");
    return;
  }
  const QByteArray u = sql.toUtf8();
  const char* tail = nullptr;
  // The byte length is passed, so SQLite reads exactly the UTF-8 bytes; tail is left at the first
  // byte after the first statement.
  const int rc = sqlite3_prepare_v2(db, u.constData(), int(u.size()), &stmt_, &tail);
  if (rc != SQLITE_OK) {
    errorCode_ = rc;
    error_ = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt_);
    // A null stmt_ is what makes ok() report the failure.
    stmt_ = nullptr;
    return;
  }
  // What follows the statement may only be blanks, comments and empty statements (";"):
  // anything else, even a text the engine refuses, is a further statement, which the caller
  // refuses rather than run or silently drop.
  const char* end = u.constData() + u.size();
  while (tail && tail < end) {
    sqlite3_stmt* next = nullptr;
    const char* after = nullptr;
    // Each remainder is prepared in turn. A piece holding only blanks or comments succeeds with
    // next left null, and `after` moves past it. So "SELECT 1; -- x" keeps more_ false, while
    // "SELECT 1; SELECT 2" or an unparsable rest sets it.
    const int nextRc = sqlite3_prepare_v2(db, tail, int(end - tail), &next, &after);
    sqlite3_finalize(next);
    if (nextRc != SQLITE_OK || next) {
      more_ = true;
      break;
    }
    // Stops if the engine made no progress, so the loop cannot spin.
    if (!after || after <= tail) break;
    tail = after;
  }
}

Statement::~Statement() {
  // Finalising on the wrong thread would race the thread that owns the handle: left alone.
  if (stmt_ && CheckThread("Statement::~Statement")) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& o) noexcept
    : db_(o.db_), stmt_(o.stmt_), owner_(std::move(o.owner_)), error_(std::move(o.error_)),
      errorCode_(o.errorCode_), more_(o.more_) {
  // The source keeps db_ and its error, but with a null stmt_ its destructor finalises nothing.
  o.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    // The handle held before the move is finalised first, but only on a permitted thread;
    // otherwise it is left unfinalised.
    if (stmt_ && CheckThread("Statement::operator=")) sqlite3_finalize(stmt_);
    db_ = o.db_;
    stmt_ = o.stmt_;
    owner_ = std::move(o.owner_);
    error_ = std::move(o.error_);
    errorCode_ = o.errorCode_;
    more_ = o.more_;
    o.stmt_ = nullptr;
  }
  return *this;
}

// A statement without an owner, such as a default-constructed one, passes every check.
bool Statement::CheckThread(const char* what) const { return !owner_ || owner_->Check(what); }

void Statement::BindNull(int i) {
  if (CheckThread("Statement::BindNull")) sqlite3_bind_null(stmt_, i);
}

void Statement::Bind(int i, qint64 v) {
  if (CheckThread("Statement::Bind")) sqlite3_bind_int64(stmt_, i, v);
}

void Statement::Bind(int i, const QString& v, bool emptyIsNull) {
  if (!CheckThread("Statement::Bind")) return;
  // A null QString always binds NULL; an empty non-null one binds NULL only with emptyIsNull, and
  // else binds "".
  if (v.isNull() || (emptyIsNull && v.isEmpty())) {
    sqlite3_bind_null(stmt_, i);
    return;
  }
  const QByteArray u = v.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `u` dies when this
  // returns.
  sqlite3_bind_text(stmt_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void Statement::Bind(int i, const QByteArray& blob) {
  if (!CheckThread("Statement::Bind")) return;
  if (blob.isNull()) {
    sqlite3_bind_null(stmt_, i);
    return;
  }
  sqlite3_bind_blob(stmt_, i, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
}

void Statement::BindUtf8(int i, const char* text, int size) {
  // SQLITE_STATIC makes no copy, hence the caller's lifetime rule.
  if (CheckThread("Statement::BindUtf8")) sqlite3_bind_text(stmt_, i, text, size, SQLITE_STATIC);
}

void Statement::Bind(int i, const QVariant& v) {
  if (v.isNull() || !v.isValid()) return BindNull(i);
  switch (v.typeId()) {
    // Integer-like types, Bool among them (true binds 1), go through the 64-bit bind; any type not
    // listed binds as its toString text.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UChar:
    case QMetaType::Bool:
      return Bind(i, v.toLongLong());
    case QMetaType::Double:
      if (CheckThread("Statement::Bind")) sqlite3_bind_double(stmt_, i, v.toDouble());
      return;
    case QMetaType::QByteArray:
      return Bind(i, v.toByteArray());
    default:
      return Bind(i, v.toString());
  }
}

// A refused thread yields Error with SQLITE_MISUSE and the refusal text, so callers handle it like
// a failed step.
Statement::Step Statement::Next() {
  if (!CheckThread("Statement::Next")) {
    errorCode_ = SQLITE_MISUSE;
    error_ = ThreadRefusedMessage();
    return Step::Error;
  }
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return Step::Row;
  if (rc == SQLITE_DONE) return Step::Done;
  errorCode_ = rc;
  error_ = QString::fromUtf8(sqlite3_errmsg(db_));
  return Step::Error;
}

// Steps through and discards every row; true only on reaching SQLITE_DONE.
bool Statement::Run() {
  Step s;
  while ((s = Next()) == Step::Row) {
  }
  return s == Step::Done;
}

void Statement::Reset() {
  if (!CheckThread("Statement::Reset")) return;
  sqlite3_reset(stmt_);
  // After Reset every parameter is NULL, so the next run must bind again.
  sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const {
  return CheckThread("Statement::ColumnCount") ? sqlite3_column_count(stmt_) : 0;
}

QString Statement::ColumnName(int i) const {
  if (!CheckThread("Statement::ColumnName")) return QString();
  return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

// A refused read counts as NULL.
bool Statement::IsNull(int i) const {
  return !CheckThread("Statement::IsNull") || sqlite3_column_type(stmt_, i) == SQLITE_NULL;
}

qint64 Statement::Int(int i) const {
  return CheckThread("Statement::Int") ? sqlite3_column_int64(stmt_, i) : 0;
}

QString Statement::Text(int i) const {
  if (!CheckThread("Statement::Text")) return QString();
  const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  // The byte count is taken after the text call, so it counts the UTF-8 bytes; a NULL column gives
  // a null QString.
  return t ? QString::fromUtf8(t, sqlite3_column_bytes(stmt_, i)) : QString();
}

std::string_view Statement::Utf8(int i) const {
  if (!CheckThread("Statement::Utf8")) return {};
  const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  return t ? std::string_view(t, size_t(sqlite3_column_bytes(stmt_, i))) : std::string_view();
}

QVariant Statement::Value(int i) const {
  if (!CheckThread("Statement::Value")) return QVariant();
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: {
      const qint64 v = sqlite3_column_int64(stmt_, i);
      // Integers that fit come back as int, others as qint64: 5 becomes int, 3000000000 becomes
      // qint64.
      if (v >= INT_MIN && v <= INT_MAX) return QVariant(int(v));
      return QVariant(v);
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: return QVariant(Text(i));
    case SQLITE_BLOB: {
      const char* b = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
      return QVariant(QByteArray(b, sqlite3_column_bytes(stmt_, i)));
    }
    default: return QVariant();
  }
}

}  // namespace vudad
