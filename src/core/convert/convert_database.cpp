#include "convert/convert_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "app/session.h"
#include "app/user_port.h"
#include "convert/jet_signature.h"
#include "convert/row_source.h"
#include "db/bulk_insert.h"
#include "db/counter_check.h"
#include "db/counters.h"
#include "db/database.h"
#include "db/db_date_time.h"
#include "db/header.h"
#include "db/new_database.h"
#include "db/schema_script.h"
#include "db/tables.h"
#include "db/upgrade.h"

namespace vudad {

namespace {

// How many rows pass between two looks at "Afbreken".
constexpr long long kAbortPollRows = 2048;
// The column of DBCounters whose spelling differs between files made new (cntBidprente) and
// files upgraded from version 3 (cntBidprenten).
constexpr int kBidprentenCounter = cntBidprente;

const QString kFailed = QStringLiteral("De omzetting is mislukt. Er werd niets weggeschreven.");

// The tables copied, in order: the header first (its version decides the upgrade), then the
// counters, then the others as a new database creates them.
std::vector<TDBTables> CopyOrder() {
  std::vector<TDBTables> order = {tblDBheader, tblDBcounters};
  for (TDBTables t : CreationTableOrder()) order.push_back(t);
  return order;
}

struct TargetColumn {
  QString name;
  SourceValue::Kind kind;
};

SourceValue::Kind KindOfDeclared(const QString& declared) {
  const QString t = declared.toUpper();
  if (t.contains(QLatin1String("INT"))) return SourceValue::Kind::Integer;
  if (t.contains(QLatin1String("DATE"))) return SourceValue::Kind::DateTime;
  if (t.contains(QLatin1String("BLOB"))) return SourceValue::Kind::Binary;
  if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT"))) return SourceValue::Kind::Text;
  return SourceValue::Kind::Real;
}

std::vector<TargetColumn> TargetColumns(Connection& c, const QString& table) {
  std::vector<TargetColumn> out;
  Statement st = c.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"));
  st.Bind(1, table);
  while (st.ok() && st.Next() == Statement::Step::Row) out.push_back({st.Text(0), KindOfDeclared(st.Text(1))});
  return out;
}

// Whether a source column of this kind can fill a target column of that kind.
bool Compatible(SourceValue::Kind target, SourceValue::Kind source) {
  using K = SourceValue::Kind;
  switch (target) {
    case K::Integer: return source == K::Integer || source == K::Real;
    case K::Text: return source == K::Text;
    case K::DateTime: return source == K::DateTime || source == K::Text;
    case K::Binary: return source == K::Binary;
    default: return false;
  }
}

bool IsAscii(const std::string& s) {
  for (unsigned char ch : s)
    if (ch >= 0x80) return false;
  return true;
}

class Converter {
 public:
  Converter(RowSource& source, const QString& sourceName, UserPort& port)
      : source_(source), sourceName_(sourceName), port_(port) {}

  int Run(const QString& target);

 private:
  // Reports a failure: the message box, its details in the log; returns false.
  bool Fail(const QString& message, const QString& detail = QString());
  bool SchemaFail(const QString& detail) { return Fail(OtherSchemaMessage(sourceName_), detail); }
  bool SourceFail() { return Fail(source_.error()); }
  bool Aborted();

  bool CheckHeader();
  bool CopyTable(TDBTables table, const QString& sourceTable);
  bool MatchColumns(TDBTables table, const std::vector<SourceColumn>& from,
                    const std::vector<TargetColumn>& to, std::vector<int>& targetOf);
  bool BindValue(BulkInsert& ins, int column, SourceValue::Kind kind, const SourceValue& v,
                 const QString& table, const QString& columnName);
  bool CheckCounters();

