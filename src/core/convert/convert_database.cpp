#include "convert/convert_database.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "base/messages.h"
#include "base/user_port.h"
#include "convert/jet_signature.h"
#include "convert/row_source.h"
#include "model/db_date_time.h"
#include "model/tables.h"
#include "session/session.h"
#include "sql/bulk_insert.h"
#include "sql/counter_check.h"
#include "sql/counters.h"
#include "sql/database.h"
#include "sql/header.h"
#include "sql/name_variants.h"
#include "sql/new_database.h"
#include "sql/schema_script.h"
#include "sql/upgrade.h"
#include "sql/write_unit.h"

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
  Converter(UserPort& port, RowSource& source, const QString& sourceName)
      : port_(port), source_(source), sourceName_(sourceName) {}

  Status Run(const QString& target);

 private:
  // A failure of the conversion itself: `detail` and that the conversion failed go to the log;
  // `message` is what the person will read.
  Status Fail(const QString& message, const QString& detail = QString());
  // A failure passed on from the database layer: the log says that the conversion failed, and
  // the failure's own message stands (told already or not), ours when it has none.
  Status Failed(const Status& why);
  Status SchemaFail(const QString& detail) { return Fail(OtherSchemaMessage(sourceName_), detail); }
  Status SourceFail() { return Fail(source_.error()); }
  bool Aborted();

  Status CheckHeader();
  // Fills the new file in its write unit: the tables, the upgrade, the counters.
  Status Fill();
  Status CopyTable(TDBTables table, const QString& sourceTable);
  Status MatchColumns(TDBTables table, const std::vector<SourceColumn>& from,
                      const std::vector<TargetColumn>& to, std::vector<int>& targetOf);
  Status BindValue(BulkInsert& ins, int column, SourceValue::Kind kind, const SourceValue& v,
                   const QString& table, const QString& columnName);
  Status CheckCounters();

  UserPort& port_;
  RowSource& source_;
  QString sourceName_;
  std::unique_ptr<Database> db_;
  QHash<QString, QString> sourceTables_;  // upper-case name -> the file's spelling
  int sourceVersion_ = 0;
  std::vector<std::optional<std::int64_t>> sourceCounters_;
  std::vector<std::string> buffers_;
  bool aborted_ = false;
};

Status Converter::Fail(const QString& message, const QString& detail) {
  if (!detail.isEmpty()) port_.RedInfo(detail);
  port_.RedInfo(kFailed);
  return Status::Error(1, message);
}

Status Converter::Failed(const Status& why) {
  port_.RedInfo(kFailed);
  if (why.shown() || !why.message().isEmpty()) return why;
  return Status::Error(why.code(), kFailed);
}

bool Converter::Aborted() {
  port_.ProcessMessages();
  if (!port_.MustAbort()) return false;
  aborted_ = true;
  return true;
}

// The identification row must say that this is a database of ours, of version 3 or 4.
Status Converter::CheckHeader() {
  if (!sourceTables_.contains(QStringLiteral("DBHEADER")) || !sourceTables_.contains(QStringLiteral("DBCOUNTERS")))
    return SchemaFail(QStringLiteral("Het bestand heeft geen tabellen DBheader en DBCounters."));
  SourceTable header;
  if (Status s = ReadWholeTable(source_, sourceTables_.value(QStringLiteral("DBHEADER")), header); !s.ok())
    return Fail(s.message());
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
    return Status::Ok();
  }
  return SchemaFail(QStringLiteral("De hoofding heeft geen identificatie."));
}

Status Converter::MatchColumns(TDBTables table, const std::vector<SourceColumn>& from,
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
  return Status::Ok();
}

