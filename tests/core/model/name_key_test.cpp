/*
 * Measures and pins the behaviour of SurnameKey, SurnameCoreKey and FirstNameKey. American Soundex
 * and Daitch–Mokotoff are computed locally from the same ASCII letters. The quality tests score
 * all three methods on fixture tables of spelling groups and of pairs that must stay apart, print
 * recall, precision and mismatches, and require the name key to beat both references. The rule
 * tests tie each rule label to example pairs, fix the stored keys of version one, bound the output
 * on odd input, and check that the struct, buffer and prefix-apart forms agree with the single
 * functions.
 */
#include "model/name_key.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vudad;

namespace {

// ---------------------------------------------------------------------------------------
// Two reference keys, written here only to compare ours with them on the same table.

// The letters of a name in upper-case ASCII, accents removed, everything else dropped.
std::string PlainLetters(const QString& name) {
  // NFKD splits an accented letter into its base letter and a combining mark, and maps full-width
  // letters to ASCII. The loop then keeps only A–Z and a–z, so "Léonard" gives "LEONARD", while
  // digits, marks and non-Latin letters vanish.
  const QString d = name.normalized(QString::NormalizationForm_KD);
  std::string s;
  for (QChar c : d) {
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z') s += char(u - 32);
    if (u >= 'A' && u <= 'Z') s += char(u);
  }
  return s;
}

// American Soundex: the first letter, then up to three digits; letters with the same digit
// next to each other (or with only H or W between them) count once, vowels separate them.
std::string Soundex(const QString& name) {
  // A name with no Latin letters gives an empty code, not "0000".
  const std::string s = PlainLetters(name);
  if (s.empty()) return {};
  // 'h' marks H and W, which are passed over without touching last, so equal digits on both sides
  // of them count once. '0' marks vowels and every other letter: these write nothing but reset
  // last, so a repeated digit after them is written again.
  auto digit = [](char c) -> char {
    switch (c) {
      case 'B': case 'F': case 'P': case 'V': return '1';
      case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return '2';
      case 'D': case 'T': return '3';
      case 'L': return '4';
      case 'M': case 'N': return '5';
      case 'R': return '6';
      case 'H': case 'W': return 'h';
      default: return '0';
    }
  };
  std::string out(1, s[0]);
  // The first letter's digit seeds last, so a next letter with the same digit adds nothing. In
  // "Pfister" the F after P is dropped, which gives P236.
  char last = digit(s[0]);
  // Stops once the letter and three digits are written. Shorter codes are padded with zeros below,
  // so "Lee" gives L000.
  for (size_t i = 1; i < s.size() && out.size() < 4; ++i) {
    const char d = digit(s[i]);
    if (d == 'h') continue;
    if (d != '0' && d != last) out += d;
    last = d;
  }
  out.resize(4, '0');
  return out;
}

// Daitch–Mokotoff soundex: six digits, with several codes where a letter group can be
// read in two ways. Codes per pattern: at the start of the name, before a vowel, elsewhere;
// "a|b" gives both, "" gives nothing.
struct DmRule {
  const char* pattern;
  const char* start;
  const char* vowel;
  const char* other;
};

const std::vector<DmRule>& DmRules() {
  // Built once, on the first call, as a function-local static.
  static const std::vector<DmRule> rules = [] {
    std::vector<DmRule> r;
    auto add = [&](std::initializer_list<const char*> patterns, const char* a, const char* b,
                   const char* c) {
      for (const char* p : patterns) r.push_back({p, a, b, c});
    };
    add({"AI", "AJ", "AY"}, "0", "1", "");
    add({"AU"}, "0", "7", "");
    add({"A"}, "0", "", "");
    add({"B"}, "7", "7", "7");
    add({"CHS"}, "5", "54", "54");
    add({"CH"}, "5|4", "5|4", "5|4");
    add({"CK"}, "5|45", "5|45", "5|45");
    add({"CSZ", "CZS", "CZ", "CS"}, "4", "4", "4");
    add({"C"}, "5|4", "5|4", "5|4");
    add({"DRZ", "DRS", "DSH", "DSZ", "DZH", "DZS", "DS", "DZ"}, "4", "4", "4");
    add({"DT", "D"}, "3", "3", "3");
    add({"EI", "EJ", "EY"}, "0", "1", "");
    add({"EU"}, "1", "1", "");
    add({"E"}, "0", "", "");
    add({"FB", "F"}, "7", "7", "7");
    add({"G"}, "5", "5", "5");
    add({"H"}, "5", "5", "");
    add({"IA", "IE", "IO", "IU"}, "1", "", "");
    add({"I"}, "0", "", "");
    add({"J"}, "1|4", "|4", "|4");
    add({"KS"}, "5", "54", "54");
    add({"KH", "K"}, "5", "5", "5");
    add({"L"}, "8", "8", "8");
    add({"MN", "NM"}, "", "66", "66");
    add({"M", "N"}, "6", "6", "6");
    add({"OI", "OJ", "OY"}, "0", "1", "");
    add({"O"}, "0", "", "");
    add({"PF", "PH", "P"}, "7", "7", "7");
    add({"Q"}, "5", "5", "5");
    add({"RZ", "RS"}, "94|4", "94|4", "94|4");
    add({"R"}, "9", "9", "9");
    add({"SCHTSCH", "SCHTSH", "SCHTCH", "SHTCH", "SHCH", "SHTSH"}, "2", "4", "4");
    add({"SCHT", "SCHD", "SHT"}, "2", "43", "43");
    add({"SCH"}, "4", "4", "4");
    add({"SH"}, "4", "4", "4");
    add({"STCH", "STSCH", "SC", "STRZ", "STRS", "STSH"}, "2", "4", "4");
    add({"ST"}, "2", "43", "43");
    add({"SZCZ", "SZCS"}, "2", "4", "4");
    add({"SZT", "SHD", "SZD", "SD"}, "2", "43", "43");
    add({"SZ", "S"}, "4", "4", "4");
    add({"TCH", "TTCH", "TTSCH"}, "4", "4", "4");
    add({"TH"}, "3", "3", "3");
    add({"TRZ", "TRS", "TSCH", "TSH", "TS", "TTS", "TTSZ", "TC", "TZ", "TTZ", "TZS", "TSZ"}, "4",
        "4", "4");
    add({"T"}, "3", "3", "3");
    add({"UI", "UJ", "UY"}, "0", "1", "");
    add({"UE", "U"}, "0", "", "");
    add({"V"}, "7", "7", "7");
    add({"W"}, "7", "7", "7");
    add({"X"}, "5", "54", "54");
    add({"Y"}, "1", "", "");
    add({"ZHDZH", "ZDZH", "ZDZ"}, "2", "4", "4");
    add({"ZHD", "ZD"}, "2", "43", "43");
    add({"ZSCH", "ZSH", "ZH", "ZS", "Z"}, "4", "4", "4");
    // The longest pattern wins.
    std::stable_sort(r.begin(), r.end(), [](const DmRule& a, const DmRule& b) {
      return std::strlen(a.pattern) > std::strlen(b.pattern);
    });
    return r;
  }();
  return rules;
}

// Each two-way reading forks the partial codes, and the function returns every distinct six-digit
// code. For "Peters": P gives 7, E before T gives nothing, T gives 3, and E gives nothing. RS at
// the end then gives "94" or "4", so the codes are 739400 and 734000.
std::set<std::string> DaitchMokotoff(const QString& name) {
  const std::string s = PlainLetters(name);
  struct Branch {
    std::string code;
    std::string last;  // the code of the previous letter group, empty after a vowel
  };
  // Starts with one empty branch, so a name without letters ends as the single code "000000".
  std::vector<Branch> branches{{}};
  auto isVowel = [](char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
  };
  size_t i = 0;
  while (i < s.size()) {
    const DmRule* rule = nullptr;
    for (const DmRule& r : DmRules()) {
      // compare clips the length at the end of s, so a pattern longer than the rest of the name
      // does not match.
      if (s.compare(i, std::strlen(r.pattern), r.pattern) == 0) {
        rule = &r;
        break;
      }
    }
    // A position that no rule covers is skipped and adds nothing.
    if (!rule) {
      ++i;
      continue;
    }
    const size_t next = i + std::strlen(rule->pattern);
    // The start of the name wins over the vowel case. The vowel test looks at the letter right
    // after the whole pattern, and the end of the name counts as no vowel.
    const char* codes = i == 0                                  ? rule->start
                        : next < s.size() && isVowel(s[next]) ? rule->vowel
                                                                : rule->other;
    const std::string text = codes;
    // Only the first bar splits. "|4" yields an empty alternative and "4".
    const size_t bar = text.find('|');
    const std::vector<std::string> alternatives =
        bar == std::string::npos ? std::vector<std::string>{text}
                                 : std::vector<std::string>{text.substr(0, bar), text.substr(bar + 1)};
    std::vector<Branch> grown;
    for (const Branch& b : branches) {
      for (const std::string& c : alternatives) {
        Branch n = b;
        // An empty code adds nothing but still becomes last, which is how a vowel lets an equal
        // code repeat. A code equal to the previous group's is dropped, as with the second F of
        // "Mokotoff", which gives 653700.
        if (!c.empty() && c != b.last) n.code += c;
        n.last = c;
        grown.push_back(n);
      }
    }
    // Branches multiply at each two-way group, so n such groups give up to 2^n branches.
    // Duplicates merge only in the final set.
    branches = std::move(grown);
    i = next;
  }
  std::set<std::string> result;
  for (Branch& b : branches) {
    // Pads short codes with zeros and cuts long ones to six.
    b.code.resize(6, '0');
    result.insert(b.code.substr(0, 6));
  }
  return result;
}

// ---------------------------------------------------------------------------------------
// The quality table.

using Group = QStringList;

// Reads one fixture from the directory named by VUDAD_FIXTURES and keeps the trimmed lines that
// are neither blank nor start with '#'. A failed open is reported but not fatal: the empty list it
// yields is caught by the size assertions in the tests.
QStringList FixtureLines(const char* file) {
  QFile f(QStringLiteral(VUDAD_FIXTURES "/names/") + QString::fromLatin1(file));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
  QStringList lines;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
    const QString t = line.trimmed();
    if (!t.isEmpty() && !t.startsWith(u'#')) lines.append(t);
  }
  return lines;
}

