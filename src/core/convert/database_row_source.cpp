/*
 * Reads a database file of our own schema as a RowSource, one table at a time. The connection
 * opens on the first ListTables or OpenTable. OpenTable prepares a statement over the whole table,
 * which NextRow then steps through, until the rows run out or an error ends it and the statement
 * is finalized. Close finalizes any open statement and closes the connection. Each call clears
 * error_ first, so after a false from NextRow, an empty error() means the table ended and a
 * non-empty one means it failed.
 */
#include "convert/database_row_source.h"

#include <sqlite3.h>

#include "base/messages.h"
#include "sql/connection.h"
#include "sql/database.h"

namespace vudad {

namespace {

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so the leap day ends the year. For example, 1970-01-01 gives y=1969,
  // era 4, yoe 369, doy 306, doe 135080, and 4*146097+135080-719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + std::int64_t(doe) - 719468;
}

// Reads exactly n decimal digits into value and returns false at the first non-digit.
bool Digits(const char* p, int n, int& value) {
  value = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    value = value * 10 + (p[i] - '0');
  }
  return true;
}

}  // namespace

// Accepts only the 19-character form "YYYY-MM-DD HH:MM:SS". For example, "1970-01-02 00:00:10"
// gives 86410.
bool IsoDateTimeSeconds(const char* t, size_t size, std::int64_t& seconds) {
  int y, mo, d, h, mi, s;
  if (size != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
  if (!Digits(t, 4, y) || !Digits(t + 5, 2, mo) || !Digits(t + 8, 2, d) || !Digits(t + 11, 2, h) ||
      !Digits(t + 14, 2, mi) || !Digits(t + 17, 2, s))
    return false;
  // February is allowed 29 days here, and the leap test below rejects the 29th in other years.
  // Year 0 is rejected.
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 ||
      mi > 59 || s > 59)
    return false;
  seconds = DaysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + s;
  return true;
}

// Holds the statement of the table being read, together with that table's columns. NextRow uses
// those columns to know the row width and which columns hold date-times.
struct DatabaseRowSource::Impl {
  Connection connection;
  sqlite3_stmt* rows = nullptr;
  std::vector<SourceColumn> columns;

  void Finish() {
    if (rows) sqlite3_finalize(rows);
    rows = nullptr;
  }
};

DatabaseRowSource::DatabaseRowSource(const QString& path) : d_(std::make_unique<Impl>()), path_(path) {}

DatabaseRowSource::~DatabaseRowSource() { Close(); }

void DatabaseRowSource::Close() {
  d_->Finish();
  d_->connection.Close();
}

bool DatabaseRowSource::EnsureOpen() {
  if (d_->connection.IsOpen()) return true;
  // On failure, the opening's message is kept behind our own message, so the log shows both.
  const Status opened = d_->connection.Open(path_, true);
  if (opened.ok()) return true;
  error_ = msg::DatabaseCannotOpen() + opened.message();
  return false;
}

bool DatabaseRowSource::ListTables(QStringList& names) {
  names.clear();
  error_.clear();
  if (!EnsureOpen()) return false;
  // Leaves out SQLite's own tables and lists the rest by rowid in sqlite_master.
  Statement st = d_->connection.Prepare(QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
  while (st.ok() && st.Next() == Statement::Step::Row) names.append(st.Text(0));
  if (!st.ok()) error_ = st.error();
  return st.ok();
}

bool DatabaseRowSource::OpenTable(const QString& table, std::vector<SourceColumn>& columns,
                                  long long& declaredRows) {
  // Any statement left from an earlier table is finalized before the next one is prepared.
  d_->Finish();
  error_.clear();
  columns.clear();
  declaredRows = -1;
  if (!EnsureOpen()) return false;
  Statement info = d_->connection.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"));
  info.Bind(1, table);
  while (info.ok() && info.Next() == Statement::Step::Row) {
    const QString type = info.Text(1).toUpper();
    // "INT" is tested first. Any declared type not recognised here reads as Text, whereas the
    // converter reads it as Real for the target.
    const SourceValue::Kind kind = type.contains(QLatin1String("INT"))    ? SourceValue::Kind::Integer
                                   : type.contains(QLatin1String("DATE")) ? SourceValue::Kind::DateTime
                                   : type.contains(QLatin1String("BLOB")) ? SourceValue::Kind::Binary
                                                                          : SourceValue::Kind::Text;
    columns.push_back({info.Text(0), kind, info.Text(1)});
  }
  if (columns.empty()) {
    error_ = QStringLiteral("De tabel %1 bestaat niet.").arg(table);
    return false;
  }
  Statement count = d_->connection.Prepare(QStringLiteral("SELECT count(*) FROM ") + SqlDoubleQuote(table));
  // If the count cannot be read, declaredRows stays -1, and the converter then skips its row-count
  // check.
  if (count.ok() && count.Next() == Statement::Step::Row) declaredRows = count.Int(0);
  const QByteArray sql = (QStringLiteral("SELECT * FROM ") + SqlDoubleQuote(table) + QStringLiteral(" ORDER BY rowid")).toUtf8();
  if (sqlite3_prepare_v2(d_->connection.handle(), sql.constData(), int(sql.size()), &d_->rows, nullptr) != SQLITE_OK) {
    error_ = QString::fromUtf8(sqlite3_errmsg(d_->connection.handle()));
    d_->Finish();
    return false;
  }
  d_->columns = columns;
  return true;
}

bool DatabaseRowSource::NextRow(std::vector<SourceValue>& row) {
  error_.clear();
  sqlite3_stmt* st = d_->rows;
  if (!st) return false;
  const int rc = sqlite3_step(st);
  // The end of the rows leaves error_ empty, which tells the caller that the table is complete.
  if (rc == SQLITE_DONE) {
    d_->Finish();
    return false;
  }
  if (rc != SQLITE_ROW) {
    error_ = QString::fromUtf8(sqlite3_errmsg(d_->connection.handle()));
    d_->Finish();
    return false;
  }
  const int n = int(d_->columns.size());
  row.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    SourceValue& v = row[size_t(i)];
    switch (sqlite3_column_type(st, i)) {
      case SQLITE_NULL: v.SetNull(); break;
      case SQLITE_INTEGER: v.SetInteger(sqlite3_column_int64(st, i)); break;
      case SQLITE_FLOAT: v.SetReal(sqlite3_column_double(st, i)); break;
      case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, i);
        // A zero-length blob can give a null pointer, so an empty string is used instead.
        v.SetBinary(p ? static_cast<const char*>(p) : "", size_t(sqlite3_column_bytes(st, i)));
        break;
      }
      default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const size_t size = size_t(sqlite3_column_bytes(st, i));
        std::int64_t seconds = 0;
        // A text in a date-time column becomes seconds only when it parses. Any other text stays
        // Text, and the converter checks it again when it binds the value.
        if (d_->columns[size_t(i)].kind == SourceValue::Kind::DateTime && IsoDateTimeSeconds(p, size, seconds))
          v.SetDateTime(seconds);
        else
          v.SetText(p ? p : "", size);
        break;
      }
    }
  }
  return true;
}

}  // namespace vudad