Status Converter::BindValue(BulkInsert& ins, int column, SourceValue::Kind kind, const SourceValue& v,
                            const QString& table, const QString& columnName) {
  using K = SourceValue::Kind;
  if (v.IsNull()) {
    ins.SetNull(column);
    return Status::Ok();
  }
  std::string& buffer = buffers_[size_t(column)];
  switch (kind) {
    case K::Integer:
      if (v.kind == K::Integer) {
        ins.SetInt(column, v.integer);
        return Status::Ok();
      }
      if (v.kind == K::Real && std::isfinite(v.real) && std::trunc(v.real) == v.real && std::fabs(v.real) < 9.0e15) {
        ins.SetInt(column, static_cast<long long>(v.real));
        return Status::Ok();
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
      return Status::Ok();
    case K::DateTime:
      if (v.kind == K::DateTime) {
        buffer = IsoDateTimeText(v.integer).toStdString();
        ins.SetStoredUtf8(column, buffer.data(), int(buffer.size()));
        return Status::Ok();
      }
      if (v.kind == K::Text && (v.bytes.empty() || DbDateTimeFrom(v.Text()).isValid())) {
        ins.SetStoredUtf8(column, v.bytes.data(), int(v.bytes.size()));
        return Status::Ok();
      }
      break;
    case K::Binary:
      ins.SetBlob(column, QByteArray(v.bytes.data(), qsizetype(v.bytes.size())));
      return Status::Ok();
    default:
      break;
  }
  return SchemaFail(QStringLiteral("Tabel %1, kolom %2: de waarde %3 past niet in de kolom.")
                        .arg(table, columnName, v.Describe()));
}

Status Converter::CopyTable(TDBTables table, const QString& sourceTable) {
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
      if (Status e = c.ExecNative(QStringLiteral("ALTER TABLE DBCounters RENAME COLUMN %1 TO %2")
                                      .arg(SqlDoubleQuote(now[kBidprentenCounter].name), SqlDoubleQuote(wanted)));
          !e.ok())
        return Fail(kFailed, e.message());
    }
  }
  // The new file's own header and counters rows make way for the source's.
  if (table == tblDBheader || table == tblDBcounters) {
    if (Status e = c.ExecNative(QStringLiteral("DELETE FROM ") + name); !e.ok()) return Fail(kFailed, e.message());
  }

  const std::vector<TargetColumn> to = TargetColumns(c, name);
  std::vector<int> targetOf;
  if (Status s = MatchColumns(table, from, to, targetOf); !s.ok()) return s;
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
      if (Status s = BindValue(ins, slot[i], kinds[size_t(slot[i])], row[i], name, from[i].name); !s.ok()) return s;
    }
    if (counters && rows == 0) {
      for (size_t i = 0; i < from.size() && i < size_t(kCounterCount); ++i)
        sourceCounters_[i] = row[i].kind == SourceValue::Kind::Integer ? std::optional<std::int64_t>(row[i].integer)
                             : row[i].IsNull()                         ? std::optional<std::int64_t>(0)
                                                                       : std::nullopt;
    }
    if (!ins.Insert()) return Fail(kFailed, ins.error());
    if (++rows % kAbortPollRows == 0 && Aborted()) return Status::Ok();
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
  return Status::Ok();
}

// The counters of the new file are the source's, and none lies below the highest key of its
// table (new keys would collide); one that does is raised to that key and named in the log.
Status Converter::CheckCounters() {
  if (Status s = db_->counters.Read(port_, *db_); !s.ok() && s.code() != kStatusCounterNearLimit) return Failed(s);
  for (int i = 0; i < kCounterCount; ++i) {
    const std::optional<std::int64_t>& expected = sourceCounters_[size_t(i)];
    if (expected && *expected != db_->counters.Get(i))
      return Fail(kFailed, QStringLiteral("Teller %1 is %2 in plaats van %3.").arg(i).arg(db_->counters.Get(i)).arg(*expected));
  }
  bool raised = false;
  for (const QString& line : TestCounters(port_, *db_, false)) {
    if (!line.startsWith(QLatin1String("ERR"))) continue;
    port_.RedInfo(line);
    raised = true;
  }
  if (!raised) return Status::Ok();
  // Raise, never lower: a counter ahead of its table keeps the keys it already gave out.
  const Counters::Values before = db_->counters.Snapshot();
  if (Status s = ResetCountersFromTables(port_, *db_); !s.ok()) return Failed(s);
  for (int i = 0; i < kCounterCount; ++i)
    db_->counters.SetInMemory(i, std::max(before[size_t(i)], db_->counters.Get(i)));
  if (Status s = db_->counters.Write(port_, *db_); !s.ok()) return Failed(s);
  for (const QString& line : TestCounters(port_, *db_, false))
    if (line.startsWith(QLatin1String("ERR"))) return Fail(kFailed, line);
  port_.Info(QStringLiteral("De tellers die onder de hoogste sleutel van hun tabel stonden, werden verhoogd."));
  return Status::Ok();
}

