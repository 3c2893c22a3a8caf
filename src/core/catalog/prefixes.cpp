/*
 * Reads and extends the list of akte-number prefixes in DBdefs. A prefix's index is its list
 * position + 1, so the list is read in defID order and new prefixes are appended only at the end,
 * after their row is committed.
 */
#include "catalog/prefixes.h"

#include <QLocale>

#include "model/akte_number.h"
#include "catalog/catalog_support.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/write_unit.h"

namespace vudad {

namespace {
const QString kReadMessage =
    QStringLiteral("Fout met de databank. De lijst met prefixen kon niet worden gelezen.");
const QString kAddMessage = QStringLiteral("Fout met de databank. De prefix kan niet worden toegevoegd.");
}  // namespace

Status LoadPrefixes(UserPort& port, Database& db, QStringList& prefixes) {
  prefixes.clear();
  Query q;
  if (Status s = db.OpenQuery(port, q, QStringLiteral("SELECT defKey from DBdefs ORDER BY defID"), kReadMessage);
      !s.ok())
    return s;
  const QLocale locale;
  // Upper-cased with the current locale, as AddPrefix does, so stored and newly added entries
  // share their case.
  for (int r = 0; r < q.RecordCount(); ++r) prefixes.append(locale.toUpper(q.Row(r).value(0).toString()));
  return Status::Ok();
}

Result<int> AddPrefix(UserPort& port, Database& db, QStringList& prefixes, const QString& text) {
  // A full list is refused before any transaction is opened.
  if (prefixes.size() >= kMaxPrefixIndex) return Status::Error(1, kAddMessage).Report(port);
  const QString upper = QLocale().toUpper(text);
  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  const int defID = db.counters.Next(cntDefs);
  if (Status s = db.ExecCommand(port,
                                QStringLiteral("INSERT INTO DBdefs VALUES(") + QString::number(defID) + "," +
                                    SqlQuote(upper) + ")",
                                kAddMessage);
      !s.ok())
    return s;
  if (Status s = unit.Commit().Report(port); !s.ok()) return s;
  prefixes.append(upper);
  // After the append the size is the new entry's index: with five prefixes the new one gets 6.
  return int(prefixes.size());
}

}  // namespace vudad
