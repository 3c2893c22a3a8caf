/*
 * Converts between dates and one day count that ties the Gregorian, Julian and French republican
 * calendars together, and turns the results into the Dutch and French texts the window shows.
 * AbsoluteDay and DateFromAbsolute walk that count in opposite directions, and WeekdayOf,
 * SundayOnOrBefore and the republican conversions build on it. The republican side rests on three
 * per-year tables, and a compile-time check tests them against the Gregorian leap rule, so a wrong
 * entry stops the build. The bool-returning conversions return false and leave their outputs
 * untouched on input they refuse. Out of range, the name lookups return an empty text or the fixed
 * text "onbekend".
 */
#include "calendar/kalender.h"

#include <array>

namespace vudad {

namespace {

// Division and remainder rounding towards minus infinity, so that day numbers before the
// start of the count still land in the right year and weekday.
constexpr int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// Example: FloorDiv(-1, 4) is -1 where plain -1 / 4 gives 0, and FloorMod(-1, 7) is 6, so for a
// positive b the remainder is always in 0..b-1.
constexpr int FloorMod(int a, int b) { return a - b * FloorDiv(a, b); }

// Month lengths of a common year; MonthLength adds February's leap day.
constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Per republican year 1..14 (index 0 unused): complementary days, the day in September of
// 1 Vendémiaire (Gregorian year 1791 + n) and its weekday (1 = Monday .. 7 = Sunday).
constexpr std::array<int, 15> kComplementary = {0, 5, 5, 6, 5, 5, 5, 6, 5, 5, 5, 6, 5, 5, 5};
constexpr std::array<int, 15> kVendemiaireDay = {0,  22, 22, 22, 23, 22, 22, 22,
                                                 23, 23, 23, 23, 24, 23, 23};
constexpr std::array<int, 15> kVendemiaireWeekday = {0, 6, 7, 1, 3, 4, 5, 6, 1, 2, 3, 4, 6, 7, 1};

// Every republican year starts the day after the previous one ends.
constexpr bool RepublicanYearsAreContiguous() {
  // For each pair of neighbouring years, checks that the weekday carries on and that the shift of
  // the September start day matches the earlier year's length.
  for (int n = 1; n < kFrenchYears; ++n) {
    const int length = 360 + kComplementary[n];
    if (kVendemiaireWeekday[n + 1] != (kVendemiaireWeekday[n] - 1 + length) % 7 + 1) return false;
    const int gregorian = 1791 + n;
    // The Gregorian leap rule without its 400-year case; the years 1793..1806 contain no multiple
    // of 400.
    const bool nextLeap = (gregorian + 1) % 4 == 0 && (gregorian + 1) % 100 != 0;
    // From 1 Vendémiaire of year n to the same September day a year later.
    const int sameDayNextYear = 365 + (nextLeap ? 1 : 0);
    // Example for year 3, which has 6 complementary days: 366 days against 365 from September 1794
    // to September 1795, so year 4 must start one day later, on the 23rd.
    if (kVendemiaireDay[n + 1] - kVendemiaireDay[n] != length - sameDayNextYear) return false;
  }
  return true;
}
static_assert(RepublicanYearsAreContiguous());

const char* const kFrenchMonths[13] = {
    "Vendémiaire", "Brumaire",  "Frimaire",  "Nivôse",    "Pluviôse",
    "Ventôse",     "Germinal",  "Floréal",   "Prairial",  "Messidor",
    "Thermidor",   "Fructidor", "Jours complémentaires"};
const char* const kDecadeDays[10] = {"Primidi", "Duodi",  "Tridi",  "Quartidi", "Quintidi",
                                     "Sextidi", "Septidi", "Octidi", "Nonidi",   "Décadi"};
const char* const kComplementaryDays[6] = {
    "1-Jour de la vertu",   "2-Jour du génie",        "3-Jour du travail",
    "4-Jour de l'opinion",  "5-Jour des récompenses", "6-Jour de la révolution"};
const char* const kGregorianMonths[12] = {"januari", "februari", "maart",     "april",
                                          "mei",     "juni",     "juli",      "augustus",
                                          "september", "oktober", "november", "december"};
const char* const kWeekdays[7] = {"Maandag",  "Dinsdag",  "Woensdag", "Donderdag",
                                  "Vrijdag",  "Zaterdag", "Zondag"};

bool IsFrenchYear(int jaar) { return jaar >= 1 && jaar <= kFrenchYears; }

}  // namespace

// --- Gregorian and Julian calendars -------------------------------------------------------

bool IsLeapYear(Calendar cal, int year) {
  // Julian: every fourth year. Gregorian also drops century years not divisible by 400, so 1900 is
  // no leap year there but 2000 is. FloorMod keeps years below 1 right.
  if (FloorMod(year, 4) != 0) return false;
  if (cal == Calendar::Julian) return true;
  return FloorMod(year, 100) != 0 || FloorMod(year, 400) == 0;
}

int MonthLength(Calendar cal, int month, int year) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(cal, year)) return 29;
  return kMonthDays[month - 1];
}

