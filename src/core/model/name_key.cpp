#include "model/name_key.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>

namespace vudad {

namespace {

// Letters of one name that are looked at; longer names are keyed on their first letters.
constexpr int kMaxLetters = 96;
// Words of one name that are looked at.
constexpr int kMaxWords = 24;
// Room for the letters of one name, with a margin.
constexpr int kBuf = kMaxLetters + 8;

// ---------------------------------------------------------------------------------------
// Folding one UTF-16 unit to lower-case ASCII letters.

// What one character becomes: up to two letters, or a word break, or nothing.
struct Folded {
  char first = 0;   // a letter, kBreak, or 0 (the character is dropped)
  char second = 0;  // a second letter (æ → "ae") or 0
};
constexpr char kBreak = 1;

bool IsAsciiLetter(char16_t u) { return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); }
char LowerAscii(char16_t u) { return char(u >= 'A' && u <= 'Z' ? u + 32 : u); }

Folded FoldSlow(char16_t u) {
  if (IsAsciiLetter(u)) return {LowerAscii(u), 0};
  // Digits and the pattern characters of a search text vanish without splitting the word:
  // "Pe?ters" and "Pee[t]ers" are keyed as "Peters" and "Peeters".
  if ((u >= '0' && u <= '9') || u == '?' || u == '*' || u == '%' || u == '_' || u == '[' ||
      u == ']' || u == '!' || u == '#')
    return {};
  switch (u) {
    case 0x00C6: case 0x00E6: return {'a', 'e'};  // Æ æ
    case 0x0152: case 0x0153: return {'o', 'e'};  // Œ œ
    case 0x00DF: return {'s', 's'};               // ß
    case 0x00D8: case 0x00F8: return {'o', 0};    // Ø ø
    case 0x0110: case 0x0111: return {'d', 0};    // Đ đ
    case 0x00D0: case 0x00F0: return {'d', 0};    // Ð ð
    case 0x0141: case 0x0142: return {'l', 0};    // Ł ł
    case 0x00DE: case 0x00FE: return {'t', 'h'};  // Þ þ
    case 0x0131: return {'i', 0};                 // ı
    case 0x017F: return {'s', 0};                 // ſ
    case 0x0132: case 0x0133: return {'i', 'j'};  // Ĳ ĳ
    default: break;
  }
  const QChar c(u);
  if (c.isMark()) return {};  // a combining accent after its letter
  if (c.isLetter()) {
    const QString d = c.decomposition();
    Folded f;
    for (QChar x : d) {
      if (!IsAsciiLetter(x.unicode())) continue;
      if (!f.first)
        f.first = LowerAscii(x.unicode());
      else if (!f.second)
        f.second = LowerAscii(x.unicode());
    }
    return f;  // a letter without a Latin base (Greek, Cyrillic, ...) is dropped
  }
  if (c.isSurrogate()) return {};
  return {kBreak, 0};  // blanks, punctuation, apostrophes, dashes, brackets, ...
}

// The fold of every character up to the end of Latin Extended-B, computed once.
const std::array<Folded, 0x250>& FoldTable() {
  static const std::array<Folded, 0x250> table = [] {
    std::array<Folded, 0x250> t{};
    for (int u = 0; u < 0x250; ++u) t[u] = FoldSlow(char16_t(u));
    return t;
  }();
  return table;
}

// ---------------------------------------------------------------------------------------
// A name cut into words of lower-case ASCII letters.

struct Words {
  char letters[kBuf];
  int start[kMaxWords];
  int len[kMaxWords];
  int count = 0;
  int total = 0;

