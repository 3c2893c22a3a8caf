#pragma once
// Month names in the notations volunteers write: Dutch, French, Latin abbreviations and the
// months of the French republican calendar.

#include <QString>

namespace vudad {

// Which list a month word came from. Only the full Dutch names are the standard notation;
// "mrt", French and republican months are read but marked as not standard.
enum class MonthList { None, Dutch, DutchShort, French, Republican };

struct MonthMatch {
  int month = 0;  // 1..12, 13 for the republican complementary days; 0 when not recognised
  MonthList list = MonthList::None;
};

// The month a word names. Case and accents are ignored. A word is read as the month name
// that it shares the longest beginning with (at least three letters, so "juil" is July,
// "brum" brumaire, "sept" September); when that is not decisive, as the first three-letter
// stem it contains, in the order Dutch, "mrt", French, republican.
MonthMatch MatchMonthWord(const QString& word);

}  // namespace vudad