// Sums the day, the full months before it, 365 per earlier year and the leap days before that
// year. Example: Gregorian 1 January of year 1 gives 1, a Monday.
int AbsoluteDay(Calendar cal, int day, int month, int year) {
  int n = day;
  // The m <= 12 bound stops a month above 12 from adding further months.
  for (int m = 1; m < month && m <= 12; ++m) n += MonthLength(cal, m, year);
  const int y = year - 1;
  n += 365 * y + FloorDiv(y, 4);
  // The Julian count keeps every fourth leap day; the -2 aligns it with the Gregorian count, so
  // Julian 1 January of year 1 gives -1.
  if (cal == Calendar::Julian) return n - 2;
  return n - FloorDiv(y, 100) + FloorDiv(y, 400);
}

// Example: day 1 gives a first guess of year 0, and one step of the loop raises it to year 1.
void DateFromAbsolute(Calendar cal, int absDay, int& day, int& month, int& year) {
  // Start below the year and count up: a year has at most 366 days.
  year = FloorDiv(cal == Calendar::Julian ? absDay - 2 : absDay, 366);
  while (absDay >= AbsoluteDay(cal, 1, 1, year + 1)) ++year;
  month = 1;
  // The month advances while the day lies past that month's last day; December is the fallback, so
  // there are at most 11 steps.
  while (month < 12 && absDay > AbsoluteDay(cal, MonthLength(cal, month, year), month, year))
    ++month;
  // The day is the offset from the first of the found month, counted from 1.
  day = absDay - AbsoluteDay(cal, 1, month, year) + 1;
}

// Day 1 is a Monday, so the remainder is already the weekday, except that 0 becomes 7: days 0 and
// 7 are both Sundays.
int WeekdayOf(int absDay) {
  const int r = FloorMod(absDay, 7);  // 0 = Sunday
  return r == 0 ? 7 : r;
}

// Subtracts the days since the last Sunday: day 10, a Wednesday, gives 7, and a Sunday gives
// itself.
int SundayOnOrBefore(int absDay) { return absDay - FloorMod(absDay, 7); }

// Finds a March day number a, adds an offset e in 1..7 and rolls days past 31 into April. Example,
// Gregorian 2024: g = 10, d = 2, p = 4, a = 25, k = 0, b = 6, e = 6, so day 31, month 3.
bool EasterDate(int year, Calendar cal, int& day, int& month) {
  const int firstYear = cal == Calendar::Gregorian ? kFirstGregorianYear : kKerkFirstYear;
  if (year < firstYear || year > kKerkLastYear) return false;
  // All terms below are non-negative within the valid years, so plain division is exact.
  const int c = year / 100;
  const int g = year % 19;
  const int t = year % 100;
  const int d = (t + t / 4) % 7;
  int a = 0;
  int k = 0;
  if (cal == Calendar::Julian) {
    a = ((225 - 11 * g) % 30) + 21;
    k = (40 - c) % 7;
  } else {
    // Paschal full moon, with the lunar corrections of the centuries 21..40.
    int p = (c - 15) / 2 + 202 - 11 * g;
    switch (c) {
      case 21: case 24: case 25: case 27: case 28: case 29: case 30: case 31: case 32:
      case 34: case 35: case 38:
        p -= 1;
        break;
      case 33: case 36: case 37: case 39: case 40:
        p -= 2;
        break;
      default:
        break;
    }
    p %= 30;
    a = p + 21;
    if (p == 29) a -= 1;
    if (p == 28 && g > 10) a -= 1;
    // With the two steps below, k is mapped 0 to 0, 1 to 1, 2 to 3 and 3 to 5.
    k = (40 - c) % 4;
    if (k == 3) k += 1;
    if (k > 1) k += 1;
  }
  const int b = (a - 19) % 7;
  const int e = ((20 - b - k - d) % 7) + 1;
  day = a + e;
  month = 3;
  if (day > 31) {
    day -= 31;
    month = 4;
  }
  return true;
}

// --- French republican calendar -----------------------------------------------------------

int ComplementaryDays(int jaar) { return IsFrenchYear(jaar) ? kComplementary[jaar] : 0; }

int FrenchMonthLength(int maand, int jaar) {
  if (!IsFrenchYear(jaar) || maand < 1 || maand > 13) return 0;
  return maand == 13 ? kComplementary[jaar] : 30;
}

bool IsValidFrenchDate(int dag, int maand, int jaar) {
  return dag >= 1 && dag <= FrenchMonthLength(maand, jaar);
}

// Every earlier month has 30 days, so day 1 of month 13 is day 361.
int FrenchDayOfYear(int dag, int maand) { return dag + 30 * (maand - 1); }

bool FrenchToGregorian(int dag, int maand, int jaar, int& dayOfYear, int& day, int& month,
                       int& year, int& weekday) {
  if (!IsValidFrenchDate(dag, maand, jaar)) return false;
  const int j = FrenchDayOfYear(dag, maand);
  // Republican year n opens in September of Gregorian year 1791 + n, on the day the table gives;
  // the day of the year counts on from there.
  const int start = AbsoluteDay(Calendar::Gregorian, kVendemiaireDay[jaar], 9, 1791 + jaar);
  dayOfYear = j;
  DateFromAbsolute(Calendar::Gregorian, start + j - 1, day, month, year);
  // The weekday steps on j - 1 days from the year's first weekday; 1 Vendémiaire of year 1 gives
  // 6, Zaterdag.
  weekday = (kVendemiaireWeekday[jaar] - 1 + j - 1) % 7 + 1;
  return true;
}

