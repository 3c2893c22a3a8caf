// vudad-cli calendar: the church calendar of a year and conversions between the French
// republican and the Gregorian calendar, printed as the calendar window shows them.
#include "calendar/kalender.h"
#include "calendar/kerk_kalender.h"
#include "calendar/rev_calendar_model.h"
#include "command.h"

namespace vudad::cli {
namespace {

// A month given by its number or by its name.
QString MonthText(const QString& text, int months, QString (*name)(int)) {
  // Turns a month number into its name only when it lies in 1..months, so "4" with 13 and
  // FrenchMonthName becomes FrenchMonthName(4); "0", "14" or a name such as "germinal" comes back
  // unchanged for the month parser or the model to judge.
  int n = 0;
  if (ParseWholeNumber(text, n) && n >= 1 && n <= months) return name(n);
  return text;
}

// All four lines of the model go out in one Out call, in the fixed order top bar, decade text,
// jour text, bottom bar, each ending in a newline.
void PrintBars(const RevCalendarModel& model) {
  Out(model.TopBar() + '\n' + model.DecadeText() + '\n' + model.JourText() + '\n' +
      model.BottomBar() + '\n');
}

// Both conversion branches end here on bad input, so a bad day, month or year gives the same
// message and exit status 1.
int Invalid(CliPort& port) {
  port.ShowErrorMessage(InvalidDateText());
  return 1;
}

// Each branch needs its subcommand and an exact argument count: "easter" takes 2, "french" and
// "gregorian" take 4. Any other shape, even a known subcommand with one argument too many, falls
// through to UsageError.
int RunCalendar(const Command& self, const QStringList& args, CliPort& port) {
  const QString what = args.value(0);
  if (what == "easter" && args.size() == 2) {
    KerkKalender k;
    // A nonzero result returns 1 before anything is printed.
    if (CalcKerkKalender(args[1], port, k) != 0) return 1;
    Out(KerkKalenderLines(k).join('\n') + '\n');
    return 0;
  }
  if (what == "french" && args.size() == 4) {
    int dag = 0, jaar = 0;
    // The month text is parsed before the day and year are checked; 13 is the month count passed
    // for the republican calendar, against 12 for the Gregorian one.
    const int maand = ParseFrenchMonth(MonthText(args[2], 13, FrenchMonthName));
    RevCalendarModel model;
    // The checks short-circuit: SetFrenchDate runs only when both day and year are whole numbers,
    // and any failure gives the same message.
    if (!ParseWholeNumber(args[1], dag) || !ParseWholeNumber(args[3], jaar) ||
        !model.SetFrenchDate(dag, maand, jaar))
      return Invalid(port);
    PrintBars(model);
    return 0;
  }
  if (what == "gregorian" && args.size() == 4) {
    RevCalendarModel model;
    // Unlike the French branch, day and year go to the model as raw text together with the port;
    // only the month is first turned from a number into a name.
    if (!model.SetGregorianDate(args[1], MonthText(args[2], 12, GregorianMonthName), args[3],
                                port))
      return Invalid(port);
    PrintBars(model);
    return 0;
  }
  return UsageError(self);
}

const Command kCalendar{
    "calendar",
    "calendar easter JAAR | french DAG MAAND JAAR | gregorian DAG MAAND JAAR",
    "kerkelijke kalender van een jaar; republikeinse datum naar Gregoriaans en terug "
    "(maand als naam of nummer)",
    nullptr,
    [] {
      return QStringLiteral(
          "Kalenders, zoals het venster \"Kalenders\" ze toont.\n"
          "\n"
          "  calendar easter JAAR              de kerkelijke kalender van een jaar (Pasen en de beweeglijke feesten).\n"
          "                                    vb: vudad-cli calendar easter 1850\n"
          "  calendar french DAG MAAND JAAR    een datum van de republikeinse kalender naar de Gregoriaanse\n"
          "                                    (maand als naam of nummer 1-13).   vb: vudad-cli calendar french 12 "
          "germinal 4\n"
          "  calendar gregorian DAG MAAND JAAR een Gregoriaanse datum naar de republikeinse kalender.\n"
          "                                    vb: vudad-cli calendar gregorian 1 4 1796\n"
          "\n"
          "Geen opties.\n");
    }};

const CommandRegistration kRegistration{[] {
  Command c = kCalendar;
  // The lambda captures c by value before run is assigned, so RunCalendar receives the command's
  // texts from a copy whose own run is not yet set.
  c.run = [c](const QStringList& args, CliPort& port) { return RunCalendar(c, args, port); };
  return c;
}()};

}  // namespace
}  // namespace vudad::cli
