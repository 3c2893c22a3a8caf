/*
 * Checks the integer date column, where a positive value packs a date as YYYYMMDD with zero for an
 * unknown part, and a negative value packs an age as years, then months, days and hours in
 * two-digit fields. A table drives DatumText through all three notations. Separate tests pin the
 * encoders, the decoder that splits days into weeks, the conversion to decimal years and the
 * behaviour at the integer limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/datum.h"

using namespace vudad;

namespace {

// One row per stored value, with the text expected in each notation. Ages and the zero value read
// the same in all three.
struct DatumCase {
  int value;
  const char* longText;
  const char* dotted;
  const char* iso;
};

// Every notation for full, partial and out-of-range dates; ages read the same in all.
const DatumCase kDatumCases[] = {
    {18500305, "5 maart 1850", "05.03.1850", "1850-03-05"},
    {18501200, "december 1850", "00.12.1850", "1850-12-00"},
    {18501300, "december 1850", "00.12.1850", "1850-12-00"},  // month clamped to 12
    {18501331, "31 december 1850", "31.12.1850", "1850-12-31"},
    {18500000, "1850", "1850", "1850"},
    {18500015, "15 ???  1850", "15.00.1850", "1850-00-15"},
    {8000101, "1 januari 800", "01.01.0800", "0800-01-01"},
    {0, "", "", ""},
    {-10100, "1m 1d", "1m 1d", "1m 1d"},
    {-1400, "2 weken", "2 weken", "2 weken"},
    {-1500, "2w 1d", "2w 1d", "2w 1d"},
    {-700, "7 dagen", "7 dagen", "7 dagen"},  // below 8 days no weeks
    {-800, "1w 1d", "1w 1d", "1w 1d"},
    {-100, "1 dag", "1 dag", "1 dag"},
    {-1, "1 uur", "1 uur", "1 uur"},
    {-5, "5 uren", "5 uren", "5 uren"},
    {-10000, "1 maand", "1 maand", "1 maand"},
    {-30000, "3 maanden", "3 maanden", "3 maanden"},
    {-1000000, "1 jaar", "1 jaar", "1 jaar"},
    {-3000000, "3 jaren", "3 jaren", "3 jaren"},
    {-45021403, "45j 2m 2w 3u", "45j 2m 2w 3u", "45j 2m 2w 3u"},
};

}  // namespace

TEST(DatumText, AllNotations) {
  for (const DatumCase& c : kDatumCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DatumText(c.value, int(DateNotation::Long)), QString::fromUtf8(c.longText));
    EXPECT_EQ(DatumText(c.value, int(DateNotation::Dotted)), QString::fromUtf8(c.dotted));
    EXPECT_EQ(DatumText(c.value, int(DateNotation::Iso)), QString::fromUtf8(c.iso));
  }
}

// Any notation number outside the known ones, including zero and negatives, falls back to the long
// form.
TEST(DatumText, UnknownNotationWritesLongForm) {
  EXPECT_EQ(DatumText(18500305, 0), "5 maart 1850");
  EXPECT_EQ(DatumText(18500305, 7), "5 maart 1850");
  EXPECT_EQ(DatumText(18500300, -1), "maart 1850");
}

// EncodeDatum takes day, month and year in that order. 18509900 shows that a month field over 12
// reads back as 12, as the text table does for 18501300.
TEST(Datum, EncodeAndDecodeParts) {
  EXPECT_EQ(EncodeDatum(5, 3, 1850), 18500305);
  EXPECT_EQ(EncodeDatum(0, 0, 1850), 18500000);
  const int v = EncodeDatum(31, 12, 1999);
  EXPECT_EQ(DatumYear(v), 1999);
  EXPECT_EQ(DatumMonth(v), 12);
  EXPECT_EQ(DatumDay(v), 31);
  EXPECT_EQ(DatumMonth(18509900), 12);
}

// EncodeLeeftijd takes hours, days, weeks, months and years in that order, and weeks fold into the
// day field at seven each. For example (0,1,2,0,0) gives 2×7+1 = 15 days, which is -1500. The last
// case is 3 hours, 14 weeks = 98 days, 11 months and 99 years.
TEST(Leeftijd, EncodeWithoutCarry) {
  EXPECT_EQ(EncodeLeeftijd(0, 1, 0, 1, 0), -10100);
  EXPECT_EQ(EncodeLeeftijd(0, 0, 2, 0, 0), -1400);
  EXPECT_EQ(EncodeLeeftijd(0, 1, 2, 0, 0), -1500);
  EXPECT_EQ(EncodeLeeftijd(0, 0, 0, 0, 1), -1000000);
  EXPECT_EQ(EncodeLeeftijd(3, 0, 14, 11, 99), -99119803);  // 98 days still fit
  EXPECT_EQ(EncodeLeeftijd(0, 0, 0, 0, 0), 0);
}

// Fields that would pass two digits carry upward: hours at 24 a day, days into months of 28 days,
// and months at 12 a year. Tracing 100 hours and 99 days: the hours give 4 days and 4 hours, 103
// days give 3×28 plus 19, so the result is -31904, and the 19 days print as 2w 5d.
TEST(Leeftijd, OverflowingPartsCarryInsteadOfSpilling) {
  struct Case {
    int hours, days, weeks, months, years;
    int expected;
    const char* text;
  };
  const Case cases[] = {
      // 15 weeks = 105 days: 3 months of 28 days and 21 days, read back as 3 weeks.
      {0, 0, 15, 0, 0, -32100, "3m 3w"},
      {0, 100, 0, 0, 0, -31600, "3m 2w 2d"},
      {0, 3, 14, 0, 0, -31700, "3m 2w 3d"},  // 101 days
      {120, 0, 0, 0, 0, -500, "5 dagen"},  // hours carry at 24 a day
      {100, 99, 0, 0, 0, -31904, "3m 2w 5d 4u"},  // 99+4 = 103 days
      {0, 0, 0, 100, 0, -8040000, "8j 4m"},
      {0, 0, 0, 150, 2, -14060000, "14j 6m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int v = EncodeLeeftijd(c.hours, c.days, c.weeks, c.months, c.years);
    EXPECT_EQ(v, c.expected);
    EXPECT_EQ(DatumText(v, 1), QString::fromUtf8(c.text));
  }
}

// 15 stored days decode as 2 weeks and 1 day, so the week part exists only in the decoded parts. A
// positive date decodes to all-zero parts.
TEST(Leeftijd, DecodeSplitsWeeks) {
  const LeeftijdParts p = DecodeLeeftijd(-45021503);
  EXPECT_EQ(p.years, 45);
  EXPECT_EQ(p.months, 2);
  EXPECT_EQ(p.weeks, 2);
  EXPECT_EQ(p.days, 1);
  EXPECT_EQ(p.hours, 3);
  const LeeftijdParts none = DecodeLeeftijd(18500305);
  EXPECT_EQ(none.years + none.months + none.weeks + none.days + none.hours, 0);
}

// A date counts its day of the year over 365. 1 March counts 31+28+1 = 60. A date with an unknown
// month uses only its day.
TEST(Datum, DecimalYears) {
  EXPECT_DOUBLE_EQ(DatumInYears(0), 0.0);
  EXPECT_DOUBLE_EQ(DatumInYears(18500000), 1850.0);
  EXPECT_DOUBLE_EQ(DatumInYears(18500115), 1850 + 15 / 365.0);
  EXPECT_DOUBLE_EQ(DatumInYears(18500301), 1850 + 60 / 365.0);
  EXPECT_DOUBLE_EQ(DatumInYears(18501231), 1850 + 365 / 365.0);
  EXPECT_DOUBLE_EQ(DatumInYears(18501331), 1850 + 365 / 365.0);  // month clamped
  EXPECT_DOUBLE_EQ(DatumInYears(18500015), 1850 + 15 / 365.0);   // no month adds nothing

  // An age counts years, plus months over 12, plus days over 365. -10600 gives 1 month and 6 days.
  EXPECT_DOUBLE_EQ(DatumInYears(-3000000), 3.0);
  EXPECT_DOUBLE_EQ(DatumInYears(-10600), 1 / 12.0 + 6 / 365.0);
  EXPECT_DOUBLE_EQ(LeeftijdInYears(-1500), 15 / 365.0);  // 2 weeks + 1 day
  EXPECT_DOUBLE_EQ(LeeftijdInYears(-23), 0.0);           // hours do not count
  EXPECT_DOUBLE_EQ(LeeftijdInYears(18500305), 0.0);
}

// INT_MIN has magnitude 2147483648, which splits into 2147 years and 48 in the month field. This
// shows that the magnitude is taken without overflow and that decoded months are not clamped.
TEST(Datum, ExtremeValuesDoNotOverflow) {
  // The most negative value still decodes to non-negative parts.
  const LeeftijdParts p = DecodeLeeftijd(std::numeric_limits<int>::min());
  EXPECT_EQ(p.years, 2147);
  EXPECT_EQ(p.months, 48);
  EXPECT_FALSE(DatumText(std::numeric_limits<int>::min(), 1).isEmpty());
  // Parts too large for the column saturate instead of wrapping to a date.
  EXPECT_LT(EncodeLeeftijd(0, 0, 0, 0, 5000), 0);
  // 300000 × 10000 exceeds INT_MAX, so a wrapped result would be negative and read as an age.
  EXPECT_GT(EncodeDatum(1, 1, 300000), 0);
}
