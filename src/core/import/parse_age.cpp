#include "import/parse_age.h"

#include <cstdint>

#include "model/datum.h"
#include "import/text_scan.h"

namespace vudad {

namespace {

// Letters, digits and blanks stay; everything else becomes a blank.
QString CleanAgeText(const QString& text) {
  QString t = text.toLower();
  for (QChar& c : t)
    if (!c.isLetterOrNumber() && !c.isSpace()) c = u' ';
  return t.trimmed();
}

// True when the parts, carried over as the age value carries them, stay below 1000 years.
bool FitsAgeValue(const ParsedAge& a) {
  const std::int64_t days = std::int64_t(a.days) + 7 * std::int64_t(a.weeks) + a.hours / 24;
  const std::int64_t months = std::int64_t(a.months) + days / 28;
  return std::int64_t(a.years) + months / 12 <= 999;
}

}  // namespace

ParsedAge ParseAge(const QString& text) {
  ParsedAge a;
  const QString t = CleanAgeText(text);
  if (!IsDigitAt(t, 0)) {
    a.status.Include(fcError);
    return a;
  }

  bool allDigits = true;
  for (QChar c : t)
    if (c < u'0' || c > u'9') allDigits = false;

  qsizetype pos = 0;
  if (allDigits) {
    const std::optional<int> n = ReadNumber(t, pos);
    if (!n) {
      a.status = {fcError, fcValue};
      return a;
    }
    a.years = *n;
    a.status = {fcAge, fcNonStandard};
  } else {
    for (int group = 0; group < 5 && pos < t.size(); ++group) {
      const std::optional<int> n = ReadNumber(t, pos);
      if (!n) {
        a.status.Include(fcError);
        a.status.Include(fcValue);
        break;
      }
      SkipBlanks(t, pos);
      const QString word = FoldAccents(ReadLetters(t, pos));
      SkipBlanks(t, pos);
      if (word.isEmpty()) {
        a.status.Include(fcError);
        break;
      }
      const QChar unit = word.startsWith(QLatin1String("jour")) ? u'd' : word[0];
      int* part = nullptr;
      TFieldCodes code = fcError;
      switch (unit.unicode()) {
        case u'a':
        case u'j':
          part = &a.years;
          code = fcYears;
          break;
        case u'm':
          part = &a.months;
          code = fcMonths;
          break;
        case u'w':
        case u's':
          part = &a.weeks;
          code = fcWeeks;
          break;
        case u'd':
          part = &a.days;
          code = fcDays;
          break;
        case u'u':
        case u'h':
          part = &a.hours;
          code = fcHours;
          break;
        default:
          break;
      }
      if (!part) {
        a.status.Include(fcError);
        break;
      }
      *part += *n;
      a.status.Include(code);
      a.status.Include(fcAge);
      if (code == fcYears ? *n > 120 : *n >= 100) a.status.Include(fcNonStandard);
    }
  }

  if (!a.status.HitsErrorMask() && !FitsAgeValue(a)) {
    a.status.Include(fcError);
    a.status.Include(fcValue);
  }
  if (!a.status.HitsErrorMask())
    a.value = EncodeLeeftijd(a.hours, a.days, a.weeks, a.months, a.years);
  return a;
}

}  // namespace vudad
