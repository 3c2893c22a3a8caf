#include "import/parse_date.h"

#include "model/datum.h"
#include "import/month_words.h"
#include "import/parse_age.h"
#include "import/text_scan.h"

namespace vudad {

namespace {

struct DateParts {
  int day = 0, month = 0, year = 0;
  bool dayRead = false, monthRead = false, yearRead = false;
};

void SetFirst(DateParts& p, DateOrder order, int n) {
  switch (order) {
    case DateOrder::Dmy:
      p.day = n, p.dayRead = true;
      break;
    case DateOrder::Ymd:
      p.year = n, p.yearRead = true;
      break;
    case DateOrder::Mdy:
      p.month = n, p.monthRead = true;
      break;
  }
}

// The number that follows the month: the year, or the day for year-month-day.
void SetAfterMonth(DateParts& p, DateOrder order, int n) {
  if (order == DateOrder::Ymd)
    p.day = n, p.dayRead = true;
  else
    p.year = n, p.yearRead = true;
}

// Checks the ranges of the parts that were read and sets their bits. A month of 13 (a
// republican complementary day, or a typo) is wrong: the date value has no room for it.
void CheckParts(const DateParts& p, TFieldStatus& s) {
  if (p.dayRead) {
    s.Include(fcDay);
    if (p.day == 0) s.Include(fcIncomplete);
    if (p.day > 31) s.Include(fcError);
  }
  if (p.monthRead) {
    s.Include(fcMonth);
    if (p.month < 1 || p.month > 12) s.Include(fcError);
  }
  if (p.yearRead) {
    s.Include(fcYear);
    if (p.year < 1000 || p.year > 2050) s.Include(fcError);
  }
}

// A compact date yyyymmdd. 99 as month or day stands for an unknown part.
void ReadCompact(int n, DateParts& p, TFieldStatus& s) {
  p.year = n / 10000;
  p.month = (n / 100) % 100;
  p.day = n % 100;
  if (p.year < 1534 || (p.month > 12 && p.month != 99) || (p.day >= 32 && p.day != 99))
    s.Include(fcNonStandard);
  if (p.month == 99) p.month = 0;
  if (p.day == 99) p.day = 0;
  p.yearRead = true;
  p.monthRead = p.month != 0;
  p.dayRead = p.day != 0;
  if (p.month == 0 || p.day == 0) s.Include(fcIncomplete);
}

ParsedDate ParseDateOnly(const QString& text, DateOrder order) {
  ParsedDate r;
  TFieldStatus& s = r.status;
  QString t = text.trimmed().toLower();
  if (t.contains(QLatin1String("maan"))) {  // "3 maanden" is an age, not March
    s.Include(fcError);
    return r;
  }
  if (t.contains(u'?')) {
    t.replace(u'?', u' ');
    t = t.trimmed();
    s.Include(fcQuestion);
    if (t.isEmpty()) return r;
  }
  bool replaced = false;
  for (QChar& c : t) {
    if (!c.isLetterOrNumber() && !c.isSpace()) {
      c = u' ';
      replaced = true;
    }
  }
  if (replaced) {
    s.Include(fcNonStandard);
    t = t.trimmed();
    if (t.isEmpty()) return r;
  }
  if (t.isEmpty()) return r;

  bool hasLetter = false, hasBlank = false;
  for (QChar c : t) {
    hasLetter |= c.isLetter();
    hasBlank |= c.isSpace();
  }

  DateParts p;
  qsizetype pos = 0;
  bool monthWord = false;
  if (IsDigitAt(t, 0)) {
    if (!hasLetter && !hasBlank) {
      const std::optional<int> n = ReadNumber(t, pos);
      if (!n || pos != t.size()) {
        s.Include(fcError);
        s.Include(fcValue);
        return r;
      }
      if (*n < 10000) {
        p.year = *n;
        p.yearRead = true;
        s.Include(fcIncomplete);
        if (*n < 1000 || *n > 2045) s.Include(fcError);
      } else {
        ReadCompact(*n, p, s);
      }
    } else {
      const std::optional<int> first = ReadNumber(t, pos);
      if (!first) {
        s.Include(fcError);
        s.Include(fcValue);
        return r;
      }
      if (!hasLetter) {
        SetFirst(p, order, *first);
        SkipBlanks(t, pos);
        const std::optional<int> second = ReadNumber(t, pos);
        if (!second) {
          s.Include(fcError);
          s.Include(fcValue);
          return r;
        }
        if (order == DateOrder::Mdy)
          p.day = *second, p.dayRead = true;
        else
          p.month = *second, p.monthRead = true;
      } else {
        // The number before the month word is the day, or the year for year-month-day.
        if (order == DateOrder::Ymd)
          p.year = *first, p.yearRead = true;
        else
          p.day = *first, p.dayRead = true;
        SkipBlanks(t, pos);
        if (!IsLetterAt(t, pos)) {
          s.Include(fcNonStandard);
          while (pos < t.size() && !t[pos].isLetter()) ++pos;
        }
        monthWord = true;
      }
    }
  } else {
    monthWord = true;
    s.Include(fcIncomplete);  // the day is missing
  }

  if (monthWord) {
    const QString word = ReadLetters(t, pos);
    if (pos < t.size() && !t[pos].isSpace()) s.Include(fcNonStandard);
    const MonthMatch m = MatchMonthWord(word);
    if (m.month == 0) {
      s.Include(fcError);
      return r;
    }
    p.month = m.month;
    p.monthRead = true;
    if (m.list != MonthList::Dutch) s.Include(fcNonStandard);
  }

  // The third number: after the month word, or after the first two numbers.
  if (monthWord || (hasBlank && !hasLetter)) {
    while (pos < t.size() && !IsDigitAt(t, pos)) ++pos;
    if (pos < t.size()) {
      const std::optional<int> n = ReadNumber(t, pos);
      if (!n) {
        s.Include(fcError);
        s.Include(fcValue);
        return r;
      }
      if (monthWord)
        SetAfterMonth(p, order, *n);
      else if (order == DateOrder::Ymd)
        p.day = *n, p.dayRead = true;
      else
        p.year = *n, p.yearRead = true;
    } else {
      s.Include(fcIncomplete);
    }
  }

  // Day and year written the other way round ("1850 05 12" read as day-month-year).
  if (order != DateOrder::Mdy && p.day > 1000 && p.year >= 1 && p.year <= 31) {
    std::swap(p.day, p.year);
    std::swap(p.dayRead, p.yearRead);
    s.Include(fcNonStandard);
  }
  CheckParts(p, s);

  r.day = p.day;
  r.month = p.month;
  r.year = p.year;
  return r;
}

}  // namespace

ParsedDate ParseDate(const QString& text, DateOrder order, bool ageFallback) {
  ParsedDate r = ParseDateOnly(text, order);
  if (!r.status.HitsErrorMask()) {
    if (r.day || r.month || r.year) r.value = EncodeDatum(r.day, r.month, r.year);
    return r;
  }
  if (ageFallback) {
    const ParsedAge a = ParseAge(text);
    if (!a.status.HitsErrorMask()) {
      ParsedDate age;
      age.status = a.status;
      age.isAge = true;
      age.value = a.value;
      return age;
    }
  }
  return r;
}

ParsedDatePart ParseDatePart(const QString& text, DatePart part) {
  ParsedDatePart r;
  const QString t = text.trimmed();
  if (t.isEmpty()) return r;
  qsizetype pos = 0;
  if (part == DatePart::Month && IsLetterAt(t, 0)) {
    const MonthMatch m = MatchMonthWord(ReadLetters(t, pos));
    if (m.month == 0 || m.month > 12) {
      r.status = {fcError};
      return r;
    }
    r.value = m.month;
    r.status = {fcMonth};
    if (m.list != MonthList::Dutch) r.status.Include(fcNonStandard);
    return r;
  }
  const std::optional<int> n = ReadNumber(t, pos);
  SkipBlanks(t, pos);
  if (!n || pos != t.size()) {
    r.status = {fcError, fcValue};
    return r;
  }
  r.value = *n;
  switch (part) {
    case DatePart::Day:
      r.status = {fcDay};
      if (*n > 31) r.status.Include(fcError);
      break;
    case DatePart::Month:
      r.status = {fcMonth};
      if (*n > 12) r.status.Include(fcError);
      break;
    case DatePart::Year:
      r.status = {fcYear};
      if (*n != 0 && (*n < 1000 || *n > 2050)) r.status.Include(fcError);
      break;
  }
  return r;
}

bool DatePartCollector::Add(DatePart part, const QString& text) {
  const int i = int(part);
  parts_[i] = ParseDatePart(text, part);
  seen_[i] = true;
  if (!(seen_[0] && seen_[1] && seen_[2])) return false;

  result_ = ParsedDate{};
  for (const ParsedDatePart& p : parts_) result_.status |= p.status;
  if (!result_.status.HitsErrorMask()) {
    result_.day = parts_[0].value;
    result_.month = parts_[1].value;
    result_.year = parts_[2].value;
    if (result_.year == 0 && (result_.day || result_.month)) result_.status.Include(fcIncomplete);
    if (result_.year != 0 && (result_.day == 0 || result_.month == 0))
      result_.status.Include(fcIncomplete);
    if (result_.day || result_.month || result_.year)
      result_.value = EncodeDatum(result_.day, result_.month, result_.year);
  }
  Reset();
  return true;
}

void DatePartCollector::Reset() {
  for (int i = 0; i < 3; ++i) {
    parts_[i] = ParsedDatePart{};
    seen_[i] = false;
  }
}

}  // namespace vudad
