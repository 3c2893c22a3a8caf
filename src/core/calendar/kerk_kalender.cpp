/*
 * Builds the church calendar of one year from its Easter date and turns it into aligned text
 * lines. ComputeKerkKalender picks Julian or Gregorian by year and finds Easter as an absolute
 * day. It places each movable feast at a fixed distance from that day, while the fixed feasts only
 * get their weekday. CalcKerkKalender puts a check of the typed year and its error messages in
 * front, and KerkKalenderLines formats the result.
 */
#include "calendar/kerk_kalender.h"

#include <algorithm>

namespace vudad {

namespace {

// A date given as an absolute day, written as the church calendar shows it.
QString FeastDate(Calendar cal, int absDay) {
  int day = 0, month = 0, year = 0;
  // The day number goes back through the same calendar, so Julian years show Julian dates.
  DateFromAbsolute(cal, absDay, day, month, year);
  return FormatDayMonth(WeekdayOf(absDay), day, month);
}

}  // namespace

bool ComputeKerkKalender(int year, KerkKalender& out) {
  if (year < kKerkFirstYear || year > kKerkLastYear) return false;
  // 1582 and earlier are Julian, matching the years EasterDate accepts for each calendar.
  const Calendar cal = year >= kFirstGregorianYear ? Calendar::Gregorian : Calendar::Julian;
  int easterDay = 0, easterMonth = 0;
  if (!EasterDate(year, cal, easterDay, easterMonth)) return false;
  // p is Easter as an absolute day; the movable feasts are offsets from it, for example Pinksteren
  // at p + 49.
  const int p = AbsoluteDay(cal, easterDay, easterMonth, year);

  // In the Easter style the days before Easter still belong to the previous year.
  const QString suffix =
      year <= kLastPaasstijlYear ? QString::asprintf(", %d *", year - 1) : QString();

  KerkKalender k;
  k.year = year;
  k.calendar = cal;
  k.caption = cal == Calendar::Gregorian ? QStringLiteral("Gregoriaanse kalender")
                                         : QStringLiteral("Juliaanse kalender");
  k.movable = {
      {QStringLiteral("Septuagesima"), FeastDate(cal, p - 63) + suffix},
      {QStringLiteral("Aswoensdag"), FeastDate(cal, p - 46) + suffix},
      {QStringLiteral("Palmzondag"), FeastDate(cal, p - 7) + suffix},
      {QStringLiteral("Goede Vrijdag"), FeastDate(cal, p - 2) + suffix},
      {QStringLiteral("Pasen"), FeastDate(cal, p)},
      {QStringLiteral("Hemelvaartsdag"), FeastDate(cal, p + 39)},
      {QStringLiteral("Pinksteren"), FeastDate(cal, p + 49)},
      {QStringLiteral("Corpus Christi"), FeastDate(cal, p + 60)},
      // The Sunday from 27 November to 3 December.
      {QStringLiteral("Eerste adventzondag"),
       FeastDate(cal, SundayOnOrBefore(AbsoluteDay(cal, 3, 12, year)))},
  };
  k.fixed = {
      {QStringLiteral("Epifanie - Driekoningen"), FeastDate(cal, AbsoluteDay(cal, 6, 1, year)) + suffix},
      {QStringLiteral("Maria Tenhemelopneming"), FeastDate(cal, AbsoluteDay(cal, 15, 8, year))},
      {QStringLiteral("Allerheiligen"), FeastDate(cal, AbsoluteDay(cal, 1, 11, year))},
      {QStringLiteral("Kerstmis"), FeastDate(cal, AbsoluteDay(cal, 25, 12, year))},
  };
  if (!suffix.isEmpty()) k.footnote = QStringLiteral("* Jaargang volgens de Paasstijl");
  // out is written only here, so a refused year leaves the caller's value alone.
  out = k;
  return true;
}

Status CalcKerkKalender(const QString& yearText, UserPort& port, KerkKalender& out) {
  int year = 0;
  if (!ParseWholeNumber(yearText, year)) {
    port.ShowErrorMessage(
        QStringLiteral("Eén of meerdere numerische velden bevatten vreemde karakters."));
    return Status::Reported();
  }
  if (!ComputeKerkKalender(year, out)) {
    port.ShowErrorMessage(
        QStringLiteral("Deze kalender is slechts geldig voor de jaren 326 tot 4099."));
    return Status::Reported();
  }
  return Status::Ok();
}

QStringList KerkKalenderLines(const KerkKalender& k) {
  qsizetype width = 0;
  // The width is that of the longest name in both lists, so every date starts in one column, two
  // spaces after it.
  for (const KerkFeast& f : k.movable) width = std::max(width, f.name.size());
  for (const KerkFeast& f : k.fixed) width = std::max(width, f.name.size());
  QStringList lines{k.caption};
  for (const KerkFeast& f : k.movable) lines.append(f.name.leftJustified(width + 2) + f.date);
  for (const KerkFeast& f : k.fixed) lines.append(f.name.leftJustified(width + 2) + f.date);
  if (!k.footnote.isEmpty()) lines.append(k.footnote);
  return lines;
}

}  // namespace vudad