  std::string_view Word(int w) const { return {letters + start[w], size_t(len[w])}; }
};

// Appends the words of `text` to `out` (a new word starts at its first letter).
void SplitWords(QStringView text, Words& out) {
  const auto& table = FoldTable();
  bool inWord = false;
  auto addLetter = [&](char ch) {
    if (out.total >= kMaxLetters) return;
    if (!inWord) {
      if (out.count >= kMaxWords) return;
      out.start[out.count] = out.total;
      out.len[out.count] = 0;
      ++out.count;
      inWord = true;
    }
    out.letters[out.total++] = ch;
    ++out.len[out.count - 1];
  };
  for (QChar qc : text) {
    const char16_t u = qc.unicode();
    const Folded f = u < 0x250 ? table[u] : FoldSlow(u);
    if (f.first == kBreak) {
      inWord = false;
    } else if (f.first) {
      addLetter(f.first);
      if (f.second) addLetter(f.second);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Particles.

// True when the n letters at `a` are `b` (compared in line: the texts are a few letters long).
bool SameLetters(const char* a, std::string_view b) {
  for (size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The particle a separate word stands for, written as it goes into the key, or empty when
// the word is no particle. `afterVan` tells that the previous word was "van".
std::string_view ParticleOf(std::string_view w, bool afterVan) {
  struct Particle {
    std::string_view word;
    std::string_view canon;  // empty: the word itself
  };
  // Grouped by length, so that a word is only compared with particles as long as it is.
  static constexpr Particle kParticles[] = {
      // 1
      {"v", "van"}, {"d", "de"}, {"t", "t"}, {"l", ""}, {"s", ""},
      // 2
      {"vn", "van"}, {"vd", "vande"}, {"de", "de"}, {"by", ""}, {"da", ""}, {"di", ""},
      {"du", ""}, {"el", ""}, {"in", ""}, {"la", ""}, {"le", ""}, {"op", ""}, {"te", ""},
      // 3
      {"van", "van"}, {"von", "van"}, {"ver", "vande"}, {"den", ""}, {"der", ""}, {"het", "t"},
      {"aan", ""}, {"auf", ""}, {"aus", ""}, {"bij", ""}, {"das", ""}, {"del", ""}, {"des", ""},
      {"int", ""}, {"las", ""}, {"les", ""}, {"opt", ""}, {"ten", ""}, {"ter", ""}, {"tot", ""},
      {"uit", ""}, {"uyt", ""},
      // 4
      {"opde", ""}, {"over", ""}, {"uijt", ""}, {"voor", ""},
      // 5
      {"vande", "vande"}, {"aande", ""}, {"della", ""}, {"onder", ""}, {"overt", ""},
      // 6
      {"vanden", "vande"}, {"vander", "vande"}};
  static constexpr int kStart[] = {0, 0, 5, 18, 40, 44, 49, 51};  // by length
  static_assert(std::size(kParticles) == 51);
  if (w.empty() || w.size() > 6) return {};  // most words of a name: no particle is longer
  for (int i = kStart[w.size()]; i < kStart[w.size() + 1]; ++i) {
    const Particle& p = kParticles[i];
    if (!SameLetters(w.data(), p.word)) continue;
    if (!p.canon.empty()) return p.canon;
    // "van den", "van der": the article after van is written "de" (Van den Velde = Van de Velde)
    if (afterVan && (w == "den" || w == "der")) return "de";
    return w;
  }
  return {};
}

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// A particle written together with the name ("Vandevelde", "Desmet", "Dhondt"): the
// particle as it goes into the key and how many letters of the word it takes, or {"", 0}.
struct Joined {
  std::string_view canon;
  int take = 0;
};

Joined JoinedParticle(std::string_view w) {
  struct Rule {
    std::string_view prefix;
    std::string_view canon;
    bool needConsonant;  // the rest must start with a consonant
  };
  static constexpr Rule kRules[] = {
      {"vanden", "vande", false}, {"vander", "vande", false}, {"vande", "vande", false},
      {"van", "van", false},      {"von", "van", false},      {"ver", "vande", false},
      {"del", "del", true},       {"de", "de", true},         {"du", "du", true},
  };
  if (w.size() < 4 || (w[0] != 'v' && w[0] != 'd')) return {};
  for (const Rule& r : kRules) {
    const size_t n = r.prefix.size();
    if (w.size() < n + 3 || !SameLetters(w.data(), r.prefix)) continue;
    if (r.needConsonant && IsVowel(w[n])) continue;
    return {r.canon, int(n)};
  }
  // "Dhondt", "Dhaene": the d' of D'Hondt written together with the name.
  if (w.size() >= 4 && w[0] == 'd' && w[1] == 'h' && IsVowel(w[2])) return {"de", 1};
  return {};
}

// ---------------------------------------------------------------------------------------
// The spelling rules.

// True for a t or d that ends the name after "on", silent as in French: Dumont = Dumon.
bool SilentAfterOn(const char* out, int m, int i, int n) {
  return i == n - 1 && m >= 2 && out[m - 2] == 'o' && out[m - 1] == 'n';
}

// Rewrites the letters `s` (n of them) into their normal spelling in `out` and returns its
// length: the consonant rules S6 to S19 of the header, ij as y, and doubled letters once.
// The vowels stay as written; EncodeSpelling gives them their class.
int NormalizeSpelling(const char* s, int n, char* out) {
  char a[kBuf + 4];  // the letters and four zeros: the rules look up to four letters ahead
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if (s[i] == 'i' && i + 1 < n && s[i + 1] == 'j') {
      a[k++] = 'y';
      ++i;
    } else {
      a[k++] = s[i];
    }
  }
  n = k;
  std::memset(a + n, 0, 4);

  // An x becomes two letters: the spelling is cut where the letters looked at end.
  int m = 0;
  auto push = [&](char c) {
    if (m < kMaxLetters && (m == 0 || out[m - 1] != c)) out[m++] = c;
  };
  auto frontVowel = [](char c) { return c == 'e' || c == 'i' || c == 'y'; };
  for (int i = 0; i < n; ++i) {
    const char c = a[i], nx = a[i + 1], nx2 = a[i + 2];
    switch (c) {
      case 'b':
        if (nx != 'v') push('b');  // Lefebvre = Lefevre
        break;
      case 'c':
        if (nx == 'h') {
          push(nx2 == 'r' || nx2 == 'l' ? 'k' : 'g');  // Christiaens; Michiels
          ++i;
        } else if (nx == 'k' || nx == 'q') {
          // ck, cq: the c is silent before k or q
        } else if (frontVowel(nx)) {
          push(nx == 'e' && nx2 == 'u' ? 'k' : 's');  // Ceulemans = Keulemans; Cecilia
        } else {
          push('k');
        }
        break;
      case 'd':
        // dt is t (Smedt = Smet); the d between n and r is a glide (Hendricus = Henricus)
        if (nx == 't' || (m > 0 && out[m - 1] == 'n' && nx == 'r')) break;
        if (SilentAfterOn(out, m, i, n)) break;
        push('d');
        break;
      case 'g': {
        int j = i;
        if (a[j + 1] == 'h') ++j;  // Verhaeghe = Verhaege
        if (a[j + 1] == 'u' && frontVowel(a[j + 2])) ++j;  // Guislain = Ghislain
        push('g');
        i = j;
        break;
      }
      case 'h':
        break;  // silent: Johannes = Joannes, Huysmans = Uysmans
      case 'i':
        // Latin I for J at the start: Ioannes, Iacobus
        push(i == 0 && (nx == 'a' || nx == 'o' || nx == 'u') ? 'j' : 'i');
        break;
      case 'p':
        if (nx == 'h') {
          push('f');
          ++i;
        } else {
          push('p');
        }
        break;
      case 'q':
        push('k');
        if (nx == 'u') {
          if (!frontVowel(nx2)) push('w');  // Quaghebeur = Kwaghebeur; Jacques = Jakes
          ++i;
        }
        break;
      case 's':
        if (nx == 'c' && nx2 == 'h') {
          const int rest = n - (i + 3);
          const bool atEnd = rest == 0 || (rest == 1 && a[i + 3] == 'e') ||
                             (rest == 2 && a[i + 3] == 'e' && a[i + 4] == 'n');
          push('s');
          if (!atEnd) push('g');  // Schepers: s + ch; Bosch, Bossche: s
          i += 2;
        } else {
          push('s');
        }
        break;
      case 't':
        if (nx == 'h') ++i;
        if (SilentAfterOn(out, m, i, n)) break;
        push('t');
        break;
      case 'v':
        push('f');
        break;
      case 'x':
        if (i == n - 1 && m > 0 && out[m - 1] == 'u') break;  // Delvaux = Delvau
        push('k');
        push('s');
        break;
      case 'z':
        push('s');
        break;
      default:
        push(c);
        break;
    }
  }
  return m;
}

// Drops one ending that spellings of a surname add or leave off: the patronymic -s, -se,
// -sen, -sens and the -e, -en, -ens of Verhaeghe/Verhaegen. Returns the new length.
int StripSurnameEnding(const char* s, int n) {
  struct Ending {
    std::string_view text;
    bool afterConsonant;  // the ending starts with a vowel that must not end a vowel group
  };
  static constexpr Ending kEndings[] = {{"sens", false}, {"sen", false}, {"ens", true},
                                        {"se", false},   {"en", true},   {"es", true},
                                        {"s", false},    {"e", true}};
  if (n < 3 || (s[n - 1] != 's' && s[n - 1] != 'e' && s[n - 1] != 'n')) return n;
  for (const Ending& e : kEndings) {
    const int len = int(e.text.size());
    const int rest = n - len;
    if (rest < 2 || !SameLetters(s + rest, e.text)) continue;
    if (e.afterConsonant && IsVowel(s[rest - 1])) {
      // A y after a vowel is a glide and counts as a consonant: Van Rompaye = Van Rompay.
      const bool glide = s[rest - 1] == 'y' && rest >= 2 && IsVowel(s[rest - 2]);
      if (!glide) continue;
    }
    bool vowel = false;
    for (int i = 0; i < rest && !vowel; ++i) vowel = IsVowel(s[i]);
    if (!vowel) continue;
    return rest;
  }
  return n;
}

// The class letter of the vowel group at the start of `s` (n letters left) and its length.
char VowelClass(const char* s, int n, int* used) {
  const char c1 = n > 1 ? s[1] : 0, c2 = n > 2 ? s[2] : 0;
  *used = 2;
  switch (s[0]) {
    case 'a':
      if (c1 == 'e' && (c2 == 'y' || c2 == 'i')) {  // aey, aei
        *used = 3;
        return 'A';
      }
      if (c1 == 'e' || c1 == 'i' || c1 == 'y') return 'A';  // ae, ai, ay
      if (c1 == 'u') return 'C';                            // au
      break;
    case 'e':
      if (c1 == 'a' && c2 == 'u') {  // eau
        *used = 3;
        return 'O';
      }
      if (c1 == 'i' || c1 == 'y') return 'E';  // ei, ey
      if (c1 == 'u') return 'X';               // eu
      *used = 1;
      return 'E';
    case 'i':
      if (c1 == 'e' && c2 == 'u') {  // ieu
        *used = 3;
        return 'X';
      }
      if (c1 == 'e') return 'E';  // ie
      *used = 1;
      return 'E';
    case 'o':
      if (c1 == 'e' && (c2 == 'i' || c2 == 'y')) {  // oei, oey
        *used = 3;
        return 'Q';
      }
      if (c1 == 'e') return 'V';               // oe
      if (c1 == 'i' || c1 == 'y') return 'Q';  // oi, oy
      if (c1 == 'u') return 'C';               // ou
      break;
    case 'u':
      if (c1 == 'e') return 'U';               // ue
      if (c1 == 'i' || c1 == 'y') return 'Y';  // ui, uy
      break;
    default:  // y
      *used = 1;
      return 'E';
  }
  *used = 1;
  return s[0] == 'a' ? 'A' : s[0] == 'o' ? 'O' : 'U';
}

// Writes the key letters of the normal spelling `s` into `key` and returns their number.
// First names keep the class of their first and last vowel group only (see the header).
int EncodeSpelling(const char* s, int n, bool firstName, char* key) {
  char code[kBuf];
  bool vowel[kBuf];
  int t = 0;
  for (int i = 0; i < n;) {
    const char c = s[i];
    if (IsVowel(c)) {
      int used = 1;
      code[t] = VowelClass(s + i, n - i, &used);
      vowel[t++] = true;
      // The w after a vowel group in u belongs to it: Pauwels = Pauels, Leeuw = Leeu.
      if (s[i + used - 1] == 'u' && i + used < n && s[i + used] == 'w') ++used;
      i += used;
      continue;
    }
    const char nx = i + 1 < n ? s[i + 1] : 0;
    char k = char(c - 'a' + 'A');
    if (c == 'd') {
      // Final devoicing: Geeraerd = Geeraert, Goedgebuer = Goetgebuer.
      const bool voiceless = nx == 0 || nx == 'f' || nx == 'g' || nx == 'k' || nx == 'p' ||
                             nx == 's' || nx == 't';
      if (voiceless) k = 'T';
    } else if (c == 'm' && nx != 0 && !IsVowel(nx) && nx != 'n') {
      k = 'N';  // m before a consonant sounds n: Lecomte = Leconte
    }
    code[t] = k;
    vowel[t++] = false;
    ++i;
  }
  if (firstName) {
    int firstVowel = -1, lastVowel = -1;
    for (int j = 0; j < t; ++j) {
      if (!vowel[j]) continue;
      if (firstVowel < 0) firstVowel = j;
      lastVowel = j;
    }
    for (int j = firstVowel + 1; j < lastVowel; ++j)
      if (vowel[j]) code[j] = 'E';
    // A lone e that ends the name is a silent or weak e: Eugène differs from Eugénie.
    if (lastVowel == t - 1 && lastVowel > 0 && s[n - 1] == 'e' && !IsVowel(s[n - 2]))
      code[lastVowel] = 'H';
  }
  int m = 0;
  char last = 0;
  for (int j = 0; j < t; ++j) {
    if (code[j] != last && m < kNameKeyMaxLength) key[m++] = code[j];
    last = code[j];
  }
  return m;
}

// Writes the key of the letters `s` (n of them) into `key` (room for kNameKeyMaxLength)
// and returns its length. Surnames also lose one ending.
int KeyOfLetters(const char* s, int n, bool surname, char* key) {
  if (n <= 0) return 0;
  char spelled[kBuf];
  int m = NormalizeSpelling(s, n, spelled);
  if (surname) m = StripSurnameEnding(spelled, m);
  return EncodeSpelling(spelled, m, !surname, key);
}

// Both keys of the surname whose words are in `w`; false when it has no particle (then
// `key` is left alone and equals `core`).
bool KeysOfWords(const Words& w, NameKeyBuffer& key, NameKeyBuffer& core) {
  core.size = 0;
  key.size = 0;
  if (w.count == 0) return false;

  // Word order: "Broeck van den" (particles written after the name) is "van den Broeck".
  int order[kMaxWords];
  for (int i = 0; i < w.count; ++i) order[i] = i;
  if (w.count >= 2 && ParticleOf(w.Word(0), false).empty()) {
    int tail = w.count;
    while (tail > 1 && !ParticleOf(w.Word(tail - 1), false).empty()) --tail;
    if (tail < w.count) {
      int k = 0;
      for (int i = tail; i < w.count; ++i) order[k++] = i;
      for (int i = 0; i < tail; ++i) order[k++] = i;
    }
  }

  // Leading particles, each as it goes into the key; the last word is always the name.
  char full[kBuf];
  int fullLen = 0;
  auto append = [&](std::string_view t) {
    for (char ch : t)
      if (fullLen < kMaxLetters) full[fullLen++] = ch;
  };
  int first = 0;
  bool afterVan = false;
  bool particle = false;
  while (first < w.count - 1) {
    const std::string_view p = ParticleOf(w.Word(order[first]), afterVan);
    if (p.empty()) break;
    append(p);
    particle = true;
    afterVan = p == "van";
    ++first;
  }

  // The name itself; its first word may carry a particle written together with it.
  char bare[kBuf] = {};
  int bareLen = 0;
  for (int i = first; i < w.count; ++i) {
    std::string_view word = w.Word(order[i]);
    if (i == first && first == 0) {
      const Joined j = JoinedParticle(word);
      if (j.take > 0) {
        append(j.canon);
        particle = true;
        word.remove_prefix(size_t(j.take));
      }
    }
    for (char ch : word) {
      if (bareLen < kMaxLetters) bare[bareLen++] = ch;
      if (fullLen < kMaxLetters) full[fullLen++] = ch;
    }
  }

  core.size = KeyOfLetters(bare, bareLen, true, core.text);
  if (particle) key.size = KeyOfLetters(full, fullLen, true, key.text);
  return particle;
}

QString ToQString(const NameKeyBuffer& b) { return QString::fromLatin1(b.text, b.size); }

SurnameKeys ToSurnameKeys(const NameKeyBuffer& key, const NameKeyBuffer& core, bool particle) {
  SurnameKeys keys;
  keys.core = ToQString(core);
  keys.key = particle ? ToQString(key) : keys.core;
  return keys;
}

}  // namespace

void SurnameKeysInto(QStringView surname, NameKeyBuffer& key, NameKeyBuffer& core) {
  Words w;
  SplitWords(surname, w);
  if (!KeysOfWords(w, key, core)) key = core;
}

SurnameKeys SurnameKeysOf(QStringView surname) {
  Words w;
  SplitWords(surname, w);
  NameKeyBuffer key, core;
  const bool particle = KeysOfWords(w, key, core);
  return ToSurnameKeys(key, core, particle);
}

SurnameKeys SurnameKeysOf(QStringView prefix, QStringView surname) {
  Words w;
  SplitWords(prefix, w);
  SplitWords(surname, w);
  NameKeyBuffer key, core;
  const bool particle = KeysOfWords(w, key, core);
  return ToSurnameKeys(key, core, particle);
}

QString SurnameKey(QStringView surname) { return SurnameKeysOf(surname).key; }

QString SurnameCoreKey(QStringView surname) { return SurnameKeysOf(surname).core; }

void FirstNameKeyInto(QStringView firstNames, NameKeyBuffer& key) {
  Words w;
  SplitWords(firstNames, w);
  key.size = 0;
  char one[kNameKeyMaxLength];
  for (int i = 0; i < w.count; ++i) {
    const int n = KeyOfLetters(w.letters + w.start[i], w.len[i], false, one);
    if (n == 0) continue;
    const int blank = key.size > 0 ? 1 : 0;
    if (key.size + blank + n > kNameKeyBufferSize) break;  // only whole given names
    if (blank) key.text[key.size++] = ' ';
    std::memcpy(key.text + key.size, one, size_t(n));
    key.size += n;
  }
}

QString FirstNameKey(QStringView firstNames) {
  NameKeyBuffer key;
  FirstNameKeyInto(firstNames, key);
  return ToQString(key);
}

QStringList GivenNamesOf(QStringView firstNames) {
  const auto& table = FoldTable();
  QStringList out;
  qsizetype start = 0;
  auto take = [&](qsizetype end) {
    const QStringView piece = firstNames.mid(start, end - start);
    NameKeyBuffer key;
    FirstNameKeyInto(piece, key);
    if (key.size > 0) out.append(piece.toString());
  };
  for (qsizetype i = 0; i < firstNames.size(); ++i) {
    const char16_t u = firstNames[i].unicode();
    if ((u < 0x250 ? table[u] : FoldSlow(u)).first != kBreak) continue;
    take(i);
    start = i + 1;
  }
  take(firstNames.size());
  return out;
}

}  // namespace vudad
