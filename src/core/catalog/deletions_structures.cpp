#include "catalog/deletions_structures.h"

#include <QList>

#include "sql/connection.h"
#include "sql/database.h"

namespace vudad {

namespace {

const QString kMessage = QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd.");

// Runs one delete; a failure (already logged by the wrapper) becomes `failedStatus`.
void Delete(Database& db, const QString& sql, int failedStatus, int& status) {
  db.ExecCommand(sql, kMessage, status);
  if (status != 0) status = failedStatus;
}

// A block of deletions that lands whole or not at all.
class Unit {
 public:
  Unit(Database& db, int& status) : db_(db), tx_(db.connection()) {
    if (!tx_.ok()) {
      db.port().Info(QStringLiteral("BEGIN"));
      db.port().Info(kMessage);
      status = kStatusCommandFailed;
    }
  }
  bool ok() const { return tx_.ok(); }
  void Commit(int& status) {
    if (status != 0) return;
    if (!tx_.Commit()) {
      db_.port().Info(QStringLiteral("COMMIT"));
      db_.port().Info(kMessage);
      status = kStatusCommandFailed;
    }
  }

 private:
  Database& db_;
  Transaction tx_;
};

// The first column of every row of a query.
QList<int> Ids(Database& db, const QString& sql, int& status) {
  QList<int> ids;
  Query q;
  db.OpenQuery(q, sql, kMessage, status);
  if (status != 0) return ids;
  for (int r = 0; r < q.RecordCount(); ++r) ids.append(q.Row(r).value(0).toInt());
  return ids;
}

void DeleteTafelRowIn(Database& db, int tflID, int& status) {
  Delete(db, QStringLiteral("DELETE FROM DBaddedEx WHERE aexTafel=") + QString::number(tflID),
         kStatusTafelExNotDeleted, status);
  if (status == 0)
    Delete(db, QStringLiteral("DELETE FROM DBadded WHERE addID=") + QString::number(tflID),
           kStatusTafelNotDeleted, status);
}

void DeleteInstantiesOf(Database& db, const QString& sql, int& status) {
  status = 0;
  Unit unit(db, status);
  if (!unit.ok()) return;
  const QList<int> ids = Ids(db, sql, status);
  for (const int insID : ids) {
    if (status != 0) break;
    DeleteInstantie(db, insID, status);
  }
  unit.Commit(status);
}

}  // namespace

void DeleteTafelRow(Database& db, int tflID, int& status) {
  status = 0;
  Unit unit(db, status);
  if (!unit.ok()) return;
  DeleteTafelRowIn(db, tflID, status);
  unit.Commit(status);
}

void DeleteTafelsOfInstantieType(Database& db, int insID, int type, int& status) {
  status = 0;
  Unit unit(db, status);
  if (!unit.ok()) return;
  Query q;
  db.OpenQuery(q, QStringLiteral("SELECT addID, addInstantie, addType FROM DBadded"), kMessage, status);
  for (int r = 0; r < q.RecordCount() && status == 0; ++r) {
    const QVector<QVariant>& row = q.Row(r);
    if (row.value(1).toInt() == insID && row.value(2).toInt() == type) DeleteTafelRowIn(db, row.value(0).toInt(), status);
  }
  unit.Commit(status);
}

void DeleteInstantie(Database& db, int insID, int& status) {
  Delete(db, QStringLiteral("DELETE FROM DBinstanties WHERE insID=") + QString::number(insID),
         kStatusInstantieNotDeleted, status);
}

void DeleteVerzameling(Database& db, int vzmID, int& status) {
  Delete(db, QStringLiteral("DELETE FROM DBverzamelingen WHERE vzmID=") + QString::number(vzmID),
         kStatusVerzamelingNotDeleted, status);
}

void DeleteGemeente(Database& db, int gemID, int& status) {
  Delete(db, QStringLiteral("DELETE FROM DBgemeenten WHERE gemID=") + QString::number(gemID),
         kStatusGemeenteNotDeleted, status);
}

void DeleteInstantiesOfVerzameling(Database& db, int vzmID, int& status) {
  DeleteInstantiesOf(db, QStringLiteral("SELECT insID FROM DBinstanties WHERE insVerzameling=") + QString::number(vzmID),
                     status);
}

void DeleteInstantiesOfGemeente(Database& db, int gemID, int& status) {
  DeleteInstantiesOf(db, QStringLiteral("SELECT insID FROM DBinstanties WHERE insGem=") + QString::number(gemID),
                     status);
}

}  // namespace vudad