// Splits each line on '|' into trimmed spellings. In a groups file these are spellings of one
// name; in an apart file they are a pair.
std::vector<Group> ReadGroups(const char* file) {
  std::vector<Group> groups;
  for (const QString& line : FixtureLines(file)) {
    Group g;
    for (const QString& part : line.split(u'|')) g.append(part.trimmed());
    groups.push_back(g);
  }
  return groups;
}

// One way of deciding whether two spellings meet.
struct Method {
  const char* name;
  std::function<bool(const QString&, const QString&)> meet;
};

struct Figures {
  int pairs = 0;
  int met = 0;
  // Zero pairs give a rate of zero rather than a division by zero.
  double Rate() const { return pairs ? double(met) / pairs : 0; }
};

// Recall: the pairs within each group that meet.
Figures Recall(const std::vector<Group>& groups, const Method& m, QStringList* misses = nullptr) {
  Figures f;
  for (const Group& g : groups) {
    for (int i = 0; i < g.size(); ++i) {
      for (int j = i + 1; j < g.size(); ++j) {
        ++f.pairs;
        if (m.meet(g[i], g[j]))
          ++f.met;
        else if (misses)
          misses->append(g[i] + " / " + g[j]);
      }
    }
  }
  return f;
}

// Precision: the pairs that must stay apart and do (met counts those kept apart).
Figures Precision(const std::vector<Group>& pairs, const Method& m, QStringList* wrong = nullptr) {
  Figures f;
  for (const Group& p : pairs) {
    ++f.pairs;
    if (!m.meet(p[0], p[1]))
      ++f.met;
    else if (wrong)
      wrong->append(p[0] + " / " + p[1]);
  }
  return f;
}