Status Converter::Fill() {
  // The rows, the upgrade and the counters land together or not at all.
  WriteUnit unit(port_, *db_, kFailed);
  if (!unit.ok()) return Failed(unit.status());
  const std::vector<TDBTables> order = CopyOrder();
  port_.ProgressInit(0, int(order.size()) + 1);
  for (TDBTables t : order) {
    if (Aborted()) return unit.Abandon();
    const QString upper = TableName(t).toUpper();
    if (sourceTables_.contains(upper)) {
      if (Status s = CopyTable(t, sourceTables_.value(upper)); !s.ok()) return unit.Abandon(s);
      if (aborted_) return unit.Abandon();
    } else {
      port_.Info(QStringLiteral("Tabel %1 ontbreekt in het oude bestand en blijft leeg.").arg(TableName(t)));
    }
    port_.ProgressIncPos();
  }
  source_.Close();

  // The names copied are spelled in the name variants as an import would have.
  if (Status e = AddMissingNameVariants(db_->connection()); !e.ok()) return unit.Abandon(Fail(kFailed, e.message()));

  // Our own upgrade brings the file from the source's version to ours, as at an opening.
  port_.ProgressSetText(QStringLiteral("Bijwerken"));
  HeaderInfo h;
  if (!ReadHeaderInfo(*db_, h)) return unit.Abandon(Fail(kFailed, msg::HeaderUnreadable()));
  db_->dbVersion = h.version;
  db_->dbOptions = h.options;
  if (Status s = UpgradeDatabase(port_, *db_); !s.ok()) return unit.Abandon(Failed(s));
  if (Status s = CheckCounters(); !s.ok()) return unit.Abandon(s);
  // The counters row was copied and checked above; the unit has nothing more to write.
  if (Status s = unit.Commit(false); !s.ok()) return Failed(s);
  return Status::Ok();
}

Status Converter::Run(const QString& target) {
  port_.TimedInfo(QStringLiteral("Omzetten van ") + sourceName_);
  const QFileInfo targetInfo(target);
  if (targetInfo.exists()) return Fail(QStringLiteral("Het bestand bestaat al: ") + target);
  QStringList tables;
  if (!source_.ListTables(tables)) return SourceFail();
  const std::vector<TDBTables> order = CopyOrder();
  for (const QString& t : tables) {
    sourceTables_.insert(t.toUpper(), t);
    bool known = false;
    for (TDBTables k : order) known = known || TableName(k).compare(t, Qt::CaseInsensitive) == 0;
    if (!known) port_.Info(QStringLiteral("Tabel %1 hoort niet bij de databank en wordt niet overgenomen.").arg(t));
  }
  if (Status s = CheckHeader(); !s.ok()) return s;
  port_.Info(QStringLiteral("Versie van de databank: %1").arg(sourceVersion_));

  // The new file grows in a private folder beside the target, so that the rename is atomic.
  QTemporaryDir work(targetInfo.absolutePath() + QStringLiteral("/.omzetting-XXXXXX"));
  if (!work.isValid())
    return Fail(QStringLiteral("In de map %1 kan niet worden geschreven.").arg(targetInfo.absolutePath()));
  const QString temp = work.filePath(targetInfo.fileName());
  if (Status s = CreateNewDatabase(port_, temp, 0); !s.ok()) return Failed(s);
  db_ = std::make_unique<Database>();
  if (Status s = db_->connection().Open(temp, false); !s.ok()) return Fail(kFailed, s.message());
  sourceCounters_.assign(size_t(kCounterCount), std::nullopt);

  port_.ProgressShow(QStringLiteral("Omzetten van de databank"));
  const Status filled = Fill();
  port_.ProgressClose();
  db_->connection().Close();
  if (aborted_) {
    const QString stopped = QStringLiteral("De omzetting werd afgebroken. Er werd niets weggeschreven.");
    port_.RedInfo(stopped);
    return Status::Reported(1, stopped);
  }
  if (!filled.ok()) return filled;
  if (!QFile::rename(temp, target)) return Fail(QStringLiteral("Het bestand kon niet worden aangemaakt: ") + target);
  port_.DatedInfo(QStringLiteral("De databank werd omgezet naar ") + target);
  port_.StopTimer();
  return Status::Ok();
}

}  // namespace

Status ConvertDatabase(UserPort& port, RowSource& source, const QString& sourceName, const QString& target) {
  Converter converter(port, source, sourceName);
  const Status status = converter.Run(target).Report(port);
  source.Close();
  return status;
}

}  // namespace vudad
