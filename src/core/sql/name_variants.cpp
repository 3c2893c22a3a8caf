/*
 * Keeps three tables of name spellings in step with the record tables and builds the search
 * conditions that read them. CreateNameVariants drops and recreates the tables, stores the key
 * version, and then fills them from every name column. AddMissingNameVariants adds only the values
 * that are not yet stored. In both cases Collect feeds each value into one NameVariantWriter,
 * which gathers distinct UTF-8 strings in sets. Write then computes their keys and inserts them
 * with INSERT OR IGNORE. The condition builders compute the key of the typed name when the SQL
 * text is made and put it into the statement as a quoted literal.
 */
#include "sql/name_variants.h"

#include "model/name_key.h"
#include "sql/connection.h"
#include "sql/database.h"
#include "sql/statement.h"
#include "sql/substring_index.h"

namespace vudad {

namespace {

const QString kNaamvarianten = QStringLiteral("Naamvarianten");
const QString kVeldvarianten = QStringLiteral("Veldvarianten");
const QString kVersie = QStringLiteral("Naamvariantenversie");

// The marks of the families' keys in Veldvarianten: a key never holds a colon, so they meet
// no first-name key.
constexpr char kFamilyKeyMark[] = "N:";
constexpr char kFamilyCoreMark[] = "K:";

// Both tables are WITHOUT ROWID, so the primary key is the storage order. Veldvarianten's key
// (sleutel, veld) already serves look-ups by sleutel, so it needs no separate index. NOCASE on
// naam and veld makes spellings that differ only in case collide, and INSERT OR IGNORE then keeps
// the first one written.
const char* const kCreate[] = {
    "CREATE TABLE Naamvarianten (naam TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, sleutel TEXT NOT NULL, "
    "kernsleutel TEXT NOT NULL) WITHOUT ROWID",
    "CREATE INDEX NaamvariantenSleutel ON Naamvarianten(sleutel)",
    "CREATE INDEX NaamvariantenKern ON Naamvarianten(kernsleutel)",
    "CREATE TABLE Veldvarianten (sleutel TEXT NOT NULL, veld TEXT COLLATE NOCASE NOT NULL, "
    "PRIMARY KEY (sleutel, veld)) WITHOUT ROWID",
    "CREATE TABLE Naamvariantenversie (versie INTEGER NOT NULL)",
};

// A failed statement of ours, with the engine's reason.
Status Fail(const QString& message) { return Status::Error(kStatusCommandFailed, message).WithEngineCode(kE_FAIL); }

// Compares the name in sqlite_master with =, which compares bytes, so the table name must match
// its stored case.
bool Exists(Connection& c, const QString& table) {
  Statement st = c.Prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1"));
  if (!st.ok()) return false;
  st.Bind(1, table);
  return st.Next() == Statement::Step::Row;
}

// Returns -1 when the version table or its row is missing, and also when the read fails.
int StoredVersion(Connection& c) {
  if (!Exists(c, kVersie)) return -1;
  Statement st = c.Prepare(QStringLiteral("SELECT versie FROM Naamvariantenversie"));
  if (!st.ok() || st.Next() != Statement::Step::Row) return -1;
  return int(st.Int(0));
}

enum class Kind { Surname, FirstNames, Families };

// Families is tested first, so a column that matches both tests counts as families.
Kind KindOf(const QString& column) {
  if (IsFamiliesColumn(column)) return Kind::Families;
  return IsFirstNameColumn(column) ? Kind::FirstNames : Kind::Surname;
}

void Add(NameVariantWriter& w, Kind kind, std::string_view utf8) {
  switch (kind) {
    case Kind::Surname: w.AddSurname(utf8); break;
    case Kind::FirstNames: w.AddFirstNames(utf8); break;
    case Kind::Families: w.AddFamilies(utf8); break;
  }
}

// Collects every value of the name columns of `t`: all of them with `all`, else those that
// the tables do not hold yet (read through the name indexes where they exist).
Status Collect(Connection& c, const NameKeyTable& t, bool all, NameVariantWriter& w) {
  // With `all`, the whole table is read in one pass, and every column of each row goes to the
  // writer by its kind. A NULL or empty value is dropped by the writer.
  if (all) {
    // One pass over the table for all its columns.
    Statement st = c.Prepare(QStringLiteral("SELECT %1 FROM %2").arg(t.columns.join(QLatin1Char(',')), t.table));
    if (!st.ok()) return Fail(st.error());
    QList<Kind> kinds;
    for (const QString& col : t.columns) kinds.append(KindOf(col));
    Statement::Step step;
    while ((step = st.Next()) == Statement::Step::Row)
      for (int i = 0; i < kinds.size(); ++i) Add(w, kinds[i], st.Utf8(i));
    if (step == Statement::Step::Error) return Fail(st.error());
    return Status::Ok();
  }
  // Without `all`, each column needs its own query. Surnames are checked against
  // Naamvarianten.naam, while first names and families are checked against Veldvarianten.veld,
  // because Write stores those two kinds there.
  for (const QString& col : t.columns) {
    const Kind kind = KindOf(col);
    const QString known = kind == Kind::Surname ? QStringLiteral("SELECT naam FROM Naamvarianten")
                                                : QStringLiteral("SELECT veld FROM Veldvarianten");
    Statement st = c.Prepare(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 NOT IN (%3)")
                                 .arg(col, t.table, known));
    if (!st.ok()) return Fail(st.error());
    Statement::Step step;
    while ((step = st.Next()) == Statement::Step::Row) Add(w, kind, st.Utf8(0));
    if (step == Statement::Step::Error) return Fail(st.error());
  }
  return Status::Ok();
}

// A single writer serves every table, so a spelling that several tables share is keyed and
// inserted once. `only` is compared case-insensitively, and tables missing from the file are
// skipped.
Status CollectAndWrite(Connection& c, bool all, const QString& only) {
  NameVariantWriter w;
  for (const NameKeyTable& t : NameKeyTables()) {
    if (!only.isEmpty() && t.table.compare(only, Qt::CaseInsensitive) != 0) continue;
    if (!Exists(c, t.table)) continue;
    if (Status s = Collect(c, t, all, w); !s.ok()) return s;
  }
  return w.Write(c);
}

// Reads the key bytes as Latin-1, puts the mark in front (empty by default), and quotes the result
// as an SQL literal.
QString Quoted(const NameKeyBuffer& key, const char* mark = "") {
  return SqlQuote(QLatin1String(mark) + QString::fromLatin1(key.text, key.size));
}

}  // namespace

const QList<NameKeyTable>& NameKeyTables() {
  // Built on the first call from the substring index tables and shared by later calls. Each entry
  // copies the table name, the key column and the name columns.
  static const QList<NameKeyTable> kTables = [] {
    // The name columns are those the substring indexes serve.
    QList<NameKeyTable> out;
    for (const SubstringTable& s : SubstringTables()) out.append({s.table, s.key, s.columns});
    return out;
  }();
  return kTables;
}

bool IsFirstNameColumn(const QString& column) { return column.contains(QLatin1String("Voornaam"), Qt::CaseInsensitive); }

bool IsFamiliesColumn(const QString& column) { return column.endsWith(QLatin1String("Families"), Qt::CaseInsensitive); }

// The name is compared case-insensitively with each of the three table names.
bool IsNameVariantTable(const QString& table) {
  for (const QString& t : {kNaamvarianten, kVeldvarianten, kVersie})
    if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool NameVariantsCurrent(Connection& c) {
  return StoredVersion(c) == kNameKeyVersion && Exists(c, kNaamvarianten) && Exists(c, kVeldvarianten);
}

Status CreateNameVariants(Connection& c, bool* filled) {
  if (filled) *filled = false;
  // Current tables return early, and `filled` stays false.
  if (NameVariantsCurrent(c)) return Status::Ok();
  Transaction tx(c);
  if (!tx.ok()) return Fail(QStringLiteral("De transactie kon niet beginnen."));
  // All three tables are dropped, even when only the version differs, so old keys never mix with
  // new ones.
  for (const QString& t : {kNaamvarianten, kVeldvarianten, kVersie})
    if (Status s = c.ExecNative(QStringLiteral("DROP TABLE IF EXISTS ") + t); !s.ok()) return s;
  for (const char* sql : kCreate)
    if (Status s = c.ExecNative(QString::fromLatin1(sql)); !s.ok()) return s;
  if (Status s = c.ExecNative(QStringLiteral("INSERT INTO Naamvariantenversie VALUES (%1)").arg(kNameKeyVersion)); !s.ok()) return s;
  // Refills from every name column (`all`), since the new tables are empty.
  if (Status s = CollectAndWrite(c, true, QString()); !s.ok()) return s;
  // Every failure above returns before Commit, so `filled` is set only after a successful commit.
  if (!tx.Commit().ok()) return Fail(QStringLiteral("De transactie kon niet worden afgesloten."));
  if (filled) *filled = true;
  return Status::Ok();
}

Status AddMissingNameVariants(Connection& c, const QString& table) {
  return CollectAndWrite(c, false, table);
}

// ---- the writer ------------------------------------------------------------------------------

void NameVariantWriter::AddSurname(std::string_view utf8) {
  if (!utf8.empty()) surnames_.emplace(utf8);
}

void NameVariantWriter::AddFirstNames(std::string_view utf8) {
  if (!utf8.empty()) fields_.emplace(utf8);
}

void NameVariantWriter::AddFamilies(std::string_view utf8) {
  if (!utf8.empty()) families_.emplace(utf8);
}

Status NameVariantWriter::Write(Connection& c) {
  // An empty writer returns before preparing any statement.
  if (size() == 0) return Status::Ok();
  Statement names = c.Prepare(
      QStringLiteral("INSERT OR IGNORE INTO Naamvarianten (naam, sleutel, kernsleutel) VALUES (?1, ?2, ?3)"));
  Statement fields = c.Prepare(QStringLiteral("INSERT OR IGNORE INTO Veldvarianten (sleutel, veld) VALUES (?1, ?2)"));
  if (!names.ok() || !fields.ok()) return Fail(names.ok() ? fields.error() : names.error());
  Status failure;
  // Reset follows every Run, including a failed one, so the statement can be bound again. The
  // status is kept in `failure` for the caller to return.
  auto run = [&](Statement& st) {
    const bool ok = st.Run();
    if (!ok) failure = Fail(st.error());
    st.Reset();
    return ok;
  };
  auto field = [&](std::string_view key, const std::string& value) {
    fields.BindUtf8(1, key.data(), int(key.size()));
    fields.BindUtf8(2, value.data(), int(value.size()));
    return run(fields);
  };
  NameKeyBuffer key, core;
  for (const std::string& s : surnames_) {
    SurnameKeysInto(QString::fromUtf8(s.data(), qsizetype(s.size())), key, core);
    // A spelling that yields no key gets no row.
    if (key.size == 0) continue;
    names.BindUtf8(1, s.data(), int(s.size()));
    names.BindUtf8(2, key.text, key.size);
    names.BindUtf8(3, core.text, core.size);
    if (!run(names)) return failure;
  }
  for (const std::string& s : fields_) {
    FirstNameKeyInto(QString::fromUtf8(s.data(), qsizetype(s.size())), key);
    const std::string_view all = key.View();
    // The first-name key holds one key per given name, separated by blanks. For example, "Jan
    // Baptist" gives "JAN BAPTEST", which becomes the rows (JAN, "Jan Baptist") and (BAPTEST, "Jan
    // Baptist"). Empty pieces between doubled blanks are skipped.
    for (size_t start = 0; start < all.size();) {
      size_t stop = all.find(' ', start);
      if (stop == std::string_view::npos) stop = all.size();
      if (stop > start && !field(all.substr(start, stop - start), s)) return failure;
      start = stop + 1;
    }
  }
  std::string marked;
  for (const std::string& s : families_) {
    const QString value = QString::fromUtf8(s.data(), qsizetype(s.size()));
    // For example, "|Pieters|Van der Meulen|" splits into Pieters and Van der Meulen. Each name
    // gets an "N:" row with its key and a "K:" row with its core key, both pointing to the whole
    // field.
    for (const QString& name : value.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
      SurnameKeysInto(name, key, core);
      if (key.size == 0) continue;
      marked.assign(kFamilyKeyMark).append(key.View());
      if (!field(marked, s)) return failure;
      marked.assign(kFamilyCoreMark).append(core.View());
      if (!field(marked, s)) return failure;
    }
  }
  // The sets are cleared only after every insert succeeded. A failed Write returns earlier, so it
  // leaves them as they were.
  surnames_.clear();
  fields_.clear();
  families_.clear();
  return Status::Ok();
}

// ---- conditions ------------------------------------------------------------------------------

QString SurnameVariantCondition(const QString& column, const QString& surname, bool core) {
  NameKeyBuffer key, coreKey;
  // Both keys are computed, and `core` picks which one is compared and with which column:
  // kernsleutel or sleutel.
  SurnameKeysInto(surname, key, coreKey);
  return QStringLiteral("%1 IN (SELECT naam FROM Naamvarianten WHERE %2 = %3)")
      .arg(column, core ? QStringLiteral("kernsleutel") : QStringLiteral("sleutel"), Quoted(core ? coreKey : key));
}

QString FirstNameVariantCondition(const QString& column, const QString& firstNames) {
  // The unary plus keeps the engine from looking up every pair of a surname spelling and a
  // field of first names in the surname's index: a common given name is part of thousands
  // of fields (Maria: 3,420 on two million aktes), so the pairs cost far more than comparing
  // the first name of the surname's entries, which the index holds.
  const QString target = QLatin1Char('+') + column;
  QStringList parts;
  // Each given name that has a key adds its own IN term. Given names without a key add nothing.
  for (const QString& given : GivenNamesOf(firstNames)) {
    const QString key = FirstNameKey(given);
    if (key.isEmpty()) continue;
    parts.append(QStringLiteral("%1 IN (SELECT veld FROM Veldvarianten WHERE sleutel = %2)").arg(target, SqlQuote(key)));
  }
  if (parts.isEmpty())
    return QStringLiteral("%1 IN (SELECT veld FROM Veldvarianten WHERE sleutel = '')").arg(target);
  if (parts.size() == 1) return parts.front();
  // The parentheses keep the AND terms together when the caller joins this condition with other
  // terms.
  return QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

QString FamiliesVariantCondition(const QString& column, const QString& surname, bool core) {
  NameKeyBuffer key, coreKey;
  SurnameKeysInto(surname, key, coreKey);
  // The mark must match the one Write stored: "K:" for the core key, "N:" for the full key.
  return QStringLiteral("%1 IN (SELECT veld FROM Veldvarianten WHERE sleutel = %2)")
      .arg(column, core ? Quoted(coreKey, kFamilyCoreMark) : Quoted(key, kFamilyKeyMark));
}

}  // namespace vudad
