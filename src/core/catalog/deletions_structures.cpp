/*
 * Deletes the rows that describe tafels, instanties, collections and municipalities, one statement
 * per row. Each statement goes through Delete, which keeps the engine's message but swaps in a
 * code of its own. Unit wraps a WriteUnit so that the removals spanning several rows commit
 * together or are abandoned at the first failure. The single-row deletions open no unit, so they
 * join any transaction the caller holds.
 */
#include "catalog/deletions_structures.h"

#include <QList>

#include "sql/connection.h"
#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/write_unit.h"

namespace vudad {

namespace {

// Runs one deletion; a failure is logged and passed on as reported with `failedStatus`.
Status Delete(UserPort& port, Database& db, const QString& sql, int failedStatus) {
  // Example: a failed DBadded delete reaches the caller as kStatusTafelNotDeleted with the
  // engine's text, so the caller can tell which step failed.
  if (Status s = db.ExecCommand(port, sql, msg::CommandFailed()); !s.ok())
    return Status::Reported(failedStatus, s.message());
  return Status::Ok();
}

// A block of deletions that lands whole or not at all; a failure to begin or to commit is
// logged and passed on as reported.
class Unit {
 public:
  // The transaction begins in the WriteUnit constructor; a failure there is only logged, so every
  // caller checks ok() before running a statement.
  Unit(UserPort& port, Database& db) : port_(port), unit_(port, db) {
    if (!unit_.ok()) port_.Info(msg::CommandFailed());
  }
  bool ok() const { return unit_.ok(); }
  Status status() const { return unit_.status().AsReported(); }
  Status Commit(Status s) {
    // A failed block is never committed: the failing status goes to Abandon, and its result is
    // returned; a failed commit is logged before it is returned.
    if (!s.ok()) return unit_.Abandon(s);
    s = unit_.Commit(false);
    if (!s.ok()) port_.Info(msg::CommandFailed());
    return s.AsReported();
  }

 private:
  UserPort& port_;
  WriteUnit unit_;
};

// The first column of every row of a query.
Status Ids(UserPort& port, Database& db, const QString& sql, QList<int>& ids) {
  Query q;
  if (Status s = db.OpenQuery(port, q, sql, msg::CommandFailed()); !s.ok()) return s;
  // Appends without clearing ids; after a failed query the list is left as it was.
  for (int r = 0; r < q.RecordCount(); ++r) ids.append(q.Row(r).value(0).toInt());
  return Status::Ok();
}

Status DeleteTafelRowIn(UserPort& port, Database& db, int tflID) {
  // The DBaddedEx lines go first, and if they fail the DBadded row is left alone; the callers
  // supply the transaction.
  if (Status s = Delete(port, db, QStringLiteral("DELETE FROM DBaddedEx WHERE aexTafel=") + QString::number(tflID),
                        kStatusTafelExNotDeleted);
      !s.ok())
    return s;
  return Delete(port, db, QStringLiteral("DELETE FROM DBadded WHERE addID=") + QString::number(tflID),
                kStatusTafelNotDeleted);
}

Status DeleteInstantiesOf(UserPort& port, Database& db, const QString& sql) {
  Unit unit(port, db);
  if (!unit.ok()) return unit.status();
  QList<int> ids;
  // All IDs are read before the first deletion; if that query fails, s is already failed, the loop
  // breaks at once and Commit abandons.
  Status s = Ids(port, db, sql, ids);
  for (const int insID : ids) {
    if (!s.ok()) break;
    s = DeleteInstantie(port, db, insID);
  }
  return unit.Commit(s);
}

}  // namespace

Status DeleteTafelRow(UserPort& port, Database& db, int tflID) {
  Unit unit(port, db);
  if (!unit.ok()) return unit.status();
  return unit.Commit(DeleteTafelRowIn(port, db, tflID));
}

Status DeleteTafelsOfInstantieType(UserPort& port, Database& db, int insID, int type) {
  Unit unit(port, db);
  if (!unit.ok()) return unit.status();
  Query q;
  // Every DBadded row is read and filtered in memory: for insID 3 and type 1, a row with
  // addInstantie 3 and addType 1 is deleted and any other row is skipped. A failed query ends the
  // loop before its first pass.
  Status s = db.OpenQuery(port, q, QStringLiteral("SELECT addID, addInstantie, addType FROM DBadded"),
                          msg::CommandFailed());
  for (int r = 0; r < q.RecordCount() && s.ok(); ++r) {
    const QVector<QVariant>& row = q.Row(r);
    if (row.value(1).toInt() == insID && row.value(2).toInt() == type)
      s = DeleteTafelRowIn(port, db, row.value(0).toInt());
  }
  return unit.Commit(s);
}

Status DeleteInstantie(UserPort& port, Database& db, int insID) {
  // Opens no unit, so inside DeleteInstantiesOf it runs in that unit's transaction.
  return Delete(port, db, QStringLiteral("DELETE FROM DBinstanties WHERE insID=") + QString::number(insID),
                kStatusInstantieNotDeleted);
}

Status DeleteVerzameling(UserPort& port, Database& db, int vzmID) {
  return Delete(port, db, QStringLiteral("DELETE FROM DBverzamelingen WHERE vzmID=") + QString::number(vzmID),
                kStatusVerzamelingNotDeleted);
}

Status DeleteGemeente(UserPort& port, Database& db, int gemID) {
  return Delete(port, db, QStringLiteral("DELETE FROM DBgemeenten WHERE gemID=") + QString::number(gemID),
                kStatusGemeenteNotDeleted);
}

Status DeleteInstantiesOfVerzameling(UserPort& port, Database& db, int vzmID) {
  return DeleteInstantiesOf(port, db,
                            QStringLiteral("SELECT insID FROM DBinstanties WHERE insVerzameling=") +
                                QString::number(vzmID));
}

Status DeleteInstantiesOfGemeente(UserPort& port, Database& db, int gemID) {
  return DeleteInstantiesOf(port, db,
                            QStringLiteral("SELECT insID FROM DBinstanties WHERE insGem=") + QString::number(gemID));
}

}  // namespace vudad
