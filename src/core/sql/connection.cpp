#include "sql/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <sqlite3.h>

#include "sql/jet_sql.h"
#include "sql/jet_text.h"

namespace vudad {

Connection::~Connection() { Close(); }

bool Connection::Open(const QString& path, bool readOnly, QString* error) {
  Close();
  if (!QFileInfo(path).isFile()) {
    if (error) *error = QStringLiteral("Het bestand bestaat niet: ") + path;
    return false;
  }
  return OpenHandle(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, error);
}

bool Connection::Create(const QString& path, QString* error) {
  Close();
  if (QFileInfo::exists(path)) {
    if (error) *error = QStringLiteral("Het bestand bestaat al: ") + path;
    return false;
  }
  // Only here is the create flag given, so that no other opening can make a file.
  return OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
}

namespace {
// Set once, before the engine starts: the engine's own memory statistics take a global lock
// on every allocation, and nothing here reads them.
void ConfigureEngine() {
  static const bool done = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // A path is a file name, never a URI: "file:x.mdb" names a file of that name.
    sqlite3_config(SQLITE_CONFIG_URI, 0);
    return sqlite3_initialize() == SQLITE_OK;
  }();
  (void)done;
}
}  // namespace

bool Connection::OpenHandle(const QString& path, int flags, QString* error) {
  ConfigureEngine();
  // An absolute path begins with "/", so that the engine never reads it as a URI, whatever
  // its build's default.
  const QByteArray p = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  // No per-call lock: a connection is used by one thread at a time, which LendTo enforces.
  if (sqlite3_open_v2(p.constData(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    if (error) *error = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  path_ = path;
  if (!Configure(error)) {
    Close();
    return false;
  }
  return true;
}

bool Connection::Configure(QString* error) {
  if (RegisterJetText(db_) != SQLITE_OK) {
    if (error) *error = QString::fromUtf8(sqlite3_errmsg(db_));
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_exec(db_, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
  // Reading the schema tells a database from any other file.
  char* msg = nullptr;
  if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &msg) !=
      SQLITE_OK) {
    if (error) *error = QString::fromUtf8(msg ? msg : "");
    sqlite3_free(msg);
    return false;
  }
  return true;
}

sqlite3* Connection::Use() const {
  const std::thread::id lent = lentTo_;
  return lent == std::thread::id() || lent == std::this_thread::get_id() ? db_ : nullptr;
}

void Connection::Close() {
  if (!db_) return;
  while (depth_ > 0) Rollback();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
}

SqlError Connection::ErrorOf(int rc, const QString& sql) const {
  SqlError e;
  const int primary = rc & 0xFF;
  e.code = (primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH ||
            primary == SQLITE_RANGE || primary == SQLITE_AUTH)
               ? kE_FAIL
               : kE_STORAGE;
  if (e.code == kE_FAIL && sql.trimmed().startsWith(QLatin1String("DROP INDEX"), Qt::CaseInsensitive))
    e.code = kDB_E_ERRORSOCCURRED;
  e.message = Use() ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("geen verbinding");
  return e;
}

void Connection::LogPlan(const QString& sqliteSql) {
  if (planLog_.isEmpty() || !Use()) return;
  const QString head = sqliteSql.trimmed().section(' ', 0, 0).toUpper();
  if (head != "SELECT" && head != "UPDATE" && head != "DELETE" && head != "INSERT") return;
  Statement plan(Use(), QStringLiteral("EXPLAIN QUERY PLAN ") + sqliteSql);
  QFile f(planLog_);
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  QTextStream out(&f);
  out << sqliteSql << "\n";
  if (plan.ok())
    while (plan.Next() == Statement::Step::Row) out << "  " << plan.Text(3) << "\n";
  out << "\n";
}

Statement Connection::PrepareJet(const QString& jetSql, SqlError* error) {
  if (!Use()) {
    if (error) *error = {kE_FAIL, QStringLiteral("De databank is niet geopend.")};
    return Statement(nullptr, QString());
  }
  const QString sql = TranslateJetSql(jetSql);
  LogPlan(sql);
  Statement st(Use(), sql);
  if (!st.ok() && error) *error = ErrorOf(st.errorCode(), jetSql);
  return st;
}

bool Connection::Execute(const QString& jetSql, SqlError* error) {
  Statement st = PrepareJet(jetSql, error);
  if (!st.ok()) return false;
  if (!st.Run()) {
    if (error) *error = ErrorOf(st.errorCode(), jetSql);
    return false;
  }
  return true;
}

bool Connection::Select(const QString& jetSql, Query& result, SqlError* error) {
  result.Close();
  Statement st = PrepareJet(jetSql, error);
  if (!st.ok()) return false;
  QStringList columns;
  const int n = st.ColumnCount();
  for (int i = 0; i < n; ++i) columns.append(st.ColumnName(i));
  QList<QVector<QVariant>> rows;
  Statement::Step s;
  while ((s = st.Next()) == Statement::Step::Row) {
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i) row[i] = st.Value(i);
    rows.append(std::move(row));
  }
  if (s == Statement::Step::Error) {
    if (error) *error = ErrorOf(st.errorCode(), jetSql);
    return false;
  }
  result.SetResult(std::move(columns), std::move(rows));
  return true;
}

bool Connection::ExecNative(const QString& sqliteSql, SqlError* error) {
  Statement st(Use(), sqliteSql);
  if (!st.ok() || !st.Run()) {
    if (error) *error = ErrorOf(st.errorCode(), sqliteSql);
    return false;
  }
  return true;
}

namespace {
int ReadOnlyAuthorizer(void*, int action, const char*, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}
}  // namespace

void Connection::SetReadOnlyGuard(bool on) {
  if (Use()) sqlite3_set_authorizer(db_, on ? ReadOnlyAuthorizer : nullptr, nullptr);
}

bool Connection::Begin(SqlError* error) {
  const QString sql = depth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                  : QStringLiteral("SAVEPOINT sp%1").arg(depth_);
  if (!ExecNative(sql, error)) return false;
  ++depth_;
  return true;
}

bool Connection::Commit(SqlError* error) {
  if (depth_ == 0) return false;
  const QString sql =
      depth_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(depth_ - 1);
  if (!ExecNative(sql, error)) {
    Rollback();
    return false;
  }
  --depth_;
  return true;
}

void Connection::Rollback() {
  if (depth_ == 0) return;
  if (depth_ == 1) {
    ExecNative(QStringLiteral("ROLLBACK"));
  } else {
    ExecNative(QStringLiteral("ROLLBACK TO sp%1").arg(depth_ - 1));
    ExecNative(QStringLiteral("RELEASE sp%1").arg(depth_ - 1));
  }
  --depth_;
}

}  // namespace vudad
