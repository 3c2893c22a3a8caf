#include "sql/jet_sql.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>

#include "sql/jet_text.h"
#include "sql/schema_info.h"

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
  // An ORDER BY after the last member orders the whole compound: it stays after it, outside
  // the wrapper a TOP of that member gets.
  QList<Token> orderTail;
  if (compound) {
    QPair<int, int>& lastMember = members.back();
    int d = 0;
    for (int i = lastMember.first; i < lastMember.second; ++i) {
      if (IsP(flat[i], "(")) ++d;
      if (IsP(flat[i], ")")) --d;
      const int by = d == 0 && Is(flat[i], "ORDER") ? NextSolid(flat, i + 1) : -1;
      if (by >= 0 && Is(flat[by], "BY")) {
        int cut = i;
        while (cut > lastMember.first && flat[cut - 1].kind == Token::Space) --cut;
        orderTail = flat.mid(cut, lastMember.second - cut);
        lastMember.second = cut;
        break;
      }
    }
  }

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
  out.append(orderTail);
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

// The starts every text matching a LIKE pattern has, as plain ASCII letters in the order our
// comparison sorts by: per position the plain letters its literal or class allows ("[eèéêë]"
// → "e", "[aæ]" → "a"), up to the first wildcard or anything else, and as long as at most
// `limit` starts result ("[eæ]" allows "e" and "a").
QStringList LiteralAsciiPrefixes(const QString& pattern, int limit = 8) {
  auto plain = [](char32_t c) -> char16_t {
    const char32_t b = JetBaseLetter(c);
    return (b >= 0x20 && b < 0x7F && !(b >= 'A' && b <= 'Z')) ? char16_t(b) : 0;
  };
  QStringList prefixes = {QString()};
  const QList<uint> cps = pattern.toUcs4();
  for (qsizetype i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == '%' || c == '_') break;
    QList<QChar> letters;
    if (c == '[') {
      qsizetype j = i + 1;
      bool ok = j < cps.size() && cps[j] != '!';
      for (; ok && j < cps.size() && cps[j] != ']'; ++j) {
        const char16_t b = plain(cps[j]);
        if (cps[j] == '-' || b == 0) ok = false;
        if (ok && !letters.contains(QChar(b))) letters.append(QChar(b));
      }
      if (!ok || j >= cps.size() || letters.isEmpty()) break;
      i = j;
    } else {
      const char16_t b = plain(c);
      if (b == 0) break;
      letters.append(QChar(b));
    }
    if (prefixes.size() * letters.size() > limit) break;
    QStringList next;
    for (const QString& p : prefixes)
      for (QChar l : letters) next.append(p + l);
    prefixes = next;
  }
  if (prefixes.size() == 1 && prefixes.front().isEmpty()) return {};
  return prefixes;
}

// ---- LIKE without a literal start: the substring index ----------------------------------------

// Characters whose case folding the substring index shares with our comparison: ASCII and
// the Latin letters with diacritics.
bool FoldsAlike(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return true;
  if (c < 0xC0 || c > 0x17F) return false;
  return c != 0xD7 && c != 0xDF && c != 0xF7 && c != 0x130 && c != 0x131 && c != 0x17F;
}

