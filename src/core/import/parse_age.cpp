#include "import/parse_age.h"

#include <cstdint>
#include <vector>

#include "model/datum.h"
#include "import/text_scan.h"

namespace vudad {

namespace {

constexpr QChar kHalf = u'\u00BD';  // "½"

// Letters, digits, blanks and "½" stay; everything else becomes a blank. "1/2" standing on
// its own, or right after a number ("2 1/2 jaar", "21/2" is not), is a half.
QString CleanAgeText(const QString& text) {
  QString t = text.toLower();
  for (qsizetype i = t.indexOf(QLatin1String("1/2")); i >= 0; i = t.indexOf(QLatin1String("1/2"), i + 1)) {
    const bool before = i == 0 || !t[i - 1].isDigit();
    const bool after = i + 3 >= t.size() || !t[i + 3].isDigit();
    if (before && after) t.replace(i, 3, QString(kHalf));
  }
  for (QChar& c : t)
    if (!c.isLetterOrNumber() && !c.isSpace() && c != kHalf) c = u' ';
  return t.trimmed();
}

// True when the parts, carried over as the age value carries them, stay below 1000 years.
bool FitsAgeValue(const ParsedAge& a) {
  const std::int64_t days = std::int64_t(a.days) + 7 * std::int64_t(a.weeks) + a.hours / 24;
  const std::int64_t months = std::int64_t(a.months) + days / 28;
  return std::int64_t(a.years) + months / 12 <= 999;
}

struct Token {
  enum Kind { Number, Word, Half } kind;
  QString text;
  std::optional<int> number;
};

std::vector<Token> Tokens(const QString& t) {
  std::vector<Token> out;
  qsizetype i = 0;
  while (i < t.size()) {
    if (t[i].isSpace()) {
      ++i;
    } else if (t[i] == kHalf) {
      out.push_back({Token::Half, QString(kHalf), std::nullopt});
      ++i;
    } else if (IsDigitAt(t, i)) {
      const qsizetype start = i;
      const std::optional<int> n = ReadNumber(t, i);
      out.push_back({Token::Number, t.mid(start, i - start), n});
    } else if (t[i].isLetter()) {
      out.push_back({Token::Word, FoldAccents(ReadLetters(t, i)), std::nullopt});
    } else {
      // Another kind of digit ("²", "٣"): a word of its own that no rule accepts.
      out.push_back({Token::Word, QString(t[i]), std::nullopt});
      ++i;
    }
  }
  return out;
}

bool IsOneOf(const QString& w, std::initializer_list<const char*> words) {
  for (const char* k : words)
    if (w == QLatin1StringView(k)) return true;
  return false;
}

// Words that join the parts of an age: "1 jaar en 8 maanden", "1 an et 8 mois", "1 mes y 8
// días", "1 year and 8 months".
bool IsConnector(const Token& t) {
  return t.kind == Token::Word && IsOneOf(t.text, {"en", "et", "y", "and", "und", "e"});
}
bool IsArticle(const Token& t) {
  return t.kind == Token::Word && IsOneOf(t.text, {"een", "a", "un", "une", "ein", "eine", "one"});
}
bool IsHalfWord(const Token& t) {
  return t.kind == Token::Half ||
         (t.kind == Token::Word && IsOneOf(t.text, {"half", "halve", "halb", "halbe", "demi", "demie", "medio", "media"}));
}

// At `i`: an optional connector and article, then a half ("en een half", "et demi", "y
// medio", "and a half", "½"). Moves `i` past it and returns true when there is one.
bool TakeHalf(const std::vector<Token>& k, size_t& i) {
  size_t j = i;
  if (j < k.size() && IsConnector(k[j])) ++j;
  if (j < k.size() && IsArticle(k[j])) ++j;
  if (j < k.size() && IsHalfWord(k[j])) {
    i = j + 1;
    return true;
  }
  return false;
}

enum class Unit { None, Years, Months, Weeks, Days, Hours };

// The unit a word names by its first letter ("jaar", "ans", "años", "years", "maanden",
// "mois", "weken", "semaines", "dagen", "días", "uur", "heures"); "jour..." is days.
Unit UnitOf(const QString& w) {
  if (w.isEmpty()) return Unit::None;
  if (w.startsWith(QLatin1String("jour"))) return Unit::Days;
  switch (w[0].unicode()) {
    case u'a':
    case u'j':
    case u'y': return Unit::Years;
    case u'm': return Unit::Months;
    case u'w':
    case u's': return Unit::Weeks;
    case u'd': return Unit::Days;
    case u'u':
    case u'h': return Unit::Hours;
    default: return Unit::None;
  }
}

// Adds `n` units, and half a unit more when `half`: the half is taken in the next smaller
// unit, rounded down (half a year is 6 months, of a month 2 weeks, of a week 3 days, of a
// day 12 hours, of an hour nothing).
void AddUnits(ParsedAge& a, Unit u, int n, bool half) {
  switch (u) {
    case Unit::Years:
      a.years += n;
      if (half) a.months += 6;
      a.status.Include(fcYears);
      if (half) a.status.Include(fcMonths);
      if (n > 120) a.status.Include(fcNonStandard);
      break;
    case Unit::Months:
      a.months += n;
      if (half) a.weeks += 2;
      a.status.Include(fcMonths);
      if (half) a.status.Include(fcWeeks);
      if (n >= 100) a.status.Include(fcNonStandard);
      break;
    case Unit::Weeks:
      a.weeks += n;
      if (half) a.days += 3;
      a.status.Include(fcWeeks);
      if (half) a.status.Include(fcDays);
      if (n >= 100) a.status.Include(fcNonStandard);
      break;
    case Unit::Days:
      a.days += n;
      if (half) a.hours += 12;
      a.status.Include(fcDays);
      if (half) a.status.Include(fcHours);
      if (n >= 100) a.status.Include(fcNonStandard);
      break;
    case Unit::Hours:
      a.hours += n;
      a.status.Include(fcHours);
      if (n >= 100) a.status.Include(fcNonStandard);
      break;
    case Unit::None: break;
  }
  if (half) a.status.Include(fcNonStandard);  // read, but rounded
  a.status.Include(fcAge);
}

}  // namespace

ParsedAge ParseAge(const QString& text) {
  ParsedAge a;
  const QString t = CleanAgeText(text);
  if (!IsDigitAt(t, 0) && !t.startsWith(kHalf)) {
    a.status.Include(fcError);
    return a;
  }

  bool allDigits = true;
  for (QChar c : t)
    if (c < u'0' || c > u'9') allDigits = false;

  if (allDigits) {
    qsizetype pos = 0;
    const std::optional<int> n = ReadNumber(t, pos);
    if (!n) {
      a.status = {fcError, fcValue};
      return a;
    }
    a.years = *n;
    a.status = {fcAge, fcNonStandard};
  } else {
    const std::vector<Token> k = Tokens(t);
    size_t i = 0;
    for (int group = 0; group < 5 && i < k.size(); ++group) {
      // The count: a number, a number with a half ("2 ½", "2 en een half"), or a half alone.
      int n = 0;
      bool half = false;
      if (k[i].kind == Token::Number) {
        if (!k[i].number) {
          a.status.Include(fcError);
          a.status.Include(fcValue);
          break;
        }
        n = *k[i].number;
        ++i;
        half = TakeHalf(k, i);
      } else if (k[i].kind == Token::Half) {
        half = true;
        ++i;
      } else {
        a.status.Include(fcError);  // a word where a count should be
        break;
      }
      // The unit.
      const Unit unit = i < k.size() && k[i].kind == Token::Word ? UnitOf(k[i].text) : Unit::None;
      if (unit == Unit::None) {
        a.status.Include(fcError);
        break;
      }
      ++i;
      // "2 ans et demi": the half after the unit.
      if (!half) half = TakeHalf(k, i);
      AddUnits(a, unit, n, half);
      if (i < k.size() && IsConnector(k[i])) ++i;
    }
    if (!a.status.HitsErrorMask() && i < k.size()) a.status.Include(fcError);  // more than five parts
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
