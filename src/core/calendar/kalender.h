#pragma once
// Calendar arithmetic for the calendar window and `vudad-cli calendar`: absolute day
// numbers, Easter, and the French republican calendar of the years 1 to 14 (22 September
// 1792 .. 31 December 1805). Pure functions; the names and texts the window shows are here
// too, so that the window and the command line print the same.

#include <QString>

namespace vudad {

// Calendar codes of the day-number routines.
enum class Calendar : int { Julian = 1, Gregorian = 3 };
static_assert(int(Calendar::Julian) == 1 && int(Calendar::Gregorian) == 3);

// First and last year for which the church calendar (and EasterDate) is valid.
inline constexpr int kKerkFirstYear = 326;
inline constexpr int kKerkLastYear = 4099;
// First year of the Gregorian calendar in the church calendar; earlier years are Julian.
inline constexpr int kFirstGregorianYear = 1583;
// Number of republican years the converter knows.
inline constexpr int kFrenchYears = 14;

// --- Gregorian and Julian calendars ---------------------------------------------------

// True when `year` has 29 February in `cal`.
bool IsLeapYear(Calendar cal, int year);
// Number of days of `month` (1..12) in `year`; 0 for a month outside 1..12.
int MonthLength(Calendar cal, int month, int year);

// Days counted from 1 = Monday 1 January of year 1 (proleptic Gregorian); Julian dates map
// onto the same count. Expects a real date.
int AbsoluteDay(Calendar cal, int day, int month, int year);
// The date of absolute day `absDay` (>= 1) in `cal`.
void DateFromAbsolute(Calendar cal, int absDay, int& day, int& month, int& year);
// The weekday of an absolute day: 1 = Monday .. 7 = Sunday.
int WeekdayOf(int absDay);
// The absolute day of the Sunday on or before `absDay`.
int SundayOnOrBefore(int absDay);

// Easter Sunday of `year`. Julian Easter is valid for 326..4099, Gregorian Easter for
// 1583..4099; outside these years it returns false and leaves day and month alone.
bool EasterDate(int year, Calendar cal, int& day, int& month);

// --- French republican calendar ----------------------------------------------------------

// Complementary days (5 or 6) of republican year `jaar` (1..14); 0 outside.
int ComplementaryDays(int jaar);
// Days in republican month `maand` of `jaar`: 30, or the complementary days in month 13.
int FrenchMonthLength(int maand, int jaar);
// True for a day that exists: month 1..13, year 1..14, day within that month.
bool IsValidFrenchDate(int dag, int maand, int jaar);
// Day of the republican year (1..366).
int FrenchDayOfYear(int dag, int maand);

// The Gregorian date and weekday (1 = Monday .. 7 = Sunday) of a republican date, and its
// day of the year. Returns false (outputs untouched) for a date IsValidFrenchDate refuses.
bool FrenchToGregorian(int dag, int maand, int jaar, int& dayOfYear, int& day, int& month,
                       int& year, int& weekday);
// True for a Gregorian date the converter accepts: a real date from 22 September 1792 to
// 31 December 1805.
bool IsValidGregorianEntry(int day, int month, int year);
// The republican date of a Gregorian date. Returns false (outputs untouched) for a date
// IsValidGregorianEntry refuses.
bool GregorianToFrench(int day, int month, int year, int& jaar, int& maand, int& dag);

// --- names ------------------------------------------------------------------------------

// "Vendémiaire" .. "Jours complémentaires" for 1..13, "onbekend" otherwise.
QString FrenchMonthName(int maand);
// "Primidi" .. "Décadi" for the days 1..10 of a décade.
QString DecadeDayLabel(int day);
// "1-Jour de la vertu" .. "6-Jour de la révolution".
QString ComplementaryDayLabel(int day);
// "januari" .. "december".
QString GregorianMonthName(int month);
// "Januari" .. "December", as the Gregorian month box lists them.
QString GregorianMonthCaption(int month);
// "Maandag" .. "Zondag" for 1..7.
QString WeekdayName(int weekday);

// A typed republican month: trimmed, lower-cased, first letter capitalised and compared with
// the 13 names. Returns 1..13, or 0 when it is none of them.
int ParseFrenchMonth(const QString& text);
// A typed Gregorian month compared lower-cased with "januari" .. "december"; 1..12 or 0.
int ParseGregorianMonth(const QString& text);
// A typed whole number (surrounding blanks allowed); false when the text is not one.
bool ParseWholeNumber(const QString& text, int& value);

// --- texts of the window -------------------------------------------------------------------

// "Zondag, 31 maart".
QString FormatDayMonth(int weekday, int day, int month);
// "Zaterdag, 22 september 1792" (the weekday is computed).
QString FormatGregorianDate(int day, int month, int year);
// "1 Vendémiaire - jaar 1".
QString FrenchDateCaption(int dag, int maand, int jaar);
// "Décade 1": the décade of the republican year.
QString DecadeCaption(int dag, int maand);
// "Jour 1": the day of the republican year.
QString JourCaption(int dag, int maand);

}  // namespace vudad