// The query of the substring index for a LIKE pattern on one column: up to four trigrams
// that every matching text holds ("{col} : ("eet" AND ("ter" OR "tèr"))"), or empty when the
// pattern has no run of three known characters. A class counts as its members, as long as
// a trigram has at most eight spellings. With `literal` the text is compared with "=" and
// holds no wildcards.
QString SubstringQuery(const QString& pattern, const QString& column, bool literal = false) {
  // Runs of positions between wildcards; a position is the set of (folded) characters allowed.
  QList<QList<QStringList>> runs = {{}};
  const QList<uint> cps = pattern.toUcs4();
  auto fold = [](char32_t c) { return QString::fromUcs4(&c, 1).toCaseFolded(); };
  auto breakRun = [&] {
    if (!runs.back().isEmpty()) runs.append(QList<QStringList>());
  };
  for (qsizetype i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (!literal && (c == '%' || c == '_')) {
      breakRun();
      continue;
    }
    QStringList alternatives;
    bool known = true;
    if (!literal && c == '[') {
      qsizetype j = i + 1;
      bool closed = false;
      for (; j < cps.size(); ++j) {
        if (cps[j] == ']' && j > i + 1) {
          closed = true;
          break;
        }
      }
      if (closed) {
        for (qsizetype k = i + 1; k < j; ++k) {
          const char32_t m = cps[k];
          if ((k == i + 1 && m == '!') || m == '-' || !FoldsAlike(m)) known = false;
          const QString f = fold(m);
          if (!alternatives.contains(f)) alternatives.append(f);
        }
        i = j;
      } else {
        alternatives.append(QStringLiteral("["));
      }
    } else {
      known = FoldsAlike(c);
      alternatives.append(fold(c));
    }
    if (!known) {
      breakRun();
      continue;
    }
    runs.back().append(alternatives);
  }
  struct Window {
    QStringList spellings;
  };
  QList<Window> windows;
  for (const QList<QStringList>& run : runs) {
    for (qsizetype k = 0; k + 3 <= run.size(); ++k) {
      if (run[k].size() * run[k + 1].size() * run[k + 2].size() > 8) continue;
      Window w;
      for (const QString& a : run[k])
        for (const QString& b : run[k + 1])
          for (const QString& d : run[k + 2]) w.spellings.append(a + b + d);
      bool seen = false;
      for (const Window& o : windows) seen = seen || o.spellings == w.spellings;
      if (!seen) windows.append(w);
    }
  }
  if (windows.isEmpty()) return QString();
  // Single spellings first: they narrow best.
  std::stable_sort(windows.begin(), windows.end(),
                   [](const Window& a, const Window& b) { return a.spellings.size() < b.spellings.size(); });
  QList<Window> chosen;
  const qsizetype n = windows.size();
  const qsizetype single = std::count_if(windows.begin(), windows.end(), [](const Window& w) { return w.spellings.size() == 1; });
  const qsizetype pool = single > 0 ? single : n;
  const qsizetype take = std::min<qsizetype>(4, pool);
  for (qsizetype k = 0; k < take; ++k) chosen.append(windows[take == 1 ? 0 : k * (pool - 1) / (take - 1)]);
  auto phrase = [](QString s) { return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
  QStringList terms;
  for (const Window& w : chosen) {
    QStringList alts;
    for (const QString& sp : w.spellings) alts.append(phrase(sp));
    terms.append(alts.size() == 1 ? alts.front() : QLatin1Char('(') + alts.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
  }
  return QLatin1Char('{') + column + QStringLiteral("} : (") + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// Words that end a boolean expression of a clause.
bool IsScopeWord(const Token& t) {
  static const char* const kWords[] = {"WHERE", "ON",   "HAVING", "SELECT", "FROM", "ORDER",    "GROUP",
                                       "UNION", "LIMIT", "WHEN",  "THEN",   "ELSE", "END",      "SET",
                                       "VALUES", "INTERSECT", "EXCEPT", "JOIN", "BETWEEN", "CASE"};
  for (const char* w : kWords)
    if (Is(t, w)) return true;
  return IsP(t, ",") || IsP(t, ";");
}

// The innermost parenthesised group around tokens [from, to), or the part of the clause
// that holds them: its contents are [lo, hi), with parentheses at lo-1 and hi when `paren`.
struct Group {
  int lo = 0, hi = 0;
  bool paren = false;
};
Group EnclosingGroup(const QList<Token>& t, int from, int to) {
  Group g;
  int depth = 0;
  g.lo = 0;
  for (int i = from - 1; i >= 0; --i) {
    if (IsP(t[i], ")")) {
      ++depth;
    } else if (IsP(t[i], "(")) {
      if (depth == 0) {
        g.lo = i + 1;
        g.paren = true;
        break;
      }
      --depth;
    } else if (depth == 0 && IsScopeWord(t[i])) {
      g.lo = i + 1;
      break;
    }
  }
  depth = 0;
  g.hi = int(t.size());
  for (int i = to; i < t.size(); ++i) {
    if (IsP(t[i], "(")) {
      ++depth;
    } else if (IsP(t[i], ")")) {
      if (depth == 0) {
        g.hi = i;
        break;
      }
      --depth;
    } else if (depth == 0 && IsScopeWord(t[i])) {
      g.hi = i;
      if (g.paren) g.paren = false;  // not a group of its own: a clause inside parentheses
      break;
    }
  }
  if (g.paren && (g.hi >= t.size() || !IsP(t[g.hi], ")"))) g.paren = false;
  return g;
}

// The parts of [lo, hi) between the word `op` ("AND", "OR") at the outer depth.
QList<QPair<int, int>> SplitAt(const QList<Token>& t, int lo, int hi, const char* op) {
  QList<QPair<int, int>> out;
  int depth = 0, start = lo;
  for (int i = lo; i < hi; ++i) {
    if (IsP(t[i], "(")) ++depth;
    if (IsP(t[i], ")")) --depth;
    if (depth == 0 && Is(t[i], op)) {
      out.append({start, i});
      start = i + 1;
    }
  }
  out.append({start, hi});
  return out;
}

// The column name of a (possibly qualified) name token.
QString ColumnName(const Token& tok) {
  return tok.kind == Token::Quoted ? tok.text.mid(1, tok.text.size() - 2) : tok.text;
}

// True when the condition [a, b) lets the engine go straight to its rows through an index:
// an indexed column compared with "=" to a value, IN a list, or LIKE a pattern with a
// literal start; a group when all its alternatives or one of its conjuncts does.
bool IsIndexable(const QList<Token>& t, int a, int b, const SchemaInfo& schema, int depth = 0) {
  while (a < b && t[a].kind == Token::Space) ++a;
  while (b > a && t[b - 1].kind == Token::Space) --b;
  if (a >= b || depth > 32) return false;
  if (IsP(t[a], "(") && MatchParen(t, a) == b - 1) {
    const int inner = NextSolid(t, a + 1);
    if (inner < 0 || Is(t[inner], "SELECT")) return false;
    const QList<QPair<int, int>> ors = SplitAt(t, a + 1, b - 1, "OR");
    if (ors.size() > 1) {
      for (const auto& o : ors)
        if (!IsIndexable(t, o.first, o.second, schema, depth + 1)) return false;
      return true;
    }
    for (const auto& c : SplitAt(t, a + 1, b - 1, "AND"))
      if (IsIndexable(t, c.first, c.second, schema, depth + 1)) return true;
    return false;
  }
  // A leaf: name[.name] operator value.
  int c = a;
  if (t[c].kind != Token::Word && t[c].kind != Token::Quoted) return false;
  while (c + 2 < b && IsP(t[c + 1], ".") && (t[c + 2].kind == Token::Word || t[c + 2].kind == Token::Quoted)) c += 2;
  const ColumnInfo* info = schema.Column(ColumnName(t[c]));
  if (!info || !info->indexed) return false;
  const int op = NextSolid(t, c + 1);
  if (op < 0 || op >= b) return false;
  const int value = NextSolid(t, op + 1);
  if (value < 0 || value >= b) return false;
  if (IsP(t[op], "=")) {
    int v = value;
    if (IsP(t[v], "-")) v = NextSolid(t, v + 1);
    if (v < 0 || v >= b || (t[v].kind != Token::String && t[v].kind != Token::Number)) return false;
    const int rest = NextSolid(t, v + 1);
    return rest < 0 || rest >= b;
  }
  if (Is(t[op], "IN")) return IsP(t[value], "(");
  if (Is(t[op], "LIKE")) return info->text && t[value].kind == Token::String && !LiteralAsciiPrefixes(t[value].text).isEmpty();
  return false;
}

// True when a condition [from, to) is joined by AND, at its own level or at a level above it,
// to a condition that an index serves: then the engine starts from that index and the
// substring index would only add work.
bool HasIndexedConjunct(const QList<Token>& t, int from, int to, const SchemaInfo& schema) {
  for (int guard = 0; guard < 64; ++guard) {
    const Group g = EnclosingGroup(t, from, to);
    for (const auto& term : SplitAt(t, g.lo, g.hi, "OR")) {
      if (from < term.first || from >= term.second) continue;
      for (const auto& c : SplitAt(t, term.first, term.second, "AND")) {
        if (from >= c.first && from < c.second) continue;
        if (IsIndexable(t, c.first, c.second, schema)) return true;
      }
    }
    if (!g.paren) return false;
    // Parentheses that belong to IN, EXISTS or a function are no boolean group.
    int before = g.lo - 2;
    while (before >= 0 && t[before].kind == Token::Space) --before;
    if (before >= 0 && t[before].kind == Token::Word && !Is(t[before], "AND") && !Is(t[before], "OR") &&
        !Is(t[before], "NOT") && !Is(t[before], "WHERE") && !Is(t[before], "ON") && !Is(t[before], "HAVING"))
      return false;
    from = g.lo - 1;
    to = g.hi + 1;
  }
  return false;
}

// The WHERE of the clause when [from, to) is one of its conditions, joined to the others by
// AND only (through any parentheses); -1 otherwise.
int WhereOfConjunct(const QList<Token>& t, int from, int to) {
  for (int guard = 0; guard < 64; ++guard) {
    const Group g = EnclosingGroup(t, from, to);
    if (SplitAt(t, g.lo, g.hi, "OR").size() > 1) return -1;
    int before = (g.paren ? g.lo - 2 : g.lo - 1);
    while (before >= 0 && t[before].kind == Token::Space) --before;
    if (!g.paren) return before >= 0 && Is(t[before], "WHERE") ? before : -1;
    if (before >= 0 && t[before].kind == Token::Word && !Is(t[before], "AND") && !Is(t[before], "WHERE")) return -1;
    from = g.lo - 1;
    to = g.hi + 1;
  }
  return -1;
}

// The FROM of the SELECT whose WHERE is at `where`, or -1.
int FromOfWhere(const QList<Token>& t, int where) {
  int depth = 0;
  for (int i = where - 1; i >= 0; --i) {
    if (IsP(t[i], ")")) ++depth;
    if (IsP(t[i], "(") && --depth < 0) return -1;
    if (depth == 0 && Is(t[i], "FROM")) return i;
    if (depth == 0 && (Is(t[i], "SELECT") || Is(t[i], "WHERE"))) return -1;
  }
  return -1;
}

// One comparison of a column with a text: `col LIKE 'pattern'` or `col = 'text'`.
struct Leaf {
  int start = 0;  // first token of the (qualified) column
  int col = 0;    // the column's own token
  int value = 0;  // the text
  bool like = false;
};

// The comparisons of a statement that the LIKE help can look at.
QList<Leaf> FindLeaves(const QList<Token>& t) {
  QList<Leaf> out;
  for (int i = 0; i < t.size(); ++i) {
    const bool like = Is(t[i], "LIKE");
    if (!like && !IsP(t[i], "=")) continue;
    const int value = NextSolid(t, i + 1);
    if (value < 0 || t[value].kind != Token::String) continue;
    const int after = NextSolid(t, value + 1);
    if (after >= 0 && (Is(t[after], "ESCAPE") || IsP(t[after], "||") || IsP(t[after], "+") || IsP(t[after], "&")))
      continue;
    // The left side: a column, possibly qualified, and not preceded by NOT or an operator.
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
                        IsP(t[before], "&") || IsP(t[before], "-") || Is(t[before], "SET") || IsP(t[before], ",")))
      continue;
    out.append({start, c, value, like});
  }
  return out;
}

// A token inserted before the token at `pos`. At one position the texts that close come
// first, inner ones before outer ones, then the opening parentheses, outer before inner.
struct Insertion {
  int pos;
  int rank;  // the order at one position
  Token tok;
};
int CloseRank(int depth, int seq) { return (1 - depth) * 2 + seq; }  // depth 0 outer, 1 inner
int OpenRank(int depth) { return 10 + depth; }

// `col LIKE 'abc...'` on a text column also gets `col >= 'abc' AND col < 'abd'` (from the
// first to the last start the pattern allows), so that an index on the column (which orders
// texts the way our comparison does) narrows the scan.
// A comparison that no index serves, on a column with a substring index, gets the rows whose
// names hold the text's trigrams: `key IN (SELECT rowid FROM <index> WHERE <index> MATCH ..)`.
// Alternatives joined by OR that all have such comparisons share one look-up for the whole
// group; comparisons joined by AND share one look-up. Nothing is added where an indexed
// condition leads. Every addition is a condition that each matching row meets, so the rows
// stay the same.
void AddLikeHelp(QList<Token>& t, const SchemaInfo* schema) {
  if (!schema) return;
  const QList<Leaf> leaves = FindLeaves(t);
  QList<Insertion> ins;

  // Ranges.
  for (const Leaf& l : leaves) {
    if (!l.like) continue;
    const ColumnInfo* info = schema->Column(ColumnName(t[l.col]));
    if (!info || !info->text) continue;
    const QStringList prefixes = LiteralAsciiPrefixes(t[l.value].text);
    if (prefixes.isEmpty()) continue;
    // One range from the first start to the last: the engine narrows an index (also one of
    // several joined by OR) with a single range only.
    const QString column = Render(t.mid(l.start, l.col - l.start + 1));
    const QString low = *std::min_element(prefixes.begin(), prefixes.end());
    QString upper = *std::max_element(prefixes.begin(), prefixes.end());
    upper.back() = QChar(char16_t(upper.back().unicode() + 1));
    ins.append({l.start, OpenRank(1), {Token::Punct, "("}});
    ins.append({l.value + 1, CloseRank(1, 0),
                {Token::Word, " AND " + column + " >= " + QuoteString(low) + " COLLATE NOCASE AND " + column + " < " +
                                  QuoteString(upper) + " COLLATE NOCASE"}});
    ins.append({l.value + 1, CloseRank(1, 1), {Token::Punct, ")"}});
  }

  // Substring look-ups. A leaf qualifies when its column has a substring index, no index
  // serves the comparison itself, and its text gives trigrams.
  struct Candidate {
    const SubstringColumn* sub;
    QString qualifier;
    QString query;
  };
  QHash<int, Candidate> cand;  // by leaf start
  for (const Leaf& l : leaves) {
    const QString name = ColumnName(t[l.col]);
    const SubstringColumn* sub = schema->Substring(name);
    if (!sub) continue;
    const ColumnInfo* info = schema->Column(name);
    const bool indexed = info && info->indexed;
    if (indexed && (!l.like || !LiteralAsciiPrefixes(t[l.value].text).isEmpty())) continue;
    const QString query = SubstringQuery(t[l.value].text, sub->column, !l.like);
    if (query.isEmpty()) continue;
    cand.insert(l.start, {sub, Render(t.mid(l.start, l.col - l.start)), query});
  }
  auto sameIndex = [](const Candidate& a, const Candidate& b) {
    return a.sub->index == b.sub->index && a.qualifier == b.qualifier;
  };
  // The look-up of one conjunction [a, b): its candidates joined by AND.
  auto conjunction = [&](int a, int b, const Candidate& like, QList<int>* used) {
    QStringList parts;
    for (const auto& c : SplitAt(t, a, b, "AND")) {
      for (auto it = cand.constBegin(); it != cand.constEnd(); ++it) {
        if (it.key() < c.first || it.key() >= c.second || !sameIndex(*it, like)) continue;
        // Only a leaf that is the whole conjunct (not one inside a nested group).
        int k = c.first;
        while (k < c.second && t[k].kind == Token::Space) ++k;
        if (k != it.key()) continue;
        parts.append(it->query);
        if (used) used->append(it.key());
      }
    }
    return parts.size() > 1 ? QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')')
                            : parts.value(0);
  };

  QSet<int> done;
  QSet<int> joined;  // the WHERE of every SELECT whose FROM a look-up leads
  for (const Leaf& l : leaves) {
    if (!cand.contains(l.start) || done.contains(l.start)) continue;
    const Candidate c = cand.value(l.start);
    int from = l.start, to = l.value + 1;
    QString query;
    QList<int> used;
    const Group g = EnclosingGroup(t, from, to);
    const QList<QPair<int, int>> terms = SplitAt(t, g.lo, g.hi, "OR");
    if (terms.size() > 1) {
      // A group of alternatives: one look-up for all when every alternative has one and none
      // is served by an index.
      QStringList alternatives;
      bool all = true;
      for (const auto& term : terms) {
        if (IsIndexable(t, term.first, term.second, *schema)) {
          all = false;
          break;
        }
        const QString q = conjunction(term.first, term.second, c, &used);
        if (q.isEmpty()) {
          all = false;
          break;
        }
        alternatives.append(q);
      }
      if (all) {
        query = alternatives.join(QStringLiteral(" OR "));
        from = g.paren ? g.lo - 1 : g.lo;
        to = g.paren ? g.hi + 1 : g.hi;
      } else {
        used.clear();
      }
    }
    if (query.isEmpty()) {
      for (const auto& term : terms)
        if (l.start >= term.first && l.start < term.second) query = conjunction(term.first, term.second, c, &used);
      if (query.isEmpty() || !used.contains(l.start)) {
        query = c.query;
        used = {l.start};
      }
    }
    for (int u : used) done.insert(u);
    // Skip trailing and leading blanks of the anchor.
    while (from < to && t[from].kind == Token::Space) ++from;
    while (to > from && t[to - 1].kind == Token::Space) --to;
    if (HasIndexedConjunct(t, from, to, *schema)) continue;
    const QString lookUp = "SELECT rowid FROM " + c.sub->index + " WHERE " + c.sub->index + " MATCH " + QuoteString(query);
    QString condition = " AND " + c.qualifier + c.sub->key + " IN (" + lookUp + ")";
    // A condition of the WHERE itself: the look-up leads the FROM, so that its rows stream
    // (in key order) and a TOP stops early instead of after the whole list was made.
    const int where = WhereOfConjunct(t, from, to);
    const int fromWord = where >= 0 && !joined.contains(where) ? FromOfWhere(t, where) : -1;
    const int first = fromWord >= 0 ? NextSolid(t, fromWord + 1) : -1;
    if (first >= 0 && first < where) {
      // The first table of the FROM and its alias, to tell whether the key belongs to it.
      int name = first;
      while (name < where && IsP(t[name], "(")) name = NextSolid(t, name + 1);
      QString table = name >= 0 && name < where ? ColumnName(t[name]) : QString(), alias;
      const int as = name >= 0 ? NextSolid(t, name + 1) : -1;
      if (as >= 0 && as < where && Is(t[as], "AS")) {
        const int a = NextSolid(t, as + 1);
        if (a >= 0 && a < where) alias = ColumnName(t[a]);
      }
      QString owner = c.qualifier;
      if (owner.endsWith(QLatin1Char('.'))) owner.chop(1);
      bool left = false;
      for (int k = first; k < where; ++k) left = left || Is(t[k], "LEFT");
      const bool firstTable = owner.isEmpty() || owner.compare(table, Qt::CaseInsensitive) == 0 ||
                              owner.compare(alias, Qt::CaseInsensitive) == 0;
      if (firstTable || !left) {
        const QString f = QStringLiteral("vudad_f%1").arg(joined.size() + 1);
        ins.append({first, OpenRank(0),
                    {Token::Word, "(SELECT rowid AS vudad_r FROM " + c.sub->index + " WHERE " + c.sub->index +
                                      " MATCH " + QuoteString(query) + ") AS " + f + " CROSS JOIN "}});
        condition = " AND " + c.qualifier + c.sub->key + " = " + f + ".vudad_r";
        joined.insert(where);
      }
    }
    ins.append({from, OpenRank(0), {Token::Punct, "("}});
    ins.append({to, CloseRank(0, 0), {Token::Word, condition}});
    ins.append({to, CloseRank(0, 1), {Token::Punct, ")"}});
  }

  // From the back, so that the positions still to visit stay valid; the parentheses are tokens
  // of their own, so that the rewriting of TOP and UNION sees them balanced.
  // Inserting at one position puts the later insertion first: the highest rank goes in first.
  std::stable_sort(ins.begin(), ins.end(), [](const Insertion& a, const Insertion& b) {
    return a.pos != b.pos ? a.pos > b.pos : a.rank > b.rank;
  });
  for (const Insertion& i : ins) t.insert(i.pos, i.tok);
}

