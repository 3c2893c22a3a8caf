#include "sql/statement.h"

#include <sqlite3.h>

namespace vudad {

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
  if (!db) {
    errorCode_ = SQLITE_MISUSE;
    error_ = QStringLiteral("De databank is niet geopend.");
    return;
  }
  const QByteArray u = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(db, u.constData(), int(u.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    errorCode_ = rc;
    error_ = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& o) noexcept
    : db_(o.db_), stmt_(o.stmt_), error_(std::move(o.error_)), errorCode_(o.errorCode_) {
  o.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    sqlite3_finalize(stmt_);
    db_ = o.db_;
    stmt_ = o.stmt_;
    error_ = std::move(o.error_);
    errorCode_ = o.errorCode_;
    o.stmt_ = nullptr;
  }
  return *this;
}

void Statement::BindNull(int i) { sqlite3_bind_null(stmt_, i); }
void Statement::Bind(int i, qint64 v) { sqlite3_bind_int64(stmt_, i, v); }

void Statement::Bind(int i, const QString& v, bool emptyIsNull) {
  if (v.isNull() || (emptyIsNull && v.isEmpty())) {
    sqlite3_bind_null(stmt_, i);
    return;
  }
  const QByteArray u = v.toUtf8();
  sqlite3_bind_text(stmt_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void Statement::Bind(int i, const QByteArray& blob) {
  if (blob.isNull()) {
    sqlite3_bind_null(stmt_, i);
    return;
  }
  sqlite3_bind_blob(stmt_, i, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
}

void Statement::BindUtf8(int i, const char* text, int size) {
  sqlite3_bind_text(stmt_, i, text, size, SQLITE_STATIC);
}

void Statement::Bind(int i, const QVariant& v) {
  if (v.isNull() || !v.isValid()) return BindNull(i);
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UChar:
    case QMetaType::Bool:
      return Bind(i, v.toLongLong());
    case QMetaType::Double:
      sqlite3_bind_double(stmt_, i, v.toDouble());
      return;
    case QMetaType::QByteArray:
      return Bind(i, v.toByteArray());
    default:
      return Bind(i, v.toString());
  }
}

Statement::Step Statement::Next() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return Step::Row;
  if (rc == SQLITE_DONE) return Step::Done;
  errorCode_ = rc;
  error_ = QString::fromUtf8(sqlite3_errmsg(db_));
  return Step::Error;
}

bool Statement::Run() {
  Step s;
  while ((s = Next()) == Step::Row) {
  }
  return s == Step::Done;
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }
QString Statement::ColumnName(int i) const {
  return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}
bool Statement::IsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
qint64 Statement::Int(int i) const { return sqlite3_column_int64(stmt_, i); }
QString Statement::Text(int i) const {
  const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  return t ? QString::fromUtf8(t, sqlite3_column_bytes(stmt_, i)) : QString();
}

QVariant Statement::Value(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: {
      const qint64 v = sqlite3_column_int64(stmt_, i);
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
