/*
 * Encodes calendar dates and ages into the signed integer layout of the header, and turns values
 * back into parts, display texts and decimal years. Encoding clamps through Saturate, so an
 * overflowing part cannot wrap around. DatumText, DatumInYears and LeeftijdInYears choose the date
 * or the age path by the sign of the value. All reading of ages goes through DecodeLeeftijd.
 */
#include "model/datum.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace vudad {

namespace {

// Month 0 stands for "month unknown" in a date that has a day.
const std::array<const char*, 13> kMonthNames = {
    "??? ",  "januari", "februari", "maart",     "april",   "mei",      "juni",
    "juli",  "augustus", "september", "oktober", "november", "december"};

// Days in the months before month m (index m), no leap years.
constexpr std::array<int, 13> kDaysBefore = {0,   0,   31,  59,  90,  120, 151,
                                             181, 212, 243, 273, 304, 334};

// The lower bound is one above the most negative int, so an encoded value never takes that value.
int Saturate(std::int64_t v) {
  return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min() + 1,
                                      std::numeric_limits<int>::max()));
}

// The magnitude of an age value, safe for the most negative int.
std::int64_t AgeMagnitude(int value) { return -std::int64_t(value); }

// Gives "1 jaar" for one and "3 jaren" for three.
QString UnitText(int n, const char* one, const char* many) {
  return n == 1 ? QStringLiteral("1 ") + QLatin1String(one)
                : QString::number(n) + QLatin1Char(' ') + QLatin1String(many);
}

QString LeeftijdText(int value) {
  const LeeftijdParts p = DecodeLeeftijd(value);
  // A single non-zero part is written out in words ("3 maanden"); several parts are abbreviated
  // and joined, so 2 years and 3 months give "2j 3m".
  const int present = (p.years != 0) + (p.months != 0) + (p.weeks != 0) + (p.days != 0) +
                      (p.hours != 0);
  if (present == 1) {
    if (p.years) return UnitText(p.years, "jaar", "jaren");
    if (p.months) return UnitText(p.months, "maand", "maanden");
    if (p.weeks) return UnitText(p.weeks, "week", "weken");
    if (p.days) return UnitText(p.days, "dag", "dagen");
    return UnitText(p.hours, "uur", "uren");
  }
  QString text;
  if (p.years) text += QString::number(p.years) + QStringLiteral("j ");
  if (p.months) text += QString::number(p.months) + QStringLiteral("m ");
  if (p.weeks) text += QString::number(p.weeks) + QStringLiteral("w ");
  if (p.days) text += QString::number(p.days) + QStringLiteral("d ");
  if (p.hours) text += QString::number(p.hours) + QStringLiteral("u ");
  return text.trimmed();
}

}  // namespace

int EncodeDatum(int day, int month, int year) {
  // For example, 5 March 1850 gives 18500305, and a date with only the year 1850 gives 18500000.
  return Saturate(std::int64_t(year) * 10000 + std::int64_t(month) * 100 + day);
}

int EncodeLeeftijd(int hours, int days, int weeks, int months, int years) {
  // Each part has a two-digit field; a value that does not fit would spill into the next
  // field and change its meaning, so it is carried over in whole units instead.
  std::int64_t h = hours, d = days, w = weeks, m = months, y = years;
  if (h >= 100) {
    d += h / 24;
    h %= 24;
  }
  d += 7 * w;
  // Fifteen weeks give 105 days, which carry over as 3 months and 21 days.
  if (d >= 100) {
    m += d / 28;
    d %= 28;
  }
  if (m >= 100) {
    y += m / 12;
    m %= 12;
  }
  // The sign is negated so that every age is stored as a negative value.
  return Saturate(-(h + d * 100 + m * 10000 + y * 1000000));
}

int DatumYear(int value) { return value / 10000; }

// The clamp keeps the kMonthNames and kDaysBefore lookups in range, even for a stored month above
// 12.
int DatumMonth(int value) { return std::min((value % 10000) / 100, 12); }

int DatumDay(int value) { return value % 100; }

LeeftijdParts DecodeLeeftijd(int value) {
  LeeftijdParts p;
  if (value >= 0) return p;
  const std::int64_t v = AgeMagnitude(value);
  p.years = int(v / 1000000);
  p.months = int(v % 1000000 / 10000);
  const int days = int(v % 10000 / 100);
  p.hours = int(v % 100);
  // Ten days read back as 1 week and 3 days. Because encoding folds weeks into days, 1 week reads
  // back as 7 days.
  if (days >= 8) {
    p.weeks = days / 7;
    p.days = days % 7;
  } else {
    p.days = days;
  }
  return p;
}

QString DatumText(int value, int notation) {
  if (value == 0) return QString();
  if (value < 0) return LeeftijdText(value);

  const int year = DatumYear(value);
  const int month = DatumMonth(value);
  const int day = DatumDay(value);
  // A date holding only a year is written as the year alone.
  if (month == 0 && day == 0) return QString::number(year);

  switch (notation) {
    case int(DateNotation::Dotted):
      // With the Dotted notation, 18500305 gives "05.03.1850".
      return QString::asprintf("%.2d%s%.2d%s%.4d", day, ".", month, ".", year);
    case int(DateNotation::Iso):
      return QString::asprintf("%.4d%s%.2d%s%.2d", year, "-", month, "-", day);
    default:
      break;
  }
  // A date with a day but month 0 uses the placeholder name at index 0.
  const QString name = QString::fromLatin1(kMonthNames[month]);
  if (day == 0) return name + QLatin1Char(' ') + QString::number(year);
  return QString::number(day) + QLatin1Char(' ') + name + QLatin1Char(' ') +
         QString::number(year);
}

double LeeftijdInYears(int value) {
  if (value >= 0) return 0.0;
  const LeeftijdParts p = DecodeLeeftijd(value);
  // Hours are ignored. Weeks and days count as fractions of a 365-day year, and months as
  // twelfths.
  return p.years + p.months / 12.0 + p.weeks * 7 / 365.0 + p.days / 365.0;
}

double DatumInYears(int value) {
  if (value < 0) return LeeftijdInYears(value);
  if (value == 0) return 0.0;
  // For 18500305 the day of year is 5 + 59 = 64, giving about 1850.175. A year-only date gives
  // exactly the year.
  const int dayOfYear = DatumDay(value) + kDaysBefore[DatumMonth(value)];
  return DatumYear(value) + dayOfYear / 365.0;
}

}  // namespace vudad
