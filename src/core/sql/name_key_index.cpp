/*
 * Keeps one contentless FTS5 index per name table whose words are name keys, and builds the MATCH
 * conditions that search it. A tokenizer registered under kTokenizerName turns stored names into
 * key words and typed search phrases into the words they should meet. It refuses to work unless
 * the version given in the index definition equals kNameKeyVersion. An index's SQL, its three
 * triggers and its fill statement are all generated from a NameKeyTable. An index is current when
 * that generated text equals the text stored in sqlite_master, so CreateNameKeyIndexes rebuilds
 * exactly the indexes whose generated SQL no longer matches.
 */
#include "sql/name_key_index.h"

#include <sqlite3.h>

#include <QVarLengthArray>
#include <cstdlib>
#include <cstring>
#include <new>

#include "model/name_key.h"
#include "sql/connection.h"
#include "sql/substring_index.h"

namespace vudad {

namespace {

const QString kSuffix = QStringLiteral("_naamsleutel");
constexpr char kTokenizerName[] = "vudad_naamsleutel";
// The marks' lengths without the terminating NUL, for prefix tests on token text that has no
// terminator.
constexpr int kFirstNameMarkSize = int(sizeof(kFirstNameMark)) - 1;
constexpr int kCoreMarkSize = int(sizeof(kCoreMark)) - 1;

// ---- the tokenizer --------------------------------------------------------------------------

using TokenSink = int (*)(void*, int, const char*, int, int, int);

// One index's tokenizer: the key version its index was made with.
struct KeyTokenizer {
  // Parsed from the first tokenizer argument, which CreateIndexSql writes as kNameKeyVersion.
  int version = 0;
};

// UTF-8 into UTF-16 units (a broken sequence becomes U+FFFD, which no key reads).
void DecodeUtf8(const char* s, int n, QVarLengthArray<char16_t, 512>& out) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  int i = 0;
  while (i < n) {
    const unsigned c = p[i];
    if (c < 0x80) {
      out.append(char16_t(c));
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    }
    // `i + extra < n` keeps the last continuation byte inside the input; a byte that starts no
    // sequence (extra 0) also fails here.
    bool ok = extra > 0 && i + extra < n;
    for (int k = 1; ok && k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Only the failing byte is replaced and skipped, so decoding resumes at the next byte.
    if (!ok || cp > 0x10FFFF) {
      out.append(char16_t(0xFFFD));
      ++i;
      continue;
    }
    i += extra + 1;
    // Above the BMP a code point becomes a surrogate pair, e.g. U+1F600 → 0xF600 after the
    // subtraction → 0xD83D, 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.append(char16_t(0xD800 + (cp >> 10)));
      out.append(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.append(char16_t(cp));
    }
  }
}

// Hands one word to the index: `mark` ("0", "1" or none) in front of the key's letters.
int Emit(void* ctx, TokenSink sink, int flags, char mark, std::string_view word, int end) {
  // Holds one mark byte plus the key's letters. Every token reports the span 0..end, the whole
  // input text.
  char buffer[kNameKeyBufferSize + 2];
  int n = 0;
  if (mark) buffer[n++] = mark;
  std::memcpy(buffer + n, word.data(), word.size());
  n += int(word.size());
  return sink(ctx, flags, buffer, n, 0, end);
}

// The words of one surname: its key alone when it has no particles, else "0" key and "1" core.
int SurnameWords(void* ctx, TokenSink sink, QStringView name, int end) {
  NameKeyBuffer key, core;
  SurnameKeysInto(name, key, core);
  // A name without a key gives no word, so no search by key can find it.
  if (key.size == 0) return SQLITE_OK;
  if (key.View() == core.View()) return Emit(ctx, sink, 0, 0, key.View(), end);
  if (int rc = Emit(ctx, sink, 0, '0', key.View(), end); rc != SQLITE_OK) return rc;
  return Emit(ctx, sink, 0, '1', core.View(), end);
}

// The words of a field of first names: the key of each given name.
int FirstNameWords(void* ctx, TokenSink sink, QStringView names, int end, bool colocate) {
  NameKeyBuffer key;
  FirstNameKeyInto(names, key);
  const std::string_view all = key.View();
  size_t start = 0;
  bool first = true;
  while (start < all.size()) {
    size_t stop = all.find(' ', start);
    if (stop == std::string_view::npos) stop = all.size();
    // In a query, every given name after the first is colocated, so all of them share one position
    // and the phrase matches a field that holds any one of them. In a document, each given name
    // takes its own position.
    const int flags = colocate && !first ? FTS5_TOKEN_COLOCATED : 0;
    if (int rc = Emit(ctx, sink, flags, 0, all.substr(start, stop - start), end); rc != SQLITE_OK) return rc;
    first = false;
    start = stop + 1;
  }
  return SQLITE_OK;
}

bool StartsWith(const char* text, int n, const char* mark, int markSize) {
  return n >= markSize && std::memcmp(text, mark, size_t(markSize)) == 0;
}

// IndexValue adds the first-name mark only for first-name columns, so its presence decides whether
// the text is split into given names or into surnames.
int TokenizeDocument(void* ctx, TokenSink sink, const char* text, int n) {
  QVarLengthArray<char16_t, 512> units;
  if (StartsWith(text, n, kFirstNameMark, kFirstNameMarkSize)) {
    DecodeUtf8(text + kFirstNameMarkSize, n - kFirstNameMarkSize, units);
    return FirstNameWords(ctx, sink, QStringView(units.constData(), units.size()), n, false);
  }
  // Surnames; a column of families holds several, between bars.
  int from = 0;
  // `from <= n` together with the skip of empty pieces handles leading, trailing and doubled bars.
  // "|Peeters|Maes|" yields Peeters and Maes and nothing for the empty pieces, and text without a
  // bar is one surname.
  while (from <= n) {
    int to = from;
    while (to < n && text[to] != '|') ++to;
    if (to > from) {
      DecodeUtf8(text + from, to - from, units);
      if (int rc = SurnameWords(ctx, sink, QStringView(units.constData(), units.size()), n); rc != SQLITE_OK)
        return rc;
    }
    from = to + 1;
  }
  return SQLITE_OK;
}

// A search phrase is one position: the word the name stands for and, colocated, the form the
// same key takes in a name with particles.
int TokenizeQuery(void* ctx, TokenSink sink, const char* text, int n) {
  QVarLengthArray<char16_t, 512> units;
  if (StartsWith(text, n, kFirstNameMark, kFirstNameMarkSize)) {
    DecodeUtf8(text + kFirstNameMarkSize, n - kFirstNameMarkSize, units);
    // One given name per phrase; should a phrase hold more, any of them is taken.
    return FirstNameWords(ctx, sink, QStringView(units.constData(), units.size()), n, true);
  }
  // Example: "kern:Velde" takes the core key K of Velde and emits K and, at the same position,
  // "1"+K. It thus matches a surname without particles whose key is K and a particle surname whose
  // core key is K. A plain phrase emits its full key and "0" plus that key.
  const bool core = StartsWith(text, n, kCoreMark, kCoreMarkSize);
  const int skip = core ? kCoreMarkSize : 0;
  DecodeUtf8(text + skip, n - skip, units);
  NameKeyBuffer key, coreKey;
  SurnameKeysInto(QStringView(units.constData(), units.size()), key, coreKey);
  const NameKeyBuffer& wanted = core ? coreKey : key;
  // A name with no key yields no token.
  if (wanted.size == 0) return SQLITE_OK;
  if (int rc = Emit(ctx, sink, 0, 0, wanted.View(), n); rc != SQLITE_OK) return rc;
  return Emit(ctx, sink, FTS5_TOKEN_COLOCATED, core ? '1' : '0', wanted.View(), n);
}

// Allocation uses nothrow, so a failure reaches FTS5 as SQLITE_NOMEM instead of as an exception.
// Without arguments the version is 0.
int TokenizerCreate(void*, const char** args, int nArgs, Fts5Tokenizer** out) {
  auto* t = new (std::nothrow) KeyTokenizer;
  if (!t) return SQLITE_NOMEM;
  t->version = nArgs > 0 ? std::atoi(args[0]) : 0;
  *out = reinterpret_cast<Fts5Tokenizer*>(t);
  return SQLITE_OK;
}

void TokenizerDelete(Fts5Tokenizer* t) { delete reinterpret_cast<KeyTokenizer*>(t); }

int TokenizerTokenize(Fts5Tokenizer* t, void* ctx, int flags, const char* text, int n, TokenSink sink) {
  // An index made with other rules can be neither read nor changed: its words would not be
  // found, and a removal would leave the old ones behind. The upgrade makes it anew; dropping
  // it needs no words.
  if (reinterpret_cast<KeyTokenizer*>(t)->version != kNameKeyVersion) return SQLITE_ERROR;
  // An empty or missing text gives no words.
  if (!text || n <= 0) return SQLITE_OK;
  // An exception must not pass into SQLite's C code, so any exception becomes SQLITE_NOMEM.
  try {
    if (flags & FTS5_TOKENIZE_QUERY) return TokenizeQuery(ctx, sink, text, n);
    return TokenizeDocument(ctx, sink, text, n);
  } catch (...) {
    return SQLITE_NOMEM;
  }
}

// fts5(?1) writes its fts5_api pointer through the pointer bound with type "fts5_api_ptr". When
// FTS5 is absent the prepare fails and nullptr is returned; sqlite3_finalize accepts a null
// statement.
fts5_api* Fts5Api(sqlite3* db) {
  fts5_api* api = nullptr;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_pointer(st, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(st);
  }
  sqlite3_finalize(st);
  return api;
}

// ---- the indexes ---------------------------------------------------------------------------

// The value a column gives the index: first names with their mark.
QString IndexValue(const QString& row, const QString& column) {
  // `row` is "new.", "old." or empty. For a first-name column with "new." the value becomes
  // 'voornaam:'||new.<column>, so the mark is placed inside a single-quoted SQL literal.
  const QString v = row + column;
  return IsFirstNameColumn(column) ? QStringLiteral("'%1'||%2").arg(QLatin1String(kFirstNameMark), v) : v;
}

QString Values(const NameKeyTable& t, const QString& row) {
  QStringList out;
  for (const QString& c : t.columns) out.append(IndexValue(row, c));
  return out.join(QLatin1Char(','));
}

// content='' makes the index contentless: it keeps only words, so a removal must supply the old
// values again and the tokenizer must produce the same words for them. detail='column' keeps the
// column of each word for column filters. The version becomes the tokenizer's argument, e.g.
// tokenize='vudad_naamsleutel 3' for version 3.
QString CreateIndexSql(const NameKeyTable& t) {
  return QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='', columnsize=0, detail='column', "
                        "tokenize='%3 %4')")
      .arg(NameKeyIndexName(t.table), t.columns.join(QStringLiteral(", ")), QLatin1String(kTokenizerName))
      .arg(kNameKeyVersion);
}

struct TriggerSql {
  QString name;
  QString sql;
};

// The index rowid is the table's key, which NameKeyCondition compares with keyRef. The update
// trigger fires only when the key or a name column changes: it removes the old words with the
// 'delete' command and the old values, then inserts the new ones.
QList<TriggerSql> Triggers(const NameKeyTable& t) {
  const QString f = NameKeyIndexName(t.table);
  const QString cols = t.columns.join(QLatin1Char(','));
  const QString insertNew = QStringLiteral("INSERT INTO %1(rowid,%2) VALUES(new.%3,%4);")
                                .arg(f, cols, t.key, Values(t, QStringLiteral("new.")));
  const QString deleteOld = QStringLiteral("INSERT INTO %1(%1,rowid,%2) VALUES('delete',old.%3,%4);")
                                .arg(f, cols, t.key, Values(t, QStringLiteral("old.")));
  return {{f + QStringLiteral("_ai"),
           QStringLiteral("CREATE TRIGGER %1_ai AFTER INSERT ON %2 BEGIN %3 END").arg(f, t.table, insertNew)},
          {f + QStringLiteral("_ad"),
           QStringLiteral("CREATE TRIGGER %1_ad AFTER DELETE ON %2 BEGIN %3 END").arg(f, t.table, deleteOld)},
          {f + QStringLiteral("_au"), QStringLiteral("CREATE TRIGGER %1_au AFTER UPDATE OF %2,%3 ON %4 BEGIN %5 %6 END")
                                          .arg(f, t.key, cols, t.table, deleteOld, insertNew)}};
}

// The stored definition of a table, index or trigger; empty when there is none.
QString StoredSql(Connection& c, const QString& type, const QString& name) {
  // A failed prepare or no matching row both give an empty string, which callers read as "absent".
  Statement st = c.Prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type=?1 AND name=?2"));
  if (!st.ok()) return QString();
  st.Bind(1, type);
  st.Bind(2, name);
  return st.Next() == Statement::Step::Row ? st.Text(0) : QString();
}

bool TableExists(Connection& c, const QString& table) { return !StoredSql(c, QStringLiteral("table"), table).isEmpty(); }

// The index and its triggers exist exactly as they are made now.
bool IsCurrent(Connection& c, const NameKeyTable& t) {
  // Compared as text: any change in the generated SQL, the version number included, makes the
  // index stale.
  if (StoredSql(c, QStringLiteral("table"), NameKeyIndexName(t.table)) != CreateIndexSql(t)) return false;
  for (const TriggerSql& trigger : Triggers(t))
    if (StoredSql(c, QStringLiteral("trigger"), trigger.name) != trigger.sql) return false;
  return true;
}

bool Drop(Connection& c, const NameKeyTable& t, SqlError* error) {
  // Triggers go before their table, and IF EXISTS lets this run on a missing or half-made index.
  for (const TriggerSql& trigger : Triggers(t))
    if (!c.ExecNative(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger.name, error)) return false;
  return c.ExecNative(QStringLiteral("DROP TABLE IF EXISTS ") + NameKeyIndexName(t.table), error);
}

bool Create(Connection& c, const NameKeyTable& t, SqlError* error) {
  if (!c.ExecNative(CreateIndexSql(t), error)) return false;
  for (const TriggerSql& trigger : Triggers(t))
    if (!c.ExecNative(trigger.sql, error)) return false;
  // Fills the new index from every existing row; later writes reach it through the triggers
  // created just above.
  return c.ExecNative(QStringLiteral("INSERT INTO %1(rowid,%2) SELECT %3,%4 FROM %5")
                          .arg(NameKeyIndexName(t.table), t.columns.join(QLatin1Char(',')), t.key,
                               Values(t, QString()), t.table),
                      error);
}

// An FTS5 string is double-quoted with inner double quotes doubled: Ma"ria → "Ma""ria".
QString FtsString(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace

const QList<NameKeyTable>& NameKeyTables() {
  static const QList<NameKeyTable> kTables = [] {
    // The name columns are those the substring indexes serve.
    QList<NameKeyTable> out;
    // Each index uses the same table, key and columns as the substring index of that table.
    for (const SubstringTable& s : SubstringTables()) out.append({s.table, s.key, s.columns});
    return out;
  }();
  return kTables;
}

QString NameKeyIndexName(const QString& table) { return table + kSuffix; }

bool IsFirstNameColumn(const QString& column) { return column.contains(QLatin1String("Voornaam"), Qt::CaseInsensitive); }

int RegisterNameKeyTokenizer(sqlite3* db) {
  fts5_api* api = Fts5Api(db);
  if (!api) return SQLITE_ERROR;
  // Static, because FTS5 keeps using this table of callbacks after the call returns.
  static fts5_tokenizer tokenizer = {TokenizerCreate, TokenizerDelete, TokenizerTokenize};
  return api->xCreateTokenizer(api, kTokenizerName, nullptr, &tokenizer, nullptr);
}

bool NameKeyIndexesCurrent(Connection& c) {
  // A table missing from the file needs no index and does not fail the check.
  for (const NameKeyTable& t : NameKeyTables())
    if (TableExists(c, t.table) && !IsCurrent(c, t)) return false;
  return true;
}

bool CreateNameKeyIndexes(Connection& c, SqlError* error, int* rebuilt) {
  if (rebuilt) *rebuilt = 0;
  Transaction tx(c);
  if (!tx.ok()) {
    if (error) *error = {kE_FAIL, QStringLiteral("De transactie kon niet beginnen.")};
    return false;
  }
  int made = 0;
  for (const NameKeyTable& t : NameKeyTables()) {
    const bool exists = TableExists(c, t.table);
    // An index that matches its generated SQL is left untouched and not counted.
    if (exists && IsCurrent(c, t)) continue;
    // An early return leaves the transaction uncommitted.
    if (!Drop(c, t, error)) return false;
    // An index whose table is missing is dropped and then skipped, so such a leftover is removed
    // without being counted in `rebuilt`.
    if (!exists) continue;
    if (!Create(c, t, error)) return false;
    ++made;
  }
  if (!tx.Commit()) {
    if (error) *error = {kE_FAIL, QStringLiteral("De transactie kon niet worden afgesloten.")};
    return false;
  }
  if (rebuilt) *rebuilt = made;
  return true;
}

bool DropNameKeyIndexes(Connection& c, SqlError* error) {
  Transaction tx(c);
  if (!tx.ok()) return false;
  for (const NameKeyTable& t : NameKeyTables())
    if (!Drop(c, t, error)) return false;
  return tx.Commit();
}

QString SurnamePhrase(const QString& surname, bool core) {
  QString text = surname;
  // TokenizeQuery recognises this prefix and searches the core key.
  if (core) text.prepend(QLatin1String(kCoreMark));
  return FtsString(text);
}

QString FirstNamePhrase(const QString& firstNames) {
  QStringList words;
  // Each given name is its own string, so the tokenizer sees one given name per phrase, and AND
  // requires every one of them.
  for (const QString& given : GivenNamesOf(firstNames)) words.append(FtsString(QLatin1String(kFirstNameMark) + given));
  if (words.isEmpty()) return QStringLiteral("\"\"");
  if (words.size() == 1) return words.front();
  return QLatin1Char('(') + words.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

QString NameKeyCondition(const QString& keyRef, const QString& table, const QStringList& filters) {
  QString match = filters.join(QStringLiteral(" AND "));
  // The MATCH expression is placed inside a single-quoted SQL literal, so its single quotes are
  // doubled.
  match.replace(QLatin1Char('\''), QStringLiteral("''"));
  const QString index = NameKeyIndexName(table);
  return QStringLiteral("%1 IN (SELECT rowid FROM %2 WHERE %2 MATCH '%3')").arg(keyRef, index, match);
}

}  // namespace vudad
