/*
 * Keeps a table of name spellings keyed by their name keys, plus the SQL functions and conditions
 * that search it. UpdateNameKeys reads each record table beyond the last key recorded in
 * DBnaamsleutelstand and feeds every name value into a NameKeySpellings. That object computes keys
 * only for spellings it has not seen, and the new rows are stored within one transaction. Search
 * conditions compare a column with the spellings whose stored key equals the key that naamsleutel,
 * naamkern or voornaamsleutel computes from the typed name at query time. A mark of another
 * kNameKeyVersion empties both tables so that every key is made anew.
 */
#include "sql/name_key_store.h"

#include <sqlite3.h>

#include <QHash>

#include "model/name_key.h"
#include "sql/bulk_insert.h"
#include "sql/connection.h"
#include "sql/database.h"

namespace vudad {

namespace {

// ---- SQL functions ----------------------------------------------------------------------------

enum class Function { Key, Core, FirstNames };

// The user-data pointer set by RegisterNameKeyFunctions chooses the key. The text is read as
// UTF-16, so the unit count is bytes / 2. SQLITE_TRANSIENT makes SQLite copy the result, since the
// buffers are local.
void KeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
  const int bytes = sqlite3_value_bytes16(argv[0]);
  const QStringView name(text, text ? bytes / 2 : 0);
  NameKeyBuffer key, core;
  const Function which = *static_cast<Function*>(sqlite3_user_data(ctx));
  if (which == Function::FirstNames)
    FirstNameKeyInto(name, key);
  else
    SurnameKeysInto(name, key, core);
  const NameKeyBuffer& result = which == Function::Core ? core : key;
  sqlite3_result_text(ctx, result.text, result.size, SQLITE_TRANSIENT);
}

// ---- keeping the key table ------------------------------------------------------------------

const char* const kCreateKeys =
    "CREATE TABLE IF NOT EXISTS DBnaamsleutels (sklSleutel TEXT NOT NULL, sklSoort INTEGER NOT NULL, "
    "sklNaam TEXT NOT NULL, PRIMARY KEY (sklSleutel, sklSoort, sklNaam)) WITHOUT ROWID";
// One row per record table: the key version its spellings were keyed with and the last key read
// from it.
const char* const kCreateMarks =
    "CREATE TABLE IF NOT EXISTS DBnaamsleutelstand (nssTabel TEXT NOT NULL PRIMARY KEY, nssVersie INTEGER NOT NULL, "
    "nssTot INTEGER NOT NULL)";

bool Exists(Connection& c, const QString& table) {
  // The table name is matched without regard to case.
  Statement st = c.Prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
  if (!st.ok()) return false;
  st.Bind(1, table);
  return st.Next() == Statement::Step::Row;
}

bool Fail(SqlError* error, const Statement& st) {
  if (error) *error = {kE_FAIL, st.error()};
  return false;
}

struct Mark {
  int version = 0;
  qint64 upTo = 0;
};

bool ReadMarks(Connection& c, QHash<QString, Mark>& marks, SqlError* error) {
  Statement st = c.Prepare(QStringLiteral("SELECT nssTabel, nssVersie, nssTot FROM DBnaamsleutelstand"));
  if (!st.ok()) return Fail(error, st);
  // Table names are lowercased, so the lookup by t.table.toLower() finds a mark whatever case it
  // was written in. Success only when the loop ends on Done; an error step is reported.
  Statement::Step step;
  while ((step = st.Next()) == Statement::Step::Row) marks.insert(st.Text(0).toLower(), {int(st.Int(1)), st.Int(2)});
  return step == Statement::Step::Done || Fail(error, st);
}

bool WriteMark(Connection& c, const QString& table, qint64 upTo, SqlError* error) {
  // nssTabel is the primary key, so each write replaces the table's one mark and stamps it with
  // the current version.
  Statement st = c.Prepare(QStringLiteral("INSERT OR REPLACE INTO DBnaamsleutelstand VALUES(?1, ?2, ?3)"));
  if (!st.ok()) return Fail(error, st);
  st.Bind(1, table);
  st.Bind(2, kNameKeyVersion);
  st.Bind(3, upTo);
  return st.Run() || Fail(error, st);
}

// The last key of a table: the highest, or for a table counting down the lowest (0 if empty).
bool LastKey(Connection& c, const NameKeyTable& t, qint64& last, SqlError* error) {
  // An empty table gives NULL, which is read as 0.
  Statement st = c.Prepare(QStringLiteral("SELECT %1(%2) FROM %3").arg(t.countsDown ? QStringLiteral("min") : QStringLiteral("max"), t.key, t.table));
  if (!st.ok()) return Fail(error, st);
  if (st.Next() != Statement::Step::Row) return Fail(error, st);
  last = st.IsNull(0) ? 0 : st.Int(0);
  return true;
}

// Adds the spellings of every row of `t` beyond `upTo`; `last` becomes the last key read.
bool CatchUp(Connection& c, const NameKeyTable& t, qint64 upTo, NameKeySpellings& spellings, qint64& last,
             SqlError* error) {
  // Rows come in no set order, so `last` is kept as the extreme key seen. Example: counting up
  // with upTo 120 reads keys above 120, and rows 121..130 leave last at 130. With no such row last
  // stays 120.
  Statement st = c.Prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 %4 ?1")
                               .arg(t.key, t.columns.join(QStringLiteral(", ")), t.table,
                                    t.countsDown ? QStringLiteral("<") : QStringLiteral(">")));
  if (!st.ok()) return Fail(error, st);
  st.Bind(1, upTo);
  last = upTo;
  Statement::Step step;
  while ((step = st.Next()) == Statement::Step::Row) {
    const qint64 key = st.Int(0);
    if (t.countsDown ? key < last : key > last) last = key;
    for (int i = 0; i < t.columns.size(); ++i)
      if (!st.IsNull(i + 1)) spellings.AddOfColumn(t.columns[i], st.Text(i + 1));
  }
  return step == Statement::Step::Done || Fail(error, st);
}

