#include "import/parse_age.h"

#include <gtest/gtest.h>

#include "model/datum.h"
#include "support/field_status_printer.h"

using namespace vudad;

namespace {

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
      {"2 jaar en 3 maanden", 0, {fcYears, fcAge, fcError, fcValue}},
      {"5000", 0, {fcAge, fcNonStandard, fcError, fcValue}},  // more than the value holds
  };
  for (const auto& c : cases) {
    const ParsedAge a = ParseAge(c.text);
    EXPECT_EQ(a.value, c.value) << c.text;
    EXPECT_EQ(a.status, c.status) << c.text << ": " << FieldStatusText(a.status).toStdString();
  }
}

TEST(ParseAge, FifteenWeeksReadsBackAsThreeMonthsThreeWeeks) {
  const ParsedAge a = ParseAge("15 weken");
  EXPECT_EQ(a.weeks, 15);
  EXPECT_EQ(DatumText(a.value, 1), "3m 3w");
}

}  // namespace