  RowSource& source_;
  QString sourceName_;
  UserPort& port_;
  std::unique_ptr<Database> db_;
  QHash<QString, QString> sourceTables_;  // upper-case name -> the file's spelling
  int sourceVersion_ = 0;
  std::vector<std::optional<std::int64_t>> sourceCounters_;
  QString bidprentenName_;
  std::vector<std::string> buffers_;
  bool reported_ = false;
  bool aborted_ = false;
};

bool Converter::Fail(const QString& message, const QString& detail) {
  if (reported_) return false;
  reported_ = true;
  if (!detail.isEmpty()) port_.RedInfo(detail);
  port_.RedInfo(kFailed);
  port_.ShowErrorMessage(message);
  return false;
}

bool Converter::Aborted() {
  port_.ProcessMessages();
  if (!port_.MustAbort()) return false;
  aborted_ = true;
  return true;
}

// The identification row must say that this is a database of ours, of version 3 or 4.
bool Converter::CheckHeader() {
  if (!sourceTables_.contains(QStringLiteral("DBHEADER")) || !sourceTables_.contains(QStringLiteral("DBCOUNTERS")))
    return SchemaFail(QStringLiteral("Het bestand heeft geen tabellen DBheader en DBCounters."));
  SourceTable header;
  QString error;
  if (!ReadWholeTable(source_, sourceTables_.value(QStringLiteral("DBHEADER")), header, &error))
    return Fail(error);
  const int type = ColumnIndex(header.columns, QStringLiteral("hdrType"));
  const int text = ColumnIndex(header.columns, QStringLiteral("hdrText"));
  const int number = ColumnIndex(header.columns, QStringLiteral("hdrNumber"));
  if (type < 0 || text < 0 || number < 0)
    return SchemaFail(QStringLiteral("De tabel DBheader heeft niet de kolommen hdrType, hdrText en hdrNumber."));
  for (const auto& row : header.rows) {
    const SourceValue& t = row[size_t(type)];
    if (t.kind != SourceValue::Kind::Integer || t.integer != 0) continue;
    if (row[size_t(text)].Text() != QLatin1String(kIdentification))
      return SchemaFail(QStringLiteral("De identificatie is niet \"%1\".").arg(QLatin1String(kIdentification)));
    const SourceValue& n = row[size_t(number)];
    if (n.kind != SourceValue::Kind::Integer || (n.integer != 3 && n.integer != 4))
      return SchemaFail(QStringLiteral("De versie is %1, niet 3 of 4.").arg(n.Describe()));
    sourceVersion_ = int(n.integer);
    return true;
  }
  return SchemaFail(QStringLiteral("De hoofding heeft geen identificatie."));
}

bool Converter::MatchColumns(TDBTables table, const std::vector<SourceColumn>& from,
                             const std::vector<TargetColumn>& to, std::vector<int>& targetOf) {
  const QString name = TableName(table);
  targetOf.assign(from.size(), -1);
  for (size_t i = 0; i < from.size(); ++i) {
    int t = -1;
    if (table == tblDBcounters) {
      // The counters go by position, whatever their names.
      if (i < size_t(kCounterCount)) t = int(i);
    } else {
      for (size_t j = 0; j < to.size() && t < 0; ++j)
        if (to[j].name.compare(from[i].name, Qt::CaseInsensitive) == 0) t = int(j);
    }
    if (t < 0) {
      port_.Info(QStringLiteral("Kolom %1 van tabel %2 hoort niet bij de databank en wordt niet overgenomen.")
                     .arg(from[i].name, name));
      continue;
    }
    if (!Compatible(to[size_t(t)].kind, from[i].kind))
      return SchemaFail(QStringLiteral("Kolom %1 van tabel %2 heeft het type %3.").arg(from[i].name, name, from[i].typeName));
    targetOf[i] = t;
  }
  return true;
}

bool Converter::BindValue(BulkInsert& ins, int column, SourceValue::Kind kind, const SourceValue& v,
                          const QString& table, const QString& columnName) {
  using K = SourceValue::Kind;
  if (v.IsNull()) {
    ins.SetNull(column);
    return true;
  }
  std::string& buffer = buffers_[size_t(column)];
  switch (kind) {
    case K::Integer:
      if (v.kind == K::Integer) {
        ins.SetInt(column, v.integer);
        return true;
      }
      if (v.kind == K::Real && std::isfinite(v.real) && std::trunc(v.real) == v.real && std::fabs(v.real) < 9.0e15) {
        ins.SetInt(column, static_cast<long long>(v.real));
        return true;
      }
      break;
    case K::Text:
      if (v.bytes.empty()) {
        ins.SetNull(column);
      } else if (IsAscii(v.bytes)) {
        ins.SetStoredUtf8(column, v.bytes.data(), int(v.bytes.size()));
      } else {
        buffer = QString::fromUtf8(v.bytes.data(), qsizetype(v.bytes.size()))
                     .normalized(QString::NormalizationForm_C)
                     .toStdString();
        ins.SetStoredUtf8(column, buffer.data(), int(buffer.size()));
      }
      return true;
    case K::DateTime:
      if (v.kind == K::DateTime) {
        buffer = IsoDateTimeText(v.integer).toStdString();
        ins.SetStoredUtf8(column, buffer.data(), int(buffer.size()));
        return true;
      }
      if (v.kind == K::Text && (v.bytes.empty() || DbDateTimeFrom(v.Text()).isValid())) {
        ins.SetStoredUtf8(column, v.bytes.data(), int(v.bytes.size()));
        return true;
      }
      break;
    case K::Binary:
      ins.SetBlob(column, QByteArray(v.bytes.data(), qsizetype(v.bytes.size())));
      return true;
    default:
      break;
  }
  return SchemaFail(QStringLiteral("Tabel %1, kolom %2: de waarde %3 past niet in de kolom.")
                        .arg(table, columnName, v.Describe()));
}

bool Converter::CopyTable(TDBTables table, const QString& sourceTable) {
  const QString name = TableName(table);
  Connection& c = db_->connection();
  port_.ProgressSetText(name);
  std::vector<SourceColumn> from;
  long long declared = -1;
  if (!source_.OpenTable(sourceTable, from, declared)) return SourceFail();

  if (table == tblDBcounters) {
    // Keep the source's spelling of the 27th counter (a file upgraded from version 3 says
    // cntBidprenten; one that never had the column gets it so named by that upgrade).
    QString wanted = from.size() > size_t(kBidprentenCounter) ? from[kBidprentenCounter].name
                     : sourceVersion_ == 3                    ? QStringLiteral("cntBidprenten")
                                                              : QString();
    if (wanted.compare(QLatin1String("cntBidprente"), Qt::CaseInsensitive) != 0 &&
        wanted.compare(QLatin1String("cntBidprenten"), Qt::CaseInsensitive) != 0)
      wanted.clear();
    const std::vector<TargetColumn> now = TargetColumns(c, name);
    if (!wanted.isEmpty() && now.size() > size_t(kBidprentenCounter) &&
        now[kBidprentenCounter].name.compare(wanted, Qt::CaseInsensitive) != 0) {
      SqlError e;
      if (!c.ExecNative(QStringLiteral("ALTER TABLE DBCounters RENAME COLUMN %1 TO %2")
                            .arg(SqlDoubleQuote(now[kBidprentenCounter].name), SqlDoubleQuote(wanted)),
                        &e))
        return Fail(kFailed, e.message);
    }
  }
  // The new file's own header and counters rows make way for the source's.
  if (table == tblDBheader || table == tblDBcounters) {
    SqlError e;
    if (!c.ExecNative(QStringLiteral("DELETE FROM ") + name, &e)) return Fail(kFailed, e.message);
  }

  const std::vector<TargetColumn> to = TargetColumns(c, name);
  std::vector<int> targetOf;
  if (!MatchColumns(table, from, to, targetOf)) return false;
  QStringList names;
  std::vector<int> slot(from.size(), -1);  // source column -> column of the insert
  for (size_t i = 0; i < from.size(); ++i)
    if (targetOf[i] >= 0) {
      slot[i] = int(names.size());
      names.append(to[size_t(targetOf[i])].name);
    }
  if (names.isEmpty()) return SchemaFail(QStringLiteral("Tabel %1 heeft geen enkele gekende kolom.").arg(name));
  std::vector<SourceValue::Kind> kinds(size_t(names.size()));
  for (size_t i = 0; i < from.size(); ++i)
    if (slot[i] >= 0) kinds[size_t(slot[i])] = to[size_t(targetOf[i])].kind;
  BulkInsert ins(c, name, names);
  if (!ins.ok()) return Fail(kFailed, ins.error());
  buffers_.assign(size_t(names.size()), std::string());

  std::vector<SourceValue> row;
  long long rows = 0;
  const bool counters = table == tblDBcounters;
  while (source_.NextRow(row)) {
    if (row.size() != from.size()) return Fail(DamagedJetFileMessage(sourceName_));
    for (size_t i = 0; i < from.size(); ++i) {
      if (slot[i] < 0) continue;
      if (!BindValue(ins, slot[i], kinds[size_t(slot[i])], row[i], name, from[i].name)) return false;
    }
    if (counters && rows == 0) {
      for (size_t i = 0; i < from.size() && i < size_t(kCounterCount); ++i)
        sourceCounters_[i] = row[i].kind == SourceValue::Kind::Integer ? std::optional<std::int64_t>(row[i].integer)
                             : row[i].IsNull()                         ? std::optional<std::int64_t>(0)
                                                                       : std::nullopt;
    }
    if (!ins.Insert()) return Fail(kFailed, ins.error());
    if (++rows % kAbortPollRows == 0 && Aborted()) return false;
  }
  if (!source_.error().isEmpty()) return SourceFail();
  if (counters && rows == 0) return SchemaFail(QStringLiteral("De tabel DBCounters heeft geen rij."));

  // A reader that skipped rows it could not take apart would give fewer than the file counts.
  if (declared >= 0 && rows < declared)
    return Fail(DamagedJetFileMessage(sourceName_),
                QStringLiteral("Tabel %1: %2 rijen gelezen, maar het bestand telt er %3. Laat het bestand eerst "
                               "herstellen en compacteren in MS Access.")
                    .arg(name)
                    .arg(rows)
                    .arg(declared));
  if (declared >= 0 && rows > declared)
    port_.Info(QStringLiteral("Tabel %1: het bestand telde %2 rijen; er werden er %3 gelezen.").arg(name).arg(declared).arg(rows));
  Statement count = c.Prepare(QStringLiteral("SELECT count(*) FROM ") + name);
  if (!count.ok() || count.Next() != Statement::Step::Row || count.Int(0) != rows)
    return Fail(kFailed, QStringLiteral("Tabel %1: het aantal rijen in de nieuwe databank klopt niet.").arg(name));
  port_.Info(QStringLiteral("%1: %2 rijen").arg(name, ThousandsText(rows)));
  return true;
}

// The counters of the new file are the source's, and none lies below the highest key of its
// table (new keys would collide); one that does is raised to that key and named in the log.
bool Converter::CheckCounters() {
  int status = 0;
  db_->counters.Read(*db_, status);
  if (status != 0 && status != kStatusCounterNearLimit) return Fail(kFailed);
  for (int i = 0; i < kCounterCount; ++i) {
    const std::optional<std::int64_t>& expected = sourceCounters_[size_t(i)];
    if (expected && *expected != db_->counters.Get(i))
      return Fail(kFailed, QStringLiteral("Teller %1 is %2 in plaats van %3.").arg(i).arg(db_->counters.Get(i)).arg(*expected));
  }
  bool raised = false;
  for (const QString& line : TestCounters(*db_, false)) {
    if (!line.startsWith(QLatin1String("ERR"))) continue;
    port_.RedInfo(line);
    raised = true;
  }
  if (!raised) return true;
  // Raise, never lower: a counter ahead of its table keeps the keys it already gave out.
  const Counters::Values before = db_->counters.Snapshot();
  if (!ResetCountersFromTables(*db_)) return Fail(kFailed);
  for (int i = 0; i < kCounterCount; ++i)
    db_->counters.SetInMemory(i, std::max(before[size_t(i)], db_->counters.Get(i)));
  if (!db_->counters.Write(*db_)) return Fail(kFailed);
  for (const QString& line : TestCounters(*db_, false))
    if (line.startsWith(QLatin1String("ERR"))) return Fail(kFailed, line);
  port_.Info(QStringLiteral("De tellers die onder de hoogste sleutel van hun tabel stonden, werden verhoogd."));
  return true;
}

int Converter::Run(const QString& target) {
  port_.TimedInfo(QStringLiteral("Omzetten van ") + sourceName_);
  const QFileInfo targetInfo(target);
  if (targetInfo.exists()) {
    Fail(QStringLiteral("Het bestand bestaat al: ") + target);
    return 1;
  }
  QStringList tables;
  if (!source_.ListTables(tables)) {
    SourceFail();
    return 1;
  }
  const std::vector<TDBTables> order = CopyOrder();
  for (const QString& t : tables) {
    sourceTables_.insert(t.toUpper(), t);
    bool known = false;
    for (TDBTables k : order) known = known || TableName(k).compare(t, Qt::CaseInsensitive) == 0;
    if (!known) port_.Info(QStringLiteral("Tabel %1 hoort niet bij de databank en wordt niet overgenomen.").arg(t));
  }
  if (!CheckHeader()) return 1;
  port_.Info(QStringLiteral("Versie van de databank: %1").arg(sourceVersion_));

  // The new file grows in a private folder beside the target, so that the rename is atomic.
  QTemporaryDir work(targetInfo.absolutePath() + QStringLiteral("/.omzetting-XXXXXX"));
  if (!work.isValid()) {
    Fail(QStringLiteral("In de map %1 kan niet worden geschreven.").arg(targetInfo.absolutePath()));
    return 1;
  }
  const QString temp = work.filePath(targetInfo.fileName());
  if (CreateNewDatabase(temp, 0, port_) != 0) {
    Fail(kFailed);
    return 1;
  }
  db_ = std::make_unique<Database>(port_);
  QString error;
  if (!db_->connection().Open(temp, false, &error)) {
    Fail(kFailed, error);
    return 1;
  }
  sourceCounters_.assign(size_t(kCounterCount), std::nullopt);

  bool ok = true;
  {
    Transaction tx(db_->connection());
    ok = tx.ok();
    port_.ProgressShow(QStringLiteral("Omzetten van de databank"));
    port_.ProgressInit(0, int(order.size()) + 1);
    for (TDBTables t : order) {
      if (!ok || Aborted()) break;
      const QString upper = TableName(t).toUpper();
      if (sourceTables_.contains(upper)) {
        ok = CopyTable(t, sourceTables_.value(upper));
      } else {
        port_.Info(QStringLiteral("Tabel %1 ontbreekt in het oude bestand en blijft leeg.").arg(TableName(t)));
      }
      port_.ProgressIncPos();
    }
    source_.Close();
    if (ok && !aborted_) {
      // Our own upgrade brings the file from the source's version to ours, as at an opening.
      port_.ProgressSetText(QStringLiteral("Bijwerken"));
      HeaderInfo h;
      ReadHeaderInfo(*db_, h);
      db_->dbVersion = h.version;
      db_->dbOptions = h.options;
      int status = 0;
      UpgradeDatabase(*db_, status);
      ok = status == 0 || Fail(kFailed);
    }
    if (ok && !aborted_) ok = CheckCounters();
    if (ok && !aborted_) ok = tx.Commit() || Fail(kFailed, QStringLiteral("De transactie kon niet worden afgesloten."));
    port_.ProgressClose();
  }
  db_->connection().Close();
  if (aborted_) {
    port_.RedInfo(QStringLiteral("De omzetting werd afgebroken. Er werd niets weggeschreven."));
    return 1;
  }
  if (!ok) {
    Fail(kFailed);
    return 1;
  }
  if (!QFile::rename(temp, target)) {
    Fail(QStringLiteral("Het bestand kon niet worden aangemaakt: ") + target);
    return 1;
  }
  port_.DatedInfo(QStringLiteral("De databank werd omgezet naar ") + target);
  port_.StopTimer();
  return 0;
}

}  // namespace

int ConvertDatabase(RowSource& source, const QString& sourceName, const QString& target, UserPort& port) {
  Converter converter(source, sourceName, port);
  const int status = converter.Run(target);
  source.Close();
  return status;
}

}  // namespace vudad
