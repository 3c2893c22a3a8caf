/*
 * Compacts the open main database. It closes the session, compacts the file on disk and reopens
 * the file through the session, so that catalogs and counters are loaded from the compacted file.
 */
#include "session/compact_database.h"

#include <QFileInfo>

#include "base/messages.h"
#include "base/user_port.h"
#include "session/session.h"
#include "sql/compact_file.h"
#include "sql/counter_check.h"

namespace vudad {

Status CompactDatabase(UserPort& port, Session& session) {
  if (!session.DatabaseOpen()) return Status::Error(1, msg::DatabaseNotOpen()).Report(port);
  const QString path = session.databasePath();
  port.SetBusy();
  port.StartTimer();
  session.CloseConnection();
  // The size is read once the connection is closed and again after compaction, so the freed amount
  // is measured on the file itself: 5242880 bytes before and 4194304 after logs 1024 KB.
  const qint64 before = QFileInfo(path).size();
  port.DatedInfo(QStringLiteral("De databank wordt gesloten."));
  port.DatedInfo(QStringLiteral("Compacteren. Dit kan wel wat tijd in beslag nemen..."));
  const Status compacted = CompactDatabaseFile(port, path);
  const qint64 after = QFileInfo(path).size();
  // The reopen happens even when the compaction failed, and that failure is returned in place of
  // the reopen's status.
  Status status = session.OpenDatabase(port, path);
  if (status.ok()) {
    port.DatedInfo(QStringLiteral("Er werden %1 KB gerecupereerd").arg((before - after) / 1024));
    status = ResetCountersFromTables(port, session.db());
  }
  port.StopTimer();
  port.SetNotBusy();
  return compacted.ok() ? status : compacted;
}

}  // namespace vudad
