/*
 * Opens a database file for main or secondary use. Connect refuses Access files and opens the
 * connection. OpenDatabaseFile then checks the header, either refuses an old read-only file or
 * upgrades a writable one, and reads the counters. Both entry points first reset `db` with
 * CloseAfterFailure. Every later failure goes through Failed, which resets it again, so a failed
 * open never leaves a half-open database behind.
 */
#include "sql/open_database.h"

#include <QFileInfo>

#include "base/messages.h"
#include "base/user_port.h"
#include "sql/access_file.h"
#include "sql/database.h"
#include "sql/header.h"
#include "sql/upgrade.h"

namespace vudad {

namespace {

// Every failure shows a message and sets a status code, then returns Reported, so callers pass it
// on without telling the user again.
Status Connect(UserPort& port, Database& db, const QString& path, bool readOnly) {
  // An Access file would only fail on its header: say what it is instead.
  if (IsAccessDatabaseFile(path)) {
    port.ShowErrorMessage(AccessFileMessage(path));
    port.StatusInfo(kStatusCannotOpen);
    return Status::Reported(kStatusCannotOpen, AccessFileMessage(path));
  }
  const Status opened = db.connection().Open(path, readOnly);
  if (opened.ok()) {
    // readOnly is set only after a successful open; on failure, Failed clears it.
    db.readOnly = readOnly;
    return Status::Ok();
  }
  port.ShowErrorMessage(msg::DatabaseCannotOpen());
  port.Info(opened.message());
  port.StatusInfo(kStatusCannotOpen);
  return Status::Reported(kStatusCannotOpen, msg::DatabaseCannotOpen());
}

QString ReadOnlyMessage(const QString& path) {
  return QStringLiteral(
             "Het bestand \"%1\" kan niet worden gewijzigd (alleen lezen). De databank wordt "
             "geopend om te lezen: zoeken en bekijken gaat, gegevens toevoegen, wijzigen of "
             "verwijderen niet.")
      .arg(QFileInfo(path).fileName());
}

QString ReadOnlyOldVersionMessage(const QString& path) {
  return QStringLiteral(
             "Het bestand \"%1\" kan niet worden gewijzigd (alleen lezen) en moet eerst worden "
             "bijgewerkt naar de huidige versie. De databank kan niet worden geopend.")
      .arg(QFileInfo(path).fileName());
}

// Clears every field an open sets. It is used before an open, to drop whatever was open, and after
// a failed one.
void CloseAfterFailure(Database& db) {
  db.connection().Close();
  db.mainQuery().Close();
  db.counters.Reset();
  db.dbVersion = 0;
  db.dbOptions = 0;
  db.correctionsTablePresent = false;
  db.readOnly = false;
}

// Trial on a writable file gives false, so that file is opened for writing under the trial
// transaction. An unwritable file gives true in every mode.
bool ReadOnlyWanted(const QString& path, OpenMode mode) {
  return mode == OpenMode::ReadOnly || !DatabaseFileWritable(path);
}

// Leaves the database closed and passes the failure on.
Status Failed(Database& db, Status s) {
  CloseAfterFailure(db);
  return s;
}

}  // namespace

bool DatabaseFileWritable(const QString& path) {
  const QFileInfo file(path);
  // A missing file is not writable. A writable file in a folder that cannot be written also gives
  // false.
  return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

Status OpenDatabaseFile(UserPort& port, Database& db, const QString& path, OpenMode mode) {
  CloseAfterFailure(db);
  port.DatedInfo(QStringLiteral("Databank openen"));
  port.Info(path);
  const bool readOnly = ReadOnlyWanted(path, mode);
  if (Status s = Connect(port, db, path, readOnly); !s.ok()) return Failed(db, s);
  // The transaction begins before CheckHeader, so anything the header check writes stays inside
  // it.
  if (mode == OpenMode::Trial) {
    if (Status e = db.connection().Begin(); !e.ok()) {
      port.Info(e.message());
      return Failed(db, Status::Error(kStatusCannotOpen, msg::DatabaseCannotOpen()).Report(port));
    }
  }

  if (Status s = CheckHeader(port, db, true); !s.ok()) {
    port.StatusInfo(s.code());
    return Failed(db, s);
  }
  if (readOnly) {
    // Nothing can be added to a file that cannot be written, not even the columns of a newer
    // version: an older file is refused, a current one is opened for reading.
    if (db.dbVersion != kCurrentDBVersion) {
      port.ShowErrorMessage(ReadOnlyOldVersionMessage(path));
      port.StatusInfo(kStatusCannotOpen);
      return Failed(db, Status::Reported(kStatusCannotOpen, ReadOnlyOldVersionMessage(path)));
    }
    port.ShowInfoMessage(ReadOnlyMessage(path));
    port.Info(QStringLiteral("De databank is enkel geopend om te lezen."));
    // This path skips UpgradeDatabase, so the table's presence is read from the file here.
    db.correctionsTablePresent = db.TableExists(QStringLiteral("DBaanpassingen"));
  } else if (Status s = UpgradeDatabase(port, db); !s.ok()) {
    port.ShowErrorMessage(QStringLiteral("Fout met de databank. De databank kon niet worden gewijzigd."));
    return Failed(db, s.AsReported());
  }
  Status s = db.counters.Read(port, db);
  // A counter near its limit only warns the user, and the opening goes on with Ok.
  if (s.code() == kStatusCounterNearLimit) {
    port.ShowErrorMessage(s.message());
    s = Status::Ok();
  }
  if (!s.ok()) {
    port.StatusInfo(s.code());
    return Failed(db, s);
  }
  return s;
}

// Unlike the main opening, this begins no transaction and does no upgrade or counter reading.
// Trial therefore acts like Auto here, choosing read-only only when the file cannot be written.
Status OpenSecondaryDatabaseFile(UserPort& port, Database& db, const QString& path, OpenMode mode) {
  CloseAfterFailure(db);
  port.DatedInfo(QStringLiteral("Secundaire databank openen"));
  port.Info(path);
  if (Status s = Connect(port, db, path, ReadOnlyWanted(path, mode)); !s.ok()) return Failed(db, s);
  if (Status s = CheckHeader(port, db, false); !s.ok()) {
    port.StatusInfo(s.code());
    return Failed(db, s);
  }
  port.DatedInfo(QStringLiteral("De secundaire databank is open"));
  return Status::Ok();
}

}  // namespace vudad
