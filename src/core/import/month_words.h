#pragma once
// Month names in the notations volunteers write: Dutch, French, Latin, English and Spanish
// names, their abbreviations, and the months of the French republican calendar.

#include <QString>

namespace vudad {

// Which list a month word came from. Only the Dutch names are the standard notation; "mrt",
// French, republican and other months are read but marked as not standard.
enum class MonthList { None, Dutch, DutchShort, French, Republican, Other };

struct MonthMatch {
  int month = 0;  // 1..12, 13 for the republican complementary days; 0 when not recognised
  MonthList list = MonthList::None;
};

// The month a word names. Case and accents are ignored. The word must be a month name
// ("mei", "juillet", "martii", "march"), or the beginning of month names of one month, of at
// least three letters ("sept", "juil", "brum"; "jui" is June, as the three-letter stem). Any
// other word, one that merely contains a stem ("Matheo") or begins like a name ("Maartje")
// included, names no month.
MonthMatch MatchMonthWord(const QString& word);

}  // namespace vudad
