/*
 * Tests the calendar functions against Qt's calendars and against formulas written out here. It
 * covers the absolute day count and its inverse in the Julian and Gregorian calendars, weekdays,
 * and Easter in both calendars. It also covers the French republican calendar from 22 September
 * 1792 to 31 December 1805, with its validity checks, captions and month-name parsing. The two
 * reference Easter routines give EasterDate a second computation to agree with, year by year,
 * instead of a fixed table.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QCalendar>
#include <QDate>

#include "calendar/kalender.h"

using namespace vudad;

namespace {

// Absolute day number from Qt's Julian Day Number: day 1 is 1 January of year 1 (Gregorian).
int QtAbsoluteDay(int day, int month, int year, QCalendar::System system) {
  // QDate is built in the given calendar, so a Julian date and a Gregorian date of the same day
  // give the same number.
  return int(QDate(year, month, day, QCalendar(system)).toJulianDay() - 1721425);
}

// Gregorian Easter computed another way: the full moon from the lunar cycle with the
// century corrections, then the weekday, with the two exceptions folded into one term.
void ReferenceGregorianEaster(int y, int& day, int& month) {
  // Traced for 2024: a = 10, b = 20, h = 4, l = 5, m = 0, n = 123. So n / 31 gives month 3 and n %
  // 31 + 1 gives day 31, Easter on 31 March, which the church calendar test expects too.
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  month = n / 31;
  day = n % 31 + 1;
}

// Julian Easter computed another way: full moon from the 19-year cycle, then the next Sunday
// from the year's positions in the 4- and 7-year cycles.
void ReferenceJulianEaster(int y, int& day, int& month) {
  // Traced for 1500: a = 0, b = 2, c = 18, d = 27, e = 1, n = 142. This gives month 4 and day 19,
  // the 19 April that the church calendar test expects for that year.
  const int a = y % 4, b = y % 7, c = y % 19;
  const int d = (19 * c + 15) % 30;
  const int e = (2 * a + 4 * b - d + 34) % 7;
  const int n = d + e + 114;
  month = n / 31;
  day = n % 31 + 1;
}

}  // namespace

TEST(Kalender, AbsoluteDayMatchesQtForBothCalendarsAndRoundTrips) {
  // Every day from 300 to 4100: the count agrees with Qt's, goes back to the same date and
  // names the same weekday.
  struct Case {
    Calendar cal;
    QCalendar::System system;
  };
  // Both calendars share one day count, so each is compared with Qt's count in its own calendar
  // system.
  for (const Case c : {Case{Calendar::Gregorian, QCalendar::System::Gregorian},
                       Case{Calendar::Julian, QCalendar::System::Julian}}) {
    const int first = QtAbsoluteDay(1, 1, 300, c.system);
    const int last = QtAbsoluteDay(31, 12, 4100, c.system);
    // expected advances by one per day across every month, so it also checks that the month
    // lengths add up without gaps.
    int expected = first;
    for (int year = 300; year <= 4100; ++year) {
      for (int month = 1; month <= 12; ++month) {
        const int length = MonthLength(c.cal, month, year);
        ASSERT_EQ(length, QCalendar(c.system).daysInMonth(month, year)) << year << "-" << month;
        for (int day = 1; day <= length; ++day, ++expected) {
          ASSERT_EQ(AbsoluteDay(c.cal, day, month, year), expected) << year << "-" << month;
          int d = 0, m = 0, y = 0;
          DateFromAbsolute(c.cal, expected, d, m, y);
          ASSERT_EQ(QDate(y, m, d, QCalendar(c.system)), QDate(year, month, day, QCalendar(c.system)));
          // The weekday of a day number does not depend on the calendar, so Qt's default calendar
          // serves for both. Qt counts Monday as 1 and Sunday as 7.
          ASSERT_EQ(WeekdayOf(expected),
                    QDate::fromJulianDay(expected + 1721425).dayOfWeek());
        }
      }
    }
    // After the last day, expected is one past the final count, which proves no day was skipped or
    // counted twice.
    EXPECT_EQ(expected, last + 1);
  }
  // The count starts on Monday 1 January of year 1.
  EXPECT_EQ(AbsoluteDay(Calendar::Gregorian, 1, 1, 1), 1);
  EXPECT_EQ(WeekdayOf(1), 1);
}

TEST(Kalender, SundayOnOrBefore) {
  // 31 March 2024 is a Sunday, so it is its own answer, and the six days after it map back to it.
  const int sunday = AbsoluteDay(Calendar::Gregorian, 31, 3, 2024);
  for (int offset = 0; offset < 7; ++offset)
    EXPECT_EQ(SundayOnOrBefore(sunday + offset), sunday) << offset;
  // The day before a Sunday belongs to the previous week, seven days earlier.
  EXPECT_EQ(SundayOnOrBefore(sunday - 1), sunday - 7);
}

TEST(Kalender, EasterAgreesWithIndependentAlgorithmsEveryYear) {
  for (int year = kKerkFirstYear; year <= kKerkLastYear; ++year) {
    int day = 0, month = 0, xDay = 0, xMonth = 0;
    // Julian Easter for every year, as the church calendar uses it up to 1582.
    ASSERT_TRUE(EasterDate(year, Calendar::Julian, day, month));
    ReferenceJulianEaster(year, xDay, xMonth);
    ASSERT_EQ(std::pair(month, day), std::pair(xMonth, xDay)) << "Julian " << year;
    // Gregorian Easter is only asked for from kFirstGregorianYear on; earlier years are checked in
    // the Julian calendar alone.
    if (year < kFirstGregorianYear) continue;
    ASSERT_TRUE(EasterDate(year, Calendar::Gregorian, day, month));
    ReferenceGregorianEaster(year, xDay, xMonth);
    ASSERT_EQ(std::pair(month, day), std::pair(xMonth, xDay)) << "Gregorian " << year;
  }
}

TEST(Kalender, EasterRefusesYearsOutsideItsRange) {
  struct Case {
    int year;
    Calendar cal;
  };
  for (const Case c : {Case{325, Calendar::Julian}, Case{4100, Calendar::Julian},
                       Case{1582, Calendar::Gregorian}, Case{4100, Calendar::Gregorian}}) {
    // The outputs start at -7 so the test can see that a refused year writes nothing to them.
    int day = -7, month = -7;
    EXPECT_FALSE(EasterDate(c.year, c.cal, day, month)) << c.year;
    EXPECT_EQ(day, -7);
    EXPECT_EQ(month, -7);
  }
}

TEST(Kalender, FrenchToGregorianKnownDates) {
  struct Case {
    int dag, maand, jaar;
    int day, month, year;
    const char* bar;
    const char* decade;
    int jour;
  };
  // jour is the day of the republican year, (maand - 1) * 30 + dag, and the décade is (jour - 1) /
  // 10 + 1. For 9 Thermidor that gives 10 * 30 + 9 = 309 and décade 31.
  const Case cases[] = {
      {1, 1, 1, 22, 9, 1792, "Zaterdag, 22 september 1792", "Décade 1", 1},
      {1, 1, 12, 24, 9, 1803, "Zaterdag, 24 september 1803", "Décade 1", 1},
      {9, 11, 2, 27, 7, 1794, "Zondag, 27 juli 1794", "Décade 31", 309},        // 9 Thermidor II
      {18, 2, 8, 9, 11, 1799, "Zaterdag, 9 november 1799", "Décade 5", 48},     // 18 Brumaire VIII
      {6, 13, 3, 22, 9, 1795, "Dinsdag, 22 september 1795", "Décade 37", 366},  // sextile day
      {10, 6, 4, 29, 2, 1796, "Maandag, 29 februari 1796", "Décade 16", 160},
      {10, 4, 14, 31, 12, 1805, "Dinsdag, 31 december 1805", "Décade 10", 100},
  };
  for (const Case& c : cases) {
    int j = 0, d = 0, m = 0, y = 0, w = 0;
    ASSERT_TRUE(FrenchToGregorian(c.dag, c.maand, c.jaar, j, d, m, y, w)) << c.bar;
    EXPECT_EQ(std::tuple(d, m, y), std::tuple(c.day, c.month, c.year)) << c.bar;
    // FormatDayMonth gives weekday, day and month; the year is appended separately.
    EXPECT_EQ(FormatDayMonth(w, d, m) + " " + QString::number(y), QString::fromUtf8(c.bar));
    EXPECT_EQ(j, c.jour);
    EXPECT_EQ(DecadeCaption(c.dag, c.maand), QString::fromUtf8(c.decade));
    EXPECT_EQ(JourCaption(c.dag, c.maand), QString("Jour %1").arg(c.jour));
    int jaar = 0, maand = 0, dag = 0;
    ASSERT_TRUE(GregorianToFrench(c.day, c.month, c.year, jaar, maand, dag));
    EXPECT_EQ(std::tuple(dag, maand, jaar), std::tuple(c.dag, c.maand, c.jaar)) << c.bar;
  }
  // Month 0 has no name and shows as onbekend.
  EXPECT_EQ(FrenchDateCaption(1, 1, 1), QString::fromUtf8("1 Vendémiaire - jaar 1"));
  EXPECT_EQ(FrenchDateCaption(3, 0, 2), "3 onbekend - jaar 2");
}

TEST(Kalender, EveryDayOfTheRepublicConvertsAndBack) {
  // 22 September 1792 .. 31 December 1805, day by day: the republican dates follow each other
  // without gap or repeat, and each goes back to the same Gregorian day and weekday.
  const QDate first(1792, 9, 22), last(1805, 12, 31);
  // Starting at day 0 of year 1 forces the first Gregorian day to convert to day 1 of year 1.
  int prevJaar = 1, prevDayOfYear = 0;
  for (QDate g = first; g <= last; g = g.addDays(1)) {
    int jaar = 0, maand = 0, dag = 0;
    ASSERT_TRUE(GregorianToFrench(g.day(), g.month(), g.year(), jaar, maand, dag))
        << g.toString(Qt::ISODate).toStdString();
    ASSERT_TRUE(IsValidFrenchDate(dag, maand, jaar)) << g.toString(Qt::ISODate).toStdString();
    const int dayOfYear = FrenchDayOfYear(dag, maand);
    if (jaar == prevJaar) {
      ASSERT_EQ(dayOfYear, prevDayOfYear + 1) << g.toString(Qt::ISODate).toStdString();
    } else {
      ASSERT_EQ(jaar, prevJaar + 1);
      // A year ends after 360 ordinary days plus its complementary days.
      ASSERT_EQ(prevDayOfYear, 360 + ComplementaryDays(prevJaar));
      ASSERT_EQ(dayOfYear, 1);
    }
    prevJaar = jaar;
    prevDayOfYear = dayOfYear;

    int j = 0, d = 0, m = 0, y = 0, w = 0;
    ASSERT_TRUE(FrenchToGregorian(dag, maand, jaar, j, d, m, y, w));
    ASSERT_EQ(QDate(y, m, d), g);
    ASSERT_EQ(j, dayOfYear);
    ASSERT_EQ(w, g.dayOfWeek()) << g.toString(Qt::ISODate).toStdString();
  }
  // The last day, 31 December 1805, falls in year 14.
  EXPECT_EQ(prevJaar, 14);
}

TEST(Kalender, GregorianEntryCheck) {
  struct Case {
    int day, month, year;
    bool valid;
  };
  // Valid entries lie between 22 September 1792 and 31 December 1805. 1800 has no 29 February,
  // being a century year not divisible by 400, while 1796 and 1804 do.
  const Case cases[] = {
      {22, 9, 1792, true},   {21, 9, 1792, false}, {31, 8, 1792, false}, {1, 10, 1792, true},
      {31, 12, 1805, true},  {1, 1, 1806, false},  {29, 2, 1796, true},  {29, 2, 1800, false},
      {29, 2, 1804, true},   {29, 2, 1801, false}, {31, 4, 1795, false}, {30, 4, 1795, true},
      {31, 11, 1795, false}, {0, 1, 1800, false},  {32, 1, 1800, false}, {1, 0, 1800, false},
      {1, 13, 1800, false},  {-1, -1, -1, false},  {1, 1, 1791, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidGregorianEntry(c.day, c.month, c.year), c.valid)
        << c.day << "-" << c.month << "-" << c.year;
    // Outputs preset to 77 must come through a refused conversion unchanged.
    int jaar = 77, maand = 77, dag = 77;
    EXPECT_EQ(GregorianToFrench(c.day, c.month, c.year, jaar, maand, dag), c.valid);
    if (!c.valid) {
      EXPECT_EQ(std::tuple(jaar, maand, dag), std::tuple(77, 77, 77));
    }
  }
}

TEST(Kalender, FrenchDateCheck) {
  struct Case {
    int dag, maand, jaar;
    bool valid;
  };
  // Days run 1 to 30, months 1 to 13 (13 holding the complementary days), and years 1 to 14.
  const Case cases[] = {
      {30, 12, 1, true},  {31, 1, 1, false},  {0, 1, 1, false},   {6, 13, 3, true},
      {6, 13, 4, false},  {5, 13, 4, true},   {6, 13, 11, true},  {1, 14, 1, false},
      {1, 0, 1, false},   {1, 1, 0, false},   {1, 1, 15, false},  {1, 1, 14, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidFrenchDate(c.dag, c.maand, c.jaar), c.valid)
        << c.dag << "-" << c.maand << "-" << c.jaar;
    int j = 77, d = 77, m = 77, y = 77, w = 77;
    EXPECT_EQ(FrenchToGregorian(c.dag, c.maand, c.jaar, j, d, m, y, w), c.valid);
  }
  // Years 3, 7 and 11 have six complementary days, the others five.
  for (int jaar = 1; jaar <= 14; ++jaar)
    EXPECT_EQ(ComplementaryDays(jaar), jaar == 3 || jaar == 7 || jaar == 11 ? 6 : 5) << jaar;
}

TEST(Kalender, TypedMonthNames) {
  struct Case {
    const char* text;
    int french;
    int gregorian;
  };
  // French names must carry their accents but ignore case, accented capitals included, and
  // surrounding blanks. Gregorian names are the Dutch ones, also matched without case. Digits and
  // empty text give 0 in both.
  const Case cases[] = {
      {"Vendémiaire", 1, 0},        {"  vendÉmiaire ", 1, 0},
      {"vendemiaire", 0, 0},        {"JOURS COMPLÉMENTAIRES", 13, 0},
      {"Nivôse", 4, 0},             {"  April ", 0, 4},
      {"DECEMBER", 0, 12},          {"maart", 0, 3},
      {"", 0, 0},                   {"13", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFrenchMonth(QString::fromUtf8(c.text)), c.french) << c.text;
    EXPECT_EQ(ParseGregorianMonth(QString::fromUtf8(c.text)), c.gregorian) << c.text;
  }
  EXPECT_EQ(GregorianMonthCaption(1), "Januari");
  // The caption form is capitalized, the plain name is lower case.
  EXPECT_EQ(GregorianMonthName(12), "december");
}

TEST(Kalender, ComplementaryDaysCarryTheirFrenchNames) {
  const QStringList expected = {"1-Jour de la vertu",  "2-Jour du génie",        "3-Jour du travail",
                                "4-Jour de l'opinion", "5-Jour des récompenses", "6-Jour de la révolution"};
  for (int day = 1; day <= 6; ++day) EXPECT_EQ(ComplementaryDayLabel(day), expected[day - 1]) << day;
}