// ---- join order ---------------------------------------------------------------------------

// The end of a (possibly qualified) name starting at i: the index of its last part.
int EndOfName(const QList<Token>& t, int i) {
  while (i + 2 < t.size() && IsP(t[i + 1], ".") && (t[i + 2].kind == Token::Word || t[i + 2].kind == Token::Quoted))
    i += 2;
  return i;
}

// "A INNER JOIN B AS b ON a.x = b.y" -> "A CROSS JOIN B AS b INDEXED BY <index on y> ON ...":
// the engine keeps the written order and looks the joined rows up through their join column,
// instead of starting from a name index of B. A join whose column has no index stays as it is.
// With `only`, the joins of those FROMs (by their number in the text) alone.
void KeepWrittenJoinOrder(QList<Token>& t, const SchemaInfo& schema, const QList<int>* only = nullptr) {
  int from = -1;
  for (int i = 0; i < t.size(); ++i) {
    if (Is(t[i], "FROM")) ++from;
    if (!Is(t[i], "INNER") || (only && !only->contains(from))) continue;
    const int join = NextSolid(t, i + 1);
    if (join < 0 || !Is(t[join], "JOIN")) continue;
    const int table = NextSolid(t, join + 1);
    if (table < 0 || (t[table].kind != Token::Word && t[table].kind != Token::Quoted)) continue;
    const QString tableName = ColumnName(t[table]);
    QString alias = tableName;
    int last = table;  // the last token of "B [AS b]"
    int next = NextSolid(t, table + 1);
    if (next >= 0 && Is(t[next], "AS")) next = NextSolid(t, next + 1);
    if (next >= 0 && t[next].kind == Token::Word && !Is(t[next], "ON")) {
      alias = ColumnName(t[next]);
      last = next;
      next = NextSolid(t, next + 1);
    }
    if (next < 0 || !Is(t[next], "ON")) continue;
    // The ON condition "name = name": the side that belongs to the joined table.
    const int lhs = NextSolid(t, next + 1);
    if (lhs < 0 || (t[lhs].kind != Token::Word && t[lhs].kind != Token::Quoted)) continue;
    const int lhsEnd = EndOfName(t, lhs);
    const int eq = NextSolid(t, lhsEnd + 1);
    if (eq < 0 || !IsP(t[eq], "=")) continue;
    const int rhs = NextSolid(t, eq + 1);
    if (rhs < 0 || (t[rhs].kind != Token::Word && t[rhs].kind != Token::Quoted)) continue;
    const int rhsEnd = EndOfName(t, rhs);
    auto joinedColumn = [&](int start, int end) -> QString {
      if (end == start + 2 && (ColumnName(t[start]).compare(alias, Qt::CaseInsensitive) == 0 ||
                               ColumnName(t[start]).compare(tableName, Qt::CaseInsensitive) == 0))
        return ColumnName(t[end]);
      return {};
    };
    QString column = joinedColumn(lhs, lhsEnd);
    if (column.isEmpty()) column = joinedColumn(rhs, rhsEnd);
    const QString index = column.isEmpty() ? QString() : schema.IndexLedBy(tableName, column);
    if (index.isEmpty()) continue;
    t[i].text = QStringLiteral("CROSS");
    QString quoted = index;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    t.insert(last + 1, {Token::Word, QStringLiteral(" INDEXED BY \"") + quoted + QLatin1Char('"')});
  }
}

