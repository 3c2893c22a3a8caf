/*
 * Deletes aktes in the database and then updates the in-memory statistics. DeleteAkten removes,
 * per record table, the side-table rows of the matching aktes before the aktes themselves, all
 * inside one WriteUnit, and adjusts the catalogs only once the commit succeeded, so a failure
 * leaves the statistics as they were. DeleteAktenByIDs does the same for an explicit list through
 * a temporary table of IDs. Failures are logged through UserPort and passed back as reported
 * statuses.
 */
#include "catalog/deletions.h"

#include <QList>

#include "sql/bulk_insert.h"
#include "catalog/catalogs.h"
#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/write_unit.h"
#include "catalog/instanties_stats.h"
#include "model/record_type.h"

namespace vudad {

namespace {


// The order in which DeleteAkten visits the record tables.
constexpr int kDeleteOrder[] = {etGeboorte,   etHuwelijk, etOverlijden, etDoop,
                                etTrouw,      etBegrafenis, etBidprenten, etRouwBrieven};

// A table whose rows point at an akte, and the column that holds that akte's ID.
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
  // Side rows are deleted before the aktes because the EXISTS subquery finds them through akte
  // rows that must still exist; an unknown type gives an empty list, which DeleteAktenByIDs
  // rejects.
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

// Begins the write unit of one deletion. A failure is logged, and passed on as reported: the
// caller decides what the person reads.
bool Begun(UserPort& port, WriteUnit& unit, Status& status) {
  if (unit.ok()) return true;
  port.Info(msg::CommandFailed());
  status = unit.status().AsReported();
  return false;
}

Status Committed(UserPort& port, WriteUnit& unit) {
  // A failed commit is logged with the generic message and returned as reported, like a failed
  // begin in Begun.
  Status s = unit.Commit(false);
  if (s.ok()) return s;
  port.Info(msg::CommandFailed());
  return s.AsReported();
}

struct Kept {
  int tafel;
  int instantie;
};

// Forgets the aktes of `type` counted in `kept` in the catalogs.
void Forget(Catalogs& catalogs, int type, const QList<Kept>& kept, const QDateTime& when) {
  // One stats update per akte, so an instantie with 12 deleted aktes is decremented 12 times.
  for (const Kept& k : kept)
    RemoveAkteFromStats(catalogs.instanties, catalogs.tafels, type, k.instantie, k.tafel, when);
}

}  // namespace

Status DeleteAkten(UserPort& port, Database& db, Catalogs& catalogs, DeleteBy by, int type, int id,
                  int& count, bool update, const QDateTime& when) {
  count = 0;
  // Akte tables prefix their column names, so the filter becomes prefix + Tafel or prefix +
  // Instantie compared with the numeric id.
  const QString column = by == DeleteBy::Tafel ? QStringLiteral("Tafel") : QStringLiteral("Instantie");
  WriteUnit unit(port, db);
  // The Status declared in the condition receives the reported failure from Begun.
  if (Status s; !Begun(port, unit, s)) return s;
  QList<QPair<int, QList<Kept>>> kept;  // per type, the (tafel, instantie) of every akte
  int counted = 0;
  // kAllRecordTypes visits every table in kDeleteOrder; any other type visits at most one.
  for (const int t : kDeleteOrder) {
    if (type != kAllRecordTypes && type != t) continue;
    const QString table = TableName(AkteTableOfType(t));
    const QString p = TablePrefix(AkteTableOfType(t));
    // One shared FROM ... WHERE clause feeds the side-table subquery, the SELECT and the final
    // DELETE, so all three see the same aktes.
    const QString from = QStringLiteral("FROM ") + table + QStringLiteral(" WHERE ") + p + column +
                         QStringLiteral("=") + QString::number(id);
    for (const SideTable& side : SideTablesOf(t)) {
      // The corrections table is optional and is skipped when the database lacks it; comparing the
      // pointers suffices because entries are copies of the same constants.
      if (side.table == kAanpassingen.table && !db.correctionsTablePresent) continue;
      const QString s = QLatin1String(side.table);
      if (Status st = db.ExecCommand(port,
                                     QStringLiteral("DELETE FROM ") + s + QStringLiteral(" WHERE EXISTS (SELECT * ") +
                                         from + QStringLiteral(" AND ") + s + u'.' + QLatin1String(side.refColumn) +
                                         u'=' + table + u'.' + p + QStringLiteral("ID)"),
                                     msg::CommandFailed());
          !st.ok())
        return st;
    }
    // Only with update are the (tafel, instantie) pairs read, and they must be read before the
    // DELETE removes them; without it count stays 0 and the catalogs are not touched.
    if (update) {
      Query q;
      if (Status st = db.OpenQuery(port, q,
                                   QStringLiteral("SELECT ") + p + QStringLiteral("Tafel, ") + p +
                                       QStringLiteral("Instantie ") + from,
                                   msg::CommandFailed());
          !st.ok())
        return st;
      QList<Kept> rows;
      rows.reserve(q.RecordCount());
      for (int r = 0; r < q.RecordCount(); ++r) rows.append({q.Row(r).value(0).toInt(), q.Row(r).value(1).toInt()});
      counted += q.RecordCount();
      kept.append({t, rows});
    }
    if (Status st = db.ExecCommand(port, QStringLiteral("DELETE ") + from, msg::CommandFailed()); !st.ok()) return st;
  }
  // Count and catalog bookkeeping wait for the commit, so a failed commit reports 0 and changes
  // nothing in memory.
  if (Status st = Committed(port, unit); !st.ok()) return st;
  count = counted;
  for (const auto& [t, rows] : kept) Forget(catalogs, t, rows, when);
  return Status::Ok();
}

Status DeleteAktenOfTafel(UserPort& port, Database& db, Catalogs& catalogs, int tflID, int type,
                          const QDateTime& when, int& count) {
  return DeleteAkten(port, db, catalogs, DeleteBy::Tafel, type, tflID, count, true, when);
}

Status DeleteAktenOfInstantie(UserPort& port, Database& db, Catalogs& catalogs, int insID, int type,
                              const QDateTime& when, int& count) {
  return DeleteAkten(port, db, catalogs, DeleteBy::Instantie, type, insID, count, true, when);
}

Status DeleteAktenOfGemeente(UserPort& port, Database& db, Catalogs& catalogs, int gemID, int type,
                             const QDateTime& when, int& total) {
  total = 0;
  const int g = catalogs.gemeenten.Position(gemID);
  if (g < 0) return Status::Ok();
  // A copy: the bookkeeping changes instanties, never the municipality's list.
  const QVector<int> inst = catalogs.gemeenten.Lijst[g].Inst;
  // Stops at the first failing instantie; each instantie has its own write unit, so earlier ones
  // stay deleted, and since a failed call leaves its count at 0, total covers only committed
  // deletions.
  for (const int position : inst) {
    int count = 0;
    Status s = DeleteAktenOfInstantie(port, db, catalogs, catalogs.instanties.At(position).insID, type, when, count);
    total += count;
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

Status DeleteAkteRows(Connection& connection, int type, const std::vector<int>& ids,
                      bool withCorrections) {
  Status failure;
  // An empty list returns the status as constructed, before any SQL runs.
  if (ids.empty()) return failure;
  // run executes statements in order and skips all later ones after the first failure, whose
  // status keeps the failing SQL as detail.
  auto run = [&](const QString& sql) {
    if (!failure.ok()) return;
    if (Status e = connection.ExecNative(sql); !e.ok()) failure = e.WithDetail(sql);
  };
  // The scratch table lives in the connection's temporary schema: it never reaches the file
  // and goes with the transaction when that is rolled back. Keyed on the ID itself, so that
  // every delete below walks the sorted IDs instead of building an index of them first.
  run(QStringLiteral("DROP TABLE IF EXISTS temp.tmpTABLE"));
  run(QStringLiteral("CREATE TEMP TABLE tmpTABLE (tmpID INTEGER PRIMARY KEY)"));
  if (!failure.ok()) return failure;
  {
    // The braces end the inserter's life before the DELETE statements read the temporary table.
    BulkInsert insert(connection, QStringLiteral("temp.tmpTABLE"), {QStringLiteral("tmpID")}, true);
    for (const int id : ids) {
      insert.SetInt(0, id);
      if (!insert.Insert())
        return Status::Error(kStatusCommandFailed, insert.error())
            .WithDetail(QStringLiteral("INSERT INTO temp.tmpTABLE"));
    }
  }
  const TDBTables tbl = AkteTableOfType(type);
  const QString p = TablePrefix(tbl);
  const QString in = QStringLiteral(" IN (SELECT tmpID FROM temp.tmpTABLE)");
  // Unlike DeleteAkten the aktes go first here: side tables are matched on their reference column
  // against the ID list, not through the akte rows.
  run(QStringLiteral("DELETE FROM ") + TableName(tbl) + QStringLiteral(" WHERE ") + p + QStringLiteral("ID") + in);
  // Every side table, whatever the type: a row that points to one of these IDs is an orphan.
  for (const SideTable& side : {kPartners, kOpmerkingen, kPersonen, kAanpassingen, kBronnen}) {
    // Every side table is cleared for these IDs whatever the type; only the corrections table is
    // skipped when withCorrections is false.
    if (side.table == kAanpassingen.table && !withCorrections) continue;
    run(QStringLiteral("DELETE FROM ") + QLatin1String(side.table) + QStringLiteral(" WHERE ") +
        QLatin1String(side.refColumn) + in);
  }
  // Like every run, this is skipped after an earlier failure; the DROP at the start then removes a
  // leftover table on the next call.
  run(QStringLiteral("DROP TABLE IF EXISTS temp.tmpTABLE"));
  return failure;
}

Status DeleteAktenByIDs(UserPort& port, Database& db, Catalogs& catalogs, int type,
                        const QVector<TNumTriple>& list, const QDateTime& when) {
  if (list.isEmpty()) return Status::Ok();
  // A type without side tables is rejected before any write unit is opened.
  if (SideTablesOf(type).isEmpty()) {
    port.Info(QStringLiteral("Geen tabel voor type %1").arg(type));
    port.Info(msg::CommandFailed());
    return Status::Reported(kStatusCommandFailed, msg::CommandFailed());
  }
  WriteUnit unit(port, db);
  if (Status s; !Begun(port, unit, s)) return s;
  std::vector<int> ids;
  ids.reserve(size_t(list.size()));
  // Idx1 is the akte ID; Idx2 and Idx3 are used below as tafel and instantie.
  for (const TNumTriple& e : list) ids.push_back(e.Idx1);
  if (const Status failure = DeleteAkteRows(db.connection(), type, ids, db.correctionsTablePresent); !failure.ok()) {
    port.Info(failure.message());
    port.Info(msg::CommandFailed());
    // The failing statement is shown in red after the generic message.
    port.RedInfo(failure.detail());
    return Status::Reported(kStatusCommandFailed, msg::CommandFailed());
  }
  if (Status s = Committed(port, unit); !s.ok()) return s;
  // Stats are adjusted only after the commit, one call per listed akte.
  for (const TNumTriple& e : list)
    RemoveAkteFromStats(catalogs.instanties, catalogs.tafels, type, e.Idx3, e.Idx2, when);
  return Status::Ok();
}

}  // namespace vudad
