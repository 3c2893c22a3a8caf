/*
 * Tests date parsing from free transcription text. ParseDate turns a text and a preferred
 * DateOrder into a yyyymmdd value, with 00 for unknown parts and 0 on error, plus a set of status
 * flags. With its third argument set, it may instead read the text as an age. MatchMonthWord is
 * tested on its own for the month and list a word belongs to. ParseDatePart and DatePartCollector
 * cover dates spread over separate day, month and year columns.
 */
#include "import/parse_date.h"

#include <gtest/gtest.h>

#include "import/month_words.h"
#include "support/field_status_printer.h"

using namespace vudad;

namespace {

// One table row: the text, the order to try first, the expected encoded value and the exact set of
// status flags.
struct DateCase {
  const char* text;
  DateOrder order;
  int value;
  TFieldStatus status;
};

// Some worked values: 12 mei 1850 gives 18500512; mei 1850 gives 18500500 with fcIncomplete; and
// 12 5, without a year, gives 512. In the compact 18509999, 99 marks day and month as unknown,
// while 18501312 reads as month 13 and fails. A value out of range leaves 0 but keeps the part
// flags that were found.
const DateCase kDateCases[] = {
    // Full, partial and compact dates.
    {"12 mei 1850", DateOrder::Dmy, 18500512, {fcDay, fcMonth, fcYear}},
    {"mei 1850", DateOrder::Dmy, 18500500, {fcMonth, fcYear, fcIncomplete}},
    {"1850", DateOrder::Dmy, 18500000, {fcYear, fcIncomplete}},
    {"18500512", DateOrder::Dmy, 18500512, {fcDay, fcMonth, fcYear}},
    {"18509999", DateOrder::Dmy, 18500000, {fcYear, fcIncomplete}},  // 99: part unknown
    {"18501312", DateOrder::Dmy, 0, {fcError, fcNonStandard, fcDay, fcMonth, fcYear}},
    {"12 05 1850", DateOrder::Dmy, 18500512, {fcDay, fcMonth, fcYear}},
    {"12.05.1850", DateOrder::Dmy, 18500512, {fcNonStandard, fcDay, fcMonth, fcYear}},
    {"12/5/1850", DateOrder::Dmy, 18500512, {fcNonStandard, fcDay, fcMonth, fcYear}},
    {"0 05 1850", DateOrder::Dmy, 18500500, {fcDay, fcIncomplete, fcMonth, fcYear}},
    {"12 5", DateOrder::Dmy, 512, {fcDay, fcMonth, fcIncomplete}},
    // Day and year the other way round: swapped, and only then checked.
    {"1850 05 12", DateOrder::Dmy, 18500512, {fcNonStandard, fcDay, fcMonth, fcYear}},
    {"1850 13 12", DateOrder::Dmy, 0, {fcError, fcNonStandard, fcDay, fcMonth, fcYear}},
    {"1850 05 12", DateOrder::Ymd, 18500512, {fcDay, fcMonth, fcYear}},
    {"12 05 1850", DateOrder::Ymd, 18500512, {fcNonStandard, fcDay, fcMonth, fcYear}},
    {"05 12 1850", DateOrder::Mdy, 18500512, {fcDay, fcMonth, fcYear}},
    {"1850 mei 12", DateOrder::Ymd, 18500512, {fcDay, fcMonth, fcYear}},
    // Month words of every list, each to its own month.
    {"14 juillet 1810", DateOrder::Dmy, 18100714, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"2 juin 1810", DateOrder::Dmy, 18100602, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"3 février 1810", DateOrder::Dmy, 18100203, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"15 août 1810", DateOrder::Dmy, 18100815, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"1 brumaire 1805", DateOrder::Dmy, 18050201, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"1 frimaire 1805", DateOrder::Dmy, 18050301, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"3 mrt 1850", DateOrder::Dmy, 18500303, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"3 sept 1850", DateOrder::Dmy, 18500903, {fcDay, fcMonth, fcYear}},
    {"3 complémentaires 1805",
     DateOrder::Dmy,
     0,
     {fcError, fcDay, fcMonth, fcYear, fcNonStandard}},  // month 13 is no calendar month
    {"12mei1850", DateOrder::Dmy, 18500512, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"Mei 1850", DateOrder::Dmy, 18500500, {fcMonth, fcYear, fcIncomplete}},
    // Question marks.
    {"12 mei 1850?", DateOrder::Dmy, 18500512, {fcQuestion, fcDay, fcMonth, fcYear}},
    {"?", DateOrder::Dmy, 0, {fcQuestion}},
    {"??.??.1850", DateOrder::Dmy, 18500000, {fcQuestion, fcNonStandard, fcYear, fcIncomplete}},
    // Wrong texts.
    {"3 maanden", DateOrder::Dmy, 0, {fcError}},
    {"12 xyz 1850", DateOrder::Dmy, 0, {fcError}},
    {"32 mei 1850", DateOrder::Dmy, 0, {fcError, fcDay, fcMonth, fcYear}},
    {"12 mei 2051", DateOrder::Dmy, 0, {fcError, fcDay, fcMonth, fcYear}},
    {"999", DateOrder::Dmy, 0, {fcError, fcYear, fcIncomplete}},
    {"2046", DateOrder::Dmy, 0, {fcError, fcYear, fcIncomplete}},
    {"12345678901", DateOrder::Dmy, 0, {fcError, fcValue}},
    {"12 99999999999 1850", DateOrder::Dmy, 0, {fcError, fcValue}},
};

TEST(ParseDate, Table) {
  for (const DateCase& c : kDateCases) {
    // The order decides how an ambiguous text is read first. Under Dmy, 1850 05 12 is swapped and
    // flagged fcNonStandard, while under Ymd the same text is standard.
    const ParsedDate d = ParseDate(QString::fromUtf8(c.text), c.order);
    EXPECT_EQ(d.value, c.value) << c.text;
    EXPECT_EQ(d.status, c.status) << c.text << ": got " << FieldStatusText(d.status).toStdString()
                                  << ", want " << FieldStatusText(c.status).toStdString();
    // isAge stays false for every row here, including 3 maanden, which without the fallback is
    // simply an error.
    EXPECT_FALSE(d.isAge) << c.text;
  }
}

// Forms real transcriptions use, and words that are no month.
const DateCase kTranscriptionCases[] = {
    {"1er janvier 1820", DateOrder::Dmy, 18200101, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"1ste mei 1850", DateOrder::Dmy, 18500501, {fcDay, fcMonth, fcYear}},
    {"2nd May 1850", DateOrder::Dmy, 18500502, {fcDay, fcMonth, fcYear, fcNonStandard}},
    // Republican dates with "an" and an Arabic or Roman year, converted to the calendar date.
    {"7 frimaire an 8", DateOrder::Dmy, 17991128, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"7 frimaire an VIII", DateOrder::Dmy, 17991128, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"1 vendémiaire an II", DateOrder::Dmy, 17930922, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"3 complémentaires an 2", DateOrder::Dmy, 17940919, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"7 frimaire 8", DateOrder::Dmy, 17991128, {fcDay, fcMonth, fcYear, fcNonStandard}},
    // Without a day only the year is sure: a republican month spans two calendar months.
    {"frimaire an 8", DateOrder::Dmy, 17990000, {fcYear, fcIncomplete, fcNonStandard}},
    {"7 frimaire an 15", DateOrder::Dmy, 0, {fcError, fcNonStandard}},
    {"31 frimaire an 8", DateOrder::Dmy, 0, {fcError, fcNonStandard}},
    // Parts unknown or approximate: what is known is kept, marked partial.
    {"?/10/1834", DateOrder::Dmy, 18341000, {fcQuestion, fcNonStandard, fcMonth, fcYear, fcIncomplete}},
    {"02/1800", DateOrder::Dmy, 18000200, {fcNonStandard, fcMonth, fcYear, fcIncomplete}},
    {"1834-10-xx", DateOrder::Dmy, 18341000, {fcNonStandard, fcMonth, fcYear, fcIncomplete}},
    {"ca. 1790", DateOrder::Dmy, 17900000, {fcNonStandard, fcYear, fcIncomplete}},
    {"± 1790", DateOrder::Dmy, 17900000, {fcNonStandard, fcYear, fcIncomplete}},
    {"circa 12 mei 1790", DateOrder::Dmy, 17900512, {fcNonStandard, fcDay, fcMonth, fcYear, fcIncomplete}},
    {"12 mei ??", DateOrder::Dmy, 512, {fcQuestion, fcDay, fcMonth, fcIncomplete}},
    // Words that only contain a month stem, or begin like a name, are no month.
    {"Matheo", DateOrder::Dmy, 0, {fcIncomplete, fcError}},
    {"Maartje 1850", DateOrder::Dmy, 0, {fcIncomplete, fcError}},
    {"mes y medio", DateOrder::Dmy, 0, {fcIncomplete, fcNonStandard, fcError}},
    {"12 Matheo 1850", DateOrder::Dmy, 0, {fcError}},
    // Other languages' month names.
    {"14 March 1850", DateOrder::Dmy, 18500314, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"14 de marzo de 1850", DateOrder::Dmy, 18500314, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"le 14 mars 1850", DateOrder::Dmy, 18500314, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"14 marzo 1850", DateOrder::Dmy, 18500314, {fcDay, fcMonth, fcYear, fcNonStandard}},
    {"3 octobris 1750", DateOrder::Dmy, 17501003, {fcDay, fcMonth, fcYear, fcNonStandard}},
    // Digits of another script are no silent blank.
    {"12 mei \u0661\u0668\u0665\u0660", DateOrder::Dmy, 0, {fcError, fcValue}},
    {"\uFF11\uFF18\uFF15\uFF10", DateOrder::Dmy, 0, {fcError, fcValue}},
};

// Republican dates convert to the calendar: 7 frimaire an 8 becomes 28 November 1799, and the year
// may be Arabic or Roman, with or without an. Day 31 fails because each republican month has 30
// days. Words such as Matheo or Maartje keep fcIncomplete and fcError rather than matching a month
// stem.
TEST(ParseDate, TranscriptionForms) {
  for (const DateCase& c : kTranscriptionCases) {
    const ParsedDate d = ParseDate(QString::fromUtf8(c.text), c.order);
    EXPECT_EQ(d.value, c.value) << c.text;
    EXPECT_EQ(d.status, c.status) << c.text << ": got " << FieldStatusText(d.status).toStdString()
                                  << ", want " << FieldStatusText(c.status).toStdString();
  }
  // Ages in a date column with the fallback are ages, with or without connecting words.
  for (const auto& [text, value] : {std::pair{"1 jaar en 8 maanden", -1080000}, {"1 an et 8 mois", -1080000},
                                    {"2 ans et demi", -2060000}, {"1 mes y medio", -11400}, {"2 1/2 years", -2060000}}) {
    // The third argument allows an age when the text is no date, and the expected values use the
    // age encoding. For example, 2 ans et demi is 2 years and 6 months, giving -2060000; 1 mes y
    // medio is one month and two weeks, giving -11400.
    const ParsedDate d = ParseDate(QString::fromUtf8(text), DateOrder::Dmy, true);
    EXPECT_TRUE(d.isAge) << text;
    EXPECT_EQ(d.value, value) << text;
  }
}

// The age is tried only after the date reading fails. A valid date keeps its date value, and when
// the age reading fails too, the date's error status is what comes back.
TEST(ParseDate, AgeFallbackTakesAValidAgeOnly) {
  const ParsedDate months = ParseDate("3 maanden", DateOrder::Dmy, true);
  EXPECT_TRUE(months.isAge);
  EXPECT_EQ(months.value, -30000);
  // The status is then the age's own flags, without the date's error.
  EXPECT_EQ(months.status, TFieldStatus({fcMonths, fcAge}));

  // A valid date is never read as an age.
  const ParsedDate date = ParseDate("12 mei 1850", DateOrder::Dmy, true);
  EXPECT_FALSE(date.isAge);
  EXPECT_EQ(date.value, 18500512);

  // Neither a date nor an age: the date's status stays.
  const ParsedDate neither = ParseDate("12 xyz 1850", DateOrder::Dmy, true);
  EXPECT_FALSE(neither.isAge);
  EXPECT_EQ(neither.value, 0);
  // The text 12 xyz 1850 reads neither way, so its status is only fcError, as in the date table.
  EXPECT_EQ(neither.status, TFieldStatus({fcError}));
}

// MatchMonthWord reports the month number and the list the word came from; 0 with MonthList::None
// means no month. A beginning of a name may match, as vent for ventôse, mes for messidor and the
// for thermidor. But ven, shared by two republican months, matches nothing, and neither does ma.
// Names from other languages and Latin forms report MonthList::Other.
TEST(MonthWords, EveryNameGivesItsOwnMonth) {
  const struct {
    const char* word;
    int month;
    MonthList list;
  } cases[] = {
      {"januari", 1, MonthList::Dutch},
      {"februari", 2, MonthList::Dutch},
      {"maart", 3, MonthList::Dutch},
      {"april", 4, MonthList::Dutch},
      {"mei", 5, MonthList::Dutch},
      {"juni", 6, MonthList::Dutch},
      {"juli", 7, MonthList::Dutch},
      {"augustus", 8, MonthList::Dutch},
      {"september", 9, MonthList::Dutch},
      {"oktober", 10, MonthList::Dutch},
      {"november", 11, MonthList::Dutch},
      {"december", 12, MonthList::Dutch},
      {"mrt", 3, MonthList::DutchShort},
      {"janvier", 1, MonthList::French},
      {"février", 2, MonthList::French},
      {"mars", 3, MonthList::French},
      {"avril", 4, MonthList::French},
      {"mai", 5, MonthList::French},
      {"juin", 6, MonthList::French},
      {"juillet", 7, MonthList::French},
      {"août", 8, MonthList::French},
      {"septembre", 9, MonthList::French},
      {"octobre", 10, MonthList::French},
      {"novembre", 11, MonthList::French},
      {"décembre", 12, MonthList::French},
      {"vendémiaire", 1, MonthList::Republican},
      {"brumaire", 2, MonthList::Republican},
      {"frimaire", 3, MonthList::Republican},
      {"nivôse", 4, MonthList::Republican},
      {"pluviôse", 5, MonthList::Republican},
      {"ventôse", 6, MonthList::Republican},
      {"germinal", 7, MonthList::Republican},
      {"floréal", 8, MonthList::Republican},
      {"prairial", 9, MonthList::Republican},
      {"messidor", 10, MonthList::Republican},
      {"thermidor", 11, MonthList::Republican},
      {"fructidor", 12, MonthList::Republican},
      {"complémentaires", 13, MonthList::Republican},
      // Abbreviations and Latin forms.
      {"jan", 1, MonthList::Dutch},
      {"febr", 2, MonthList::Dutch},
      {"juil", 7, MonthList::French},
      {"jui", 6, MonthList::French},
      {"oct", 10, MonthList::French},
      {"okt", 10, MonthList::Dutch},
      {"martii", 3, MonthList::Other},
      {"JULII", 7, MonthList::Other},
      {"septembris", 9, MonthList::Other},
      {"xyz", 0, MonthList::None},
      {"ma", 0, MonthList::None},
      // Only names and their beginnings: a word that merely contains a stem is no month.
      {"matheo", 0, MonthList::None},
      {"mathieu", 0, MonthList::None},
      {"maria", 0, MonthList::None},
      {"maartje", 0, MonthList::None},
      {"ven", 0, MonthList::None},  // ventôse or vendémiaire: not decided
      {"vent", 6, MonthList::Republican},
      {"mes", 10, MonthList::Republican},
      {"the", 11, MonthList::Republican},
      {"mayo", 5, MonthList::Other},
      {"june", 6, MonthList::Other},
      {"januarij", 1, MonthList::Other},
  };
  for (const auto& c : cases) {
    const MonthMatch m = MatchMonthWord(QString::fromUtf8(c.word));
    EXPECT_EQ(m.month, c.month) << c.word;
    // Both the month and the list must agree, so a word found in another list than the expected
    // one fails the case.
    EXPECT_EQ(m.list, c.list) << c.word;
  }
}

// ParseDatePart reads one column's text as a day, month or year. It keeps an out-of-range number
// with fcError, such as 32 for a day or 185 for a year. A text that is no number gives 0 with
// fcValue, and an empty cell gives 0 with no flags.
TEST(ParseDatePart, SingleColumnsAndTheirCollection) {
  const struct {
    const char* text;
    DatePart part;
    int value;
    TFieldStatus status;
  } cases[] = {
      {"12", DatePart::Day, 12, {fcDay}},
      {"32", DatePart::Day, 32, {fcDay, fcError}},
      {"5", DatePart::Month, 5, {fcMonth}},
      {"13", DatePart::Month, 13, {fcMonth, fcError}},
      {"mei", DatePart::Month, 5, {fcMonth}},
      {"juillet", DatePart::Month, 7, {fcMonth, fcNonStandard}},
      {"1850", DatePart::Year, 1850, {fcYear}},
      {"185", DatePart::Year, 185, {fcYear, fcError}},
      {"12a", DatePart::Day, 0, {fcError, fcValue}},
      {"", DatePart::Year, 0, {}},
  };
  for (const auto& c : cases) {
    const ParsedDatePart p = ParseDatePart(c.text, c.part);
    EXPECT_EQ(p.value, c.value) << c.text;
    EXPECT_EQ(p.status, c.status) << c.text << ": " << FieldStatusText(p.status).toStdString();
  }

  // The collector takes the three parts in any order. Add returns false until the third part
  // arrives, and then Result holds the combined date.
  DatePartCollector collector;
  EXPECT_FALSE(collector.Add(DatePart::Year, "1850"));
  EXPECT_FALSE(collector.Add(DatePart::Day, "12"));
  ASSERT_TRUE(collector.Add(DatePart::Month, "mei"));
  // 1850, 12 and mei combine to 18500512, with the month word read as in a full date.
  EXPECT_EQ(collector.Result().value, 18500512);
  EXPECT_EQ(collector.Result().status, TFieldStatus({fcDay, fcMonth, fcYear}));

  // The collection starts anew; an empty day makes a partial date.
  EXPECT_FALSE(collector.Add(DatePart::Day, ""));
  EXPECT_FALSE(collector.Add(DatePart::Month, "3"));
  ASSERT_TRUE(collector.Add(DatePart::Year, "1900"));
  // With the day empty, 00 keeps its place in the value: 19000300.
  EXPECT_EQ(collector.Result().value, 19000300);
  EXPECT_TRUE(collector.Result().status.Has(fcIncomplete));

  // A wrong part makes the whole date wrong.
  collector.Add(DatePart::Day, "40");
  collector.Add(DatePart::Month, "3");
  ASSERT_TRUE(collector.Add(DatePart::Year, "1900"));
  EXPECT_EQ(collector.Result().value, 0);
  EXPECT_TRUE(collector.Result().status.HitsErrorMask());
}

}  // namespace
