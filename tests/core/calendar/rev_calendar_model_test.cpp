/*
 * Drives RevCalendarModel, the state behind the republican calendar page. It checks the captions
 * and bars it shows, the day cells of ordinary and complementary months, and month and year
 * stepping with the day adjusted to fit. It also checks typed republican entries and typed or
 * chosen Gregorian entries, which log the raw text and number of each box when refused. Navigation
 * and clicks act only in the French-to-Gregorian direction. The command line runs the same
 * conversions in a separate process and reports refusals through its exit code and stderr.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QProcess>

#include "base/recording_port.h"
#include "calendar/rev_calendar_model.h"

using namespace vudad;

namespace {

// The republican date as (dag, maand, jaar).
std::tuple<int, int, int> French(const RevCalendarModel& m) {
  return {m.Dag(), m.Maand(), m.Jaar()};
}

}  // namespace

TEST(RevCalendarModel, StartsOnTheFirstDayOfTheRepublic) {
  RevCalendarModel m;
  EXPECT_EQ(m.TopBar(), QString::fromUtf8("1 Vendémiaire - jaar 1"));
  EXPECT_EQ(m.DecadeText(), QString::fromUtf8("Décade 1"));
  EXPECT_EQ(m.JourText(), "Jour 1");
  EXPECT_EQ(m.BottomBar(), "Zaterdag, 22 september 1792");
  EXPECT_FALSE(m.BottomBarInvalid());
  // Ordinary months use cells 1 to 30, so the first day selects cell 1.
  EXPECT_EQ(m.SelectedCell(), 1);
  EXPECT_EQ(std::tuple(m.GrDagText(), m.GrMaandText(), m.GrJaarText()),
            std::tuple(QString("22"), QString("September"), QString("1792")));
  EXPECT_EQ(m.GetDirection(), RevCalendarModel::Direction::FrenchToGregorian);
}

TEST(RevCalendarModel, DayCellsOfRegularAndComplementaryMonths) {
  RevCalendarModel m;
  EXPECT_EQ(m.DayBoxCount(), 30);
  EXPECT_TRUE(m.DayEnabled(1) && m.DayEnabled(30));
  EXPECT_FALSE(m.DayEnabled(31));

  // Complementary day k uses cell 30 + k, so day 1 selects cell 31 and cells 1 to 30 go dark.
  ASSERT_TRUE(m.SetFrenchDate(1, 13, 3));  // year 3 has six complementary days
  EXPECT_EQ(m.DayBoxCount(), 6);
  EXPECT_FALSE(m.DayEnabled(1) || m.DayEnabled(30));
  EXPECT_TRUE(m.DayEnabled(31) && m.DayEnabled(36));
  EXPECT_EQ(m.SelectedCell(), 31);

  ASSERT_TRUE(m.SetFrenchDate(1, 13, 4));  // year 4 five
  EXPECT_EQ(m.DayBoxCount(), 5);
  // Year 4 has five complementary days, so cells 31 to 35 are on and 36 is off.
  EXPECT_TRUE(m.DayEnabled(35));
  EXPECT_FALSE(m.DayEnabled(36));

  // A click selects an enabled cell only, and only in the direction French to Gregorian.
  EXPECT_FALSE(m.ClickCell(36));
  EXPECT_FALSE(m.ClickCell(10));
  // Cell 35 is complementary day 5; the click sets the date and updates both bars.
  EXPECT_TRUE(m.ClickCell(35));
  EXPECT_EQ(French(m), std::tuple(5, 13, 4));
  EXPECT_EQ(m.TopBar(), QString::fromUtf8("5 Jours complémentaires - jaar 4"));
  EXPECT_EQ(m.BottomBar(), "Woensdag, 21 september 1796");
  m.SetDirection(RevCalendarModel::Direction::GregorianToFrench);
  // In the Gregorian direction a click is refused and the selection stays on cell 35.
  EXPECT_FALSE(m.ClickCell(31));
  EXPECT_EQ(m.SelectedCell(), 35);
}

TEST(RevCalendarModel, MonthAndYearChangesMoveTheSelectedDay) {
  struct Case {
    const char* what;
    int dag, maand, jaar;
    // A member-function pointer lets one table drive MonthForward, MonthBack, YearForward and
    // YearBack, called as (m.*c.step)() on a fresh model for each case.
    bool (RevCalendarModel::*step)();
    std::tuple<int, int, int> expected;
  };
  // The table shows the day rules. A day that fits is kept. A regular day 15 or 20 has no place in
  // the complementary month and becomes 1. Complementary day 6 in a five-day year becomes 5.
  // Stepping forward out of the complementary month goes to Vendémiaire of the next year, keeping
  // the day.
  const Case cases[] = {
      {"regular day stays", 17, 4, 2, &RevCalendarModel::MonthForward, {17, 5, 2}},
      {"day 4 to complementary day 4", 4, 12, 2, &RevCalendarModel::MonthForward, {4, 13, 2}},
      {"day 15 to complementary day 1", 15, 12, 2, &RevCalendarModel::MonthForward, {1, 13, 2}},
      {"day 6 into a five-day year", 6, 12, 4, &RevCalendarModel::MonthForward, {5, 13, 4}},
      {"complementary day 3 back to day 3", 3, 13, 2, &RevCalendarModel::MonthBack, {3, 12, 2}},
      {"complementary 6 into next year", 6, 13, 3, &RevCalendarModel::MonthForward, {6, 1, 4}},
      {"month 1 back into previous year", 20, 1, 4, &RevCalendarModel::MonthBack, {1, 13, 3}},
      {"year step keeps a regular day", 30, 7, 5, &RevCalendarModel::YearForward, {30, 7, 6}},
      {"sixth complementary day, year without", 6, 13, 3, &RevCalendarModel::YearForward, {5, 13, 4}},
      {"year back keeps complementary 5", 5, 13, 4, &RevCalendarModel::YearBack, {5, 13, 3}},
  };
  for (const Case& c : cases) {
    RevCalendarModel m;
    ASSERT_TRUE(m.SetFrenchDate(c.dag, c.maand, c.jaar)) << c.what;
    ASSERT_TRUE((m.*c.step)()) << c.what;
    EXPECT_EQ(French(m), c.expected) << c.what;
    // A successful step never leaves the bottom bar in its invalid state.
    EXPECT_FALSE(m.BottomBarInvalid()) << c.what;
  }
}

TEST(RevCalendarModel, NavigationStopsAtTheEndsAndInTheOtherDirection) {
  RevCalendarModel m;
  // At 1 Vendémiaire of year 1 nothing earlier exists, so both backward steps are off and
  // MonthBack refuses without changing the date.
  EXPECT_FALSE(m.CanMonthBack());
  EXPECT_FALSE(m.CanYearBack());
  EXPECT_TRUE(m.CanMonthForward());
  EXPECT_TRUE(m.CanYearForward());
  EXPECT_FALSE(m.MonthBack());
  EXPECT_EQ(French(m), std::tuple(1, 1, 1));

  // 13 steps forward pass into year 2.
  for (int i = 0; i < 13; ++i) ASSERT_TRUE(m.MonthForward());
  // Thirteen steps are the twelve months plus the complementary month.
  EXPECT_EQ(French(m), std::tuple(1, 1, 2));
  EXPECT_TRUE(m.CanMonthBack() && m.CanYearBack());

  ASSERT_TRUE(m.SetFrenchDate(1, 12, 14));
  // Year 14 is the last, so from its month 12 only the month step remains, and its complementary
  // month is the end.
  EXPECT_FALSE(m.CanYearForward());
  EXPECT_TRUE(m.CanMonthForward());
  ASSERT_TRUE(m.MonthForward());
  EXPECT_FALSE(m.CanMonthForward());
  EXPECT_FALSE(m.MonthForward());
  EXPECT_FALSE(m.YearForward());
  EXPECT_EQ(French(m), std::tuple(1, 13, 14));

  m.SetDirection(RevCalendarModel::Direction::GregorianToFrench);
  // In the Gregorian direction every step is off, and the calls are refused without effect.
  EXPECT_FALSE(m.CanMonthBack() || m.CanYearBack() || m.CanMonthForward() || m.CanYearForward());
  EXPECT_FALSE(m.MonthBack());
  EXPECT_EQ(French(m), std::tuple(1, 13, 14));
}

TEST(RevCalendarModel, TypedRepublicanEntries) {
  RevCalendarModel m;
  RecordingPort port;
  // Entries are trimmed. The year goes first and moves 1 Vendémiaire 1 to year 4; then the month
  // name, matched without case, moves it to month 13.
  ASSERT_TRUE(m.EnterJaar(" 4 "));
  ASSERT_TRUE(m.EnterMaand("  jours COMPLÉMENTAIRES "));
  EXPECT_EQ(French(m), std::tuple(1, 13, 4));
  const QString validBar = m.BottomBar();

  // Refused: the sixth complementary day of a year with five, unknown month names, years
  // outside 1..14, text that is no number. Only the bottom bar changes.
  struct Case {
    bool (RevCalendarModel::*enter)(const QString&);
    const char* text;
  };
  // Each refused entry keeps the last valid date and the Gregorian boxes. Day 6 fails because year
  // 4 has five complementary days, and an unaccented or numeric month is not taken as a name.
  const Case refused[] = {
      {&RevCalendarModel::EnterDag, "6"},       {&RevCalendarModel::EnterDag, "0"},
      {&RevCalendarModel::EnterDag, "3x"},      {&RevCalendarModel::EnterMaand, "vendemiaire"},
      {&RevCalendarModel::EnterMaand, "1"},     {&RevCalendarModel::EnterJaar, "15"},
      {&RevCalendarModel::EnterJaar, "0"},      {&RevCalendarModel::EnterJaar, "12a"},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE((m.*c.enter)(QString::fromUtf8(c.text))) << c.text;
    EXPECT_EQ(m.BottomBar(), "Deze datum is ongeldig") << c.text;
    EXPECT_TRUE(m.BottomBarInvalid());
    EXPECT_EQ(French(m), std::tuple(1, 13, 4)) << c.text;
    EXPECT_EQ(m.GrJaarText(), "1796");
  }

  ASSERT_TRUE(m.EnterDag("5"));
  ASSERT_TRUE(m.EnterMaand(QString::fromUtf8("floréal")));
  EXPECT_EQ(French(m), std::tuple(5, 8, 4));
  EXPECT_FALSE(m.BottomBarInvalid());
  // Valid entries clear the invalid state and give a new conversion, so the bar differs from the
  // one saved earlier.
  EXPECT_NE(m.BottomBar(), validBar);
}

TEST(RevCalendarModel, GregorianEntriesConvertOrReportWhatTheBoxesHold) {
  RevCalendarModel m;
  RecordingPort port;
  m.SetDirection(RevCalendarModel::Direction::GregorianToFrench);

  // 31 September does not exist: the day box is refused and logged with -1.
  EXPECT_FALSE(m.EnterGrDag("31", port));
  EXPECT_EQ(m.BottomBar(), "Deze datum is ongeldig");
  // The day box keeps -1 for a day that does not fit the month. The log lists each box's raw text
  // with its number, and the republican page is untouched.
  EXPECT_EQ(m.GrDag(), -1);
  EXPECT_EQ(m.TopBar(), QString::fromUtf8("1 Vendémiaire - jaar 1"));
  EXPECT_EQ(port.texts(), QStringList({"Fout in kalender (DagBoxExit): ",
                                       "-- Dag: txt = 31 num = -1",
                                       "-- Maand: txt = September num = 9",
                                       "-- Jaar: txt = 1792 num = 1792"}));

  // A valid month while the day is still invalid: the whole date is refused.
  port.lines.clear();
  // The month is valid but the day still holds -1, so the whole date is refused. The logged text
  // keeps the leading blank while the number is 10.
  EXPECT_FALSE(m.EnterGrMaand(" Oktober", port));
  EXPECT_EQ(port.texts(), QStringList({"Fout in kalender: (FormatFrDate)",
                                       "-- Dag: txt = 31 num = -1",
                                       "-- Maand: txt =  Oktober num = 10",
                                       "-- Jaar: txt = 1792 num = 1792"}));

  // Now the day fits: 31 October 1792 is 10 Brumaire of year 1.
  port.lines.clear();
  // With October the day 31 fits. Vendémiaire's 30 days run from 22 September to 21 October, so 31
  // October is day 10 of Brumaire.
  ASSERT_TRUE(m.EnterGrDag("31", port));
  EXPECT_TRUE(port.lines.isEmpty());
  EXPECT_EQ(m.TopBar(), "10 Brumaire - jaar 1");
  EXPECT_EQ(m.BottomBar(), "Woensdag, 31 oktober 1792");
  // The month box is rewritten in its capitalized form, not as it was typed.
  EXPECT_EQ(m.GrMaandText(), "Oktober");
  EXPECT_EQ(m.SelectedCell(), 10);

  // A list choice that makes the date invalid: before 22 September 1792.
  ASSERT_TRUE(m.ChooseGrMaand(2, port) == false);
  EXPECT_TRUE(port.logged("Fout in kalender: (FormatFrDate)"));
  EXPECT_TRUE(port.logged("-- Maand: txt = Februari num = 2"));
  EXPECT_EQ(m.TopBar(), "10 Brumaire - jaar 1");

  struct Case {
    bool (RevCalendarModel::*enter)(const QString&, UserPort&);
    const char* text;
    const char* heading;  // empty when accepted
  };
  // The cases run in order on one model, each starting from the boxes the previous one left. 29
  // February 1792 is before the start, and 1796 makes it valid. 1800 is no leap year, refused as a
  // whole date. Entering 29 again then fails in the day box itself, and 28 fits. 1806, 1791 and
  // 18o0 fail in the year box. feb is no month name and leaves -1, so 1805 fails as well.
  const Case cases[] = {
      {&RevCalendarModel::EnterGrDag, "29", "Fout in kalender: (FormatFrDate)"},  // 1792
      {&RevCalendarModel::EnterGrJaar, "1796", ""},  // 29 februari 1796
      {&RevCalendarModel::EnterGrJaar, "1800", "Fout in kalender: (FormatFrDate)"},
      {&RevCalendarModel::EnterGrDag, "29", "Fout in kalender (DagBoxExit): "},
      {&RevCalendarModel::EnterGrDag, "28", ""},
      {&RevCalendarModel::EnterGrJaar, "1806", "Fout in kalender (JaarBoxExit): "},
      {&RevCalendarModel::EnterGrJaar, "1791", "Fout in kalender (JaarBoxExit): "},
      {&RevCalendarModel::EnterGrJaar, "18o0", "Fout in kalender (JaarBoxExit): "},
      {&RevCalendarModel::EnterGrMaand, "feb", "Fout in kalender (MaandBoxExit): "},
      {&RevCalendarModel::EnterGrJaar, "1805", "Fout in kalender: (FormatFrDate)"},
  };
  for (const Case& c : cases) {
    port.lines.clear();
    const bool accepted = (m.*c.enter)(QString::fromUtf8(c.text), port);
    // An empty heading marks an accepted entry; a refusal writes the heading and three box lines.
    EXPECT_EQ(accepted, c.heading[0] == 0) << c.text;
    EXPECT_EQ(m.BottomBarInvalid(), !accepted) << c.text;
    if (accepted) {
      EXPECT_TRUE(port.lines.isEmpty()) << c.text;
    } else {
      ASSERT_EQ(port.lines.size(), 4) << c.text;
      EXPECT_EQ(port.lines[0].text, c.heading) << c.text;
    }
  }
  // The refused month left -1 behind, so the year was refused with it; the republican page
  // still shows the last valid conversion, 28 February 1800.
  EXPECT_EQ(m.GrMaand(), -1);
  EXPECT_EQ(m.GrJaar(), 1805);
  EXPECT_EQ(m.TopBar(), QString::fromUtf8("9 Ventôse - jaar 8"));
  // Once the month is valid again, 28 March 1805 converts, and the day and month boxes are
  // rewritten from their numbers.
  ASSERT_TRUE(m.EnterGrMaand("maart", port));
  EXPECT_EQ(m.BottomBar(), "Donderdag, 28 maart 1805");
  EXPECT_EQ(m.TopBar(), "7 Germinal - jaar 13");
  EXPECT_EQ(m.GrDagText(), "28");
  EXPECT_EQ(m.GrMaandText(), "Maart");
}

TEST(RevCalendarModel, CommandLineConversions) {
  struct Case {
    QStringList args;
    int exitCode;
    QString out;
    QString errPart;
  };
  // Each case gives the subcommand arguments, the exit code, the exact stdout and a part that
  // stderr must contain. An accepted conversion prints top bar, décade, jour and bottom bar. An
  // invalid date exits with 1, and a missing argument exits with 2 with the usage text.
  const Case cases[] = {
      {{"french", "1", "1", "1"},
       0,
       QString::fromUtf8("1 Vendémiaire - jaar 1\nDécade 1\nJour 1\nZaterdag, 22 september 1792\n"),
       ""},
      {{"french", "18", "brumaire", "8"},
       0,
       QString::fromUtf8("18 Brumaire - jaar 8\nDécade 5\nJour 48\nZaterdag, 9 november 1799\n"),
       ""},
      {{"french", "6", "13", "4"}, 1, "", "Deze datum is ongeldig"},
      {{"gregorian", "29", "februari", "1796"},
       0,
       QString::fromUtf8("10 Ventôse - jaar 4\nDécade 16\nJour 160\nMaandag, 29 februari 1796\n"),
       ""},
      {{"gregorian", "29", "2", "1800"}, 1, "", "-- Maand: txt = februari num = 2"},
      {{"gregorian", "1", "1", "1806"}, 1, "", "Fout in kalender: (FormatFrDate)"},
      {{"gregorian", "1", "1"}, 2, "", "gebruik:"},
  };
  for (const Case& c : cases) {
    QProcess cli;
    // VUDAD_CLI names the command-line program to start.
    cli.start(VUDAD_CLI, QStringList{"calendar"} + c.args);
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), c.exitCode) << c.args.join(' ').toStdString();
    // For the arguments 29 2 1800 the expected log shows the month box text as februari, so the
    // month number reaches the box as its name.
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()), c.out);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(c.errPart))
        << c.args.join(' ').toStdString();
  }
}
