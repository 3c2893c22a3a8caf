#include "sql/open_database.h"

#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/header.h"
#include "sql/upgrade.h"

namespace vudad {

namespace {

Status Connect(UserPort& port, Database& db, const QString& path) {
  QString error;
  if (db.connection().Open(path, false, &error)) return Status::Ok();
  port.ShowErrorMessage(msg::DatabaseCannotOpen());
  port.Info(error);
  port.StatusInfo(kStatusCannotOpen);
  return Status::Reported(kStatusCannotOpen, msg::DatabaseCannotOpen());
}

void CloseAfterFailure(Database& db) {
  db.connection().Close();
  db.mainQuery().Close();
  db.counters.Reset();
  db.dbVersion = 0;
  db.dbOptions = 0;
  db.correctionsTablePresent = false;
}

// Leaves the database closed and passes the failure on.
Status Failed(Database& db, Status s) {
  CloseAfterFailure(db);
  return s;
}

}  // namespace

Status OpenDatabaseFile(UserPort& port, Database& db, const QString& path, bool trial) {
  CloseAfterFailure(db);
  port.DatedInfo(QStringLiteral("Databank openen"));
  port.Info(path);
  if (Status s = Connect(port, db, path); !s.ok()) return Failed(db, s);
  if (trial) {
    SqlError e;
    if (!db.connection().Begin(&e)) {
      port.Info(e.message);
      return Failed(db, Status::Error(kStatusCannotOpen, msg::DatabaseCannotOpen()).Report(port));
    }
  }

  if (Status s = CheckHeader(port, db, true); !s.ok()) {
    port.StatusInfo(s.code());
    return Failed(db, s);
  }
  if (Status s = UpgradeDatabase(port, db); !s.ok()) {
    port.ShowErrorMessage(QStringLiteral("Fout met de databank. De databank kon niet worden gewijzigd."));
    return Failed(db, s.AsReported());
  }
  Status s = db.counters.Read(port, db);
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

Status OpenSecondaryDatabaseFile(UserPort& port, Database& db, const QString& path) {
  CloseAfterFailure(db);
  port.DatedInfo(QStringLiteral("Secundaire databank openen"));
  port.Info(path);
  if (Status s = Connect(port, db, path); !s.ok()) return Failed(db, s);
  if (Status s = CheckHeader(port, db, false); !s.ok()) {
    port.StatusInfo(s.code());
    return Failed(db, s);
  }
  port.DatedInfo(QStringLiteral("De secundaire databank is open"));
  return Status::Ok();
}

}  // namespace vudad
