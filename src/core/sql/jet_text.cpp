/*
 * Gives SQLite connections a case-insensitive comparison that keeps accents, and a LIKE with
 * bracket classes, both over UTF-8. Both paths decode code points with NextCodePoint and fold them
 * with Fold. Comparison uses BaseLetter only to place accented variants next to their plain
 * letter. LIKE compiles the pattern into PatternItems once and matches the folded text against
 * them. RegisterJetText installs the collation and the two- and three-argument like() on one
 * handle, and the Jet* functions give C++ callers the same rules.
 */
#include "sql/jet_text.h"

#include <QChar>
#include <array>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace vudad {
namespace {

// Decodes one code point of UTF-8 at `i`, advancing it. Invalid bytes decode as themselves
// (U+0080..U+00FF are never produced by a valid lead byte, so nothing valid is confused).
inline char32_t NextCodePoint(std::string_view s, size_t& i) {
  // Every caller loops while i < s.size(), so s[i] exists; a byte below 0x80 is ASCII and takes
  // one step.
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra;
  char32_t cp;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return c;
  }
  // The last continuation byte sits at i+extra and must lie inside the text; a sequence cut off at
  // the end yields its lead byte alone and advances one byte, so the next call meets a
  // continuation byte and returns it as itself.
  if (i + size_t(extra) >= s.size()) {
    ++i;
    return c;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
    // A byte that is not a continuation breaks the sequence: only the lead byte is consumed, and
    // the breaking byte is decoded afresh on the next call.
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

// Case folding: ASCII by table, everything else by Unicode simple folding.
inline char32_t Fold(char32_t cp) {
  // ASCII folds by adding 32 ('A' 65 → 'a' 97) without calling Qt, which keeps the common case
  // fast.
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  return QChar::toCaseFolded(cp);
}

// The base letter of a folded Latin letter with diacritics (é → e), used only to order texts
// that differ in accents next to each other. Built once from the Unicode decompositions.
char32_t BaseLetter(char32_t folded) {
  // Covers U+0000..U+024F and is built on the first call. A character whose canonical
  // decomposition starts with an ASCII letter maps to that letter, folded. For example, é (U+00E9)
  // decomposes to e plus a combining acute, so t[0xE9] = 'e'. Every other entry maps to itself.
  static const std::array<char32_t, 0x250> table = [] {
    std::array<char32_t, 0x250> t{};
    for (char32_t c = 0; c < t.size(); ++c) {
      t[c] = c;
      const QChar qc(static_cast<char16_t>(c));
      if (qc.decompositionTag() == QChar::Canonical) {
        const QString d = qc.decomposition();
        if (!d.isEmpty() && d[0].unicode() < 0x80) t[c] = Fold(d[0].unicode());
      }
    }
    // These letters have no canonical decomposition, so their base is set by hand.
    t[0xDF] = 's';   // ß
    t[0xE6] = 'a';   // æ
    t[0xF8] = 'o';   // ø
    t[0x153] = 'o';  // œ
    return t;
  }();
  // Code points from 0x250 upward are their own base.
  return folded < table.size() ? table[folded] : folded;
}

// Returns -1, 0 or 1. A difference in base letter decides at once. A difference only in accents is
// remembered and counts only when nothing else differs. Example: "ée" against "ef": é and e share
// the base e, so accentOrder becomes 1; then e < f returns -1 and the accent never counts.
int CompareImpl(std::string_view a, std::string_view b) {
  // First pass: fold case and accents; a difference here decides.
  size_t i = 0, j = 0;
  int accentOrder = 0;
  while (i < a.size() && j < b.size()) {
    const unsigned char ca = static_cast<unsigned char>(a[i]);
    const unsigned char cb = static_cast<unsigned char>(b[j]);
    // When both bytes are ASCII, they are compared without decoding, and i and j advance together.
    if ((ca | cb) < 0x80) {
      const char32_t fa = Fold(ca), fb = Fold(cb);
      if (fa != fb) return fa < fb ? -1 : 1;
      ++i;
      ++j;
      continue;
    }
    const char32_t fa = Fold(NextCodePoint(a, i));
    const char32_t fb = Fold(NextCodePoint(b, j));
    if (fa == fb) continue;
    const char32_t ba = BaseLetter(fa), bb = BaseLetter(fb);
    if (ba != bb) return ba < bb ? -1 : 1;
    // Only the first accent difference is kept: "eé" against "ée" gives -1 from the first
    // position, although the second position would say 1.
    if (accentOrder == 0) accentOrder = fa < fb ? -1 : 1;
  }
  // A text that ends first is smaller whatever accents came before: "e" against "ée" sets
  // accentOrder to 1, yet returns -1 here.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return accentOrder;
}

// ---- LIKE -------------------------------------------------------------------------------

struct PatternItem {
  // Literal matches one equal folded code point, and AnyOne matches any one. AnyRun (from '%')
  // matches any run, including an empty one. Class matches one code point inside its ranges, or
  // outside them when negated.
  enum Kind : unsigned char { Literal, AnyOne, AnyRun, Class } kind;
  bool negated = false;
  char32_t cp = 0;                                    // Literal: folded code point
  std::vector<std::pair<char32_t, char32_t>> ranges;  // Class: folded ranges
};

struct CompiledPattern {
  std::vector<PatternItem> items;
};

// Folds literals and class bounds here, so matching only compares folded values. The escape makes
// the next code point literal even when it is '%', '_' or '['. An escape at the very end of the
// pattern falls through and is handled like any other character. Consecutive '%' become a single
// AnyRun.
CompiledPattern Compile(std::string_view p, char32_t escape) {
  CompiledPattern out;
  size_t i = 0;
  while (i < p.size()) {
    char32_t cp = NextCodePoint(p, i);
    if (escape && cp == escape && i < p.size()) {
      out.items.push_back({PatternItem::Literal, false, Fold(NextCodePoint(p, i)), {}});
      continue;
    }
    // Collapsing repeated '%' keeps MatchFolded from recording a run that has no width to give.
    if (cp == '%') {
      if (out.items.empty() || out.items.back().kind != PatternItem::AnyRun)
        out.items.push_back({PatternItem::AnyRun, false, 0, {}});
      continue;
    }
    if (cp == '_') {
      out.items.push_back({PatternItem::AnyOne, false, 0, {}});
      continue;
    }
    if (cp == '[') {
      // A class runs to the next "]"; without one the "[" is literal.
      size_t j = i;
      bool closed = false;
      PatternItem item{PatternItem::Class, false, 0, {}};
      // A '!' right after '[' negates the class.
      if (j < p.size() && p[j] == '!') {
        item.negated = true;
        ++j;
      }
      bool first = true;
      while (j < p.size()) {
        char32_t c = NextCodePoint(p, j);
        // A ']' as the first member is a member, not the end: "[]a]" matches ']' or 'a'.
        if (c == ']' && !first) {
          closed = true;
          break;
        }
        first = false;
        char32_t hi = c;
        // A '-' between two members makes a range; a '-' just before ']' stays a member, so "[a-]"
        // matches 'a' or '-'.
        if (j + 1 < p.size() && p[j] == '-' && p[j + 1] != ']') {
          ++j;
          hi = NextCodePoint(p, j);
        }
        // Bounds are folded and then ordered, so "[Z-A]" holds the same range as "[a-z]".
        const char32_t flo = Fold(c), fhi = Fold(hi);
        item.ranges.emplace_back(std::min(flo, fhi), std::max(flo, fhi));
      }
      // When no ']' closes the class, i still points just past '[', so the '[' falls through to
      // become a literal and the rest of the pattern compiles normally.
      if (closed) {
        i = j;
        out.items.push_back(std::move(item));
        continue;
      }
    }
    out.items.push_back({PatternItem::Literal, false, Fold(cp), {}});
  }
  return out;
}

inline bool ItemMatches(const PatternItem& it, char32_t c) {
  switch (it.kind) {
    case PatternItem::Literal: return it.cp == c;
    case PatternItem::AnyOne: return true;
    case PatternItem::Class: {
      bool in = false;
      for (const auto& r : it.ranges)
        if (c >= r.first && c <= r.second) {
          in = true;
          break;
        }
      // A negated class matches when c lies outside every range.
      return in != it.negated;
    }
    // MatchFolded consumes AnyRun items itself, so they are never tested against a character here.
    case PatternItem::AnyRun: break;
  }
  return false;
}

// Matches folded code points against the pattern. On a mismatch only the last "%" needs to
// take one more character: every other item matches exactly one character, so earlier runs
// never have to be revisited.
bool MatchFolded(const CompiledPattern& pat, const char32_t* s, size_t n) {
  // Example: pattern "a%c" on "abbc". The 'a' matches and '%' records starP=1 and starS=1. Then c
  // fails on b, so the run takes one more character (si=2). It fails on b again, then at si=3 c
  // matches, and all items are used.
  const auto& items = pat.items;
  size_t pi = 0, si = 0;
  size_t starP = SIZE_MAX, starS = 0;
  while (si < n) {
    if (pi < items.size() && items[pi].kind == PatternItem::AnyRun) {
      starP = pi++;
      starS = si;
      continue;
    }
    if (pi < items.size() && ItemMatches(items[pi], s[si])) {
      ++pi;
      ++si;
      continue;
    }
    // Without an earlier '%', a mismatch is final.
    if (starP == SIZE_MAX) return false;
    pi = starP + 1;
    si = ++starS;
  }
  while (pi < items.size() && items[pi].kind == PatternItem::AnyRun) ++pi;
  // After the text is used up, trailing '%' items match the empty rest; any other leftover item
  // means the text was too short.
  return pi == items.size();
}

bool MatchText(const CompiledPattern& pat, std::string_view text) {
  // The folded text goes into a per-thread buffer that is reused between rows instead of being
  // allocated for each call.
  thread_local std::vector<char32_t> buf;
  buf.clear();
  size_t i = 0;
  while (i < text.size()) buf.push_back(Fold(NextCodePoint(text, i)));
  return MatchFolded(pat, buf.data(), buf.size());
}

int NocaseCollation(void*, int na, const void* a, int nb, const void* b) {
  return CompareImpl(std::string_view(static_cast<const char*>(a), size_t(na)),
                     std::string_view(static_cast<const char*>(b), size_t(nb)));
}

void DeletePattern(void* p) { delete static_cast<CompiledPattern*>(p); }

// For `text LIKE pattern` SQLite calls like(pattern, text), so argv[0] is the pattern and argv[1]
// the text. When either is NULL, no result is set, so the result is NULL.
void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return;  // NULL result
  char32_t escape = 0;
  if (argc == 3) {
    const char* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
    if (e && *e) {
      size_t k = 0;
      // Only the first code point of the escape argument is used.
      escape = NextCodePoint(std::string_view(e), k);
    }
  }
  // The compiled pattern is cached as auxdata on argument 0, so a constant pattern is compiled
  // once per statement, with the escape in force at that first call.
  auto* compiled = static_cast<CompiledPattern*>(sqlite3_get_auxdata(ctx, 0));
  if (!compiled) {
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int np = sqlite3_value_bytes(argv[0]);
    compiled = new CompiledPattern(Compile(std::string_view(p, size_t(np)), escape));
    sqlite3_set_auxdata(ctx, 0, compiled, DeletePattern);
    // SQLite may drop the auxdata at once (non-constant pattern); re-read to stay valid.
    compiled = static_cast<CompiledPattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!compiled) {
      const CompiledPattern local = Compile(std::string_view(p, size_t(np)), escape);
      const char* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
      const int nt = sqlite3_value_bytes(argv[1]);
      sqlite3_result_int(ctx, MatchText(local, std::string_view(t, size_t(nt))) ? 1 : 0);
      return;
    }
  }
  const char* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const int nt = sqlite3_value_bytes(argv[1]);
  sqlite3_result_int(ctx, MatchText(*compiled, std::string_view(t, size_t(nt))) ? 1 : 0);
}

}  // namespace

