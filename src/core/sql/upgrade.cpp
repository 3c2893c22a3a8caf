#include "sql/upgrade.h"

#include "sql/database.h"
#include "sql/header.h"

namespace vudad {

namespace {

// Runs the statements of the upgrade, stopping at the first failure.
class Steps {
 public:
  Steps(Database& db, int& status) : db_(db), status_(status) {}
  bool ok() const { return status_ == 0; }
  void Run(const QString& sql) {
    if (ok()) db_.ExecCommand(sql, QString(), status_);
  }
  void AddColumn(const QString& table, const QString& column, const QString& fragment) {
    if (ok() && !db_.ColumnExists(column, table)) Run("ALTER TABLE " + table + fragment);
  }
  void CreateTable(const QString& table, const QString& columns) {
    if (ok() && !db_.TableExists(table)) Run("CREATE TABLE " + table + columns);
  }

 private:
  Database& db_;
  int& status_;
};

const QString kKey = QStringLiteral(" LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, ");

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

void UpgradeDatabase(Database& db, int& status) {
  status = 0;
  Connection& c = db.connection();
  const Counters::Values before = db.counters.Snapshot();
  SqlError e;
  if (!c.Begin(&e)) {
    db.port().Info(e.message);
    db.port().ShowErrorMessage(
        QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd."));
    status = kStatusCommandFailed;
    return;
  }
  Steps s(db, status);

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

  if (s.ok()) db.correctionsTablePresent = db.TableExists("DBaanpassingen");
  if (s.ok()) {
    Query q;
    db.OpenQuery(q, "SELECT * FROM DBheader WHERE hdrType=2",
                 "Fout met de databank. De hoofding kon niet worden gelezen.", status);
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
  if (s.ok() && (db.dbOptions & (3 | kSubstringIndexes))) db.SetNameIndexes(true, db.dbOptions & (3 | kSubstringIndexes));

  if (status == 0 && c.Commit(&e)) return;
  if (status == 0) {
    db.port().Info(e.message);
    db.port().ShowErrorMessage(
        QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd."));
    status = kStatusCommandFailed;
  } else {
    c.Rollback();
  }
  db.counters.Restore(before);
  db.correctionsTablePresent = db.TableExists("DBaanpassingen");
}

}  // namespace vudad
