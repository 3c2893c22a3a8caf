#pragma once
// A full date typed on the date page: day, month (a number or a Dutch month name) and year,
// as "5 maart 1850", "5/3/1850" or "05-mrt.-1850".

#include <QString>

namespace vudad {

// The first and last year a date of the database may hold.
inline constexpr int kFirstDateYear = 1534;
inline constexpr int kLastDateYear = 2045;

// Reads a date text into the date value yyyymmdd: three parts separated by anything other
// than letters and digits; the day 1..31, the month 1..12 or a word whose first three
// letters begin a month name "januari" .. "december" (the last such month counts), the year
// 1534..2045. An empty (blank) text gives 0. False for anything else.
bool ParseDateText(const QString& text, int& value);

// "De datum is niet volgens het vereiste formaat of buiten de grenzen van de databank."
QString DateTextError();

}  // namespace vudad