// Pairs of spellings from different groups that meet: a wider look at false matches than
// the hand-picked pairs (some of these are related names, so this is shown, not judged).
Figures CrossGroup(const std::vector<Group>& groups, const std::function<QString(const QString&)>& key,
                   QStringList* examples) {
  Figures f;
  std::vector<std::pair<QString, int>> keyed;
  for (int g = 0; g < int(groups.size()); ++g)
    for (const QString& s : groups[g]) keyed.push_back({key(s), g});
  for (size_t i = 0; i < keyed.size(); ++i) {
    for (size_t j = i + 1; j < keyed.size(); ++j) {
      if (keyed[i].second == keyed[j].second) continue;
      ++f.pairs;
      if (keyed[i].first == keyed[j].first) {
        ++f.met;
        // Keeps at most 40 examples. keyed lists spellings in group order, so the two spellings
        // are found again by counting through the groups up to the flat indices i and j.
        if (examples && examples->size() < 40) {
          int n = 0;
          QString a, b;
          for (int g = 0; g < int(groups.size()); ++g)
            for (const QString& s : groups[g]) {
              if (size_t(n) == i) a = s;
              if (size_t(n) == j) b = s;
              ++n;
            }
          examples->append(a + " / " + b);
        }
      }
    }
  }
  return f;
}

// Two names meet when any code of one is among the codes of the other.
bool DmMeet(const QString& a, const QString& b) {
  const std::set<std::string> x = DaitchMokotoff(a), y = DaitchMokotoff(b);
  for (const std::string& c : x)
    if (y.count(c)) return true;
  return false;
}

void PrintList(const char* title, const QStringList& list) {
  // The size is cast to long long to match %lld whatever the list's size type is.
  std::printf("  %s (%lld):\n", title, (long long)list.size());
  for (const QString& s : list) std::printf("    %s\n", qPrintable(s));
}

