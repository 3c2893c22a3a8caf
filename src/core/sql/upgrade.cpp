/*
 * Brings an opened database to the current layout inside one WriteUnit. Missing columns, tables
 * and indexes are added by Jet SQL commands through Steps, which stops after the first failure and
 * keeps its status. Files of an older version get their stored akte numbers re-encoded, and the
 * name variants are made current. On any failure the unit is abandoned; otherwise it is committed,
 * and only then does the in-memory version change.
 */
#include "sql/upgrade.h"

#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/header.h"
#include "sql/name_variants.h"
#include "sql/write_unit.h"
#include "model/akte_number.h"

namespace vudad {

namespace {

// Runs the statements of the upgrade, stopping at the first failure.
class Steps {
 public:
  Steps(UserPort& port, Database& db) : port_(port), db_(db) {}
  bool ok() const { return status_.ok(); }
  const Status& status() const { return status_; }
  void Fail(Status s) { status_ = std::move(s); }
  // Once a step has failed, later Run, AddColumn and CreateTable calls do nothing, so a sequence
  // needs no checks in between.
  void Run(const QString& sql) {
    if (ok()) status_ = db_.ExecCommand(port_, sql);
  }
  // `fragment` starts with a space: ("DBCounters", "cntGrenzen", " ADD COLUMN cntGrenzen LONG")
  // runs "ALTER TABLE DBCounters ADD COLUMN cntGrenzen LONG" only while the column is absent, so a
  // rerun adds nothing twice.
  void AddColumn(const QString& table, const QString& column, const QString& fragment) {
    if (ok() && !db_.ColumnExists(column, table)) Run("ALTER TABLE " + table + fragment);
  }
  void CreateTable(const QString& table, const QString& columns) {
    if (ok() && !db_.TableExists(table)) Run("CREATE TABLE " + table + columns);
  }

