#include "catalog/prefixes.h"

#include <QLocale>

#include "model/akte_number.h"
#include "catalog/catalog_support.h"
#include "sql/database.h"

namespace vudad {

namespace {
const QString kReadMessage =
    QStringLiteral("Fout met de databank. De lijst met prefixen kon niet worden gelezen.");
const QString kAddMessage = QStringLiteral("Fout met de databank. De prefix kan niet worden toegevoegd.");
}  // namespace

void LoadPrefixes(Database& db, QStringList& prefixes, int& status) {
  prefixes.clear();
  Query q;
  db.OpenQuery(q, QStringLiteral("SELECT defKey from DBdefs ORDER BY defID"), kReadMessage, status);
  if (status != 0) return;
  const QLocale locale;
  for (int r = 0; r < q.RecordCount(); ++r) prefixes.append(locale.toUpper(q.Row(r).value(0).toString()));
}

int AddPrefix(Database& db, QStringList& prefixes, const QString& text) {
  if (prefixes.size() >= kMaxPrefixIndex) {
    db.port().ShowErrorMessage(kAddMessage);
    return -1;
  }
  const QString upper = QLocale().toUpper(text);
  CatalogWrite write(db);
  if (!write.ok()) return -1;
  const int defID = db.counters.Next(cntDefs);
  int status = 0;
  db.ExecCommand(QStringLiteral("INSERT INTO DBdefs VALUES(") + QString::number(defID) + "," +
                     SqlQuote(upper) + ")",
                 kAddMessage, status);
  if (status != 0 || !write.Commit()) return -1;
  prefixes.append(upper);
  return int(prefixes.size());
}

}  // namespace vudad
