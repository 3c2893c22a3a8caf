#pragma once
// The state and rules of the page "Franse revolutionaire kalender": the republican date with
// its day grid, the Gregorian date, the navigation and the typed entries with their messages.
// The window shows what this model holds; vudad-cli prints the same texts.

#include <QString>

#include "base/user_port.h"

namespace vudad {

class RevCalendarModel {
 public:
  enum class Direction { FrenchToGregorian, GregorianToFrench };
  // Day cells: 1..30 the days of a regular month, 31..36 the six complementary days.
  static constexpr int kCells = 36;

  // 1 Vendémiaire of year 1 = 22 September 1792, cell 1 selected, French to Gregorian.
  RevCalendarModel();

  // --- state ----------------------------------------------------------------------------------
  int Dag() const { return dag_; }
  int Maand() const { return maand_; }
  int Jaar() const { return jaar_; }
  // The Gregorian date; a value is -1 while its box holds an invalid entry.
  int GrDag() const { return grDag_; }
  int GrMaand() const { return grMaand_; }
  int GrJaar() const { return grJaar_; }
  // The texts of the three Gregorian boxes.
  const QString& GrDagText() const { return grDagText_; }
  const QString& GrMaandText() const { return grMaandText_; }
  const QString& GrJaarText() const { return grJaarText_; }
  Direction GetDirection() const { return direction_; }
  // Whether a day cell (1..36) can be selected in the current month and year.
  bool DayEnabled(int cell) const;
  // The selected day cell (1..36).
  int SelectedCell() const { return maand_ == 13 ? 30 + dag_ : dag_; }
  // How many days the day box offers: 30, or the complementary days in month 13.
  int DayBoxCount() const;

  // --- texts ----------------------------------------------------------------------------------
  // "1 Vendémiaire - jaar 1".
  QString TopBar() const;
  // "Décade 1" and "Jour 1" below the grid.
  QString DecadeText() const;
  QString JourText() const;
  // The Gregorian date ("Zaterdag, 22 september 1792") or "Deze datum is ongeldig".
  const QString& BottomBar() const { return bottomBar_; }
  // True while the bottom bar shows "Deze datum is ongeldig" (red, bold).
  bool BottomBarInvalid() const { return bottomBarInvalid_; }

  // --- navigation (only in the direction French to Gregorian) -----------------------------------
  bool CanMonthBack() const;
  bool CanMonthForward() const;
  bool CanYearBack() const;
  bool CanYearForward() const;
  // "Een maand achteruit" / "Een maand vooruit": through the 13 months, into the previous
  // or next year from month 1 or 13. "Een jaar achteruit" / "Een jaar vooruit". Each returns
  // false and changes nothing when the step is not possible.
  bool MonthBack();
  bool MonthForward();
  bool YearBack();
  bool YearForward();

  // --- entries --------------------------------------------------------------------------------
  void SetDirection(Direction d) { direction_ = d; }
  // A click on a day cell: selects it when it is enabled and the direction is French to
  // Gregorian.
  bool ClickCell(int cell);
  // A choice from the list of a republican box. Returns false when the value is out of range.
  bool ChooseDag(int dag);
  bool ChooseMaand(int maand);
  bool ChooseJaar(int jaar);
  // A typed republican day, month name or year. A text that is no valid entry only puts
  // "Deze datum is ongeldig" into the bottom bar and returns false.
  bool EnterDag(const QString& text);
  bool EnterMaand(const QString& text);
  bool EnterJaar(const QString& text);
  // A whole republican date at once; false (nothing changed but the bottom bar) when invalid.
  bool SetFrenchDate(int dag, int maand, int jaar);

  // A choice from the list of a Gregorian box: converts the Gregorian date to the republic's
  // calendar, or reports an invalid date in the bottom bar and the log.
  bool ChooseGrDag(int day, UserPort& port);
  bool ChooseGrMaand(int month, UserPort& port);
  bool ChooseGrJaar(int year, UserPort& port);
  // A typed Gregorian day, month name or year: checked first (a failure sets the box's value
  // to -1 and is logged), then converted as a list choice is.
  bool EnterGrDag(const QString& text, UserPort& port);
  bool EnterGrMaand(const QString& text, UserPort& port);
  bool EnterGrJaar(const QString& text, UserPort& port);
  // The three Gregorian boxes at once, as typed (a month by its name); converted like a list
  // choice. Used where the date comes in one piece.
  bool SetGregorianDate(const QString& dayText, const QString& monthText,
                        const QString& yearText, UserPort& port);

 private:
  // Moves to another month and/or year, keeping the selected cell where it can.
  void ChangeMaandJaar(int maand, int jaar);
  // Converts the republican date and shows the result in the Gregorian boxes and bottom bar.
  void ShowFrenchDate();
  // Checks and converts the Gregorian date; a failure shows in the bottom bar and the log.
  bool ConvertGregorian(UserPort& port);
  void SetGregorianBoxes(int day, int month, int year);
  void MarkInvalid();
  void LogGregorianBoxes(const QString& heading, UserPort& port) const;
  // Highest day the Gregorian day box accepts for the current month and year.
  int GrDayLimit() const;

  int dag_ = 1;
  int maand_ = 1;
  int jaar_ = 1;
  int grDag_ = 22;
  int grMaand_ = 9;
  int grJaar_ = 1792;
  QString grDagText_;
  QString grMaandText_;
  QString grJaarText_;
  Direction direction_ = Direction::FrenchToGregorian;
  QString bottomBar_;
  bool bottomBarInvalid_ = false;
};

// The text the bottom bar shows for an invalid entry.
QString InvalidDateText();

}  // namespace vudad