 private:
  UserPort& port_;
  Database& db_;
  Status status_;
};

// Ends in ", " so the next column follows directly.
const QString kKey = QStringLiteral(" LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, ");

// Every column that holds packed akte numbers.
const struct {
  const char* table;
  const char* column;
} kAkteNrColumns[] = {{"BSgeboorten", "gebAkteNr"}, {"BShuwelijken", "huwAkteNr"}, {"BSoverlijden", "ovlAkteNr"},
                      {"PRdopen", "dpnAkteNr"},     {"PRtrouwen", "trwAkteNr"},    {"PRbegraven", "begAkteNr"},
                      {"DBnotities", "notAkteNr"},  {"DBverbanden", "vrbAkteNr1"}, {"DBverbanden", "vrbAkteNr2"}};

// The SQL expression that turns a narrow code (versions 3 and 4) of `column` into the current
// layout, as AkteNrFromNarrow does.
QString WidenedAkteNr(const QString& c) {
  // The masks read four fields of the narrow code: bits 21 to 29 go to kAkteYearShift, bits 15 to
  // 20 to kAktePrefixShift, bits 3 to 14 to kAkteNumberShift, and bits 0 to 2 stay in place.
  return QStringLiteral("(((%1 >> 21) & 511) << %2) | (((%1 >> 15) & 63) << %3) | (((%1 >> 3) & 4095) << %4) | (%1 & 7)")
      .arg(c)
      .arg(kAkteYearShift)
      .arg(kAktePrefixShift)
      .arg(kAkteNumberShift);
}

// Re-encodes every stored akte number of an older file and raises its version. Status 9
// (reported) on failure; the caller rolls back.
Status WidenAkteNumbers(UserPort& port, Database& db) {
  for (const auto& col : kAkteNrColumns) {
    const QString table = QString::fromLatin1(col.table), column = QString::fromLatin1(col.column);
    if (!db.TableExists(table) || !db.ColumnExists(column, table)) continue;
    // Zero values are skipped and stay 0; the update runs as native SQLite SQL through the
    // connection, not through ExecCommand.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 <> 0").arg(table, column, WidenedAkteNr(column));
    if (Status e = db.connection().ExecNative(sql); !e.ok()) {
      port.Info(e.message());
      port.RedInfo(sql);
      return Status::Error(kStatusCommandFailed, msg::CommandFailed()).Report(port);
    }
  }
  // The version is raised in the same unit, so abandoning it leaves the stored version as it was.
  Status s = db.ExecCommand(port, QStringLiteral("UPDATE DBheader SET hdrNumber=%1 WHERE hdrType=0").arg(kCurrentDBVersion),
                            msg::CommandFailed());
  if (s.ok())
    port.Info(QStringLiteral("De aktenummers van de databank werden omgezet naar versie %1.").arg(kCurrentDBVersion));
  return s;
}

// Makes the name variants current: a file without them, or with keys of other rules, gets the
// spellings of all its names keyed. Status 9 (reported) on failure; the caller rolls back.
Status UpdateNameVariants(UserPort& port, Database& db) {
  bool filled = false;
  if (Status e = CreateNameVariants(db.connection(), &filled); !e.ok()) {
    port.Info(e.message());
    return Status::Error(kStatusCommandFailed, msg::CommandFailed()).Report(port);
  }
  if (filled) port.Info(QStringLiteral("De naamsleutels voor \"Klinkt als\" werden berekend."));
  return Status::Ok();
}

// "bpr" gives " (bprID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, bprTafel SHORT, ...,
// bprFamilies VARCHAR, bprIndicators SHORT)"; with rouwDienst, "rbrRouwDienst VARCHAR" comes just
// before Families.
QString InMemoriamColumns(const QString& p, bool rouwDienst) {
  QString s = " (" + p + "ID" + kKey;
  const QList<QPair<QString, QString>> cols = {
      {"Tafel", " SHORT, "},     {"Gemeente", " SHORT, "},  {"Instantie", " SHORT, "},
      {"BladNr", " VARCHAR, "},  {"Naam", " VARCHAR, "},    {"Voornaam", " VARCHAR, "},
      {"Geslacht", " BYTE, "},   {"Beroep", " VARCHAR, "},  {"GebDatum", " LONG, "},
      {"GebPlaats", " VARCHAR, "}, {"OvlDatum", " LONG, "}, {"OvlPlaats", " VARCHAR, "},
      {"BegDatum", " LONG, "},   {"BegPlaats", " VARCHAR, "}};
  for (const auto& c : cols) s += p + c.first + c.second;
  if (rouwDienst) s += p + "RouwDienst VARCHAR, ";
  s += p + "Families VARCHAR, " + p + "Indicators SHORT)";
  return s;
}

}  // namespace

Status UpgradeDatabase(UserPort& port, Database& db) {
  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  unit.Keep(db.correctionsTablePresent);
  Steps s(port, db);

  // Only files whose version differs run this block; the steps after it run on every upgrade, each
  // guarded by an existence check.
  if (db.dbVersion != kCurrentDBVersion) {
    s.AddColumn("DBCounters", "cntGrootouders", " ADD COLUMN cntGrootouders LONG");
    s.AddColumn("DBCounters", "cntGrenzen", " ADD COLUMN cntGrenzen LONG");
    s.AddColumn("DBCounters", "cntAanpassingen", " ADD COLUMN cntAanpassingen LONG");
    if (s.ok() && !db.TableExists("DBaanpassingen")) {
      s.Run("CREATE TABLE DBaanpassingen (aanID" + kKey +
            "aanTable SHORT, aanField SHORT, aanRefAkte LONG NOT NULL, aanRef LONG NOT NULL, "
            "aanProp BYTE)");
      s.Run("CREATE INDEX aanRefAkteIdx ON DBaanpassingen(aanRefAkte) WITH IGNORE NULL");
    }
    s.AddColumn("DBCounters", "cntVerzamelingen", " ADD COLUMN cntVerzamelingen LONG");
    s.CreateTable("DBverzamelingen",
                  " (vzmID" + kKey +
                      "vzmNaam VARCHAR, vzmCode VARCHAR, vzmEigenaar VARCHAR, vzmAdres VARCHAR, "
                      "vzmDescr VARCHAR, vzmAard BYTE, vzmType BYTE, vzmIndicators SHORT)");
    s.AddColumn("DBinstanties", "insVerzameling", " ADD COLUMN insVerzameling INTEGER");
    s.AddColumn("DBinstanties", "insIndicators", " ADD COLUMN insIndicators INTEGER");
    QString name;
    // An index on prsID that is named prsID is replaced by one named PrimaryKey.
    if (s.ok() && db.IndexNameOf("prsID", "DBpersonen", name) && name == "prsID") {
      s.Run("DROP INDEX prsID ON DBpersonen");
      s.Run("CREATE UNIQUE INDEX PrimaryKey ON DBpersonen (prsID) WITH PRIMARY IGNORE NULL");
    }
    // The three In Memoriam counters come together, in this order.
    if (s.ok() && !db.ColumnExists("cntBidprenten", "DBCounters")) {
      s.AddColumn("DBCounters", "cntOvlBerichten", " ADD COLUMN cntOvlBerichten LONG");
      s.AddColumn("DBCounters", "cntRouwBrieven", " ADD COLUMN cntRouwBrieven LONG");
      s.AddColumn("DBCounters", "cntBidprenten", " ADD COLUMN cntBidprenten LONG");
    }
    s.CreateTable("IMbidprenten", InMemoriamColumns("bpr", false));
    s.AddColumn("DBCounters", "cntRouwbrieven", " ADD COLUMN cntRouwbrieven LONG");
    s.CreateTable("IMrouwbrieven", InMemoriamColumns("rbr", true));
    s.AddColumn("DBCounters", "cntBronnen", " ADD COLUMN cntBronnen LONG");
    if (s.ok() && !db.TableExists("DBbronnen")) {
      s.Run("CREATE TABLE DBbronnen (brnID" + kKey + "brnRef LONG NOT NULL, brnBron VARCHAR)");
      s.Run("CREATE INDEX brnRefIdx ON DBbronnen(brnRef) WITH IGNORE NULL");
    }
    s.AddColumn("DBadded", "addFormat", " ADD COLUMN addFormat VARCHAR");
  }

  // Read after the schema steps, so it reflects a DBaanpassingen just created.
  if (s.ok()) db.correctionsTablePresent = db.TableExists("DBaanpassingen");
  if (s.ok()) {
    Query q;
    // Fail stores the query's status, which stays ok when the header reads; the hdrType 2 row is
    // inserted only when there is none.
    s.Fail(db.OpenQuery(port, q, "SELECT * FROM DBheader WHERE hdrType=2", msg::HeaderUnreadable()));
    if (s.ok() && q.RecordCount() == 0)
      s.Run("INSERT INTO DBheader VALUES(" + ValuesList({3, 2, QString("dbOptions"), 0}) + ")");
  }
  s.AddColumn("DBadded", "addLokaliteit", " ADD COLUMN addLokaliteit VARCHAR");
  s.AddColumn("BSgeboorten", "gebLokaliteit", " ADD COLUMN gebLokaliteit VARCHAR");
  s.AddColumn("BShuwelijken", "huwLokaliteit", " ADD COLUMN huwLokaliteit VARCHAR");
  s.AddColumn("BSoverlijden", "ovlLokaliteit", " ADD COLUMN ovlLokaliteit VARCHAR");
  if (s.ok() && !db.ColumnExists("brnErkenning", "DBbronnen")) {
    s.Run("ALTER TABLE DBbronnen ADD COLUMN brnErkenning LONG");
    s.Run("CREATE INDEX brnErkIdx ON DBbronnen(brnErkenning) WITH IGNORE NULL");
  }
  s.AddColumn("DBCounters", "cntErkenningen", " ADD COLUMN  cntErkenningen LONG");
  s.CreateTable("DBErkenningen", " (erkID" + kKey + "erkDetails VARCHAR)");
  if (s.ok() && !db.IndexExists("prsID", "DBpersonen"))
    s.Run("CREATE UNIQUE INDEX PrimaryKey ON DBpersonen (prsID) WITH PRIMARY IGNORE NULL");
  if (s.ok() && !db.IndexExists("notAktePx", "DBnotities"))
    s.Run("CREATE INDEX AktePxIdx ON DBnotities(notAktePx) WITH IGNORE NULL");
  if (s.ok() && !db.IndexExists("notAkteNr", "DBnotities"))
    s.Run("CREATE INDEX AkteNrIdx ON DBnotities(notAkteNr) WITH IGNORE NULL");
  // When any of these option bits are set, the name indexes are set up again with exactly those
  // bits.
  if (s.ok() && (db.dbOptions & (3 | kSubstringIndexes)))
    db.SetNameIndexes(port, true, db.dbOptions & (3 | kSubstringIndexes));
  // Version 0 is never widened, nor is a current or newer file.
  const bool widen = db.dbVersion > 0 && db.dbVersion < kCurrentDBVersion;
  if (s.ok() && widen) s.Fail(WidenAkteNumbers(port, db));
  if (s.ok()) s.Fail(UpdateNameVariants(port, db));

  // The unit is abandoned with the status of the first failed step.
  if (!s.ok()) return unit.Abandon(s.status());
  Status committed = unit.Commit(false).Report(port);
  // The in-memory version is raised only after a successful commit.
  if (committed.ok() && widen) db.dbVersion = kCurrentDBVersion;
  return committed;
}

}  // namespace vudad
