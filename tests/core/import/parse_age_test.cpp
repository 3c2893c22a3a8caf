/*
 * Checks ParseAge against tables of age texts in several languages, comparing the encoded value
 * and the exact status flags. The second table also compares the separate counts of years, months,
 * weeks, days and hours. As the expected values show, an age is stored negative: years times
 * 1,000,000, plus months times 10,000, plus days times 100, plus hours, with weeks counted as
 * seven days.
 */
#include "import/parse_age.h"

#include <gtest/gtest.h>

#include <tuple>

#include "model/datum.h"
#include "support/field_status_printer.h"

using namespace vudad;

namespace {

// A worked carry: 15 weeks are 105 days, which become 3 months of 28 days plus 21 days, hence
// -30000 - 2100. In the same way, 100 days become 3 months and 16 days, and 120 hours become 5
// days.
TEST(ParseAge, Table) {
  const struct {
    const char* text;
    int value;
    TFieldStatus status;
  } cases[] = {
      {"2 j 3 m", -2030000, {fcYears, fcMonths, fcAge}},
      {"2j3m", -2030000, {fcYears, fcMonths, fcAge}},
      {"5", -5000000, {fcAge, fcNonStandard}},
      {"3 maanden", -30000, {fcMonths, fcAge}},
      {"45 jaar", -45000000, {fcYears, fcAge}},
      {"2 ans", -2000000, {fcYears, fcAge}},
      {"10 dagen", -1000, {fcDays, fcAge}},
      {"3 jours", -300, {fcDays, fcAge}},  // French days, not years
      {"2 semaines", -1400, {fcWeeks, fcAge}},
      {"5 uur", -5, {fcHours, fcAge}},
      {"6 heures", -6, {fcHours, fcAge}},
      {"1 w 3 d", -1000, {fcWeeks, fcDays, fcAge}},
      {"1j, 2m, 3w, 4d, 5u",
       -1020000 - 2500 - 5,
       {fcYears, fcMonths, fcWeeks, fcDays, fcHours, fcAge}},
      {"121 jaar", -121000000, {fcYears, fcAge, fcNonStandard}},
      // Large counts carry into the next unit instead of running into its digits.
      {"15 weken", -32100, {fcWeeks, fcAge}},
      {"100 dagen", -30000 - 1600, {fcDays, fcAge, fcNonStandard}},
      {"120 uur", -500, {fcHours, fcAge, fcNonStandard}},
      // Wrong texts.
      {"jaar", 0, {fcError}},
      {"", 0, {fcError}},
      {"3 x", 0, {fcError}},
      {"3", -3000000, {fcAge, fcNonStandard}},
      {"3 4", 0, {fcError}},
      {"2 jaar oud", 0, {fcYears, fcAge, fcError}},  // a word where the next count should be
      {"5000", 0, {fcAge, fcNonStandard, fcError, fcValue}},  // more than the value holds
  };
  for (const auto& c : cases) {
    const ParsedAge a = ParseAge(c.text);
    EXPECT_EQ(a.value, c.value) << c.text;
    // The status is compared as a whole set, so an extra or missing flag such as fcNonStandard
    // fails the case; FieldStatusText spells out what was actually set.
    EXPECT_EQ(a.status, c.status) << c.text << ": " << FieldStatusText(a.status).toStdString();
  }
}

// A half becomes the next smaller unit, flagged fcNonStandard: half a year is 6 months, half a
// month 2 weeks, half a week 3 days and half a day 12 hours.
TEST(ParseAge, ConnectingWordsAndHalves) {
  const struct {
    const char* text;
    int years, months, weeks, days, hours;
    TFieldStatus status;
  } cases[] = {
      {"1 jaar en 8 maanden", 1, 8, 0, 0, 0, {fcYears, fcMonths, fcAge}},
      {"1 an et 8 mois", 1, 8, 0, 0, 0, {fcYears, fcMonths, fcAge}},
      {"1 year and 8 months", 1, 8, 0, 0, 0, {fcYears, fcMonths, fcAge}},
      {"3 años y 2 meses", 3, 2, 0, 0, 0, {fcYears, fcMonths, fcAge}},
      {"2 ans et demi", 2, 6, 0, 0, 0, {fcYears, fcMonths, fcAge, fcNonStandard}},
      {"1 mes y medio", 0, 1, 2, 0, 0, {fcMonths, fcWeeks, fcAge, fcNonStandard}},
      {"2 1/2 years", 2, 6, 0, 0, 0, {fcYears, fcMonths, fcAge, fcNonStandard}},
      {"2½ jaar", 2, 6, 0, 0, 0, {fcYears, fcMonths, fcAge, fcNonStandard}},
      {"2 en een half jaar", 2, 6, 0, 0, 0, {fcYears, fcMonths, fcAge, fcNonStandard}},
      {"½ jaar", 0, 6, 0, 0, 0, {fcYears, fcMonths, fcAge, fcNonStandard}},
      {"1 week en een half", 0, 0, 1, 3, 0, {fcWeeks, fcDays, fcAge, fcNonStandard}},
      {"3 jours et demi", 0, 0, 0, 3, 12, {fcDays, fcHours, fcAge, fcNonStandard}},
      // Still not readable: the error bit stays.
      {"jaar en een half", 0, 0, 0, 0, 0, {fcError}},
      {"2 jaar en", 2, 0, 0, 0, 0, {fcYears, fcAge}},
      {"2 en 3 jaar", 0, 0, 0, 0, 0, {fcError}},
      {"21/2 jaar", 0, 0, 0, 0, 0, {fcError}},
  };
  for (const auto& c : cases) {
    const ParsedAge a = ParseAge(QString::fromUtf8(c.text));
    EXPECT_EQ(a.status, c.status) << c.text << ": " << FieldStatusText(a.status).toStdString();
    // An unreadable text leaves the value at 0, and its part counts are not compared.
    if (a.status.HitsErrorMask()) {
      EXPECT_EQ(a.value, 0) << c.text;
      continue;
    }
    EXPECT_EQ(std::tuple(a.years, a.months, a.weeks, a.days, a.hours),
              std::tuple(c.years, c.months, c.weeks, c.days, c.hours))
        << c.text;
    // EncodeLeeftijd takes its parts from hours up to years, the reverse of the table's order.
    EXPECT_EQ(a.value, EncodeLeeftijd(c.hours, c.days, c.weeks, c.months, c.years)) << c.text;
  }
}

// Reading the value back with DatumText shows the carry: 15 weeks are stored as 3 months and 3
// weeks.
TEST(ParseAge, FifteenWeeksReadsBackAsThreeMonthsThreeWeeks) {
  const ParsedAge a = ParseAge("15 weken");
  EXPECT_EQ(a.weeks, 15);
  EXPECT_EQ(DatumText(a.value, 1), "3m 3w");
}

}  // namespace
