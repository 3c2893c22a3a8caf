#include "sql/new_database.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "sql/database.h"
#include "sql/header.h"
#include "sql/schema_script.h"

namespace vudad {

namespace {

void CreateTable(Database& db, TDBTables table, int options, int& status) {
  const TableScript script = ScriptStatementsFor(table, options);
  if (!script.ok()) {
    db.port().Info(script.error);
    status = 1;
    return;
  }
  for (const QString& sql : script.statements) {
    db.ExecCommand(sql, QString(), status);
    if (status != 0) return;
  }
}

void Populate(Database& db, int options, int& status) {
  CreateTable(db, tblDBheader, 0, status);
  const QString now = LogDateTime(QDateTime::currentDateTime());
  if (status == 0)
    db.ExecCommand("INSERT INTO DBheader VALUES(" +
                       ValuesList({1, 0, QString(kIdentification), kCurrentDBVersion}) + ")",
                   QString(), status);
  if (status == 0)
    db.ExecCommand("INSERT INTO DBheader VALUES(" + ValuesList({2, 1, now, 0}) + ")", QString(), status);
  if (status == 0)
    db.ExecCommand("INSERT INTO DBheader VALUES(" + ValuesList({3, 2, QString("dbOptions"), 0}) + ")",
                   QString(), status);
  if (status == 0) CreateTable(db, tblDBcounters, 0, status);
  if (status == 0) db.ExecCommand("INSERT INTO DBCounters(cntID) VALUES(1)", QString(), status);
  for (TDBTables t : CreationTableOrder()) {
    if (status != 0) break;
    CreateTable(db, t, options, status);
  }
}

}  // namespace

int CreateNewDatabase(const QString& path, int options, UserPort& port) {
  if (QFileInfo::exists(path)) {
    port.ShowErrorMessage(QStringLiteral("Het bestand bestaat al: ") + path);
    return 1;
  }
  const QString temp = path + QStringLiteral(".nieuw");
  QFile::remove(temp);
  int status = 0;
  {
    Database db(port);
    QString error;
    if (!db.connection().Create(temp, &error)) {
      port.Info(error);
      port.Info(QStringLiteral("Fout tijdens het aanmaken van de nieuwe databank..."));
      return 1;
    }
    Transaction tx(db.connection());
    Populate(db, options, status);
    if (status == 0 && !tx.Commit()) status = 1;
    db.connection().Close();
  }
  if (status == 0 && !QFile::rename(temp, path)) {
    port.ShowErrorMessage(QStringLiteral("Het bestand kon niet worden aangemaakt: ") + path);
    status = 1;
  }
  if (status != 0) {
    QFile::remove(temp);
    port.Info(QStringLiteral("Fout tijdens het definiëren van de tabellen in de nieuwe databank..."));
  }
  return status;
}

}  // namespace vudad
