#pragma once
// Renders numbers the way the spreadsheet shows them through a number format code: general
// notation, fixed decimals, grouping, percentages, scientific, fractions, dates and times.
// Texts follow Belgian Dutch conventions: decimal comma, thousands point, Dutch month and day
// names, and the short date of the built-in format 14 day first ("d/mm/yyyy").

#include <QString>
#include <QStringView>
#include <optional>

namespace vudad {

// The code of a built-in number format id; empty when the id is not built in.
QString BuiltinFormatCode(int id);

// `v` rendered through `code`; nullopt when the format cannot show it (a date before the
// year 1 or after 9999, a text-only format).
std::optional<QString> FormatNumber(double v, QStringView code, bool date1904);

// `v` in the general notation: at most eleven characters, integers without decimals.
QString GeneralNumberText(double v);

// True when the code shows dates or times (so the value is a serial date).
bool IsDateFormat(QStringView code);

// Serial date numbers: days since the epoch of the workbook (1900 system: serial 1 is
// 1 January 1900 and serial 60 the non-existent 29 February 1900; 1904 system: serial 0 is
// 1 January 1904). Dates before the epoch are negative serials in the proleptic Gregorian
// calendar, counted back from 30 December 1899 (1900 system) or 1 January 1904. False when
// the serial lies outside 1-1-0001..31-12-9999.
bool SerialToDate(double serial, bool date1904, int& year, int& month, int& day);
// The serial of a calendar date (the inverse of SerialToDate for real dates).
double DateToSerial(int year, int month, int day, bool date1904);

}  // namespace vudad
