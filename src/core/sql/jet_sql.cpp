#include "sql/jet_sql.h"

#include <QList>

#include "sql/jet_text.h"

namespace vudad {
namespace {

struct Token {
  enum Kind { Word, Quoted, String, Number, Punct, Space } kind;
  QString text;
};

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }

QList<Token> Tokenize(const QString& s) {
  QList<Token> out;
  const int n = int(s.size());
  int i = 0;
  while (i < n) {
    const QChar c = s[i];
    const int start = i;
    if (c.isSpace()) {
      while (i < n && s[i].isSpace()) ++i;
      out.append({Token::Space, s.mid(start, i - start)});
    } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      out.append({Token::Space, s.mid(start, i - start)});
    } else if (c == '\'' || c == '"') {
      // A string literal; a doubled quote stands for one.
      QString value;
      ++i;
      while (i < n) {
        if (s[i] == c) {
          if (i + 1 < n && s[i + 1] == c) {
            value += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += s[i++];
      }
      out.append({Token::String, value});
    } else if (c == '[' || c == '`') {
      const QChar close = c == '[' ? QChar(']') : QChar('`');
      ++i;
      while (i < n && s[i] != close) ++i;
      if (i < n) ++i;
      out.append({Token::Quoted, s.mid(start, i - start)});
    } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
      while (i < n && (s[i].isDigit() || s[i] == '.')) ++i;
      out.append({Token::Number, s.mid(start, i - start)});
    } else if (IsWordChar(c)) {
      while (i < n && IsWordChar(s[i])) ++i;
      out.append({Token::Word, s.mid(start, i - start)});
    } else {
      static const char* const kTwo[] = {"<>", "<=", ">=", "!=", "==", "||"};
      int len = 1;
      for (const char* two : kTwo)
        if (i + 1 < n && s[i] == QChar(two[0]) && s[i + 1] == QChar(two[1])) len = 2;
      i += len;
      out.append({Token::Punct, s.mid(start, len)});
    }
  }
  return out;
}

QString QuoteString(const QString& v) {
  QString q = v;
  q.replace('\'', "''");
  return '\'' + q + '\'';
}

QString Render(const QList<Token>& toks) {
  QString out;
  for (const Token& t : toks) out += t.kind == Token::String ? QuoteString(t.text) : t.text;
  return out;
}

bool Is(const Token& t, const char* word) {
  return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool IsP(const Token& t, const char* p) { return t.kind == Token::Punct && t.text == QLatin1String(p); }

// Index of the next non-space token at or after i, or -1.
int NextSolid(const QList<Token>& t, int i) {
  while (i < t.size() && t[i].kind == Token::Space) ++i;
  return i < t.size() ? i : -1;
}

// Matching ")" of the "(" at i, or size when unbalanced.
int MatchParen(const QList<Token>& t, int i) {
  int depth = 0;
  for (int k = i; k < t.size(); ++k) {
    if (IsP(t[k], "(")) ++depth;
    if (IsP(t[k], ")") && --depth == 0) return k;
  }
  return int(t.size());
}

bool IsCompoundWord(const Token& t) {
  return Is(t, "UNION") || Is(t, "INTERSECT") || Is(t, "EXCEPT");
}

// ---- TOP ----------------------------------------------------------------------------------

// Rewrites TOP in one parenthesised level (its UNION members) and in every level nested in it.
QList<Token> RewriteLevel(const QList<Token>& t) {
  // First rewrite nested parenthesised groups.
  QList<Token> flat;
  for (int i = 0; i < t.size(); ++i) {
    if (IsP(t[i], "(")) {
      const int close = MatchParen(t, i);
      flat.append(t[i]);
      const QList<Token> inner = RewriteLevel(t.mid(i + 1, close - i - 1));
      flat.append(inner);
      if (close < t.size()) flat.append(t[close]);
      i = close;
      continue;
    }
    flat.append(t[i]);
  }
  // Find members at this level.
  QList<QPair<int, int>> members;  // [from, to)
  QList<int> separators;
  int depth = 0, from = 0;
  for (int i = 0; i < flat.size(); ++i) {
    if (IsP(flat[i], "(")) ++depth;
    if (IsP(flat[i], ")")) --depth;
    if (depth == 0 && IsCompoundWord(flat[i])) {
      members.append({from, i});
      // Skip "ALL" after UNION.
      int j = NextSolid(flat, i + 1);
      int sepEnd = i + 1;
      if (j >= 0 && Is(flat[j], "ALL")) sepEnd = j + 1;
      from = sepEnd;
      i = sepEnd - 1;
    }
  }
  members.append({from, int(flat.size())});
  const bool compound = members.size() > 1;

  QList<Token> out;
  int last = 0;
  for (const auto& m : members) {
    // Copy the separator between members unchanged.
    out.append(flat.mid(last, m.first - last));
    QList<Token> member = flat.mid(m.first, m.second - m.first);
    last = m.second;
    // Does this member start with SELECT [ALL|DISTINCT|DISTINCTROW] TOP n ?
    int s = NextSolid(member, 0);
    if (s < 0 || !Is(member[s], "SELECT")) {
      out.append(member);
      continue;
    }
    int k = NextSolid(member, s + 1);
    if (k >= 0 && (Is(member[k], "DISTINCT") || Is(member[k], "ALL") || Is(member[k], "DISTINCTROW"))) {
      if (Is(member[k], "DISTINCTROW")) member[k].text = "DISTINCT";
      k = NextSolid(member, k + 1);
    }
    if (k < 0 || !Is(member[k], "TOP")) {
      out.append(member);
      continue;
    }
    const int nIdx = NextSolid(member, k + 1);
    if (nIdx < 0 || member[nIdx].kind != Token::Number) {
      out.append(member);
      continue;
    }
    const QString limit = member[nIdx].text;
    int cut = nIdx + 1;
    if (cut < member.size() && member[cut].kind == Token::Space) ++cut;
    member.remove(k, cut - k);
    // Trailing blanks stay outside the LIMIT clause.
    int end = int(member.size());
    while (end > 0 && member[end - 1].kind == Token::Space) --end;
    const QList<Token> tail = member.mid(end);
    member = member.mid(0, end);
    if (compound) {
      // Leading blanks stay outside the wrapper.
      int lead = 0;
      while (lead < member.size() && member[lead].kind == Token::Space) ++lead;
      out.append(member.mid(0, lead));
      out.append({Token::Word, "SELECT * FROM ("});
      out.append(member.mid(lead));
      out.append({Token::Word, " LIMIT " + limit + ")"});
    } else {
      out.append(member);
      out.append({Token::Word, " LIMIT " + limit});
    }
    out.append(tail);
  }
  return out;
}

// ---- XOR ----------------------------------------------------------------------------------

bool IsClauseBoundary(const Token& t) {
  static const char* const kWords[] = {"SELECT", "FROM",  "WHERE", "HAVING", "ON",    "ORDER",
                                       "GROUP",  "UNION", "WHEN",  "THEN",   "ELSE",  "END",
                                       "LIMIT",  "SET",   "VALUES", "INTERSECT", "EXCEPT"};
  for (const char* w : kWords)
    if (Is(t, w)) return true;
  return IsP(t, ",") || IsP(t, ";");
}

QList<Token> RewriteXor(QList<Token> t) {
  for (;;) {
    int x = -1;
    for (int i = 0; i < t.size(); ++i)
      if (Is(t[i], "XOR")) {
        x = i;
        break;
      }
    if (x < 0) return t;
    // Left operand: back to the boundary at the same depth.
    int depth = 0, left = x - 1;
    for (; left >= 0; --left) {
      if (IsP(t[left], ")")) ++depth;
      else if (IsP(t[left], "(")) {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && IsClauseBoundary(t[left])) break;
    }
    ++left;
    depth = 0;
    int right = x + 1;
    for (; right < t.size(); ++right) {
      if (IsP(t[right], "(")) ++depth;
      else if (IsP(t[right], ")")) {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && (IsClauseBoundary(t[right]) || Is(t[right], "XOR"))) break;
    }
    // Keep blanks that open the left operand and close the right one outside the rewrite.
    while (left < x && t[left].kind == Token::Space) ++left;
    int rightEnd = right;
    while (rightEnd > x + 1 && t[rightEnd - 1].kind == Token::Space) --rightEnd;
    const QString a = Render(t.mid(left, x - left)).trimmed();
    const QString b = Render(t.mid(x + 1, rightEnd - x - 1)).trimmed();
    const QString combined = "((CASE WHEN (" + a + ") THEN 1 ELSE 0 END) <> (CASE WHEN (" + b +
                             ") THEN 1 ELSE 0 END))";
    QList<Token> next = t.mid(0, left);
    next.append({Token::Word, combined});
    next.append(t.mid(rightEnd));
    t = next;
  }
}

// ---- DDL ----------------------------------------------------------------------------------

// Maps a Jet column type at t[i] (and what belongs to it) in place.
void MapColumnType(QList<Token>& t, int i) {
  if (i < 0 || i >= t.size() || t[i].kind != Token::Word) return;
  const QString u = t[i].text.toUpper();
  if (u == "LONG" || u == "SHORT" || u == "BYTE" || u == "INT" || u == "INTEGER" ||
      u == "SMALLINT" || u == "COUNTER" || u == "AUTOINCREMENT" || u == "BIT" || u == "YESNO") {
    t[i].text = "INTEGER";
  } else if (u == "VARCHAR" || u == "TEXT" || u == "CHAR" || u == "MEMO" || u == "LONGTEXT" ||
             u == "NVARCHAR") {
    int j = NextSolid(t, i + 1);
    if (j >= 0 && IsP(t[j], "(")) {  // a size: VARCHAR(50)
      const int close = MatchParen(t, j);
      t.remove(j, std::min(close, int(t.size()) - 1) - j + 1);
    }
    t[i].text = "VARCHAR COLLATE NOCASE";
  } else if (u == "OLEOBJECT" || u == "LONGBINARY" || u == "BINARY" || u == "IMAGE") {
    t[i].text = "BLOB";
  } else if (u == "DOUBLE" || u == "SINGLE" || u == "CURRENCY" || u == "FLOAT") {
    t[i].text = "REAL";
  }
  // Drop "WITH COMP" / "WITH COMPRESSION" following the type.
  int w = NextSolid(t, i + 1);
  if (w >= 0 && Is(t[w], "WITH")) {
    int c = NextSolid(t, w + 1);
    if (c >= 0 && (Is(t[c], "COMP") || Is(t[c], "COMPRESSION"))) t.remove(i + 1, c - i);
  }
}

void RewriteCreateTable(QList<Token>& t, int open) {
  const int close = MatchParen(t, open);
  // Column definitions start after "(" and after each "," at depth 1.
  QList<int> starts;
  int depth = 0;
  for (int i = open; i < close; ++i) {
    if (IsP(t[i], "(")) {
      if (++depth == 1) starts.append(i + 1);
    } else if (IsP(t[i], ")")) {
      --depth;
    } else if (depth == 1 && IsP(t[i], ",")) {
      starts.append(i + 1);
    }
  }
  // From the back, so that removals do not shift the positions still to visit.
  for (int k = int(starts.size()) - 1; k >= 0; --k) {
    const int name = NextSolid(t, starts[k]);
    if (name < 0 || Is(t[name], "CONSTRAINT") || Is(t[name], "PRIMARY")) continue;
    MapColumnType(t, NextSolid(t, name + 1));
  }
}

QString TableNameOf(const Token& tok) {
  if (tok.kind == Token::Quoted) return tok.text.mid(1, tok.text.size() - 2);
  return tok.text;
}

bool RewriteDdl(QList<Token>& t) {
  const int first = NextSolid(t, 0);
  if (first < 0) return false;
  if (Is(t[first], "CREATE")) {
    int k = NextSolid(t, first + 1);
    if (k >= 0 && Is(t[k], "TABLE")) {
      for (int i = k; i < t.size(); ++i)
        if (IsP(t[i], "(")) {
          RewriteCreateTable(t, i);
          break;
        }
      return true;
    }
    bool unique = false;
    if (k >= 0 && Is(t[k], "UNIQUE")) {
      unique = true;
      k = NextSolid(t, k + 1);
    }
    if (k < 0 || !Is(t[k], "INDEX")) return false;
    const int nameIdx = NextSolid(t, k + 1);
    const int onIdx = nameIdx >= 0 ? NextSolid(t, nameIdx + 1) : -1;
    const int tableIdx = onIdx >= 0 ? NextSolid(t, onIdx + 1) : -1;
    if (tableIdx < 0 || !Is(t[onIdx], "ON")) return true;
    // WITH options after the column list (never the table's place: cutting there would
    // leave no table).
    int w = -1;
    for (int i = tableIdx + 1; i < t.size(); ++i)
      if (Is(t[i], "WITH")) {
        w = i;
        break;
      }
    if (w >= 0) {
      for (int i = w; i < t.size(); ++i)
        if (Is(t[i], "PRIMARY")) unique = true;
      int cut = w;
      while (cut > 0 && t[cut - 1].kind == Token::Space) --cut;
      t = t.mid(0, cut);
    }
    const QString table = TableNameOf(t[tableIdx]);
    t[nameIdx].text = SqliteIndexName(TableNameOf(t[nameIdx]), table);
    t[nameIdx].kind = Token::Word;
    if (unique && !Is(t[NextSolid(t, first + 1)], "UNIQUE")) t[k].text = "UNIQUE INDEX";
    return true;
  }
  if (Is(t[first], "DROP")) {
    const int k = NextSolid(t, first + 1);
    if (k < 0 || !Is(t[k], "INDEX")) return false;
    const int nameIdx = NextSolid(t, k + 1);
    const int onIdx = nameIdx >= 0 ? NextSolid(t, nameIdx + 1) : -1;
    if (onIdx < 0 || !Is(t[onIdx], "ON")) return true;
    const int tableIdx = NextSolid(t, onIdx + 1);
    const QString table = tableIdx >= 0 ? TableNameOf(t[tableIdx]) : QString();
    t[nameIdx].text = SqliteIndexName(TableNameOf(t[nameIdx]), table);
    t[nameIdx].kind = Token::Word;
    t = t.mid(0, nameIdx + 1);
    return true;
  }
  if (Is(t[first], "ALTER")) {
    // ALTER TABLE t ADD [COLUMN] name type
    for (int i = first; i < t.size(); ++i)
      if (Is(t[i], "ADD")) {
        int c = NextSolid(t, i + 1);
        if (c >= 0 && Is(t[c], "COLUMN")) c = NextSolid(t, c + 1);
        if (c >= 0) MapColumnType(t, NextSolid(t, c + 1));
        break;
      }
    return true;
  }
  return false;
}

// ---- small forms --------------------------------------------------------------------------

void RewriteSmallForms(QList<Token>& t) {
  // DELETE * FROM
  const int first = NextSolid(t, 0);
  if (first >= 0 && Is(t[first], "DELETE")) {
    const int star = NextSolid(t, first + 1);
    if (star >= 0 && IsP(t[star], "*")) {
      t.remove(star);
      if (star < t.size() && t[star].kind == Token::Space && star > 0 &&
          t[star - 1].kind == Token::Space)
        t.remove(star);
    }
  }
  // = NULL, <> NULL
  for (int i = 0; i < t.size(); ++i) {
    if (!IsP(t[i], "=") && !IsP(t[i], "<>") && !IsP(t[i], "!=")) continue;
    const int n = NextSolid(t, i + 1);
    if (n < 0 || !Is(t[n], "NULL")) continue;
    // Not inside SET a = NULL of an UPDATE: there it is an assignment.
    bool assignment = false;
    for (int b = i - 1; b >= 0; --b) {
      if (Is(t[b], "WHERE") || Is(t[b], "ON") || Is(t[b], "HAVING") || Is(t[b], "WHEN")) break;
      if (Is(t[b], "SET")) {
        assignment = true;
        break;
      }
    }
    if (assignment) continue;
    t[i] = {Token::Word, IsP(t[i], "=") ? " IS " : " IS NOT "};
    // Remove blanks around the operator that the replacement already carries.
    if (i + 1 < t.size() && t[i + 1].kind == Token::Space) t.remove(i + 1);
    if (i > 0 && t[i - 1].kind == Token::Space) t.remove(i - 1);
  }
}

// ---- LIKE with a literal start --------------------------------------------------------------

// The start every text matching a LIKE pattern has, as plain ASCII letters in the order our
// comparison sorts by: literal characters and classes whose members all share one plain
// letter ("[eèéêë]" → "e"), up to the first wildcard or anything else.
QString LiteralAsciiPrefix(const QString& pattern) {
  auto plain = [](char32_t c) -> char16_t {
    const char32_t b = JetBaseLetter(c);
    return (b >= 0x20 && b < 0x7F && !(b >= 'A' && b <= 'Z')) ? char16_t(b) : 0;
  };
  QString prefix;
  const QList<uint> cps = pattern.toUcs4();
  for (qsizetype i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == '%' || c == '_') break;
    if (c == '[') {
      qsizetype j = i + 1;
      char16_t shared = 0;
      bool ok = j < cps.size() && cps[j] != '!';
      for (; ok && j < cps.size() && cps[j] != ']'; ++j) {
        const char16_t b = plain(cps[j]);
        if (cps[j] == '-' || b == 0 || (shared && b != shared)) ok = false;
        shared = b;
      }
      if (!ok || j >= cps.size() || !shared) break;
      prefix += QChar(shared);
      i = j;
      continue;
    }
    const char16_t b = plain(c);
    if (b == 0) break;
    prefix += QChar(b);
  }
  return prefix;
}

// `col LIKE 'abc...'` also gets `col >= 'abc' AND col < 'abd'`, so that an index on the column
// (which orders texts the way our comparison does) narrows the scan. The range holds every text
// the pattern can match, so the result is the same with or without an index.
void AddLikeRanges(QList<Token>& t) {
  for (int i = 0; i < t.size(); ++i) {
    if (!Is(t[i], "LIKE")) continue;
    const int pat = NextSolid(t, i + 1);
    if (pat < 0 || t[pat].kind != Token::String) continue;
    const int after = NextSolid(t, pat + 1);
    if (after >= 0 && Is(t[after], "ESCAPE")) continue;
    // The left side: a column, possibly qualified, and not preceded by NOT.
    int c = i - 1;
    while (c >= 0 && t[c].kind == Token::Space) --c;
    if (c < 0 || (t[c].kind != Token::Word && t[c].kind != Token::Quoted)) continue;
    if (Is(t[c], "NOT")) continue;
    int start = c;
    while (start >= 2 && IsP(t[start - 1], ".") &&
           (t[start - 2].kind == Token::Word || t[start - 2].kind == Token::Quoted))
      start -= 2;
    int before = start - 1;
    while (before >= 0 && t[before].kind == Token::Space) --before;
    if (before >= 0 && (Is(t[before], "NOT") || IsP(t[before], "+") || IsP(t[before], "||") ||
                        IsP(t[before], "&") || IsP(t[before], "-")))
      continue;
    const QString prefix = LiteralAsciiPrefix(t[pat].text);
    if (prefix.isEmpty()) continue;
    QString upper = prefix;
    upper.back() = QChar(char16_t(upper.back().unicode() + 1));
    const QString column = Render(t.mid(start, c - start + 1));
    const QString range = " AND " + column + " >= " + QuoteString(prefix) +
                          " COLLATE NOCASE AND " + column + " < " + QuoteString(upper) +
                          " COLLATE NOCASE)";
    t.insert(pat + 1, {Token::Word, range});
    t.insert(start, {Token::Punct, "("});
    i = pat + 2;
  }
}

}  // namespace

QString SqliteIndexName(const QString& name, const QString& table) {
  if (name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0)
    return table + "_PrimaryKey";
  return name;
}

QString TranslateJetSql(const QString& jetSql) {
  QList<Token> t = Tokenize(jetSql);
  if (RewriteDdl(t)) return Render(t);
  RewriteSmallForms(t);
  AddLikeRanges(t);
  t = RewriteXor(t);
  t = RewriteLevel(t);
  return Render(t);
}

}  // namespace vudad