bool IsValidGregorianEntry(int day, int month, int year) {
  if (year < 1792 || year > 1805 || month < 1 || month > 12) return false;
  if (day < 1 || day > MonthLength(Calendar::Gregorian, month, year)) return false;
  // The republic's first day is 22 September 1792.
  if (year == 1792 && (month < 9 || (month == 9 && day < 22))) return false;
  return true;
}

bool GregorianToFrench(int day, int month, int year, int& jaar, int& maand, int& dag) {
  if (!IsValidGregorianEntry(day, month, year)) return false;
  // n counts days from 1 on the republic's first day, so 22 September 1792 gives 1.
  int n = AbsoluteDay(Calendar::Gregorian, day, month, year) -
          AbsoluteDay(Calendar::Gregorian, 22, 9, 1792) + 1;
  int j = 1;
  // Takes off whole republican years; the j < kFrenchYears bound leaves the rest in year 14.
  // Example: 22 September 1793 gives n = 366, and year 1 has 365 days, so n = 1 in year 2.
  while (j < kFrenchYears && n > 360 + kComplementary[j]) {
    n -= 360 + kComplementary[j];
    ++j;
  }
  int m = 1;
  // Then takes off whole 30-day months; the m < 13 bound keeps the last days in month 13.
  while (m < 13 && n > 30) {
    n -= 30;
    ++m;
  }
  jaar = j;
  maand = m;
  dag = n;
  return true;
}

// --- names ------------------------------------------------------------------------------------

QString FrenchMonthName(int maand) {
  if (maand < 1 || maand > 13) return QStringLiteral("onbekend");
  return QString::fromUtf8(kFrenchMonths[maand - 1]);
}

QString DecadeDayLabel(int day) {
  return day >= 1 && day <= 10 ? QString::fromUtf8(kDecadeDays[day - 1]) : QString();
}

QString ComplementaryDayLabel(int day) {
  return day >= 1 && day <= 6 ? QString::fromUtf8(kComplementaryDays[day - 1]) : QString();
}

QString GregorianMonthName(int month) {
  return month >= 1 && month <= 12 ? QString::fromLatin1(kGregorianMonths[month - 1]) : QString();
}

QString GregorianMonthCaption(int month) {
  QString name = GregorianMonthName(month);
  // Only the first letter is upper-cased, so "januari" becomes "Januari"; a month out of range
  // stays empty.
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name;
}

QString WeekdayName(int weekday) {
  return weekday >= 1 && weekday <= 7 ? QString::fromLatin1(kWeekdays[weekday - 1]) : QString();
}

int ParseFrenchMonth(const QString& text) {
  QString name = text.trimmed().toLower();
  // The names start with a capital and go on in lower case, so "  BRUMAIRE " becomes "Brumaire" to
  // match.
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  for (int m = 1; m <= 13; ++m)
    if (name == FrenchMonthName(m)) return m;
  return 0;
}

int ParseGregorianMonth(const QString& text) {
  const QString name = text.trimmed().toLower();
  for (int m = 1; m <= 12; ++m)
    if (name == GregorianMonthName(m)) return m;
  return 0;
}

bool ParseWholeNumber(const QString& text, int& value) {
  bool ok = false;
  // Base 10, and the whole trimmed text must be a number; on failure value keeps what it held.
  const int v = text.trimmed().toInt(&ok, 10);
  if (ok) value = v;
  return ok;
}

// --- texts of the window ------------------------------------------------------------------------

QString FormatDayMonth(int weekday, int day, int month) {
  return WeekdayName(weekday) + QStringLiteral(", ") + QString::number(day) + QLatin1Char(' ') +
         GregorianMonthName(month);
}

QString FormatGregorianDate(int day, int month, int year) {
  const int weekday = WeekdayOf(AbsoluteDay(Calendar::Gregorian, day, month, year));
  return FormatDayMonth(weekday, day, month) + QLatin1Char(' ') + QString::number(year);
}

QString FrenchDateCaption(int dag, int maand, int jaar) {
  return QStringLiteral("%1 %2 - jaar %3").arg(dag).arg(FrenchMonthName(maand)).arg(jaar);
}

QString DecadeCaption(int dag, int maand) {
  // (dag + 9) / 10 is the décade within the month, 1..3, and each earlier month adds three: day 11
  // of month 2 gives 2 + 3 = 5, and month 13 gives 37.
  return QStringLiteral("Décade ") + QString::number((dag + 9) / 10 + 3 * maand - 3);
}

QString JourCaption(int dag, int maand) {
  return QStringLiteral("Jour ") + QString::number(FrenchDayOfYear(dag, maand));
}

}  // namespace vudad