// The first table of the FROM at `from` with its joins, and the conditions of its WHERE.
struct JoinedFrom {
  QString firstTable, firstAlias;
  QStringList joinedTables, joinedAliases;  // the joins through an indexed join column
  int whereLo = -1, whereHi = -1;           // the WHERE's conditions, without the word
};

bool IsClauseEnd(const Token& t) {
  return Is(t, "ORDER") || Is(t, "GROUP") || Is(t, "UNION") || Is(t, "LIMIT") || Is(t, "HAVING") ||
         Is(t, "INTERSECT") || Is(t, "EXCEPT");
}

// Reads "FROM [(...] A [AS] a INNER JOIN B [AS] b ON x = y ... WHERE ..." at `from`; false when
// the FROM is of another form (a sub-select, another kind of join, no WHERE).
bool ReadJoinedFrom(const QList<Token>& t, int from, JoinedFrom& out) {
  int i = NextSolid(t, from + 1);
  while (i >= 0 && IsP(t[i], "(")) i = NextSolid(t, i + 1);
  if (i < 0 || (t[i].kind != Token::Word && t[i].kind != Token::Quoted) || Is(t[i], "SELECT")) return false;
  out.firstTable = ColumnName(t[i]);
  out.firstAlias = out.firstTable;
  int next = NextSolid(t, i + 1);
  if (next >= 0 && Is(t[next], "AS")) next = NextSolid(t, next + 1);
  if (next >= 0 && t[next].kind == Token::Word && !Is(t[next], "INNER") && !Is(t[next], "WHERE"))
    out.firstAlias = ColumnName(t[next]);
  int depth = 0;
  for (int k = from + 1; k < t.size(); ++k) {
    if (IsP(t[k], "(")) ++depth;
    if (IsP(t[k], ")") && --depth < 0) return false;
    if (Is(t[k], "SELECT") || Is(t[k], "LEFT") || Is(t[k], "RIGHT") || Is(t[k], "OUTER")) return false;
    if (depth == 0 && IsClauseEnd(t[k])) return false;
    if (Is(t[k], "INNER")) {
      const int table = NextSolid(t, NextSolid(t, k + 1) + 1);
      if (table < 0) return false;
      int alias = NextSolid(t, table + 1);
      if (alias >= 0 && Is(t[alias], "AS")) alias = NextSolid(t, alias + 1);
      const QString name = ColumnName(t[table]);
      out.joinedTables.append(name);
      out.joinedAliases.append(alias >= 0 && !Is(t[alias], "ON") ? ColumnName(t[alias]) : name);
    }
    if (depth == 0 && Is(t[k], "WHERE")) {
      out.whereLo = k + 1;
      out.whereHi = int(t.size());
      int d = 0;
      for (int e = k + 1; e < t.size(); ++e) {
        if (IsP(t[e], "(")) ++d;
        if (IsP(t[e], ")") && --d < 0) {
          out.whereHi = e;
          break;
        }
        if (d == 0 && IsClauseEnd(t[e])) {
          out.whereHi = e;
          break;
        }
      }
      return !out.joinedTables.isEmpty();
    }
  }
  return false;
}