QString Quoted(const QString& text) { return SqlQuote(text); }

// The spellings whose key of kind `kinds` ("IN (1,3)", "=4") is that of `name`.
QString KeyLookup(const QString& function, const QString& name, const char* kinds) {
  // The name is written into the statement as a quoted literal, and `function` computes its key
  // when the statement runs.
  return QStringLiteral("SELECT sklNaam FROM DBnaamsleutels WHERE sklSleutel=%1(%2) AND sklSoort%3")
      .arg(function, Quoted(name), QLatin1String(kinds));
}

}  // namespace

const QList<NameKeyTable>& NameKeyTables() {
  static const QList<NameKeyTable> kTables = [] {
    // Each role gives a surname and a first-name column, e.g. names("geb", {"", "Vader"}) →
    // gebNaam, gebVoornaam, gebNaamVader, gebVoornaamVader.
    auto names = [](const QString& p, const QStringList& roles) {
      QStringList out;
      for (const QString& r : roles) out << p + QStringLiteral("Naam") + r << p + QStringLiteral("Voornaam") + r;
      return out;
    };
    // The two In Memoriam tables also have a families column and are marked true as counting down,
    // so their newest key is the lowest.
    return QList<NameKeyTable>{
        {"BSgeboorten", "gebID", names("geb", {"", "Vader", "Moeder", "Erkend"})},
        {"BShuwelijken", "huwID", names("huw", {"Man", "VaderMan", "MoederMan", "Vrouw", "VaderVrouw", "MoederVrouw"})},
        {"BSoverlijden", "ovlID", names("ovl", {"", "Vader", "Moeder"})},
        {"PRdopen", "dpnID", names("dpn", {"", "Vader", "Moeder", "Peter", "Meter"})},
        {"PRtrouwen", "trwID", names("trw", {"Man", "Vrouw"})},
        {"PRbegraven", "begID", names("beg", {"", "Vader", "Moeder"})},
        {"IMrouwbrieven", "rbrID", names("rbr", {""}) << "rbrFamilies", true},
        {"IMbidprenten", "bprID", names("bpr", {""}) << "bprFamilies", true},
        {"DBpartners", "parID", names("par", {""})},
        {"DBpersonen", "prsID", names("prs", {""})},
    };
  }();
  return kTables;
}

bool IsFirstNameColumn(const QString& column) { return column.contains(QLatin1String("Voornaam"), Qt::CaseInsensitive); }
bool IsFamiliesColumn(const QString& column) { return column.endsWith(QLatin1String("Families"), Qt::CaseInsensitive); }

