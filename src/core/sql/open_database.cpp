#include "sql/open_database.h"

#include "sql/database.h"
#include "sql/header.h"
#include "sql/upgrade.h"

namespace vudad {

namespace {

bool Connect(Database& db, const QString& path, int& status) {
  QString error;
  if (db.connection().Open(path, false, &error)) return true;
  db.port().ShowErrorMessage(QStringLiteral("De databank kon niet worden geopend. "));
  db.port().Info(error);
  status = kStatusCannotOpen;
  db.port().StatusInfo(status);
  return false;
}

void CloseAfterFailure(Database& db) {
  db.connection().Close();
  db.mainQuery().Close();
  db.counters.Reset();
  db.dbVersion = 0;
  db.dbOptions = 0;
  db.correctionsTablePresent = false;
}

}  // namespace

void OpenDatabaseFile(Database& db, const QString& path, int& status) {
  status = 0;
  CloseAfterFailure(db);
  db.port().DatedInfo(QStringLiteral("Databank openen"));
  db.port().Info(path);
  if (!Connect(db, path, status)) return CloseAfterFailure(db);

  CheckHeader(db, true, status);
  if (status != 0) {
    db.port().StatusInfo(status);
    return CloseAfterFailure(db);
  }
  UpgradeDatabase(db, status);
  if (status != 0) {
    db.port().ShowErrorMessage(
        QStringLiteral("Fout met de databank. De databank kon niet worden gewijzigd."));
    return CloseAfterFailure(db);
  }
  db.counters.Read(db, status);
  if (status == kStatusCounterNearLimit) {
    status = 0;
    db.port().ShowErrorMessage(QStringLiteral(
        "De databank nadert de maximum capaciteit. Dit is slechts een waarschuwing."));
  }
  if (status != 0) {
    db.port().StatusInfo(status);
    return CloseAfterFailure(db);
  }
}

void OpenSecondaryDatabaseFile(Database& db, const QString& path, int& status) {
  status = 0;
  CloseAfterFailure(db);
  db.port().DatedInfo(QStringLiteral("Secundaire databank openen"));
  db.port().Info(path);
  if (!Connect(db, path, status)) return CloseAfterFailure(db);
  CheckHeader(db, false, status);
  if (status != 0) {
    db.port().StatusInfo(status);
    return CloseAfterFailure(db);
  }
  db.port().DatedInfo(QStringLiteral("De secundaire databank is open"));
}

}  // namespace vudad
