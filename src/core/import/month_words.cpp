#include "import/month_words.h"

#include <QHash>
#include <array>

#include "import/text_scan.h"

namespace vudad {

namespace {

struct MonthWord {
  const char* word;
  int month;
  MonthList list;
};

// Month names without accents, the Dutch ones first: of the names of one month that a word
// begins, the first listed decides its list ("sept" is the Dutch September).
constexpr MonthWord kWords[] = {
    {"januari", 1, MonthList::Dutch},       {"februari", 2, MonthList::Dutch},
    {"maart", 3, MonthList::Dutch},         {"april", 4, MonthList::Dutch},
    {"mei", 5, MonthList::Dutch},           {"juni", 6, MonthList::Dutch},
    {"juli", 7, MonthList::Dutch},          {"augustus", 8, MonthList::Dutch},
    {"september", 9, MonthList::Dutch},     {"oktober", 10, MonthList::Dutch},
    {"november", 11, MonthList::Dutch},     {"december", 12, MonthList::Dutch},
    {"mrt", 3, MonthList::DutchShort},
    {"janvier", 1, MonthList::French},      {"fevrier", 2, MonthList::French},
    {"mars", 3, MonthList::French},         {"avril", 4, MonthList::French},
    {"mai", 5, MonthList::French},          {"juin", 6, MonthList::French},
    {"juillet", 7, MonthList::French},      {"aout", 8, MonthList::French},
    {"septembre", 9, MonthList::French},    {"octobre", 10, MonthList::French},
    {"novembre", 11, MonthList::French},    {"decembre", 12, MonthList::French},
    {"vendemiaire", 1, MonthList::Republican}, {"brumaire", 2, MonthList::Republican},
    {"frimaire", 3, MonthList::Republican},    {"nivose", 4, MonthList::Republican},
    {"pluviose", 5, MonthList::Republican},    {"ventose", 6, MonthList::Republican},
    {"germinal", 7, MonthList::Republican},    {"floreal", 8, MonthList::Republican},
    {"prairial", 9, MonthList::Republican},    {"messidor", 10, MonthList::Republican},
    {"thermidor", 11, MonthList::Republican},  {"fructidor", 12, MonthList::Republican},
    {"complementaires", 13, MonthList::Republican}, {"sansculottides", 13, MonthList::Republican},
    // Older Dutch spellings, Latin (parish registers), English and Spanish.
    {"januarij", 1, MonthList::Other},      {"februarij", 2, MonthList::Other},
    {"meij", 5, MonthList::Other},          {"junij", 6, MonthList::Other},
    {"julij", 7, MonthList::Other},
    {"januarii", 1, MonthList::Other},      {"januarius", 1, MonthList::Other},
    {"februarii", 2, MonthList::Other},     {"februarius", 2, MonthList::Other},
    {"martii", 3, MonthList::Other},        {"martius", 3, MonthList::Other},
    {"aprilis", 4, MonthList::Other},       {"maii", 5, MonthList::Other},
    {"maius", 5, MonthList::Other},         {"junii", 6, MonthList::Other},
    {"junius", 6, MonthList::Other},        {"julii", 7, MonthList::Other},
    {"julius", 7, MonthList::Other},        {"augusti", 8, MonthList::Other},
    {"septembris", 9, MonthList::Other},    {"octobris", 10, MonthList::Other},
    {"novembris", 11, MonthList::Other},    {"decembris", 12, MonthList::Other},
    {"january", 1, MonthList::Other},       {"february", 2, MonthList::Other},
    {"march", 3, MonthList::Other},         {"may", 5, MonthList::Other},
    {"june", 6, MonthList::Other},          {"july", 7, MonthList::Other},
    {"august", 8, MonthList::Other},        {"october", 10, MonthList::Other},
    {"enero", 1, MonthList::Other},         {"febrero", 2, MonthList::Other},
    {"marzo", 3, MonthList::Other},         {"abril", 4, MonthList::Other},
    {"mayo", 5, MonthList::Other},          {"junio", 6, MonthList::Other},
    {"julio", 7, MonthList::Other},         {"agosto", 8, MonthList::Other},
    {"septiembre", 9, MonthList::Other},    {"setiembre", 9, MonthList::Other},
    {"octubre", 10, MonthList::Other},      {"noviembre", 11, MonthList::Other},
    {"diciembre", 12, MonthList::Other},
};

// Three-letter beginnings that settle a beginning shared by names of two months: "jui" is
// juin (June), as it always was read.
constexpr MonthWord kStems[] = {{"jui", 6, MonthList::French}};

// Every name, and every beginning of at least three letters that names one month (or that
// a stem settles), with its month: built once, so that reading a word is one lookup.
const QHash<QString, MonthMatch>& MonthTable() {
  static const QHash<QString, MonthMatch> table = [] {
    QHash<QString, MonthMatch> names, begun;
    QHash<QString, bool> ambiguous;
    for (const MonthWord& m : kWords) {
      const QString name = QString::fromLatin1(m.word);
      if (!names.contains(name)) names.insert(name, {m.month, m.list});
      for (qsizetype n = 3; n < name.size(); ++n) {
        const QString prefix = name.left(n);
        auto it = begun.find(prefix);
        if (it == begun.end())
          begun.insert(prefix, {m.month, m.list});
        else if (it->month != m.month)
          ambiguous.insert(prefix, true);
      }
    }
    for (auto it = ambiguous.cbegin(); it != ambiguous.cend(); ++it) begun.remove(it.key());
    for (const MonthWord& s : kStems) begun.insert(QString::fromLatin1(s.word), {s.month, s.list});
    // A whole name wins over the beginning of another.
    for (auto it = names.cbegin(); it != names.cend(); ++it) begun.insert(it.key(), it.value());
    return begun;
  }();
  return table;
}

}  // namespace

MonthMatch MatchMonthWord(const QString& word) {
  if (word.size() < 3) return {};
  return MonthTable().value(FoldAccents(word));
}

}  // namespace vudad