struct Outcome {
  Figures recall, precision;
};

// Measures the three methods on one table, prints the figures and returns ours first.
std::vector<Outcome> Measure(const char* title, const std::vector<Group>& groups,
                             const std::vector<Group>& apart,
                             const std::function<QString(const QString&)>& ourKey) {
  const Method methods[] = {
      {"name key", [&](const QString& a, const QString& b) { return ourKey(a) == ourKey(b); }},
      {"soundex", [](const QString& a, const QString& b) { return Soundex(a) == Soundex(b); }},
      {"Daitch-Mokotoff", DmMeet},
  };
  std::printf("%s: %zu groups, %zu pairs that must stay apart\n", title, groups.size(), apart.size());
  std::vector<Outcome> out;
  QStringList misses, wrong;
  for (const Method& m : methods) {
    const bool ours = out.empty();
    Outcome o{Recall(groups, m, ours ? &misses : nullptr), Precision(apart, m, ours ? &wrong : nullptr)};
    std::printf("  %-16s recall %5.1f %% (%d of %d)   precision %5.1f %% (%d of %d)\n", m.name,
                100 * o.recall.Rate(), o.recall.met, o.recall.pairs, 100 * o.precision.Rate(),
                o.precision.met, o.precision.pairs);
    out.push_back(o);
  }
  QStringList cross;
  const Figures c = CrossGroup(groups, ourKey, &cross);
  std::printf("  name key: %d of %d pairs from different groups share a key\n", c.met, c.pairs);
  PrintList("spellings of one name that do not meet", misses);
  PrintList("different names that meet", wrong);
  PrintList("pairs from different groups that meet (first 40)", cross);
  return out;
}

// Each group needs at least two spellings to form a pair, with no spelling twice. Each apart row
// needs exactly two spellings.
void CheckFixture(const std::vector<Group>& groups, const std::vector<Group>& apart) {
  for (const Group& g : groups) {
    EXPECT_GE(g.size(), 2) << g.join(" | ").toStdString();
    EXPECT_EQ(QSet<QString>(g.begin(), g.end()).size(), g.size())
        << "a spelling twice: " << g.join(" | ").toStdString();
  }
  for (const Group& p : apart) EXPECT_EQ(p.size(), 2) << p.join(" | ").toStdString();
}

// Our key must reach 95 % on both figures and make at most half the errors of each
// reference on each figure.
void ExpectClearlyAbove(const std::vector<Outcome>& o) {
  EXPECT_GE(o[0].recall.Rate(), 0.95);
  EXPECT_GE(o[0].precision.Rate(), 0.95);
  for (size_t r = 1; r < o.size(); ++r) {
    EXPECT_LE(2 * (1 - o[0].recall.Rate()), 1 - o[r].recall.Rate()) << "recall, reference " << r;
    EXPECT_LE(2 * (1 - o[0].precision.Rate()), 1 - o[r].precision.Rate())
        << "precision, reference " << r;
  }
}

TEST(NameKeyQuality, Surnames) {
  const std::vector<Group> groups = ReadGroups("surname_groups.txt");
  const std::vector<Group> apart = ReadGroups("surname_apart.txt");
  // The minimum table sizes make an empty or truncated fixture fail instead of passing on a
  // handful of pairs.
  ASSERT_GE(groups.size(), 150u);
  ASSERT_GE(apart.size(), 100u);
  CheckFixture(groups, apart);
  const auto o = Measure("Surnames", groups, apart, [](const QString& s) { return SurnameKey(s); });
  ExpectClearlyAbove(o);
}

TEST(NameKeyQuality, FirstNames) {
  const std::vector<Group> groups = ReadGroups("first_name_groups.txt");
  const std::vector<Group> apart = ReadGroups("first_name_apart.txt");
  ASSERT_GE(groups.size(), 50u);
  CheckFixture(groups, apart);
  const auto o =
      Measure("First names", groups, apart, [](const QString& s) { return FirstNameKey(s); });
  ExpectClearlyAbove(o);
}

// ---------------------------------------------------------------------------------------
// The rules of the header, each with its examples.

enum class Kind { Surname, Core, First };

// The empty return after the switch is reached only for a value outside the enum.
QString KeyOf(Kind kind, const char* name) {
  const QString n = QString::fromUtf8(name);
  switch (kind) {
    case Kind::Surname: return SurnameKey(n);
    case Kind::Core: return SurnameCoreKey(n);
    case Kind::First: return FirstNameKey(n);
  }
  return {};
}

