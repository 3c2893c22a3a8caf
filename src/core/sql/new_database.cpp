/*
 * Builds a new database file that appears only when complete. CreateNewDatabase makes an empty
 * private file beside the destination and opens it. Inside one WriteUnit, Populate creates the
 * header and counters tables with their rows, then the tables in CreationTableOrder, then the name
 * variants. Only after a commit is the connection closed and the file renamed into place. Failures
 * are told to the UserPort as they arise.
 */
#include "sql/new_database.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "base/user_port.h"
#include "sql/database.h"
#include "sql/header.h"
#include "sql/name_variants.h"
#include "sql/schema_script.h"
#include "sql/write_unit.h"

namespace vudad {

namespace {

// A script error is told to the port here and returned as already reported. The first failing
// statement stops the loop, and ExecCommand's status is returned as it is.
Status CreateTable(UserPort& port, Database& db, TDBTables table, int options) {
  const TableScript script = ScriptStatementsFor(table, options);
  if (!script.ok()) {
    port.Info(script.error);
    return Status::Reported();
  }
  for (const QString& sql : script.statements)
    if (Status s = db.ExecCommand(port, sql); !s.ok()) return s;
  return Status::Ok();
}

Status Populate(UserPort& port, Database& db, int options) {
  const QString now = LogDateTime(QDateTime::currentDateTime());
  const QString steps[] = {
      "INSERT INTO DBheader VALUES(" + ValuesList({1, 0, QString(kIdentification), kCurrentDBVersion}) + ")",
      "INSERT INTO DBheader VALUES(" + ValuesList({2, 1, now, 0}) + ")",
      "INSERT INTO DBheader VALUES(" + ValuesList({3, 2, QString("dbOptions"), 0}) + ")",
  };
  // The header table is created with options 0, so its text columns are plain VARCHAR whatever the
  // caller asked. Its three rows go in before any other table.
  if (Status s = CreateTable(port, db, tblDBheader, 0); !s.ok()) return s;
  for (const QString& sql : steps)
    if (Status s = db.ExecCommand(port, sql); !s.ok()) return s;
  if (Status s = CreateTable(port, db, tblDBcounters, 0); !s.ok()) return s;
  // Only cntID is given, so every counter column of the single row starts as NULL.
  if (Status s = db.ExecCommand(port, "INSERT INTO DBCounters(cntID) VALUES(1)"); !s.ok()) return s;
  for (TDBTables t : CreationTableOrder())
    if (Status s = CreateTable(port, db, t, options); !s.ok()) return s;
  // This status has not been reported yet, so its message goes to the port before a reported
  // status is returned.
  if (Status e = CreateNameVariants(db.connection()); !e.ok()) {
    port.Info(e.message());
    return Status::Reported(kStatusCommandFailed, e.message());
  }
  return Status::Ok();
}

}  // namespace

Status CreateNewDatabase(UserPort& port, const QString& path, int options) {
  if (QFileInfo::exists(path))
    return Status::Error(1, QStringLiteral("Het bestand bestaat al: ") + path).Report(port);
  // The new file is built under a private name of its own beside the destination: an empty
  // file made for it, so that nobody's file is overwritten or removed.
  const QFileInfo target(path);
  // QTemporaryFile replaces XXXXXX with unique characters and creates the file itself. The leading
  // dot gives a hidden name in the destination's own folder.
  QTemporaryFile file(target.absolutePath() + u'/' + u'.' + target.fileName() + QStringLiteral(".nieuw-XXXXXX"));
  if (!file.open()) {
    port.Info(file.errorString());
    port.Info(QStringLiteral("Fout tijdens het aanmaken van de nieuwe databank..."));
    return Status::Reported();
  }
  // Closed so the engine can open the file by name. The QTemporaryFile still owns the file and by
  // default removes it when `file` goes out of scope, which clears up after every early return and
  // failure.
  file.close();
  const QString temp = file.fileName();
  // QTemporaryFile creates files readable only by their owner, so read access is added for group
  // and others.
  QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  Status status;
  {
    Database db;
    if (Status s = db.connection().Open(temp, false); !s.ok()) {
      port.Info(s.message());
      port.Info(QStringLiteral("Fout tijdens het aanmaken van de nieuwe databank..."));
      return Status::Reported();
    }
    WriteUnit unit(port, db);
    // Populate runs only in a working unit, and the commit is tried only after it succeeds. Any
    // failure, the commit's included, abandons the unit, and Abandon's own result is ignored.
    status = unit.ok() ? Populate(port, db, options) : unit.status();
    if (status.ok()) status = unit.Commit(false);
    if (!status.ok()) (void)unit.Abandon();
    // Closed inside the block so the database object is gone before the rename.
    db.connection().Close();
  }
  // Renaming never replaces a file that appeared meanwhile.
  if (status.ok() && !QFile::rename(temp, path))
    status = Status::Error(1, QStringLiteral("Het bestand kon niet worden aangemaakt: ") + path).Report(port);
  if (!status.ok()) {
    port.Info(QStringLiteral("Fout tijdens het definiëren van de tabellen in de nieuwe databank..."));
  }
  return status.AsReported();
}

}  // namespace vudad