// Installs the collation, then like() with two and with three arguments; the first failure's code
// is returned and the later steps are skipped.
int RegisterJetText(sqlite3* db) {
  int rc = sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, NocaseCollation);
  if (rc != SQLITE_OK) return rc;
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  rc = sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
}

int JetCompare(std::string_view a, std::string_view b) { return CompareImpl(a, b); }

// BaseLetter's table is indexed by folded letters, so the code point is folded first: É → é → e.
char32_t JetBaseLetter(char32_t cp) { return BaseLetter(Fold(cp)); }

bool JetLike(std::string_view pattern, std::string_view text, char32_t escape) {
  return MatchText(Compile(pattern, escape), text);
}

// Goes through UTF-8 so that QString callers follow exactly the byte path of the SQL functions.
int JetCompare(const QString& a, const QString& b) {
  const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
  return CompareImpl(std::string_view(ua.constData(), size_t(ua.size())),
                     std::string_view(ub.constData(), size_t(ub.size())));
}

bool JetLike(const QString& pattern, const QString& text) {
  const QByteArray up = pattern.toUtf8(), ut = text.toUtf8();
  return JetLike(std::string_view(up.constData(), size_t(up.size())),
                 std::string_view(ut.constData(), size_t(ut.size())));
}

}  // namespace vudad
