/*
 * Writes the notes that hang on an akte in DBnotities: adding one (optionally with a date
 * appended), changing a note's text, and deleting a batch. Each writer opens a WriteUnit, runs
 * bound statements through Run, abandons the unit on the first failed statement and otherwise
 * commits. Only after a successful commit does it send its DB Update line to the port. A new note
 * gets its ID from the notes counter and is tied to its akte by the view's AktePx and akte number.
 */
#include "inspector/akte_notes.h"

#include "base/messages.h"
#include "base/user_port.h"
#include "inspector/inspector_row.h"
#include "sql/counters.h"
#include "sql/database.h"
#include "sql/write_unit.h"

namespace vudad {

namespace {

// Runs one bound statement inside the caller's unit; false with the engine's text logged.
bool Run(UserPort& port, Database& db, const QString& sql, const QVariantList& values) {
  Statement st = db.connection().Prepare(sql);
  if (st.ok()) {
    // Placeholders are numbered from 1, so value i fills ?i+1.
    for (int i = 0; i < values.size(); ++i) st.Bind(i + 1, values[i]);
    if (st.Run()) return true;
  }
  // Reached when either prepare or run fails, so the engine's text covers both cases.
  port.Info(st.error());
  return false;
}

}  // namespace

// Day has no leading zero, month always two digits, year four.
QString NoteDateText(const QDate& date) { return date.toString(QStringLiteral("d/MM/yyyy")); }

Result<int> AddNotitie(UserPort& port, Database& db, const AkteView& view, const QString& text) {
  // A view that does not allow notes is refused before any write unit is opened.
  if (!view.notesAllowed) return Status::Error(1, msg::ProgrammingError()).Report(port);
  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  const int id = db.counters.Next(cntNotities);
  if (!Run(port, db,
           QStringLiteral("INSERT INTO DBnotities (notID, notAktePx, notAkteNr, notNotitie) VALUES(?1,?2,?3,?4)"),
           {id, view.aktePx, view.state.akteNr, text})) {
    return unit.Abandon(Status::Error(kStatusCommandFailed, msg::CommandFailed())).Report(port);
  }
  if (Status s = unit.Commit().Report(port); !s.ok()) return s;
  port.Info(QStringLiteral("DB Update - notitie toegevoegd voor akte ") + QString::number(view.state.akteID));
  return id;
}

Result<int> AddjdNotitie(UserPort& port, Database& db, const AkteView& view, const QString& text, const QDate& today) {
  // The date is joined straight onto the text, with no separator added.
  return AddNotitie(port, db, view, text + NoteDateText(today));
}

Status UpdateNotitie(UserPort& port, Database& db, int notID, const QString& text) {
  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  if (!Run(port, db, QStringLiteral("UPDATE DBnotities SET notNotitie=?1 WHERE notID=?2"), {text, notID}))
    return unit.Abandon(Status::Error(kStatusCommandFailed, msg::CommandFailed())).Report(port);
  if (Status s = unit.Commit(false).Report(port); !s.ok()) return s;
  port.Info(QStringLiteral("DB Update - ") + QString::number(notID) + QStringLiteral(": notNotitie=") + SqlQuote(text));
  return Status::Ok();
}

Status DeleteNotities(UserPort& port, Database& db, const QVector<int>& notIDs) {
  // An empty list succeeds without opening a unit or logging anything.
  if (notIDs.isEmpty()) return Status::Ok();
  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  // The first failed delete abandons the unit and returns, so later IDs are not tried.
  for (const int id : notIDs)
    if (!Run(port, db, QStringLiteral("DELETE FROM DBnotities WHERE notID=?1"), {id}))
      return unit.Abandon(Status::Error(kStatusCommandFailed, msg::CommandFailed())).Report(port);
  if (Status s = unit.Commit(false).Report(port); !s.ok()) return s;
  for (const int id : notIDs) port.Info(QStringLiteral("DB Update - gegevens ") + QString::number(id) + QStringLiteral(" verwijderd"));
  return Status::Ok();
}

}  // namespace vudad