// Each row gives a rule label, the key kind, two spellings and whether their keys must be equal.
TEST(NameKeyRules, EveryRuleWithItsExamples) {
  const struct {
    const char* rule;
    Kind kind;
    const char* a;
    const char* b;
    bool meet;
  } cases[] = {
      {"R1", Kind::Surname, "Lefèvre", "LEFEVRE", true},
      {"R1", Kind::Surname, "François", "Francois", true},
      {"R1", Kind::Surname, "Cæsens", "Caesens", true},
      {"R1", Kind::Surname, "Strauß", "Strauss", true},
      {"R1", Kind::Surname, "Vanĳck", "Vanijck", true},
      {"R2", Kind::Surname, "Pe?ters", "Peters", true},
      {"R2", Kind::Surname, "Pee[t]ers", "Peeters", true},
      {"R2", Kind::Surname, "Van-de-Velde", "Van de Velde", true},
      {"P1", Kind::Surname, "Van de Velde", "Vandevelde", true},
      {"P1", Kind::Surname, "Le Roy", "Leroy", true},
      {"P1", Kind::Surname, "Du Bois", "Dubois", true},
      {"P1", Kind::Surname, "De Smet", "Smet", false},
      {"P1", Kind::Surname, "Van de Velde", "Velde", false},
      {"P2", Kind::Surname, "Van den Velde", "Van de Velde", true},
      {"P2", Kind::Surname, "Vanden Velde", "Van de Velde", true},
      {"P2", Kind::Surname, "Vander Velde", "Van de Velde", true},
      {"P2", Kind::Surname, "V. d. Velde", "Van de Velde", true},
      {"P2", Kind::Surname, "D'Hondt", "De Hondt", true},
      {"P2", Kind::Surname, "Dhondt", "De Hondt", true},
      {"P2", Kind::Surname, "Von Dyck", "Van Dyck", true},
      {"P2", Kind::Surname, "'t Kint", "T'Kint", true},
      {"P2", Kind::Surname, "Van 't Hof", "Van het Hof", true},
      {"P2", Kind::Surname, "Van Velde", "Van de Velde", false},
      {"P3", Kind::Surname, "Vermeulen", "Van der Meulen", true},
      {"P3", Kind::Surname, "Verstraeten", "Vanderstraeten", true},
      {"P4", Kind::Surname, "Broeck van den", "Van den Broeck", true},
      {"P4", Kind::Surname, "Velde, van de", "Van de Velde", true},
      {"P5", Kind::Core, "Vandevelde", "Velde", true},
      {"P5", Kind::Core, "Van den Velde", "Velde", true},
      {"P5", Kind::Core, "Desmet", "Smet", true},
      {"P5", Kind::Core, "De Smet", "Smets", true},
      {"P5", Kind::Core, "Dhondt", "Hondt", true},
      {"P5", Kind::Core, "Vermeulen", "Meulen", true},
      {"P5", Kind::Core, "Dubois", "Bois", true},
      {"P5", Kind::Core, "Delvaux", "Vaux", true},
      {"P5", Kind::Core, "Delanghe", "Langhe", true},
      {"P5", Kind::Core, "Leroy", "Roy", false},
      {"P5", Kind::Core, "Lenaerts", "Naerts", false},
      {"P5", Kind::Core, "Devos", "Vos", true},
      {"S1", Kind::Surname, "Van Dyck", "Van Dijck", true},
      {"S1", Kind::Surname, "Peeters", "Pieters", true},
      {"S1", Kind::Surname, "Thys", "Theys", true},
      {"S1", Kind::Surname, "Smets", "Smits", true},
      {"S2", Kind::Surname, "Maes", "Maas", true},
      {"S2", Kind::Surname, "Claes", "Claeys", true},
      {"S2", Kind::Surname, "Aerts", "Arts", true},
      {"S3", Kind::Surname, "Huysmans", "Huijsmans", true},
      {"S3", Kind::Surname, "Huismans", "Huysmans", true},
      {"S4", Kind::Surname, "Wauters", "Wouters", true},
      {"S4", Kind::Surname, "Pauwels", "Pauels", true},
      {"S5", Kind::Surname, "Cools", "Claes", false},
      {"S5", Kind::Surname, "Moens", "Maes", false},
      {"S5", Kind::Surname, "Goes", "Goos", false},
      {"S6", Kind::Surname, "Verhaeghe", "Verhaege", true},
      {"S6", Kind::Surname, "Michiels", "Migiels", true},
      {"S6", Kind::Surname, "Christiaens", "Kristiaens", true},
      {"S6", Kind::Surname, "Bosch", "Bos", true},
      {"S6", Kind::Surname, "Van den Bossche", "Van den Bos", true},
      {"S6", Kind::Surname, "Schepers", "Sepers", false},
      {"S7", Kind::Surname, "Hendrickx", "Hendriks", true},
      {"S7", Kind::Surname, "Declercq", "De Klerck", true},
      {"S7", Kind::Surname, "Coppens", "Koppens", true},
      {"S7", Kind::Surname, "Celis", "Selis", true},
      {"S7", Kind::Surname, "Ceulemans", "Keulemans", true},
      {"S8", Kind::Surname, "Quaghebeur", "Kwaghebeur", true},
      {"S8", Kind::First, "Jacques", "Jaques", true},
      {"S9", Kind::Surname, "Hendrix", "Hendricks", true},
      {"S9", Kind::Surname, "Delvaux", "Delvau", true},
      {"S10", Kind::Surname, "Stephens", "Stevens", true},
      {"S10", Kind::Surname, "Vaes", "Faes", true},
      {"S10", Kind::Surname, "Lefebvre", "Lefevre", true},
      {"S11", Kind::Surname, "Thys", "Tys", true},
      {"S11", Kind::Surname, "Smedt", "Smet", true},
      {"S11", Kind::Surname, "Baerd", "Baert", true},
      {"S11", Kind::Surname, "Goedgebuer", "Goetgebuer", true},
      {"S11", Kind::Surname, "Vandevelde", "Vandevelte", true},
      {"S12", Kind::Surname, "Zegers", "Segers", true},
      {"S12", Kind::Surname, "Janszen", "Jansen", true},
      {"S13", Kind::First, "Johannes", "Joannes", true},
      {"S13", Kind::Surname, "Haesaert", "Aesaert", true},
      {"S14", Kind::Surname, "Coppens", "Copens", true},
      {"S14", Kind::Surname, "Goossens", "Gosens", true},
      {"S15", Kind::First, "Guislain", "Ghislain", true},
      {"S16", Kind::First, "Ioannes", "Joannes", true},
      {"S16", Kind::First, "Iacobus", "Jacobus", true},
      {"S17", Kind::Surname, "Lecomte", "Leconte", true},
      {"S18", Kind::First, "Hendricus", "Henricus", true},
      {"S19", Kind::Surname, "Dumont", "Dumon", true},
      {"S19", Kind::Surname, "Piront", "Piron", true},
      {"E1", Kind::Surname, "Janssens", "Janssen", true},
      {"E1", Kind::Surname, "Jansen", "Janse", true},
      {"E1", Kind::Surname, "Verhaeghe", "Verhaegen", true},
      {"E1", Kind::Surname, "Willemsen", "Willems", true},
      {"E1", Kind::Surname, "Georges", "George", true},
      {"E1", Kind::Surname, "Van Rompaye", "Van Rompay", true},
      {"E1", Kind::Surname, "Moens", "Moen", true},
      {"E1", Kind::Surname, "Moens", "Mo", false},
      {"E1", Kind::Surname, "Vos", "V", false},
      {"F1", Kind::First, "Jan-Baptist", "Jan Baptist", true},
      {"F2", Kind::First, "Catharina", "Catherina", true},
      {"F2", Kind::First, "Magdalena", "Magdelena", true},
      {"F3", Kind::First, "Eugène", "Eugénie", false},
      {"F3", Kind::First, "Hélène", "Helene", true},
      {"F4", Kind::First, "Joannes", "Johanna", false},
      {"F4", Kind::First, "Franciscus", "Francisca", false},
      {"F4", Kind::First, "Martinus", "Martina", false},
      {"F5", Kind::First, "Petrus", "Pieter", false},
      {"F5", Kind::First, "Pieter", "Pierre", false},
      {"F5", Kind::First, "Petrus", "Pierre", false},
      {"F5", Kind::First, "Jan", "Jean", false},
      {"F5", Kind::First, "Pieter", "Peter", true},
      {"F6", Kind::First, "Joes", "Joannes", false},
      {"F6", Kind::First, "Petri", "Petrus", false},
  };
  for (const auto& c : cases) {
    const QString a = KeyOf(c.kind, c.a), b = KeyOf(c.kind, c.b);
    // Every key must be non-empty, so two empty keys can never pass as a meet.
    EXPECT_FALSE(a.isEmpty()) << c.rule << ": " << c.a;
    if (c.meet)
      EXPECT_EQ(a, b) << c.rule << ": " << c.a << " / " << c.b;
    else
      EXPECT_NE(a, b) << c.rule << ": " << c.a << " / " << c.b;
  }
}

