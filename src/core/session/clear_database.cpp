/*
 * Clears the open database after asking the person. ClearDatabase asks, logs and sets the busy
 * state, and ClearAllData deletes the rows inside one write unit. The database is then compacted,
 * which closes and reopens it. Tables that a file may lack are emptied only when they are present.
 */
#include "session/clear_database.h"

#include "base/messages.h"
#include "base/user_port.h"
#include "session/compact_database.h"
#include "session/session.h"
#include "sql/database.h"
#include "sql/write_unit.h"

namespace vudad {

QString ClearQuestion() {
  return QStringLiteral(
      "Alle gegevens worden uit de databank verwijderd. Deze operatie kan niet ongedaan gemaakt worden.\r\n"
      "Antwoord met \"Ja\" om de data i.v.m. de akten te wissen, of \"Ja op alle vragen\" om ook de "
      "microfilminformatie en grenzen van de gemeenten  te wissen.\r\nDoorgaan?");
}

Status ClearAllData(UserPort& port, Database& db, bool all) {
  WriteUnit unit(port, db);
  // When the write unit cannot start, nothing is deleted and that failure is reported.
  if (!unit.ok()) return unit.status().Report(port);
  QStringList statements = {
      "DELETE FROM BSgeboorten", "DELETE FROM BShuwelijken", "DELETE FROM BSoverlijden", "DELETE FROM PRdopen",
      "DELETE FROM PRtrouwen",   "DELETE FROM PRbegraven",   "DELETE FROM DBpartners",   "DELETE FROM DBopmerkingen",
      "DELETE FROM DBadded",     "DELETE FROM DBaddedEx",    "DELETE FROM DBdefs",       "DELETE FROM DBnotities",
      "DELETE FROM DBverbanden", "DELETE FROM DBgemeenten",  "DELETE FROM DBinstanties", "DELETE FROM DBpersonen"};
  // Optional tables are added only when they exist, so a DELETE on a missing table cannot abandon
  // the whole unit.
  auto ifExists = [&](const QString& table) {
    if (db.TableExists(table)) statements << QStringLiteral("DELETE FROM ") + table;
  };
  ifExists(QStringLiteral("DBgrootouders"));
  if (all) {
    statements << QStringLiteral("DELETE FROM DBmicrofilms");
    ifExists(QStringLiteral("DBgrenzen"));
  }
  for (const char* table : {"DBaanpassingen", "DBbronnen", "DBerkenningen", "IMbidprenten", "IMrouwbrieven",
                            "DBverzamelingen"})
    ifExists(QString::fromLatin1(table));
  // Header row 2 is blanked, not deleted, so the database keeps its header row.
  statements << QStringLiteral("UPDATE DBHeader Set hdrText='', hdrNumber=0 WHERE hdrID=2");
  // The first failing statement abandons the unit, so the deletes that already ran go with it.
  for (const QString& sql : statements)
    if (Status s = db.ExecCommand(port, sql); !s.ok()) return unit.Abandon(s);
  // Every key starts again from nothing; the counters are written with the rows.
  db.counters.Reset();
  return unit.Commit().Report(port);
}

Status ClearDatabase(UserPort& port, Session& session) {
  if (!session.DatabaseOpen()) return Status::Error(1, msg::DatabaseNotOpen()).Report(port);
  const Button answer = port.Ask(ClearQuestion(), Button::Yes | Button::No | Button::YesToAll, Button::No);
  // Yes clears the aktes, and Yes to all also adds DBmicrofilms and DBgrenzen. Any other answer
  // leaves the database untouched.
  if (answer != Button::Yes && answer != Button::YesToAll) {
    port.Info(QStringLiteral("De databank werd niet gewist."));
    return Status::Reported();
  }
  port.DatedInfo(QStringLiteral("De Databank wordt gewist."));
  port.StartTimer();
  port.SetBusy();
  const Status cleared = ClearAllData(port, session.db(), answer == Button::YesToAll);
  port.SetNotBusy();
  port.StopTimer();
  // The compaction opens the database again, which loads its catalogs and counters anew.
  const Status compacted = CompactDatabase(port, session);
  // The compaction runs even after a failed clear, so the database is reopened either way. The
  // clear's failure takes precedence over the compaction's status.
  return cleared.ok() ? compacted : cleared;
}

}  // namespace vudad