// The aliases a condition qualifies its columns with ("p1" of p1.prsNaam), and an empty one
// for a column of the file named without a qualifier. A sub-select's own columns (the
// spellings of "p1.prsNaam IN (SELECT naam FROM Naamvarianten ...)") are not the condition's.
QStringList QualifiersOf(const QList<Token>& t, int lo, int hi, const SchemaInfo& schema) {
  QStringList out;
  for (int k = lo; k < hi; ++k) {
    if (IsP(t[k], "(")) {
      const int inner = NextSolid(t, k + 1);
      const int close = MatchParen(t, k);
      if (inner >= 0 && Is(t[inner], "SELECT") && close > k) {
        k = close;
        continue;
      }
    }
    if (t[k].kind != Token::Word && t[k].kind != Token::Quoted) continue;
    const bool qualified = k > 0 && IsP(t[k - 1], ".");
    const bool qualifier = k + 1 < hi && IsP(t[k + 1], ".");
    if (qualifier && !qualified)
      out.append(ColumnName(t[k]).toLower());
    else if (!qualifier && !qualified && schema.Column(ColumnName(t[k])))
      out.append(QString());
  }
  return out;
}

}  // namespace

QList<JoinOrderProbe> JoinOrderProbes(const QString& jetSql, const SchemaInfo& schema, int bound) {
  QList<Token> t = Tokenize(jetSql);
  // Only the joins the written order would change.
  QList<Token> written = t;
  KeepWrittenJoinOrder(written, schema);
  if (Render(written) == Render(t)) return {};
  QList<JoinOrderProbe> out;
  int fromNumber = -1;
  for (int f = 0; f < t.size(); ++f) {
    if (!Is(t[f], "FROM")) continue;
    ++fromNumber;
    JoinedFrom j;
    if (!ReadJoinedFrom(t, f, j)) continue;
    QString first;
    bool firstIndexed = false;
    QHash<QString, QStringList> joined;  // alias -> its conditions
    QHash<QString, bool> joinedIndexed;
    for (const auto& c : SplitAt(t, j.whereLo, j.whereHi, "AND")) {
      const QString text = Render(t.mid(c.first, c.second - c.first)).trimmed();
      if (text.isEmpty()) continue;
      // A column without a qualifier is taken for the first table's: if it is not, its count
      // fails and the engine chooses as always.
      QStringList owners = QualifiersOf(t, c.first, c.second, schema);
      owners.removeDuplicates();
      const bool unqualified = owners.removeAll(QString()) > 0;
      owners.removeAll(j.firstAlias.toLower());
      if (owners.isEmpty()) {
        first += (first.isEmpty() ? QString() : QStringLiteral(" AND ")) + text;
        firstIndexed = firstIndexed || IsIndexable(t, c.first, c.second, schema);
      } else if (owners.size() == 1 && !unqualified) {
        joined[owners[0]].append(text);
        joinedIndexed[owners[0]] = joinedIndexed.value(owners[0]) || IsIndexable(t, c.first, c.second, schema);
      }
    }
    if (!firstIndexed) continue;
    JoinOrderProbe p;
    p.from = fromNumber;
    auto count = [bound](const QString& table, const QString& alias, const QString& where) {
      return QStringLiteral("SELECT count(*) FROM (SELECT TOP %1 1 AS x FROM %2 AS %3 WHERE %4)")
          .arg(bound)
          .arg(table, alias, where);
    };
    p.first = count(j.firstTable, j.firstAlias, first);
    for (int k = 0; k < j.joinedAliases.size(); ++k) {
      const QString alias = j.joinedAliases[k].toLower();
      if (!joinedIndexed.value(alias)) continue;
      p.joined.append(count(j.joinedTables[k], j.joinedAliases[k], joined.value(alias).join(QStringLiteral(" AND "))));
    }
    if (!p.joined.isEmpty()) out.append(p);
  }
  return out;
}

QString SqliteIndexName(const QString& name, const QString& table) {
  if (name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0)
    return table + "_PrimaryKey";
  return name;
}

QString TranslateJetSql(const QString& jetSql, const SchemaInfo* schema, TranslateOptions options) {
  QList<Token> t = Tokenize(jetSql);
  if (RewriteDdl(t)) return Render(t);
  RewriteSmallForms(t);
  if (options.writtenJoinOrder && schema) KeepWrittenJoinOrder(t, *schema);
  else if (!options.writtenJoinsOfFrom.isEmpty() && schema) KeepWrittenJoinOrder(t, *schema, &options.writtenJoinsOfFrom);
  AddLikeHelp(t, schema);
  t = RewriteXor(t);
  t = RewriteLevel(t);
  return Render(t);
}

}  // namespace vudad
