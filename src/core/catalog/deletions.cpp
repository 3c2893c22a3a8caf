#include "catalog/deletions.h"

#include <QList>

#include "sql/bulk_insert.h"
#include "catalog/catalogs.h"
#include "sql/database.h"
#include "catalog/instanties_stats.h"
#include "model/record_type.h"

namespace vudad {

namespace {

const QString kMessage = QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd.");

// The order in which DeleteAkten visits the record tables.
constexpr int kDeleteOrder[] = {etGeboorte,   etHuwelijk, etOverlijden, etDoop,
                                etTrouw,      etBegrafenis, etBidprenten, etRouwBrieven};

struct SideTable {
  const char* table;
  const char* refColumn;
};

constexpr SideTable kPartners{"DBpartners", "parRef"};
constexpr SideTable kPersonen{"DBpersonen", "prsRef"};
constexpr SideTable kOpmerkingen{"DBopmerkingen", "opmRef"};
constexpr SideTable kAanpassingen{"DBaanpassingen", "aanRefAkte"};
constexpr SideTable kBronnen{"DBbronnen", "brnRef"};

// The tables whose rows hang on an akte of `type`, in the order they are emptied.
QList<SideTable> SideTablesOf(int type) {
  switch (type) {
    case etGeboorte: return {kOpmerkingen, kAanpassingen, kBronnen};
    case etHuwelijk:
    case etOverlijden: return {kPartners, kOpmerkingen, kAanpassingen, kBronnen};
    case etDoop:
    case etTrouw:
    case etBegrafenis: return {kPersonen, kOpmerkingen, kAanpassingen, kBronnen};
    case etRouwBrieven:
    case etBidprenten: return {kPersonen, kOpmerkingen};
    default: return {};
  }
}

// Begins the transaction of one deletion; a failure is logged with status 9.
bool BeginOrReport(Database& db, Transaction& tx, int& status) {
  if (tx.ok()) return true;
  db.port().Info(QStringLiteral("BEGIN"));
  db.port().Info(kMessage);
  status = kStatusCommandFailed;
  return false;
}

bool CommitOrReport(Database& db, Transaction& tx, int& status) {
  if (tx.Commit()) return true;
  db.port().Info(QStringLiteral("COMMIT"));
  db.port().Info(kMessage);
  status = kStatusCommandFailed;
  return false;
}

struct Kept {
  int tafel;
  int instantie;
};

// Forgets the aktes of `type` counted in `kept` in the catalogs.
void Forget(Catalogs& catalogs, int type, const QList<Kept>& kept, const QDateTime& when) {
  for (const Kept& k : kept)
    RemoveAkteFromStats(catalogs.instanties, catalogs.tafels, type, k.instantie, k.tafel, when);
}

}  // namespace

void DeleteAkten(Database& db, Catalogs& catalogs, DeleteBy by, int type, int id, int& status,
                 int& count, bool update, const QDateTime& when) {
  status = 0;
  count = 0;
  const QString column = by == DeleteBy::Tafel ? QStringLiteral("Tafel") : QStringLiteral("Instantie");
  Transaction tx(db.connection());
  if (!BeginOrReport(db, tx, status)) return;
  QList<QPair<int, QList<Kept>>> kept;  // per type, the (tafel, instantie) of every akte
  int counted = 0;
  for (const int t : kDeleteOrder) {
    if (type != kAllRecordTypes && type != t) continue;
    const QString table = TableName(AkteTableOfType(t));
    const QString p = TablePrefix(AkteTableOfType(t));
    const QString from = QStringLiteral("FROM ") + table + QStringLiteral(" WHERE ") + p + column +
                         QStringLiteral("=") + QString::number(id);
    for (const SideTable& side : SideTablesOf(t)) {
      if (side.table == kAanpassingen.table && !db.correctionsTablePresent) continue;
      const QString s = QLatin1String(side.table);
      db.ExecCommand(QStringLiteral("DELETE FROM ") + s + QStringLiteral(" WHERE EXISTS (SELECT * ") + from +
                         QStringLiteral(" AND ") + s + u'.' + QLatin1String(side.refColumn) + u'=' + table +
                         u'.' + p + QStringLiteral("ID)"),
                     kMessage, status);
      if (status != 0) return;
    }
    if (update) {
      Query q;
      db.OpenQuery(q, QStringLiteral("SELECT ") + p + QStringLiteral("Tafel, ") + p + QStringLiteral("Instantie ") + from,
                   kMessage, status);
      if (status != 0) return;
      QList<Kept> rows;
      rows.reserve(q.RecordCount());
      for (int r = 0; r < q.RecordCount(); ++r) rows.append({q.Row(r).value(0).toInt(), q.Row(r).value(1).toInt()});
      counted += q.RecordCount();
      kept.append({t, rows});
    }
    db.ExecCommand(QStringLiteral("DELETE ") + from, kMessage, status);
    if (status != 0) return;
  }
  if (!CommitOrReport(db, tx, status)) return;
  count = counted;
  for (const auto& [t, rows] : kept) Forget(catalogs, t, rows, when);
}

int DeleteAktenOfTafel(Database& db, Catalogs& catalogs, int tflID, int type, int& status,
                       const QDateTime& when) {
  int count = 0;
  DeleteAkten(db, catalogs, DeleteBy::Tafel, type, tflID, status, count, true, when);
  return count;
}

int DeleteAktenOfInstantie(Database& db, Catalogs& catalogs, int insID, int type, int& status,
                           const QDateTime& when) {
  int count = 0;
  DeleteAkten(db, catalogs, DeleteBy::Instantie, type, insID, status, count, true, when);
  return count;
}

int DeleteAktenOfGemeente(Database& db, Catalogs& catalogs, int gemID, int type, int& status,
                          const QDateTime& when) {
  status = 0;
  int total = 0;
  const int g = catalogs.gemeenten.Position(gemID);
  if (g < 0) return 0;
  // A copy: the bookkeeping changes instanties, never the municipality's list.
  const QVector<int> inst = catalogs.gemeenten.Lijst[g].Inst;
  for (const int position : inst) {
    total += DeleteAktenOfInstantie(db, catalogs, catalogs.instanties.At(position).insID, type, status, when);
    if (status != 0) break;
  }
  return total;
}

FailedStatement DeleteAkteRows(Connection& connection, int type, const std::vector<int>& ids,
                               bool withCorrections) {
  FailedStatement failure;
  if (ids.empty()) return failure;
  auto run = [&](const QString& sql) {
    if (failure.failed()) return;
    SqlError e;
    if (connection.ExecNative(sql, &e)) return;
    failure.message = e.message;
    failure.sql = sql;
  };
  // The scratch table lives in the connection's temporary schema: it never reaches the file
  // and goes with the transaction when that is rolled back. Keyed on the ID itself, so that
  // every delete below walks the sorted IDs instead of building an index of them first.
  run(QStringLiteral("DROP TABLE IF EXISTS temp.tmpTABLE"));
  run(QStringLiteral("CREATE TEMP TABLE tmpTABLE (tmpID INTEGER PRIMARY KEY)"));
  if (failure.failed()) return failure;
  {
    BulkInsert insert(connection, QStringLiteral("temp.tmpTABLE"), {QStringLiteral("tmpID")}, true);
    for (const int id : ids) {
      insert.SetInt(0, id);
      if (!insert.Insert()) return {insert.error(), QStringLiteral("INSERT INTO temp.tmpTABLE")};
    }
  }
  const TDBTables tbl = AkteTableOfType(type);
  const QString p = TablePrefix(tbl);
  const QString in = QStringLiteral(" IN (SELECT tmpID FROM temp.tmpTABLE)");
  run(QStringLiteral("DELETE FROM ") + TableName(tbl) + QStringLiteral(" WHERE ") + p + QStringLiteral("ID") + in);
  // Every side table, whatever the type: a row that points to one of these IDs is an orphan.
  for (const SideTable& side : {kPartners, kOpmerkingen, kPersonen, kAanpassingen, kBronnen}) {
    if (side.table == kAanpassingen.table && !withCorrections) continue;
    run(QStringLiteral("DELETE FROM ") + QLatin1String(side.table) + QStringLiteral(" WHERE ") +
        QLatin1String(side.refColumn) + in);
  }
  run(QStringLiteral("DROP TABLE IF EXISTS temp.tmpTABLE"));
  return failure;
}

void DeleteAktenByIDs(Database& db, Catalogs& catalogs, int type, const QVector<TNumTriple>& list,
                      int& status, const QDateTime& when) {
  status = 0;
  if (list.isEmpty()) return;
  if (SideTablesOf(type).isEmpty()) {
    db.port().Info(QStringLiteral("Geen tabel voor type %1").arg(type));
    db.port().Info(kMessage);
    status = kStatusCommandFailed;
    return;
  }
  Transaction tx(db.connection());
  if (!BeginOrReport(db, tx, status)) return;
  std::vector<int> ids;
  ids.reserve(size_t(list.size()));
  for (const TNumTriple& e : list) ids.push_back(e.Idx1);
  const FailedStatement failure = DeleteAkteRows(db.connection(), type, ids, db.correctionsTablePresent);
  if (failure.failed()) {
    db.port().Info(failure.message);
    db.port().Info(kMessage);
    db.port().RedInfo(failure.sql);
    status = kStatusCommandFailed;
    return;
  }
  if (!CommitOrReport(db, tx, status)) return;
  for (const TNumTriple& e : list)
    RemoveAkteFromStats(catalogs.instanties, catalogs.tafels, type, e.Idx3, e.Idx2, when);
}

}  // namespace vudad
