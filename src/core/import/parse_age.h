#pragma once
// Ages as volunteers write them: "2 j 3 m", "15 weken", "3 maanden", "5 uur", or a bare
// number of years.

#include <QString>

#include "import/field_status.h"

namespace vudad {

struct ParsedAge {
  int years = 0;
  int months = 0;
  int weeks = 0;
  int days = 0;
  int hours = 0;
  TFieldStatus status;
  // The age value (negative, see EncodeLeeftijd) with large parts carried over; 0 when the
  // status hits the error mask.
  int value = 0;
};

// Reads an age: up to five groups of a number and a unit word whose first letter names
// the unit ("a"/"j" years, "m" months, "w"/"s" weeks, "d" days, "u"/"h" hours; a word
// starting with "jour" is days). A bare number is years, marked not standard.
ParsedAge ParseAge(const QString& text);

}  // namespace vudad
