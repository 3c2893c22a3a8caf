/*
 * Keeps the republican date and the three Gregorian boxes, as numbers and as texts, in step for
 * the calendar page. Each successful republican change ends in ShowFrenchDate, which converts
 * forward and rewrites the Gregorian boxes and the bottom bar. Each Gregorian change goes through
 * ConvertGregorian, which converts back and then also calls ShowFrenchDate. A rejected typed entry
 * marks the bottom bar invalid and leaves the republican date as it was. Gregorian failures are
 * also logged through the UserPort together with the state of the boxes. A box with an invalid
 * entry holds -1, which the conversion's range check refuses.
 */
#include "calendar/rev_calendar_model.h"

#include <algorithm>

#include "calendar/kalender.h"

namespace vudad {

QString InvalidDateText() { return QStringLiteral("Deze datum is ongeldig"); }

// Fills the Gregorian boxes and the bottom bar from the default republican date, so they never
// start empty.
RevCalendarModel::RevCalendarModel() { ShowFrenchDate(); }

bool RevCalendarModel::DayEnabled(int cell) const {
  // Cells 31..36 stand for complementary days: in month 13 only the first 5 or 6 of them are
  // enabled, in the other months only cells 1..30.
  if (maand_ == 13) return cell > 30 && cell <= 30 + ComplementaryDays(jaar_);
  return cell >= 1 && cell <= 30;
}

int RevCalendarModel::DayBoxCount() const { return FrenchMonthLength(maand_, jaar_); }

QString RevCalendarModel::TopBar() const { return FrenchDateCaption(dag_, maand_, jaar_); }
QString RevCalendarModel::DecadeText() const { return DecadeCaption(dag_, maand_); }
QString RevCalendarModel::JourText() const { return JourCaption(dag_, maand_); }

// --- navigation ---------------------------------------------------------------------------------

bool RevCalendarModel::CanMonthBack() const {
  // Back is blocked only at month 1 of year 1 and forward only at month 13 of year 14; in the
  // Gregorian direction all navigation is off.
  return direction_ == Direction::FrenchToGregorian && (maand_ > 1 || jaar_ > 1);
}
bool RevCalendarModel::CanMonthForward() const {
  return direction_ == Direction::FrenchToGregorian && (maand_ < 13 || jaar_ < kFrenchYears);
}
bool RevCalendarModel::CanYearBack() const {
  return direction_ == Direction::FrenchToGregorian && jaar_ > 1;
}
bool RevCalendarModel::CanYearForward() const {
  return direction_ == Direction::FrenchToGregorian && jaar_ < kFrenchYears;
}

bool RevCalendarModel::MonthBack() {
  if (!CanMonthBack()) return false;
  if (maand_ > 1)
    ChangeMaandJaar(maand_ - 1, jaar_);
  else
    ChangeMaandJaar(13, jaar_ - 1);
  return true;
}

bool RevCalendarModel::MonthForward() {
  if (!CanMonthForward()) return false;
  if (maand_ < 13)
    ChangeMaandJaar(maand_ + 1, jaar_);
  else
    ChangeMaandJaar(1, jaar_ + 1);
  return true;
}

bool RevCalendarModel::YearBack() {
  if (!CanYearBack()) return false;
  ChangeMaandJaar(maand_, jaar_ - 1);
  return true;
}

bool RevCalendarModel::YearForward() {
  if (!CanYearForward()) return false;
  ChangeMaandJaar(maand_, jaar_ + 1);
  return true;
}

// --- republican entries -------------------------------------------------------------------------

bool RevCalendarModel::ClickCell(int cell) {
  if (direction_ != Direction::FrenchToGregorian || !DayEnabled(cell)) return false;
  // Cell 33, for example, becomes complementary day 3.
  dag_ = cell > 30 ? cell - 30 : cell;
  ShowFrenchDate();
  return true;
}

bool RevCalendarModel::ChooseDag(int dag) {
  if (!IsValidFrenchDate(dag, maand_, jaar_)) return false;
  dag_ = dag;
  ShowFrenchDate();
  return true;
}

bool RevCalendarModel::ChooseMaand(int maand) {
  if (maand < 1 || maand > 13) return false;
  ChangeMaandJaar(maand, jaar_);
  return true;
}

bool RevCalendarModel::ChooseJaar(int jaar) {
  if (jaar < 1 || jaar > kFrenchYears) return false;
  ChangeMaandJaar(maand_, jaar);
  return true;
}

bool RevCalendarModel::EnterDag(const QString& text) {
  int dag = 0;
  // The day must exist in the current month: month 13 has only five or six days.
  if (!ParseWholeNumber(text, dag) || !ChooseDag(dag)) {
    MarkInvalid();
    return false;
  }
  return true;
}

bool RevCalendarModel::EnterMaand(const QString& text) {
  // ParseFrenchMonth gives 0 for an unknown name, and ChooseMaand refuses 0.
  if (!ChooseMaand(ParseFrenchMonth(text))) {
    MarkInvalid();
    return false;
  }
  return true;
}

bool RevCalendarModel::EnterJaar(const QString& text) {
  int jaar = 0;
  if (!ParseWholeNumber(text, jaar) || !ChooseJaar(jaar)) {
    MarkInvalid();
    return false;
  }
  return true;
}

bool RevCalendarModel::SetFrenchDate(int dag, int maand, int jaar) {
  if (!IsValidFrenchDate(dag, maand, jaar)) {
    MarkInvalid();
    return false;
  }
  dag_ = dag;
  maand_ = maand;
  jaar_ = jaar;
  ShowFrenchDate();
  return true;
}

void RevCalendarModel::ChangeMaandJaar(int maand, int jaar) {
  // Works on the cell rather than the day, so complementary days keep their own numbers. Examples
  // with 5 complementary days: cell 20 into month 13 becomes cell 31, cell 36 becomes 35, and cell
  // 33 into a regular month becomes day 3.
  int cell = SelectedCell();
  const int complementary = ComplementaryDays(jaar);
  const bool enabled = maand == 13 ? cell > 30 && cell <= 30 + complementary : cell <= 30;
  if (!enabled) {
    if (maand == 13) {
      // Day d of a regular month goes to complementary day d (day 1 from the 7th on);
      // a day the new year does not have becomes its last complementary day.
      const int k = cell > 30 ? cell - 30 : (cell <= 6 ? cell : 1);
      cell = 30 + std::min(k, complementary);
    } else {
      cell -= 30;  // complementary day k goes to day k
    }
  }
  maand_ = maand;
  jaar_ = jaar;
  dag_ = cell > 30 ? cell - 30 : cell;
  ShowFrenchDate();
}

void RevCalendarModel::ShowFrenchDate() {
  int dayOfYear = 0, day = 0, month = 0, year = 0, weekday = 0;
  if (!FrenchToGregorian(dag_, maand_, jaar_, dayOfYear, day, month, year, weekday)) {
    MarkInvalid();  // unreachable: every path keeps the republican date valid
    return;
  }
  // The Gregorian boxes are rewritten on each republican change, replacing any invalid text typed
  // into them.
  SetGregorianBoxes(day, month, year);
  bottomBar_ = FormatDayMonth(weekday, day, month) + QLatin1Char(' ') + QString::number(year);
  bottomBarInvalid_ = false;
}

void RevCalendarModel::MarkInvalid() {
  bottomBar_ = InvalidDateText();
  bottomBarInvalid_ = true;
}

// --- Gregorian entries ----------------------------------------------------------------------------

void RevCalendarModel::SetGregorianBoxes(int day, int month, int year) {
  grDag_ = day;
  grMaand_ = month;
  grJaar_ = year;
  grDagText_ = QString::number(day);
  grMaandText_ = GregorianMonthCaption(month);
  grJaarText_ = QString::number(year);
}

void RevCalendarModel::LogGregorianBoxes(const QString& heading, UserPort& port) const {
  port.Info(heading);
  port.Info(QStringLiteral("-- Dag: txt = ") + grDagText_ + QStringLiteral(" num = ") +
            QString::number(grDag_));
  port.Info(QStringLiteral("-- Maand: txt = ") + grMaandText_ + QStringLiteral(" num = ") +
            QString::number(grMaand_));
  port.Info(QStringLiteral("-- Jaar: txt = ") + grJaarText_ + QStringLiteral(" num = ") +
            QString::number(grJaar_));
}

bool RevCalendarModel::ConvertGregorian(UserPort& port) {
  int jaar = 0, maand = 0, dag = 0;
  // Any box holding -1 fails here, since the accepted day, month and year ranges start at 1 or
  // 1792. On success ShowFrenchDate rewrites the boxes in standard form, so a typed "MAART"
  // becomes "Maart".
  if (!GregorianToFrench(grDag_, grMaand_, grJaar_, jaar, maand, dag)) {
    MarkInvalid();
    LogGregorianBoxes(QStringLiteral("Fout in kalender: (FormatFrDate)"), port);
    return false;
  }
  dag_ = dag;
  maand_ = maand;
  jaar_ = jaar;
  ShowFrenchDate();
  return true;
}

int RevCalendarModel::GrDayLimit() const {
  // While the month is unknown, days up to 31 pass.
  if (grMaand_ < 1 || grMaand_ > 12) return 31;
  // With no valid year yet, 29 February passes here and is judged once the year is known.
  if (grJaar_ < 0 && grMaand_ == 2) return 29;
  // With a year of -1, the other months still get their fixed length from MonthLength.
  return MonthLength(Calendar::Gregorian, grMaand_, grJaar_);
}

bool RevCalendarModel::ChooseGrDag(int day, UserPort& port) {
  grDag_ = day;
  grDagText_ = QString::number(day);
  return ConvertGregorian(port);
}

bool RevCalendarModel::ChooseGrMaand(int month, UserPort& port) {
  // A month out of range is stored as -1 so that the conversion refuses it, and its caption
  // becomes empty.
  grMaand_ = month >= 1 && month <= 12 ? month : -1;
  grMaandText_ = GregorianMonthCaption(month);
  return ConvertGregorian(port);
}

bool RevCalendarModel::ChooseGrJaar(int year, UserPort& port) {
  grJaar_ = year;
  grJaarText_ = QString::number(year);
  return ConvertGregorian(port);
}

bool RevCalendarModel::EnterGrDag(const QString& text, UserPort& port) {
  grDagText_ = text;
  int day = 0;
  // The day is checked against the month and year now in the boxes; with month -1, any day up to
  // 31 passes here and the conversion judges it later.
  if (!ParseWholeNumber(text, day) || day < 1 || day > GrDayLimit()) {
    grDag_ = -1;
    MarkInvalid();
    LogGregorianBoxes(QStringLiteral("Fout in kalender (DagBoxExit): "), port);
    return false;
  }
  grDag_ = day;
  return ConvertGregorian(port);
}

bool RevCalendarModel::EnterGrMaand(const QString& text, UserPort& port) {
  grMaandText_ = text;
  const int month = ParseGregorianMonth(text);
  if (month == 0) {
    grMaand_ = -1;
    MarkInvalid();
    LogGregorianBoxes(QStringLiteral("Fout in kalender (MaandBoxExit): "), port);
    return false;
  }
  grMaand_ = month;
  return ConvertGregorian(port);
}

bool RevCalendarModel::EnterGrJaar(const QString& text, UserPort& port) {
  grJaarText_ = text;
  int year = 0;
  // The same years IsValidGregorianEntry accepts, so a year out of range is caught here before any
  // conversion.
  if (!ParseWholeNumber(text, year) || year < 1792 || year > 1805) {
    grJaar_ = -1;
    MarkInvalid();
    LogGregorianBoxes(QStringLiteral("Fout in kalender (JaarBoxExit): "), port);
    return false;
  }
  grJaar_ = year;
  return ConvertGregorian(port);
}

bool RevCalendarModel::SetGregorianDate(const QString& dayText, const QString& monthText,
                                        const QString& yearText, UserPort& port) {
  // Text that is no number becomes -1, like an invalid box; no range is checked here, because
  // ConvertGregorian's check covers it.
  const auto number = [](const QString& text) {
    int v = -1;
    return ParseWholeNumber(text, v) ? v : -1;
  };
  const int month = ParseGregorianMonth(monthText);
  grDag_ = number(dayText);
  grMaand_ = month == 0 ? -1 : month;
  grJaar_ = number(yearText);
  grDagText_ = dayText;
  grMaandText_ = monthText;
  grJaarText_ = yearText;
  return ConvertGregorian(port);
}

}  // namespace vudad
