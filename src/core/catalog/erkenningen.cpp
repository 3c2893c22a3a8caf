/*
 * Keeps the acknowledgement texts as a text-to-ID dictionary during an import. LoadErkenningen
 * fills it, ErkenningID returns known IDs or issues and queues new ones, and SaveNewErkenningen
 * inserts the queued texts in one write unit and then empties the dictionary, which must then be
 * loaded again.
 */
#include "catalog/erkenningen.h"

#include "catalog/catalog_support.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/write_unit.h"

namespace vudad {

namespace {
// Ordering by erkID means that, of two duplicate rows, the lower ID is the one already in the
// dictionary.
const QString kSelect = QStringLiteral("SELECT * FROM DBerkenningen ORDER BY erkID");
const QString kNotChanged =
    QStringLiteral("Fout met de databank. De tabel met erkenningen kon niet worden aangepast. ");
}  // namespace

void TErkenningen::Clear() {
  entries_.clear();
  newTexts_.clear();
  loaded_ = false;
  used_ = false;
}

Status LoadErkenningen(UserPort& port, Database& db, TErkenningen& erkenningen) {
  erkenningen.Clear();
  Query q;
  if (Status s = db.OpenQuery(port, q, kSelect, CatalogSearchMessage()); !s.ok()) return s;
  const int cID = q.FieldIndex("erkID"), cText = q.FieldIndex("erkDetails");
  for (int r = 0; r < q.RecordCount(); ++r) {
    const QVector<QVariant>& row = q.Row(r);
    const QString text = row.value(cText).toString();
    // Texts are compared exactly, with case. On a duplicate both IDs and the text are logged, and
    // the dictionary is emptied with loaded_ left false.
    if (erkenningen.entries_.contains(text)) {
      port.Info(QStringLiteral("erkID %1 en %2: %3")
                    .arg(erkenningen.entries_.value(text).ID)
                    .arg(row.value(cID).toInt())
                    .arg(text));
      erkenningen.Clear();
      return Status::Error(1, QStringLiteral("Fout met de databank. De tabel met erkenningen bevat "
                                             "duplicaten van dezelfde tekst. "))
          .Report(port);
    }
    erkenningen.entries_.insert(text, TErkenData{row.value(cID).toInt(), etExisted});
  }
  erkenningen.loaded_ = true;
  return Status::Ok();
}

int ErkenningID(Counters& counters, TErkenningen& erkenningen, const QString& text) {
  // Marked as used even when the text is already known.
  erkenningen.used_ = true;
  auto it = erkenningen.entries_.constFind(text);
  if (it != erkenningen.entries_.cend()) return it->ID;
  const int id = counters.Next(cntErkenningen);
  // New IDs are queued in newTexts_ in the order they were issued; until the save they exist only
  // in memory.
  erkenningen.entries_.insert(text, TErkenData{id, etNew});
  erkenningen.newTexts_.append(text);
  return id;
}

Status SaveNewErkenningen(UserPort& port, Database& db, TErkenningen& erkenningen) {
  {
    WriteUnit unit(port, db);
    if (!unit.ok()) return unit.status().Report(port);
    Statement st = db.connection().Prepare(
        QStringLiteral("INSERT INTO DBErkenningen (erkID, erkDetails) VALUES(?1,?2)"));
    // One prepared statement is bound, run and reset for each queued text; a failed prepare is
    // reported at the first text.
    for (const QString& text : erkenningen.newTexts_) {
      if (st.ok()) {
        st.Bind(1, erkenningen.entries_.value(text).ID);
        st.Bind(2, text);
      }
      if (!st.ok() || !st.Run()) {
        port.Info(st.error());
        // Returns before the commit and before Clear, so the queued texts stay in the dictionary.
        return Status::Error(kStatusCommandFailed, kNotChanged).Report(port);
      }
      st.Reset();
    }
    if (Status s = unit.Commit().Report(port); !s.ok()) return s;
  }
  // Clear also resets loaded_, so IsLoaded is false after a successful save.
  erkenningen.Clear();
  return Status::Ok();
}

Status PurgeErkenningen(UserPort& port, Database& db) {
  return db.ExecCommand(port, QStringLiteral("DELETE FROM DBerkenningen WHERE NOT EXISTS (SELECT * FROM DBbronnen "
                                "WHERE DBbronnen.brnErkenning=DBerkenningen.erkID)"),
                 kNotChanged);
}

Status LoadErkenningTexts(UserPort& port, Database& db, QHash<int, QString>& texts) {
  texts.clear();
  Query q;
  if (Status s = db.OpenQuery(port, q, kSelect, CatalogSearchMessage()); !s.ok()) return s;
  const int cID = q.FieldIndex("erkID"), cText = q.FieldIndex("erkDetails");
  // Unlike LoadErkenningen, this does not look for duplicate texts; after a failed query the map
  // stays empty.
  for (int r = 0; r < q.RecordCount(); ++r) texts.insert(q.Row(r).value(cID).toInt(), q.Row(r).value(cText).toString());
  return Status::Ok();
}

}  // namespace vudad