int RegisterNameKeyFunctions(sqlite3* db) {
  static Function kKey = Function::Key, kCore = Function::Core, kFirst = Function::FirstNames;
  const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  // The static enums give each function a user-data pointer that outlives the call. The first
  // registration that fails returns its code.
  for (const auto& [name, which] : {std::pair{"naamsleutel", &kKey}, {"naamkern", &kCore}, {"voornaamsleutel", &kFirst}})
    if (int rc = sqlite3_create_function_v2(db, name, 1, flags, which, KeyFunction, nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
      return rc;
  return SQLITE_OK;
}

// ---- NameKeySpellings ---------------------------------------------------------------------------

bool NameKeySpellings::Load(Connection& c, SqlError* error) {
  Statement st = c.Prepare(QStringLiteral("SELECT sklSoort, sklNaam FROM DBnaamsleutels"));
  if (!st.ok()) return Fail(error, st);
  Statement::Step step;
  // Spellings stored in earlier runs only enter the sets, so the Add* methods skip them and write
  // no rows or counts for them.
  while ((step = st.Next()) == Statement::Step::Row)
    (st.Int(0) == nkGivenName ? firstNames_ : surnames_).insert(st.Text(1));
  return step == Statement::Step::Done || Fail(error, st);
}

void NameKeySpellings::AddSurname(const QString& surname) {
  // The value as met and its stored form both enter the set, so a later value in either form is
  // skipped at once; a value whose stored form is already known adds nothing.
  if (surname.isEmpty() || surnames_.contains(surname)) return;
  // The spelling as the column stores it: a name met in another form is keyed once.
  const QString stored = StoredText(surname);
  if (stored != surname) {
    surnames_.insert(surname);
    if (stored.isEmpty() || surnames_.contains(stored)) return;
  }
  surnames_.insert(stored);
  ++surnamesAdded_;
  const SurnameKeys k = SurnameKeysOf(stored);
  // A spelling without a key is remembered but gives no row.
  if (k.key.isEmpty()) return;
  // Without particles one row is written; with particles a full-key row and a core-key row, which
  // the conditions below tell apart by kind.
  if (k.key == k.core) {
    rows_.push_back({k.key, nkSurname, stored});
  } else {
    rows_.push_back({k.key, nkParticleSurname, stored});
    rows_.push_back({k.core, nkSurnameCore, stored});
  }
}

void NameKeySpellings::AddFirstNames(const QString& firstNames) {
  if (firstNames.isEmpty() || firstNames_.contains(firstNames)) return;
  const QString stored = StoredText(firstNames);
  if (stored != firstNames) {
    firstNames_.insert(firstNames);
    if (stored.isEmpty() || firstNames_.contains(stored)) return;
  }
  firstNames_.insert(stored);
  ++firstNamesAdded_;
  QStringList words = FirstNameKey(stored).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // A spelling with a repeated given name, or two names of one key, would otherwise repeat a
  // primary-key triple.
  words.removeDuplicates();
  for (const QString& w : words) rows_.push_back({w, nkGivenName, stored});
}

void NameKeySpellings::AddFamilies(const QString& families) {
  // Empty pieces between bars are skipped, so "|Peeters|Maes|" adds exactly two surnames.
  for (const QString& name : families.split(QLatin1Char('|'), Qt::SkipEmptyParts)) AddSurname(name);
}

void NameKeySpellings::AddOfColumn(const QString& column, const QString& value) {
  if (IsFirstNameColumn(column))
    AddFirstNames(value);
  else if (IsFamiliesColumn(column))
    AddFamilies(value);
  else
    AddSurname(value);
}

// The pending rows are written and then cleared; when an insert fails, rows_ is kept and false is
// returned.
bool NameKeySpellings::Store(Connection& c, SqlError* error) {
  if (rows_.empty()) return true;
  BulkInsert insert(c, QString::fromLatin1(kNameKeyTable), {"sklSleutel", "sklSoort", "sklNaam"}, true);
  if (!insert.ok()) {
    if (error) *error = {kE_FAIL, insert.error()};
    return false;
  }
  for (const Row& r : rows_) {
    insert.SetRawText(0, r.key);
    insert.SetInt(1, r.kind);
    insert.SetRawText(2, r.name);
    if (!insert.Insert()) {
      if (error) *error = {kE_FAIL, insert.error()};
      return false;
    }
  }
  rows_.clear();
  return true;
}

// ---- the tables ---------------------------------------------------------------------------------

bool NameKeyTablesPresent(Connection& c) {
  return Exists(c, QString::fromLatin1(kNameKeyTable)) && Exists(c, QString::fromLatin1(kNameKeyMarkTable));
}

bool UpdateNameKeys(Connection& c, SqlError* error, int* added, NameKeySpellings* keep) {
  if (added) *added = 0;
  Transaction tx(c);
  if (!tx.ok()) {
    if (error) *error = {kE_FAIL, QStringLiteral("De transactie kon niet beginnen.")};
    return false;
  }
  // Both tables are created here when absent, inside the same transaction.
  if (!c.ExecNative(QString::fromLatin1(kCreateKeys), error) || !c.ExecNative(QString::fromLatin1(kCreateMarks), error))
    return false;
  QHash<QString, Mark> marks;
  if (!ReadMarks(c, marks, error)) return false;
  // Keys of other rules: all of them anew.
  bool stale = false;
  // One mark of another version is enough to make every key anew, so both tables are emptied.
  for (const Mark& m : std::as_const(marks)) stale = stale || m.version != kNameKeyVersion;
  if (stale) {
    if (!c.ExecNative(QStringLiteral("DELETE FROM DBnaamsleutels"), error) ||
        !c.ExecNative(QStringLiteral("DELETE FROM DBnaamsleutelstand"), error))
      return false;
    marks.clear();
  }
  NameKeySpellings own;
  // With `keep`, the caller's object is loaded and extended, and it keeps its sets after the call.
  NameKeySpellings& spellings = keep ? *keep : own;
  if (!spellings.Load(c, error)) return false;
  for (const NameKeyTable& t : NameKeyTables()) {
    if (!Exists(c, t.table)) continue;
    const auto mark = marks.constFind(t.table.toLower());
    // Without a mark upTo is 0, so a table counting up reads every row with a positive key and one
    // counting down every row with a negative key.
    const qint64 upTo = mark == marks.constEnd() ? 0 : mark->upTo;
    qint64 lastKey = 0;
    // LastKey decides whether reading is needed: a mark at 130 with a highest key of 130 means no
    // row lies beyond it, so the table is skipped.
    if (!LastKey(c, t, lastKey, error)) return false;
    // Nothing beyond the mark: nothing to read (the mark stays where it is).
    if (mark != marks.constEnd() && (t.countsDown ? lastKey >= upTo : lastKey <= upTo)) continue;
    qint64 last = 0;
    if (!CatchUp(c, t, upTo, spellings, last, error) || !WriteMark(c, t.table, last, error)) return false;
  }
  if (!spellings.Store(c, error)) return false;
  if (!tx.Commit()) {
    if (error) *error = {kE_FAIL, QStringLiteral("De transactie kon niet worden afgesloten.")};
    return false;
  }
  // The count is reported only after the commit succeeded.
  if (added) *added = spellings.NewSpellings();
  return true;
}

// Moves the marks of the listed tables to their last key without reading a row, so UpdateNameKeys
// skips the rows present now. Table names match without regard to case, and no transaction of its
// own is opened.
bool MarkNameKeysCurrent(Connection& c, const QStringList& tables, SqlError* error) {
  for (const NameKeyTable& t : NameKeyTables()) {
    if (!tables.contains(t.table, Qt::CaseInsensitive)) continue;
    qint64 last = 0;
    if (!LastKey(c, t, last, error) || !WriteMark(c, t.table, last, error)) return false;
  }
  return true;
}

bool DropNameKeys(Connection& c, SqlError* error) {
  return c.ExecNative(QStringLiteral("DROP TABLE IF EXISTS DBnaamsleutels"), error) &&
         c.ExecNative(QStringLiteral("DROP TABLE IF EXISTS DBnaamsleutelstand"), error);
}

// ---- conditions ---------------------------------------------------------------------------------

QString SurnameKeyCondition(const QString& column, const QString& surname, bool core) {
  // Example: column IN (SELECT sklNaam FROM DBnaamsleutels WHERE sklSleutel=naamkern('Velde') AND
  // sklSoort IN (1,2)). The full-key and core searches each accept a different pair of kinds.
  return column + QStringLiteral(" IN (") +
         KeyLookup(core ? QStringLiteral("naamkern") : QStringLiteral("naamsleutel"), surname,
                   core ? " IN (1,2)" : " IN (1,3)") +
         QLatin1Char(')');
}

QString FirstNameKeyCondition(const QString& column, const QString& firstNames) {
  QStringList parts;
  for (const QString& given : GivenNamesOf(firstNames))
    parts.append(column + QStringLiteral(" IN (") + KeyLookup(QStringLiteral("voornaamsleutel"), given, "=4") +
                 QLatin1Char(')'));
  // No given name gives 1=0, which matches nothing; several are joined with AND, so each must be
  // present.
  if (parts.isEmpty()) return QStringLiteral("1=0");
  if (parts.size() == 1) return parts.front();
  return QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

QString FamiliesKeyCondition(const QString& column, const QString& surname, bool core) {
  // True when one of the spellings carrying the typed name's key appears between bars in the
  // column, as "|Peeters|" does in "|Peeters|Maes|".
  return QStringLiteral("EXISTS (SELECT * FROM DBnaamsleutels WHERE sklSleutel=%1(%2) AND sklSoort %3 AND "
                        "instr(%4, '|' || sklNaam || '|') > 0)")
      .arg(core ? QStringLiteral("naamkern") : QStringLiteral("naamsleutel"), Quoted(surname),
           core ? QStringLiteral("IN (1,2)") : QStringLiteral("IN (1,3)"), column);
}

}  // namespace vudad
