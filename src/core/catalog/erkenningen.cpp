#include "catalog/erkenningen.h"

#include "catalog/catalog_support.h"
#include "sql/database.h"

namespace vudad {

namespace {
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

void LoadErkenningen(Database& db, TErkenningen& erkenningen, int& status) {
  status = 0;
  erkenningen.Clear();
  Query q;
  db.OpenQuery(q, kSelect, CatalogSearchMessage(), status);
  if (status != 0) return;
  const int cID = q.FieldIndex("erkID"), cText = q.FieldIndex("erkDetails");
  for (int r = 0; r < q.RecordCount(); ++r) {
    const QVector<QVariant>& row = q.Row(r);
    const QString text = row.value(cText).toString();
    if (erkenningen.entries_.contains(text)) {
      db.port().Info(QStringLiteral("erkID %1 en %2: %3")
                         .arg(erkenningen.entries_.value(text).ID)
                         .arg(row.value(cID).toInt())
                         .arg(text));
      db.port().ShowErrorMessage(QStringLiteral(
          "Fout met de databank. De tabel met erkenningen bevat duplicaten van dezelfde tekst. "));
      erkenningen.Clear();
      status = 1;
      return;
    }
    erkenningen.entries_.insert(text, TErkenData{row.value(cID).toInt(), etExisted});
  }
  erkenningen.loaded_ = true;
}

int ErkenningID(Counters& counters, TErkenningen& erkenningen, const QString& text) {
  erkenningen.used_ = true;
  auto it = erkenningen.entries_.constFind(text);
  if (it != erkenningen.entries_.cend()) return it->ID;
  const int id = counters.Next(cntErkenningen);
  erkenningen.entries_.insert(text, TErkenData{id, etNew});
  erkenningen.newTexts_.append(text);
  return id;
}

void SaveNewErkenningen(Database& db, TErkenningen& erkenningen, int& status) {
  status = 0;
  {
    CatalogWrite write(db);
    if (!write.ok()) {
      status = kStatusCommandFailed;
      return;
    }
    Statement st = db.connection().Prepare(
        QStringLiteral("INSERT INTO DBErkenningen (erkID, erkDetails) VALUES(?1,?2)"));
    for (const QString& text : erkenningen.newTexts_) {
      if (st.ok()) {
        st.Bind(1, erkenningen.entries_.value(text).ID);
        st.Bind(2, text);
      }
      if (!st.ok() || !st.Run()) {
        db.port().Info(st.error());
        db.port().ShowErrorMessage(kNotChanged);
        status = kStatusCommandFailed;
        return;
      }
      st.Reset();
    }
    if (!write.Commit()) {
      status = kStatusCommandFailed;
      return;
    }
  }
  erkenningen.Clear();
}

void PurgeErkenningen(Database& db, int& status) {
  db.ExecCommand(QStringLiteral("DELETE FROM DBerkenningen WHERE NOT EXISTS (SELECT * FROM DBbronnen "
                                "WHERE DBbronnen.brnErkenning=DBerkenningen.erkID)"),
                 kNotChanged, status);
}

QHash<int, QString> LoadErkenningTexts(Database& db, int& status) {
  QHash<int, QString> texts;
  Query q;
  db.OpenQuery(q, kSelect, CatalogSearchMessage(), status);
  if (status != 0) return texts;
  const int cID = q.FieldIndex("erkID"), cText = q.FieldIndex("erkDetails");
  for (int r = 0; r < q.RecordCount(); ++r) texts.insert(q.Row(r).value(cID).toInt(), q.Row(r).value(cText).toString());
  return texts;
}

}  // namespace vudad
