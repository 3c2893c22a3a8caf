/*
 * Checks the church calendar for a year: the movable and fixed feasts with their Dutch weekday and
 * date texts, the switch from Julian to Gregorian, and the Easter-style year marks. It also checks
 * the range of Advent over all years, how a refused year entry reports and keeps the previous
 * calendar, and the command-line output, which must equal KerkKalenderLines.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QProcess>

#include "base/recording_port.h"
#include "calendar/kerk_kalender.h"

using namespace vudad;

namespace {

// Returns a marker text for a missing feast, so a failed comparison shows a readable value rather
// than an empty one.
QString DateOf(const QList<KerkFeast>& feasts, const QString& name) {
  for (const KerkFeast& f : feasts)
    if (f.name == name) return f.date;
  return QStringLiteral("<ontbreekt>");
}

}  // namespace

TEST(KerkKalender, Year2024) {
  KerkKalender k;
  // The expected dates show fixed offsets from Easter on 31 March: Septuagesima 63 days before,
  // Ash Wednesday 46 before, Ascension 39 after, Pentecost 49 after and Corpus Christi 60 after.
  ASSERT_TRUE(ComputeKerkKalender(2024, k));
  EXPECT_EQ(k.caption, "Gregoriaanse kalender");
  EXPECT_EQ(DateOf(k.movable, "Pasen"), "Zondag, 31 maart");
  EXPECT_EQ(DateOf(k.movable, "Aswoensdag"), "Woensdag, 14 februari");
  EXPECT_EQ(DateOf(k.movable, "Septuagesima"), "Zondag, 28 januari");
  EXPECT_EQ(DateOf(k.movable, "Hemelvaartsdag"), "Donderdag, 9 mei");
  EXPECT_EQ(DateOf(k.movable, "Pinksteren"), "Zondag, 19 mei");
  EXPECT_EQ(DateOf(k.movable, "Corpus Christi"), "Donderdag, 30 mei");
  EXPECT_EQ(DateOf(k.movable, "Eerste adventzondag"), "Zondag, 1 december");
  EXPECT_EQ(DateOf(k.fixed, "Epifanie - Driekoningen"), "Zaterdag, 6 januari");
  EXPECT_EQ(DateOf(k.fixed, "Kerstmis"), "Woensdag, 25 december");
  EXPECT_TRUE(k.footnote.isEmpty());
}

TEST(KerkKalender, JulianYearsAndTheEasterStyle) {
  KerkKalender k;
  ASSERT_TRUE(ComputeKerkKalender(1500, k));
  EXPECT_EQ(k.caption, "Juliaanse kalender");
  EXPECT_EQ(DateOf(k.movable, "Pasen"), "Zondag, 19 april");
  // The dates before Easter and Epiphany still belong to 1499.
  EXPECT_EQ(DateOf(k.movable, "Septuagesima"), "Zondag, 16 februari, 1499 *");
  EXPECT_EQ(DateOf(k.movable, "Aswoensdag"), "Woensdag, 4 maart, 1499 *");
  EXPECT_EQ(DateOf(k.movable, "Palmzondag"), "Zondag, 12 april, 1499 *");
  EXPECT_EQ(DateOf(k.movable, "Goede Vrijdag"), "Vrijdag, 17 april, 1499 *");
  EXPECT_EQ(DateOf(k.fixed, "Epifanie - Driekoningen"), "Maandag, 6 januari, 1499 *");
  EXPECT_EQ(DateOf(k.movable, "Hemelvaartsdag"), "Donderdag, 28 mei");
  EXPECT_EQ(DateOf(k.fixed, "Kerstmis"), "Vrijdag, 25 december");
  // Under the Easter style the year turns at Easter, so feasts before it carry the previous year
  // and a star, and the footnote explains the star.
  EXPECT_EQ(k.footnote, "* Jaargang volgens de Paasstijl");

  struct Case {
    int year;
    const char* caption;
    const char* pasen;
    bool paasstijl;
  };
  // The table shows the Easter style up to 1575 and not from 1576, and 1583 as the first Gregorian
  // year. Easter itself is never starred.
  const Case cases[] = {
      {326, "Juliaanse kalender", "Zondag, 3 april", true},
      {1575, "Juliaanse kalender", "Zondag, 3 april", true},
      {1576, "Juliaanse kalender", "Zondag, 22 april", false},
      {1582, "Juliaanse kalender", "Zondag, 15 april", false},
      {1583, "Gregoriaanse kalender", "Zondag, 10 april", false},
      {4099, "Gregoriaanse kalender", "Zondag, 19 april", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ComputeKerkKalender(c.year, k)) << c.year;
    EXPECT_EQ(k.caption, c.caption) << c.year;
    EXPECT_EQ(DateOf(k.movable, "Pasen"), c.pasen) << c.year;
    EXPECT_EQ(!k.footnote.isEmpty(), c.paasstijl) << c.year;
    EXPECT_EQ(DateOf(k.movable, "Aswoensdag").endsWith(" *"), c.paasstijl) << c.year;
    EXPECT_FALSE(DateOf(k.movable, "Pasen").endsWith(" *")) << c.year;
  }
}

TEST(KerkKalender, AdventFallsFrom27NovemberTo3December) {
  const QStringList allowed = {"27 november", "28 november", "29 november", "30 november",
                               "1 december",  "2 december",  "3 december"};
  // Advent is the fourth Sunday before Christmas, so it falls within the seven days from 27
  // November. mid(8) drops the eight characters of "Zondag, ".
  for (int year = kKerkFirstYear; year <= kKerkLastYear; ++year) {
    KerkKalender k;
    ASSERT_TRUE(ComputeKerkKalender(year, k));
    const QString advent = DateOf(k.movable, "Eerste adventzondag");
    ASSERT_TRUE(advent.startsWith("Zondag, ")) << year;
    ASSERT_TRUE(allowed.contains(advent.mid(8))) << year << " " << advent.toStdString();
  }
}

TEST(KerkKalender, RefusedEntriesReportAndKeepThePreviousCalendar) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"325", "Deze kalender is slechts geldig voor de jaren 326 tot 4099."},
      {"4100", "Deze kalender is slechts geldig voor de jaren 326 tot 4099."},
      {"12a", "Eén of meerdere numerische velden bevatten vreemde karakters."},
      {"", "Eén of meerdere numerische velden bevatten vreemde karakters."},
  };
  for (const Case& c : cases) {
    RecordingPort port;
    KerkKalender k;
    // Each case first computes 2024, so it can check that the refused entry leaves that calendar
    // in place and reports exactly one error.
    ASSERT_TRUE(CalcKerkKalender("2024", port, k).ok());
    EXPECT_FALSE(CalcKerkKalender(c.text, port, k).ok()) << c.text;
    EXPECT_EQ(port.errors, QStringList{QString::fromUtf8(c.message)}) << c.text;
    EXPECT_EQ(k.year, 2024);
    EXPECT_EQ(DateOf(k.movable, "Pasen"), "Zondag, 31 maart");
  }
  RecordingPort port;
  KerkKalender k;
  // Blanks around the number are accepted.
  EXPECT_TRUE(CalcKerkKalender("  1583 ", port, k).ok());
  EXPECT_EQ(k.year, 1583);
  EXPECT_TRUE(port.errors.isEmpty());
}

TEST(KerkKalender, CommandLinePrintsTheWindowLines) {
  QProcess cli;
  cli.start(VUDAD_CLI, {"calendar", "easter", "1500"});
  ASSERT_TRUE(cli.waitForFinished(10000));
  EXPECT_EQ(cli.exitCode(), 0);
  const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
  KerkKalender k;
  ASSERT_TRUE(ComputeKerkKalender(1500, k));
  // The output ends with a newline, so the last element of the split is empty and is dropped
  // before comparing.
  EXPECT_EQ(lines.mid(0, lines.size() - 1), KerkKalenderLines(k));
  EXPECT_EQ(lines.value(0), "Juliaanse kalender");
  // The feast name is padded to a fixed column before the date.
  EXPECT_EQ(lines.value(5), "Pasen                    Zondag, 19 april");
  EXPECT_EQ(lines.value(14), "* Jaargang volgens de Paasstijl");

  cli.start(VUDAD_CLI, {"calendar", "easter", "12a"});
  ASSERT_TRUE(cli.waitForFinished(10000));
  // A bad year exits with 1, writes nothing to stdout and puts the message on stderr.
  EXPECT_EQ(cli.exitCode(), 1);
  EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
  EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError())
                  .contains("Eén of meerdere numerische velden bevatten vreemde karakters."));
}
