#include "sql/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <sqlite3.h>

#include "sql/jet_sql.h"
#include "sql/jet_text.h"

namespace vudad {

Connection::~Connection() { Close(); }

Status Connection::Open(const QString& path, bool readOnly) {
  Close();
  if (!QFileInfo(path).isFile()) return Status::Error(1, QStringLiteral("Het bestand bestaat niet: ") + path);
  return OpenHandle(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
}

Status Connection::Create(const QString& path) {
  Close();
  if (QFileInfo::exists(path)) return Status::Error(1, QStringLiteral("Het bestand bestaat al: ") + path);
  // Only here is the create flag given, so that no other opening can make a file.
  return OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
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

Status Connection::OpenHandle(const QString& path, int flags) {
  ConfigureEngine();
  // An absolute path begins with "/", so that the engine never reads it as a URI, whatever
  // its build's default.
  const QByteArray p = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  // No per-call lock: a connection is used by one thread at a time, which ThreadOwner enforces.
  owner_ = std::make_shared<ThreadOwner>();
  if (sqlite3_open_v2(p.constData(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    Status failure = Status::Error(1, QString::fromUtf8(sqlite3_errmsg(db_)));
    sqlite3_close(db_);
    db_ = nullptr;
    return failure;
  }
  path_ = path;
  if (Status s = Configure(); !s.ok()) {
    Close();
    return s;
  }
  return Status::Ok();
}

Status Connection::Configure() {
  if (RegisterJetText(db_) != SQLITE_OK) return Status::Error(1, QString::fromUtf8(sqlite3_errmsg(db_)));
  sqlite3_busy_timeout(db_, 2000);
  // Up to 256 MiB of pages: a search over millions of aktes visits rows all over a file of a
  // gigabyte, and a page read again from the system costs more than the row it holds. The
  // cache only grows as far as pages are read.
  sqlite3_exec(db_, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
  // Reading the schema tells a database from any other file.
  char* msg = nullptr;
  if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &msg) !=
      SQLITE_OK) {
    Status failure = Status::Error(1, QString::fromUtf8(msg ? msg : ""));
    sqlite3_free(msg);
    return failure;
  }
  return Status::Ok();
}

sqlite3* Connection::Use(const char* what) const {
  return db_ && owner_->Check(what) ? db_ : nullptr;
}

void Connection::Close() {
  // A refused close leaves the handle to the thread that uses it.
  if (!db_ || !OwnerMay("Connection::Close")) return;
  while (depth_ > 0) Rollback();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
  schema_ = SchemaInfo();
  schemaVersion_ = -1;
}

Status Connection::FailureOf(int code, int rc, const QString& sql) const {
  const int primary = rc & 0xFF;
  unsigned engine = (primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH ||
                     primary == SQLITE_RANGE || primary == SQLITE_AUTH)
                        ? kE_FAIL
                        : kE_STORAGE;
  if (engine == kE_FAIL && sql.trimmed().startsWith(QLatin1String("DROP INDEX"), Qt::CaseInsensitive))
    engine = kDB_E_ERRORSOCCURRED;
  QString message;
  if (!db_)
    message = QStringLiteral("geen verbinding");
  else if (!owner_->Permits())
    message = ThreadRefusedMessage();
  else
    message = QString::fromUtf8(sqlite3_errmsg(db_));
  return Status::Error(code, std::move(message)).WithEngineCode(engine);
}

void Connection::LogPlan(const QString& sqliteSql) {
  if (planLog_.isEmpty() || !Use("Connection::LogPlan")) return;
  const QString head = sqliteSql.trimmed().section(' ', 0, 0).toUpper();
  if (head != "SELECT" && head != "UPDATE" && head != "DELETE" && head != "INSERT") return;
  Statement plan(db_, owner_, QStringLiteral("EXPLAIN QUERY PLAN ") + sqliteSql);
  QFile f(planLog_);
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  QTextStream out(&f);
  out << sqliteSql << "\n";
  if (plan.ok())
    while (plan.Next() == Statement::Step::Row) out << "  " << plan.Text(3) << "\n";
  out << "\n";
}

const SchemaInfo& Connection::Schema() {
  sqlite3* db = Use("Connection::Schema");
  if (!db) return schema_;
  qint64 version = -1;
  {
    Statement st(db, owner_, QStringLiteral("PRAGMA schema_version"));
    if (st.ok() && st.Next() == Statement::Step::Row) version = st.Int(0);
  }
  // Under the read-only guard the version cannot be read: keep what is known.
  if (version >= 0 && version != schemaVersion_) {
    schema_ = ReadSchemaInfo(db, owner_);
    schemaVersion_ = version;
  }
  return schema_;
}

Status Connection::PrepareJet(const QString& jetSql, int code, Statement& st) {
  if (!Use("Connection::Execute/Select"))
    return Status::Error(code, db_ ? ThreadRefusedMessage() : QStringLiteral("De databank is niet geopend."))
        .WithEngineCode(kE_FAIL);
  TranslateOptions options;
  options.writtenJoinOrder = writtenJoinOrder_;
  if (!writtenJoinOrder_ && countedJoinOrder_) options.writtenJoinsOfFrom = CheaperWrittenJoins(jetSql);
  const QString sql = TranslateJetSql(jetSql, &Schema(), options);
  LogPlan(sql);
  st = Statement(db_, owner_, sql);
  if (st.ok()) return Status::Ok();
  Status failure = FailureOf(code, st.errorCode(), jetSql);
  // The statement's own reason when it has one: the engine's last message may belong to
  // another call.
  if (st.error().isEmpty()) return failure;
  return Status::Error(code, st.error()).WithEngineCode(failure.engineCode());
}

qint64 Connection::CountOf(const QString& jetSql) {
  Statement st(db_, owner_, TranslateJetSql(jetSql, &Schema()));
  if (!st.ok() || st.Next() != Statement::Step::Row) return -1;
  return st.Int(0);
}

// What a row costs when the first table leads, against a row of a joined table when that
// leads: the first table's index entry, its row, the join column's index and the joined row,
// where the name index of the persons and partners holds all a search compares of them and
// hands out their aktes in order, so that a joined row costs about one read of an akte.
constexpr qint64 kFirstTableRowCost = 4;

QList<int> Connection::CheaperWrittenJoins(const QString& jetSql) {
  QList<int> out;
  for (const JoinOrderProbe& p : JoinOrderProbes(jetSql, Schema(), kJoinCountBound)) {
    const qint64 first = CountOf(p.first);
    bool cheaper = first >= 0;
    for (const QString& joined : p.joined) {
      if (!cheaper) break;
      const qint64 n = CountOf(joined);
      cheaper = n >= 0 && first * kFirstTableRowCost < n;
    }
    if (cheaper) out.append(p.from);
  }
  return out;
}

namespace {
// A text with a second statement behind the first.
Status OnlyOneStatement(int code) {
  return Status::Error(code, QStringLiteral("Er is slechts één SQL opdracht toegelaten.")).WithEngineCode(kE_FAIL);
}
}  // namespace

Status Connection::Execute(const QString& jetSql) {
  Statement st;
  if (Status s = PrepareJet(jetSql, kStatusCommandFailed, st); !s.ok()) return s;
  if (st.HasMore()) return OnlyOneStatement(kStatusCommandFailed);
  if (!st.Run()) return FailureOf(kStatusCommandFailed, st.errorCode(), jetSql);
  return Status::Ok();
}

Status Connection::Select(const QString& jetSql, Query& result) {
  result.Close();
  Statement st;
  if (Status s = PrepareJet(jetSql, kStatusQueryFailed, st); !s.ok()) return s;
  // A query is one statement: a second one behind it is refused, not silently left out.
  if (st.HasMore()) return OnlyOneStatement(kStatusQueryFailed);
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
  if (s == Statement::Step::Error) return FailureOf(kStatusQueryFailed, st.errorCode(), jetSql);
  result.SetResult(std::move(columns), std::move(rows));
  return Status::Ok();
}

Status Connection::ExecNative(const QString& sqliteSql) {
  Statement st(Use("Connection::ExecNative"), owner_, sqliteSql);
  if (!st.ok() || !st.Run()) return FailureOf(kStatusCommandFailed, st.errorCode(), sqliteSql);
  return Status::Ok();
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

namespace {
int InterruptProgress(void* check) { return (*static_cast<std::function<bool()>*>(check))() ? 1 : 0; }
}  // namespace

void Connection::SetInterruptCheck(std::function<bool()> stop) {
  interruptCheck_ = std::move(stop);
  if (!Use("Connection::SetInterruptCheck")) return;
  if (interruptCheck_)
    sqlite3_progress_handler(db_, 20000, InterruptProgress, &interruptCheck_);
  else
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

void Connection::SetReadOnlyGuard(bool on) {
  if (Use("Connection::SetReadOnlyGuard")) sqlite3_set_authorizer(db_, on ? ReadOnlyAuthorizer : nullptr, nullptr);
}

Status Connection::Begin() {
  if (!OwnerMay("Connection::Begin"))
    return Status::Error(kStatusCommandFailed, ThreadRefusedMessage()).WithEngineCode(kE_FAIL);
  const QString sql = depth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                  : QStringLiteral("SAVEPOINT sp%1").arg(depth_);
  if (Status s = ExecNative(sql); !s.ok()) return s;
  ++depth_;
  return Status::Ok();
}

Status Connection::Commit() {
  if (!OwnerMay("Connection::Commit"))
    return Status::Error(kStatusCommandFailed, ThreadRefusedMessage()).WithEngineCode(kE_FAIL);
  if (depth_ == 0) return Status::Error(kStatusCommandFailed, QString());
  const QString sql =
      depth_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(depth_ - 1);
  if (Status s = ExecNative(sql); !s.ok()) {
    Rollback();
    return s;
  }
  --depth_;
  return Status::Ok();
}

void Connection::Rollback() {
  // Refused, the depth stays: the transaction is still open, and its owner rolls it back
  // once the connection is back.
  if (!OwnerMay("Connection::Rollback") || depth_ == 0) return;
  if (depth_ == 1) {
    (void)ExecNative(QStringLiteral("ROLLBACK"));
  } else {
    (void)ExecNative(QStringLiteral("ROLLBACK TO sp%1").arg(depth_ - 1));
    (void)ExecNative(QStringLiteral("RELEASE sp%1").arg(depth_ - 1));
  }
  --depth_;
}

ConnectionLend::ConnectionLend(Connection& connection, std::thread::id borrower) {
  if (connection.db_ && connection.owner_->LendTo(borrower)) owner_ = connection.owner_;
}

ConnectionLend::~ConnectionLend() {
  if (owner_) owner_->TakeBack();
}

}  // namespace vudad
