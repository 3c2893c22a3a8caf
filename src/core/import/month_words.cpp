#include "import/month_words.h"

#include <array>

#include "import/text_scan.h"

namespace vudad {

namespace {

struct MonthWord {
  const char* word;
  int month;
  MonthList list;
};

// Full month names. A written word is matched against these first, so that "juillet" is
// July although it contains the June stem "jui", and "brumaire" is not May for its "mai".
constexpr std::array<MonthWord, 38> kWords = {{
    {"januari", 1, MonthList::Dutch},
    {"februari", 2, MonthList::Dutch},
    {"maart", 3, MonthList::Dutch},
    {"mrt", 3, MonthList::DutchShort},
    {"april", 4, MonthList::Dutch},
    {"mei", 5, MonthList::Dutch},
    {"juni", 6, MonthList::Dutch},
    {"juli", 7, MonthList::Dutch},
    {"augustus", 8, MonthList::Dutch},
    {"september", 9, MonthList::Dutch},
    {"oktober", 10, MonthList::Dutch},
    {"november", 11, MonthList::Dutch},
    {"december", 12, MonthList::Dutch},
    {"janvier", 1, MonthList::French},
    {"fevrier", 2, MonthList::French},
    {"mars", 3, MonthList::French},
    {"avril", 4, MonthList::French},
    {"mai", 5, MonthList::French},
    {"juin", 6, MonthList::French},
    {"juillet", 7, MonthList::French},
    {"aout", 8, MonthList::French},
    {"septembre", 9, MonthList::French},
    {"octobre", 10, MonthList::French},
    {"novembre", 11, MonthList::French},
    {"decembre", 12, MonthList::French},
    {"vendemiaire", 1, MonthList::Republican},
    {"brumaire", 2, MonthList::Republican},
    {"frimaire", 3, MonthList::Republican},
    {"nivose", 4, MonthList::Republican},
    {"pluviose", 5, MonthList::Republican},
    {"ventose", 6, MonthList::Republican},
    {"germinal", 7, MonthList::Republican},
    {"floreal", 8, MonthList::Republican},
    {"prairial", 9, MonthList::Republican},
    {"messidor", 10, MonthList::Republican},
    {"thermidor", 11, MonthList::Republican},
    {"fructidor", 12, MonthList::Republican},
    {"complementaires", 13, MonthList::Republican},
}};

struct Stem {
  const char* stem;
  int month;
  MonthList list;
};

// The three-letter stems, searched in this order for words that no full name decides.
constexpr std::array<Stem, 38> kStems = {{
    {"jan", 1, MonthList::Dutch},       {"feb", 2, MonthList::Dutch},
    {"maa", 3, MonthList::Dutch},       {"apr", 4, MonthList::Dutch},
    {"mei", 5, MonthList::Dutch},       {"jun", 6, MonthList::Dutch},
    {"jul", 7, MonthList::Dutch},       {"aug", 8, MonthList::Dutch},
    {"sep", 9, MonthList::Dutch},       {"okt", 10, MonthList::Dutch},
    {"nov", 11, MonthList::Dutch},      {"dec", 12, MonthList::Dutch},
    {"mrt", 3, MonthList::DutchShort},  {"vie", 1, MonthList::French},
    {"fev", 2, MonthList::French},      {"mar", 3, MonthList::French},
    {"avr", 4, MonthList::French},      {"mai", 5, MonthList::French},
    {"jui", 6, MonthList::French},      {"iet", 7, MonthList::French},
    {"gus", 8, MonthList::French},      {"tem", 9, MonthList::French},
    {"oct", 10, MonthList::French},     {"vem", 11, MonthList::French},
    {"cem", 12, MonthList::French},     {"end", 1, MonthList::Republican},
    {"bru", 2, MonthList::Republican},  {"fri", 3, MonthList::Republican},
    {"niv", 4, MonthList::Republican},  {"plu", 5, MonthList::Republican},
    {"ent", 6, MonthList::Republican},  {"ger", 7, MonthList::Republican},
    {"flo", 8, MonthList::Republican},  {"pra", 9, MonthList::Republican},
    {"mes", 10, MonthList::Republican}, {"the", 11, MonthList::Republican},
    {"fru", 12, MonthList::Republican}, {"com", 13, MonthList::Republican},
}};

int CommonPrefixLength(const QString& a, QLatin1StringView b) {
  const int n = int(std::min(a.size(), b.size()));
  int i = 0;
  while (i < n && a[i] == QLatin1Char(b[i])) ++i;
  return i;
}

}  // namespace

MonthMatch MatchMonthWord(const QString& word) {
  const QString w = FoldAccents(word.toLower());
  if (w.size() < 3) return {};

  // The full name sharing the longest beginning decides, unless names of different
  // months share it equally ("jui" is juin as much as juillet).
  int best = 0;
  MonthMatch match;
  bool ambiguous = false;
  for (const MonthWord& m : kWords) {
    const int len = CommonPrefixLength(w, QLatin1String(m.word));
    if (len < 3) continue;
    if (len > best) {
      best = len;
      match = {m.month, m.list};
      ambiguous = false;
    } else if (len == best && m.month != match.month) {
      ambiguous = true;
    }
  }
  if (best >= 3 && !ambiguous) return match;

  // The first stem the word contains.
  for (const Stem& s : kStems)
    if (w.contains(QLatin1String(s.stem))) return {s.month, s.list};
  return {};
}

}  // namespace vudad
