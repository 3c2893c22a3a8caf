/*
 * Checks FormatNumber, the serial-date conversions and the format-code helpers against the text a
 * spreadsheet shows with comma decimals, dot grouping and Dutch month and day names. Each
 * FormatCase row pairs a value, a format code and a date system with the expected text, and one
 * parameterized test formats each row and compares. Further tests cover values that cannot be
 * shown, DateToSerial and SerialToDate round trips in both date systems, and built-in code lookup
 * with date detection.
 */
#include <gtest/gtest.h>

#include "workbook/number_format.h"
#include "workbook_test_util.h"

using namespace vudad;

namespace {

// One table row: value is formatted with code, date1904 picks the 1904 date system instead of the
// 1900 one, and shown is the exact expected text.
struct FormatCase {
  double value;
  const char* code;
  bool date1904;
  const char* shown;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, ShowsAsTheSpreadsheetDoes) {
  const FormatCase& c = GetParam();
  // A missing result means the value cannot be shown, so it fails the assertion before the text is
  // compared.
  const std::optional<QString> shown = FormatNumber(c.value, QString::fromUtf8(c.code), c.date1904);
  ASSERT_TRUE(shown.has_value()) << c.code;
  EXPECT_EQ(*shown, QString::fromUtf8(c.shown)) << c.code << " " << c.value;
}

// Some worked rows: 1/3 gives "0,333333333" and -1/3 gives "-0,33333333", both eleven characters.
// In 123456789012 the integer part alone has twelve digits, so it switches to scientific. The
// trailing comma in "#,##0," divides by 1000, so 1500000 shows as "1.500 k". With "# ?/?", 0.5 has
// no whole part and leaves only the space. Serial 60 is the nonexistent 29 February 1900.
// 0.604166… of a day is 14.5 hours, so it shows 14:30. 0.999999999 rounds to a full day, and hh
// wraps it to 00:00:00. 0.0000115740740740741 is one second, 1/86400.
INSTANTIATE_TEST_SUITE_P(
    Codes, NumberFormatTest,
    ::testing::Values(
        // General: integers plain, decimals with a comma, at most eleven characters.
        FormatCase{1850, "General", false, "1850"}, FormatCase{0.1, "General", false, "0,1"},
        FormatCase{-12.5, "General", false, "-12,5"}, FormatCase{1.0 / 3, "General", false, "0,333333333"},
        FormatCase{-1.0 / 3, "General", false, "-0,33333333"}, FormatCase{0.00001234, "General", false, "1,234E-05"},
        FormatCase{1234.56789012, "General", false, "1234,56789"},
        FormatCase{123456789012.0, "General", false, "1,23457E+11"}, FormatCase{0, "General", false, "0"},
        // Fixed decimals, grouping, leading zeros, percent, scientific, scaling, literals.
        FormatCase{1234.5, "#,##0.00", false, "1.234,50"}, FormatCase{1234567, "#,##0", false, "1.234.567"},
        FormatCase{7, "000", false, "007"}, FormatCase{7, "\"Nr. \"000", false, "Nr. 007"},
        FormatCase{0.256, "0%", false, "26%"}, FormatCase{0.256, "0.0%", false, "25,6%"},
        FormatCase{12345.678, "0.00E+00", false, "1,23E+04"}, FormatCase{0.00012, "0.00E+00", false, "1,20E-04"},
        FormatCase{1500000, "#,##0,\" k\"", false, "1.500 k"}, FormatCase{-3.5, "0.00;(0.00)", false, "(3,50)"},
        FormatCase{0, "0;-0;\"nul\"", false, "nul"}, FormatCase{-3.5, "0.00", false, "-3,50"},
        FormatCase{2.5, "#.##", false, "2,5"}, FormatCase{0.5, "# ?/?", false, " 1/2"},
        FormatCase{1.75, "# ?/?", false, "1 3/4"}, FormatCase{12, "[Red]0", false, "12"},
        FormatCase{5, "[$€-813] #,##0.00", false, "€ 5,00"},
        // Dates: the 1900 system with its leap-year quirk, the 1904 system, Dutch names.
        FormatCase{1, "dd/mm/yyyy", false, "01/01/1900"}, FormatCase{59, "dd/mm/yyyy", false, "28/02/1900"},
        FormatCase{60, "dd/mm/yyyy", false, "29/02/1900"}, FormatCase{61, "dd/mm/yyyy", false, "01/03/1900"},
        FormatCase{1, "dd/mm/yyyy", true, "02/01/1904"}, FormatCase{0, "d/mm/yyyy", true, "1/01/1904"},
        FormatCase{2958465, "dd/mm/yyyy", false, "31/12/9999"},
        FormatCase{44927, "d mmmm yyyy", false, "1 januari 2023"}, FormatCase{44927, "dddd d mmm yy", false, "zondag 1 jan 23"},
        FormatCase{44986, "mmmm", false, "maart"}, FormatCase{44986, "mmmmm", false, "m"},
        FormatCase{5, "d/mm/yyyy", false, "5/01/1900"}, FormatCase{5, "dddd", false, "donderdag"},
        // Built-in 14 is the Belgian short date: day first.
        FormatCase{3653, "d/mm/yyyy", false, "31/12/1909"},
        // Times: rounding to the second, minutes after hours, 12-hour clock, elapsed hours.
        FormatCase{0.5, "hh:mm", false, "12:00"}, FormatCase{0.75, "h:mm AM/PM", false, "6:00 PM"},
        FormatCase{44927.604166666664, "dd-mm-yyyy hh:mm", false, "01-01-2023 14:30"},
        FormatCase{1.5, "[h]:mm:ss", false, "36:00:00"}, FormatCase{0.999999999, "hh:mm:ss", false, "00:00:00"},
        FormatCase{0.0000115740740740741, "mm:ss.0", false, "00:01,0"},
        FormatCase{44927, "d.m.yyyy", false, "1.1.2023"}));

// A date beyond 31/12/9999 (serial 2958465) has no result, and neither does NaN with a plain
// number code.
TEST(NumberFormat, DatesOutsideTheCalendarCannotBeShown) {
  EXPECT_FALSE(FormatNumber(-693594, u"dd/mm/yyyy", false).has_value());  // before the year 1
  EXPECT_FALSE(FormatNumber(2958466, u"dd/mm/yyyy", false).has_value());
  EXPECT_FALSE(FormatNumber(std::nan(""), u"0.00", false).has_value());
}

// Each date goes to a serial and back in both systems. 1900-12-31 and 1899-12-29 sit either side
// of the quirk, and the year 1 is tried only in the 1900 system.
TEST(NumberFormat, SerialsRoundTripAroundTheLeapYearQuirk) {
  int y = 0, m = 0, d = 0;
  for (const auto& [yy, mm, dd] : {std::tuple{1900, 1, 1}, {1900, 2, 28}, {1900, 3, 1}, {1850 + 50, 12, 31},
                                   {2024, 2, 29}, {9999, 12, 31}, {1850, 3, 14}, {1899, 12, 29}, {1, 1, 1}}) {
    for (bool mac : {false, true}) {
      if (mac && yy == 1) continue;
      const double serial = DateToSerial(yy, mm, dd, mac);
      ASSERT_TRUE(SerialToDate(serial, mac, y, m, d)) << yy << "-" << mm << "-" << dd;
      EXPECT_EQ(std::tuple(y, m, d), std::tuple(yy, mm, dd));
    }
  }
  // 61 rather than 60, because serial 60 is taken by the phantom 29 February 1900.
  EXPECT_EQ(DateToSerial(1900, 3, 1, false), 61);
  EXPECT_EQ(DateToSerial(1904, 1, 1, true), 0);
}

// An id without a built-in code yields an empty string. A quoted literal containing date letters,
// as in "\"dag \"0", does not make a code a date format.
TEST(NumberFormat, BuiltinCodesAndDateDetection) {
  EXPECT_EQ(BuiltinFormatCode(14), "d/mm/yyyy");
  EXPECT_EQ(BuiltinFormatCode(49), "@");
  EXPECT_TRUE(BuiltinFormatCode(100).isEmpty());
  EXPECT_TRUE(IsDateFormat(u"dd/mm/yyyy"));
  EXPECT_TRUE(IsDateFormat(u"[h]:mm"));
  EXPECT_FALSE(IsDateFormat(u"0.00E+00"));
  EXPECT_FALSE(IsDateFormat(u"\"dag \"0"));
}

}  // namespace
