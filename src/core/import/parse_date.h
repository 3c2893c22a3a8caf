#pragma once
// Dates as volunteers write them: "12 mei 1850", "12.05.1850", "18500512", "mei 1850",
// "1850", French and republican month names; with an age read instead where the column may
// hold either. Also the single-part columns that hold only a day, a month or a year.

#include <QString>

#include "import/field_status.h"

namespace vudad {

// The order of the numbers in a date written with numbers only.
enum class DateOrder { Dmy, Ymd, Mdy };

struct ParsedDate {
  int day = 0;
  int month = 0;
  int year = 0;
  TFieldStatus status;
  // True when the age fallback read the text as an age.
  bool isAge = false;
  // The date value (EncodeDatum) or, when isAge, the age value; 0 when the status hits the
  // error mask or nothing was written.
  int value = 0;

  // What a wrong date or age gives the record's indicators: kProblemDatum, else 0.
  int ProblemKind() const { return status.HitsErrorMask() ? kProblemDatum : 0; }
};

// Reads a date. With `ageFallback`, a text that is no valid date but a valid age ("3
// maanden") gives that age.
ParsedDate ParseDate(const QString& text, DateOrder order, bool ageFallback = false);

// Which part a single-part date column holds.
enum class DatePart { Day, Month, Year };

struct ParsedDatePart {
  int value = 0;
  TFieldStatus status;
};

// Reads one date part: a number, or for a month also a month word. Values outside their
// range (day above 31, month above 12, year outside 1000..2050) are wrong; 0 or an empty text
// means the part is unknown.
ParsedDatePart ParseDatePart(const QString& text, DatePart part);

// Collects the day, month and year columns of one row into a date. The date is ready once
// each of the three columns has been given (an empty cell gives the part 0); then the
// collector starts anew.
class DatePartCollector {
 public:
  // Adds the text of one part column; returns true when this completed the date.
  bool Add(DatePart part, const QString& text);
  // The date of the last completed collection.
  const ParsedDate& Result() const { return result_; }
  // Forgets the parts collected so far.
  void Reset();

 private:
  ParsedDatePart parts_[3];
  bool seen_[3] = {false, false, false};
  ParsedDate result_;
};

}  // namespace vudad
