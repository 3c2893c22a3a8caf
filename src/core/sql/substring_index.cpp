/*
 * Builds and removes the trigram FTS5 indexes of the tables SubstringTables lists. Each covered
 * table gets an external-content virtual table "<table>_trigram" and three triggers (_ai, _ad,
 * _au) that mirror inserts, deletes and updates into it. Presence is checked by type and name in
 * sqlite_master. Creating and dropping each run in one Transaction and return the status of the
 * first failing statement.
 */
#include "sql/substring_index.h"

#include "sql/connection.h"

namespace vudad {

namespace {

const QString kSuffix = QStringLiteral("_trigram");

QStringList Prefixed(const QString& prefix, const QStringList& list) {
  QStringList out;
  for (const QString& s : list) out.append(prefix + s);
  return out;
}

// For example, Joined("new.", {"a", "b"}) gives "new.a,new.b".
QString Joined(const QString& prefix, const QStringList& columns) { return Prefixed(prefix, columns).join(QLatin1Char(',')); }

// True only when a row of that type and name exists; a failed prepare counts as absent.
bool Exists(Connection& c, const QString& type, const QString& name) {
  Statement st = c.Prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type=?1 AND name=?2"));
  if (!st.ok()) return false;
  st.Bind(1, type);
  st.Bind(2, name);
  return st.Next() == Statement::Step::Row;
}

// An external-content FTS5 index learns of a removed row through the special 'delete' command,
// given the old rowid and old values. The update trigger runs delete and then insert, so old names
// leave the index before new ones enter. It fires only when the key or a served column changes.
QStringList Triggers(const SubstringTable& t) {
  const QString f = SubstringIndexName(t.table);
  const QString cols = t.columns.join(QLatin1Char(','));
  const QString insertNew = QStringLiteral("INSERT INTO %1(rowid,%2) VALUES(new.%3,%4);")
                                .arg(f, cols, t.key, Joined(QStringLiteral("new."), t.columns));
  const QString deleteOld = QStringLiteral("INSERT INTO %1(%1,rowid,%2) VALUES('delete',old.%3,%4);")
                                .arg(f, cols, t.key, Joined(QStringLiteral("old."), t.columns));
  return {QStringLiteral("CREATE TRIGGER %1_ai AFTER INSERT ON %2 BEGIN %3 END").arg(f, t.table, insertNew),
          QStringLiteral("CREATE TRIGGER %1_ad AFTER DELETE ON %2 BEGIN %3 END").arg(f, t.table, deleteOld),
          QStringLiteral("CREATE TRIGGER %1_au AFTER UPDATE OF %2,%3 ON %4 BEGIN %5 %6 END")
              .arg(f, t.key, cols, t.table, deleteOld, insertNew)};
}

}  // namespace

const QList<SubstringTable>& SubstringTables() {
  // Built once, on the first call.
  static const QList<SubstringTable> kTables = [] {
    // With prefix "geb" and roles {"", "Vader"} this gives gebNaam, gebVoornaam, gebNaamVader and
    // gebVoornaamVader.
    auto names = [](const QString& p, const QStringList& roles) {
      QStringList out;
      for (const QString& r : roles) out << p + QStringLiteral("Naam") + r << p + QStringLiteral("Voornaam") + r;
      return out;
    };
    return QList<SubstringTable>{
        {"BSgeboorten", "gebID", names("geb", {"", "Vader", "Moeder", "Erkend"})},
        {"BShuwelijken", "huwID",
         names("huw", {"Man", "VaderMan", "MoederMan", "Vrouw", "VaderVrouw", "MoederVrouw"})},
        {"BSoverlijden", "ovlID", names("ovl", {"", "Vader", "Moeder"})},
        {"PRdopen", "dpnID", names("dpn", {"", "Vader", "Moeder", "Peter", "Meter"})},
        {"PRtrouwen", "trwID", names("trw", {"Man", "Vrouw"})},
        {"PRbegraven", "begID", names("beg", {"", "Vader", "Moeder"})},
        {"IMrouwbrieven", "rbrID", names("rbr", {""}) << "rbrFamilies"},
        {"IMbidprenten", "bprID", names("bpr", {""}) << "bprFamilies"},
        {"DBpartners", "parID", names("par", {""})},
        {"DBpersonen", "prsID", names("prs", {""})},
    };
  }();
  return kTables;
}

QString SubstringIndexName(const QString& table) { return table + kSuffix; }

QString SubstringIndexTable(const QString& indexName) {
  // Both the suffix and the table match case-insensitively, and the listed spelling is returned:
  // "bsgeboorten_TRIGRAM" gives "BSgeboorten".
  if (!indexName.endsWith(kSuffix, Qt::CaseInsensitive)) return QString();
  const QString table = indexName.left(indexName.size() - kSuffix.size());
  for (const SubstringTable& t : SubstringTables())
    if (t.table.compare(table, Qt::CaseInsensitive) == 0) return t.table;
  return QString();
}

bool SubstringIndexesPresent(Connection& c) {
  for (const SubstringTable& t : SubstringTables()) {
    const QString f = SubstringIndexName(t.table);
    // One missing index or trigger, for any listed table, makes the answer false.
    if (!Exists(c, QStringLiteral("table"), f)) return false;
    for (const char* suffix : {"_ai", "_ad", "_au"})
      if (!Exists(c, QStringLiteral("trigger"), f + QLatin1String(suffix))) return false;
  }
  return true;
}

Status CreateSubstringIndexes(Connection& c) {
  Transaction tx(c);
  if (!tx.ok()) return Status::Error(kStatusCommandFailed, QString());
  for (const SubstringTable& t : SubstringTables()) {
    // Tables absent from this file are skipped; an index that already exists is kept, and its
    // triggers are not touched.
    if (!Exists(c, QStringLiteral("table"), t.table)) continue;
    const QString f = SubstringIndexName(t.table);
    if (Exists(c, QStringLiteral("table"), f)) continue;
    // Earlier triggers without their index would write into nothing.
    for (const char* suffix : {"_ai", "_ad", "_au"})
      if (Status s = c.ExecNative(QStringLiteral("DROP TRIGGER IF EXISTS ") + f + QLatin1String(suffix)); !s.ok()) return s;
    // content and content_rowid make the index read names from the table's own rows, keyed by its
    // ID column, instead of storing them again.
    const QString create =
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', content_rowid='%4', "
                       "tokenize='trigram', detail='column')")
            .arg(f, t.columns.join(QStringLiteral(", ")), t.table, t.key);
    if (Status s = c.ExecNative(create); !s.ok()) return s;
    for (const QString& trigger : Triggers(t))
      if (Status s = c.ExecNative(trigger); !s.ok()) return s;
    // 'rebuild' fills the new index from the rows already in the table.
    if (Status s = c.ExecNative(QStringLiteral("INSERT INTO %1(%1) VALUES('rebuild')").arg(f)); !s.ok()) return s;
  }
  // Each early return above skips this Commit.
  return tx.Commit();
}

Status DropSubstringIndexes(Connection& c) {
  Transaction tx(c);
  if (!tx.ok()) return Status::Error(kStatusCommandFailed, QString());
  for (const SubstringTable& t : SubstringTables()) {
    const QString f = SubstringIndexName(t.table);
    // Triggers go before their table; IF EXISTS lets a partial set drop without error.
    for (const char* suffix : {"_ai", "_ad", "_au"})
      if (Status s = c.ExecNative(QStringLiteral("DROP TRIGGER IF EXISTS ") + f + QLatin1String(suffix)); !s.ok()) return s;
    if (Status s = c.ExecNative(QStringLiteral("DROP TABLE IF EXISTS ") + f); !s.ok()) return s;
  }
  return tx.Commit();
}

}  // namespace vudad