// A field of several first names keys every given name; a single name is one word of it.
TEST(NameKeyRules, FirstNameFieldHoldsOneKeyPerGivenName) {
  // The double space still yields three words. Each word equals the key of that name alone, and
  // "Johannes" can stand in for "Joannes" because the two meet.
  const QString field = FirstNameKey(u"Joannes Baptista  Petrus");
  const QStringList words = field.split(u' ');
  ASSERT_EQ(words.size(), 3) << qPrintable(field);
  EXPECT_EQ(words[0], FirstNameKey(u"Johannes"));
  EXPECT_EQ(words[1], FirstNameKey(u"Baptista"));
  EXPECT_EQ(words[2], FirstNameKey(u"Petrus"));
  EXPECT_EQ(FirstNameKey(u"Marie-Louise"), FirstNameKey(u"Marie Louise"));
}

// Keys are stored: these values may only change together with kNameKeyVersion.
TEST(NameKeyRules, StoredKeysOfVersionOne) {
  // The version and the exact strings are checked together, so a change in the key logic shows
  // here as a mismatch.
  ASSERT_EQ(kNameKeyVersion, 1);
  const struct {
    Kind kind;
    const char* name;
    const char* key;
  } cases[] = {
      {Kind::Surname, "Peeters", "PETER"},          {Kind::Surname, "Van den Broeck", "FANDEBRVK"},
      {Kind::Core, "Van den Broeck", "BRVK"},       {Kind::Surname, "Huysmans", "YSMAN"},
      {Kind::Surname, "Claeys", "KLA"},             {Kind::Surname, "Pauwels", "PCEL"},
      {Kind::Surname, "Vermeulen", "FANDEMXL"},     {Kind::Surname, "François", "FRANKQ"},
      {Kind::First, "Joannes Baptista", "JOENES BAPTESTA"},
      {Kind::First, "Eugène", "XGENH"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyOf(c.kind, c.name), QString::fromLatin1(c.key)) << c.name;
}

// Whatever comes in, the key is plain upper-case ASCII of bounded length, and the same for
// composed and decomposed accents.
TEST(NameKeyRules, AnyInputGivesAPlainBoundedKey) {
  // Inputs without Latin letters, whether empty, punctuation only, Cyrillic or digits, give an
  // empty key.
  EXPECT_EQ(SurnameKey(u""), QString());
  EXPECT_EQ(SurnameKey(u" -,.'() "), QString());
  EXPECT_EQ(FirstNameKey(u"  "), QString());
  EXPECT_EQ(SurnameKey(u"Петров"), QString());
  EXPECT_EQ(SurnameCoreKey(u"123"), QString());
  const QString decomposed = QString::fromUtf8("Le\xcc\x81onard");  // e + combining acute
  EXPECT_EQ(SurnameKey(decomposed), SurnameKey(u"Léonard"));
  EXPECT_EQ(SurnameKey(u"Ｐｅｅｔｅｒｓ"), SurnameKey(u"Peeters"));  // full-width letters

  QString longName;
  for (int i = 0; i < 200; ++i) longName += QStringLiteral("Van de Velde-Peeters ");
  // A NUL, an emoji, a replacement character, a no-break space and a typographic apostrophe,
  // followed by a lone surrogate.
  QString strange = QStringLiteral("De\u0000Smet\U0001F600\uFFFDVan\u00A0Dyck\u2019s");
  strange += QChar(0xD800);  // a lone surrogate half
  // Every x spells two letters: a long run of them once wrote beyond the spelling.
  const QString xs = QString(300, u'X') + QStringLiteral(", Jan");
  // Tries a name of about 4200 characters, the odd characters, 300 X's before a comma, and 97
  // lower-case x's. Every key of every kind may hold only A–Z and spaces. Surname keys must stay
  // within kNameKeyMaxLength, and the first-name field within kNameKeyBufferSize.
  for (const QString& name : {longName, strange, xs, QString(97, u'x')}) {
    for (const QString& key : {SurnameKey(name), SurnameCoreKey(name), FirstNameKey(name)}) {
      for (QChar c : key) EXPECT_TRUE((c >= u'A' && c <= u'Z') || c == u' ') << key.toStdString();
    }
    EXPECT_LE(SurnameKey(name).size(), kNameKeyMaxLength);
    EXPECT_LE(SurnameCoreKey(name).size(), kNameKeyMaxLength);
    EXPECT_LE(FirstNameKey(name).size(), kNameKeyBufferSize);
  }
}

// SurnameKeysOf and the buffer forms give what the single functions give.
TEST(NameKeyRules, AllFormsGiveTheSameKeys) {
  // Includes a lower-case prefix, a comma form and the empty name.
  for (const char* name : {"Van den Broeck", "Peeters", "Desmet", "d'Hondt", "Velde, van de", ""}) {
    const QString n = QString::fromUtf8(name);
    const SurnameKeys k = SurnameKeysOf(n);
    EXPECT_EQ(k.key, SurnameKey(n)) << name;
    EXPECT_EQ(k.core, SurnameCoreKey(n)) << name;
    NameKeyBuffer key, core;
    // The buffers must equal the string forms whatever size they held before the call.
    key.size = 7;  // whatever a previous name left
    SurnameKeysInto(n, key, core);
    EXPECT_EQ(QString::fromLatin1(key.View()), k.key) << name;
    EXPECT_EQ(QString::fromLatin1(core.View()), k.core) << name;
    NameKeyBuffer first;
    FirstNameKeyInto(n, first);
    EXPECT_EQ(QString::fromLatin1(first.View()), FirstNameKey(n)) << name;
  }
  // A name with no prefix has a core equal to its full key.
  EXPECT_EQ(SurnameKeysOf(u"Peeters").key, SurnameKeysOf(u"Peeters").core);
}

// A long field of first names keeps the given names that fit whole.
TEST(NameKeyRules, LongFirstNameFieldKeepsWholeNames) {
  QString field;
  // Sixty given names, far more than the buffer holds.
  for (int i = 0; i < 30; ++i) field += QStringLiteral("Maria Josepha ");
  const QString key = FirstNameKey(field);
  EXPECT_LE(key.size(), kNameKeyBufferSize);
  // The key must come within 12 characters of the limit and hold only whole keys, so the field is
  // cut between names, never inside one.
  EXPECT_GT(key.size(), kNameKeyBufferSize - 12);
  for (const QString& word : key.split(u' '))
    EXPECT_TRUE(word == FirstNameKey(u"Maria") || word == FirstNameKey(u"Josepha")) << qPrintable(key);
}

// A prefix and a name given apart key like the name as the database holds it.
TEST(NameKeyRules, PrefixGivenApart) {
  // Each prefix and name, keyed apart, must match the joined spelling. "Van" with "Dijck" against
  // "Vandyck" also relies on ij and y meeting.
  const struct {
    const char16_t* prefix;
    const char16_t* name;
    const char16_t* joined;
  } cases[] = {{u"van den", u"Broeck", u"van den Broeck"},
               {u"d'", u"Hondt", u"D'Hondt"},
               {u"", u"Peeters", u"Peeters"},
               {u"Van", u"Dijck", u"Vandyck"}};
  for (const auto& c : cases) {
    const SurnameKeys apart = SurnameKeysOf(QStringView(c.prefix), QStringView(c.name));
    const SurnameKeys joined = SurnameKeysOf(QStringView(c.joined));
    EXPECT_EQ(apart.key, joined.key) << QString::fromUtf16(c.joined).toStdString();
    EXPECT_EQ(apart.core, joined.core) << QString::fromUtf16(c.joined).toStdString();
  }
  // The two parts never run together into one word: "t" + "Kint" is not "Tkint".
  EXPECT_EQ(SurnameKeysOf(u"t", u"Kint").core, SurnameCoreKey(u"Kint"));
  EXPECT_NE(SurnameCoreKey(u"Tkint"), SurnameCoreKey(u"Kint"));
}

// The references are only worth comparing with when they are right: published codes.
TEST(NameKeyReferences, KnownCodes) {
  // The reference functions are checked on fixed names and codes before their figures are trusted.
  // Daitch–Mokotoff expects the full set of codes, including those from two-way readings.
  const struct {
    const char* name;
    const char* code;
  } soundex[] = {{"Robert", "R163"},  {"Rupert", "R163"},   {"Rubin", "R150"},
                 {"Ashcraft", "A261"}, {"Tymczak", "T522"}, {"Pfister", "P236"},
                 {"Honeyman", "H555"}, {"Lee", "L000"},     {"Gutierrez", "G362"},
                 {"Jackson", "J250"}};
  for (const auto& c : soundex) EXPECT_EQ(Soundex(QString::fromLatin1(c.name)), c.code) << c.name;

  const struct {
    const char* name;
    std::set<std::string> codes;
  } dm[] = {
      {"Peters", {"739400", "734000"}},
      {"Moskowitz", {"645740"}},
      {"Auerbach", {"097500", "097400"}},
      {"Jackson", {"154600", "454600", "145460", "445460"}},
      {"Lippszyc", {"874500", "874400"}},
      {"Halberstadt", {"587943", "587433"}},
      {"Eisenstadt", {"046433"}},
      {"Kleinman", {"586660"}},
      {"Manheim", {"665600"}},
      {"Breuer", {"791900"}},
      {"Mokotoff", {"653700"}},
      {"Augsburg", {"054795"}},
  };
  for (const auto& c : dm) EXPECT_EQ(DaitchMokotoff(QString::fromLatin1(c.name)), c.codes) << c.name;
}

}  // namespace
