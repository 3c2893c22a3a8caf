#pragma once
// Dates and ages packed into one integer column.
// A positive value is a calendar date year·10000 + month·100 + day (missing parts 0);
// a negative value is an age −(years·1000000 + months·10000 + days·100 + hours), with weeks
// stored as days; 0 is empty.

#include <QString>

namespace vudad {

// How a calendar date is written in grids, the inspector and exports.
enum class DateNotation { Long = 1, Dotted = 2, Iso = 3 };

// The date value of a (possibly partial) date; pass 0 for an unknown day or month.
int EncodeDatum(int day, int month, int year);

// The age value of a duration. Parts that overflow their two-digit field carry over:
// hours ≥ 100 into days, total days (days + 7·weeks) ≥ 100 into months of 28 days,
// months ≥ 100 into years.
int EncodeLeeftijd(int hours, int days, int weeks, int months, int years);

// The parts of a positive date value; the month is clamped to at most 12.
int DatumYear(int value);
int DatumMonth(int value);
int DatumDay(int value);

// The parts of an age value as it is read back: a day count of 8 or more is split into
// weeks and remaining days. A value ≥ 0 gives all zeros.
struct LeeftijdParts {
  int years = 0;
  int months = 0;
  int weeks = 0;
  int days = 0;
  int hours = 0;
};
LeeftijdParts DecodeLeeftijd(int value);

// The text shown for a date or age value; `notation` is a DateNotation ordinal, any other
// number writes the long form ("5 maart 1850"). Zero gives an empty text.
QString DatumText(int value, int notation);

// A date or age as decimal years (no leap years): a date gives year + day-of-year/365,
// an age gives its length in years, 0 gives 0.
double DatumInYears(int value);

// The length of an age value in years (hours ignored); 0 for a value that is not an age.
double LeeftijdInYears(int value);

}  // namespace vudad
