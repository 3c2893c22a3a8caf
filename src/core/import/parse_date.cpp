#include "import/parse_date.h"

#include <QVarLengthArray>
#include <algorithm>

#include "calendar/kalender.h"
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

// One piece of a date text: a number, a word, or a place holder for an unknown part ("?",
// "??", "xx" standing alone between separators).
struct Token {
  enum Kind { Number, Word, Unknown } kind;
  QStringView text;           // a view into the lower-cased text
  std::optional<int> number;  // Number: the value; empty when too long to be one
};
using Tokens = QVarLengthArray<Token, 8>;

// The value of a run of ASCII digits; empty when longer than nine digits.
std::optional<int> DigitsValue(QStringView run) {
  if (run.size() > 9) return std::nullopt;
  int v = 0;
  for (const QChar c : run) v = v * 10 + (c.unicode() - u'0');
  return v;
}

// Words that say a date is approximate, when they stand before it.
bool IsApproximateWord(QStringView w) {
  static const char* const kWords[] = {"ca", "c", "circa", "omstreeks", "omtrent", "ongeveer", "rond",
                                       "vers", "env", "environ", "approx", "abt", "about", "hacia"};
  for (const char* k : kWords)
    if (w == QLatin1StringView(k)) return true;
  return false;
}

// Small words around the parts of a written date: "le 14 mars", "14 de marzo de 1850".
bool IsFillerWord(QStringView w) {
  return w == QLatin1StringView("de") || w == QLatin1StringView("del") || w == QLatin1StringView("le");
}

// Endings of an ordinal day number: "1er janvier", "1ste mei", "2nd May".
bool IsOrdinalSuffix(QStringView w) {
  static const char* const kSuffixes[] = {"er", "re", "ere", "e", "eme", "ste", "de", "st", "nd", "rd", "th", "o", "a"};
  for (const char* k : kSuffixes)
    if (w == QLatin1StringView(k)) return true;
  return false;
}

// A Roman year of the republican calendar (I .. XIV); 0 when the word is none.
int RomanYear(QStringView w) {
  static const char* const kRoman[] = {"i", "ii", "iii", "iv", "v", "vi", "vii",
                                       "viii", "ix", "x", "xi", "xii", "xiii", "xiv"};
  for (int i = 0; i < 14; ++i)
    if (w == QLatin1StringView(kRoman[i])) return i + 1;
  return 0;
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Splits the text into tokens. Characters other than letters, digits and blanks separate
// tokens and make the notation not standard; a "?" inside a piece only marks a doubt.
// Returns false when the text holds digits other than 0..9.
bool Tokenize(const QString& t, Tokens& out, TFieldStatus& s) {
  qsizetype i = 0;
  const qsizetype n = t.size();
  while (i < n) {
    const QChar c = t[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    if (!c.isLetterOrNumber() && c != u'?') {
      s.Include(fcNonStandard);
      ++i;
      continue;
    }
    // One piece: letters, digits and question marks up to a separator.
    qsizetype j = i;
    while (j < n && (t[j].isLetterOrNumber() || t[j] == u'?')) ++j;
    const QStringView piece = QStringView(t).mid(i, j - i);
    i = j;
    bool onlyQuestion = true, onlyX = true;
    for (const QChar p : piece) {
      if (p.isNumber() && !IsAsciiDigit(p)) return false;
      onlyQuestion = onlyQuestion && p == u'?';
      onlyX = onlyX && p == u'x';
    }
    if (piece.contains(u'?')) s.Include(fcQuestion);
    if (onlyQuestion || (onlyX && piece.size() >= 2)) {
      out.push_back({Token::Unknown, piece, std::nullopt});
      continue;
    }
    // Runs of letters and of digits within the piece ("12mei1850", "1er").
    int runs = 0;
    qsizetype k = 0;
    while (k < piece.size()) {
      if (piece[k] == u'?') {
        ++k;
        continue;
      }
      const bool digit = IsAsciiDigit(piece[k]);
      qsizetype e = k;
      while (e < piece.size() && piece[e] != u'?' && IsAsciiDigit(piece[e]) == digit) ++e;
      const QStringView run = piece.mid(k, e - k);
      if (digit) {
        out.push_back({Token::Number, run, DigitsValue(run)});
      } else {
        out.push_back({Token::Word, run, std::nullopt});
      }
      ++runs;
      k = e;
    }
    // A month word joined to its numbers is readable but not standard; an ordinal ending
    // ("1er") is the usual way of writing the first day.
    if (runs > 1 && !(runs == 2 && out[out.size() - 2].kind == Token::Number && IsOrdinalSuffix(out.back().text)))
      s.Include(fcNonStandard);
  }
  return true;
}

// The Gregorian date of a republican date; a date without day is kept as far as the whole
// month falls within one Gregorian month (or year). False when it cannot be converted.
bool ConvertRepublican(DateParts& p, TFieldStatus& s) {
  int doy = 0, d = 0, m = 0, y = 0, wd = 0;
  if (p.day > 0) {
    if (!FrenchToGregorian(p.day, p.month, p.year, doy, d, m, y, wd)) return false;
    p.day = d, p.month = m, p.year = y;
    return true;
  }
  int d2 = 0, m2 = 0, y2 = 0;
  const int last = FrenchMonthLength(p.month, p.year);
  if (last == 0 || !FrenchToGregorian(1, p.month, p.year, doy, d, m, y, wd) ||
      !FrenchToGregorian(last, p.month, p.year, doy, d2, m2, y2, wd) || y != y2)
    return false;
  p.year = y;
  p.month = m == m2 ? m : 0;
  p.monthRead = p.month != 0;
  s.Include(fcIncomplete);
  return true;
}

ParsedDate ParseDateOnly(const QString& text, DateOrder order) {
  ParsedDate r;
  TFieldStatus& s = r.status;
  const QString t = text.trimmed().toLower();
  if (t.contains(QLatin1String("maan"))) {  // "3 maanden" is an age, not March
    s.Include(fcError);
    return r;
  }
  Tokens tokens;
  if (!Tokenize(t, tokens, s)) {
    r.status = {fcError, fcValue};  // digits of another script: not read as a year
    return r;
  }
  // "ca. 1790", "± 1790": what is known is kept, and marked as partial.
  bool approximate = t.startsWith(u'±') || t.startsWith(u'~') || t.startsWith(QLatin1String("+/-")) ||
                     t.startsWith(QLatin1String("+-"));
  if (!tokens.empty() && tokens.front().kind == Token::Word && IsApproximateWord(tokens.front().text) &&
      tokens.size() > 1 && tokens[1].kind != Token::Word) {
    tokens.erase(tokens.begin());
    approximate = true;
  }
  tokens.erase(std::remove_if(tokens.begin(), tokens.end(),
                              [](const Token& k) { return k.kind == Token::Word && IsFillerWord(k.text); }),
               tokens.end());
  if (tokens.empty()) return r;
  for (const Token& k : tokens)
    if (k.kind == Token::Number && !k.number) {
      s.Include(fcError);
      s.Include(fcValue);
      return r;
    }

  DateParts p;
  bool republican = false;
  qsizetype w = -1;  // the month word
  for (qsizetype i = 0; i < tokens.size() && w < 0; ++i)
    if (tokens[i].kind == Token::Word) w = i;
  // An ordinal ending after the day is not the month.
  if (w == 1 && tokens[0].kind == Token::Number && IsOrdinalSuffix(tokens[1].text) && tokens.size() > 2 &&
      tokens[2].kind == Token::Word) {
    tokens.erase(tokens.begin() + 1);
  }

  auto numberAt = [&](qsizetype i, int& value, bool& read) {
    if (i >= tokens.size()) return;
    if (tokens[i].kind == Token::Number) value = *tokens[i].number, read = true;
  };

  if (w < 0) {
    // Numbers and place holders only.
    if (tokens.size() == 1 && tokens[0].kind == Token::Number) {
      const int n = *tokens[0].number;
      if (n < 10000) {
        p.year = n;
        p.yearRead = true;
        s.Include(fcIncomplete);
        if (n < 1000 || n > 2045) s.Include(fcError);
      } else {
        ReadCompact(n, p, s);
      }
    } else if (tokens.size() == 1) {
      return r;  // only "?" or "xx"
    } else {
      const Token& a = tokens[0];
      const Token& b = tokens[1];
      const bool aYear = a.kind == Token::Number && (*a.number > 31 || a.text.size() >= 3);
      const bool bYear = b.kind == Token::Number && (*b.number > 31 || b.text.size() >= 3);
      if (tokens.size() == 2 && order != DateOrder::Ymd && bYear && !aYear) {
        // "02/1800": month and year.
        numberAt(0, p.month, p.monthRead);
        numberAt(1, p.year, p.yearRead);
      } else if (tokens.size() == 2 && order == DateOrder::Ymd && aYear && !bYear) {
        numberAt(0, p.year, p.yearRead);
        numberAt(1, p.month, p.monthRead);
      } else if (order == DateOrder::Dmy && aYear && tokens.size() >= 3 && tokens[2].kind == Token::Unknown) {
        // "1834-10-xx": year first, the day unknown.
        s.Include(fcNonStandard);
        numberAt(0, p.year, p.yearRead);
        numberAt(1, p.month, p.monthRead);
      } else {
        switch (order) {
          case DateOrder::Dmy:
            numberAt(0, p.day, p.dayRead), numberAt(1, p.month, p.monthRead), numberAt(2, p.year, p.yearRead);
            break;
          case DateOrder::Ymd:
            numberAt(0, p.year, p.yearRead), numberAt(1, p.month, p.monthRead), numberAt(2, p.day, p.dayRead);
            break;
          case DateOrder::Mdy:
            numberAt(0, p.month, p.monthRead), numberAt(1, p.day, p.dayRead), numberAt(2, p.year, p.yearRead);
            break;
        }
      }
      if (!p.dayRead || !p.monthRead || !p.yearRead) s.Include(fcIncomplete);
    }
  } else {
    // A month word, with the day (or the year) before it and the year (or the day) after.
    if (w == 0) {
      s.Include(fcIncomplete);  // the day is missing
    } else {
      if (w > 1) s.Include(fcNonStandard);
      if (order == DateOrder::Ymd)
        numberAt(0, p.year, p.yearRead);
      else
        numberAt(0, p.day, p.dayRead);
      if (tokens[0].kind == Token::Unknown) s.Include(fcIncomplete);
    }
    const MonthMatch m = MatchMonthWord(tokens[w].text.toString());
    if (m.month == 0) {
      s.Include(fcError);
      return r;
    }
    p.month = m.month;
    p.monthRead = true;
    if (m.list != MonthList::Dutch) s.Include(fcNonStandard);

    const qsizetype next = w + 1;
    if (next >= tokens.size()) {
      s.Include(fcIncomplete);
    } else if (tokens[next].kind == Token::Word && tokens[next].text == u"an" && order != DateOrder::Ymd &&
               m.list == MonthList::Republican) {
      // "7 frimaire an 8", "an VIII": a year of the republic.
      int year = 0;
      if (next + 1 < tokens.size()) {
        const Token& y = tokens[next + 1];
        if (y.kind == Token::Number) year = *y.number;
        else if (y.kind == Token::Word) year = RomanYear(y.text);
      }
      if (year < 1 || year > kFrenchYears) {
        s.Include(fcError);
        return r;
      }
      p.year = year;
      republican = true;
    } else if (tokens[next].kind == Token::Word) {
      // Words where the year should be: no date ("mes y medio").
      s.Include(fcError);
      return r;
    } else if (tokens[next].kind == Token::Unknown) {
      s.Include(fcIncomplete);
    } else if (order == DateOrder::Ymd) {
      numberAt(next, p.day, p.dayRead);
    } else {
      numberAt(next, p.year, p.yearRead);
      // A republican month with a small year number is a year of the republic as well.
      if (m.list == MonthList::Republican && p.year >= 1 && p.year <= kFrenchYears) republican = true;
    }
  }

  if (republican) {
    if (!ConvertRepublican(p, s)) {
      s.Include(fcError);
      return r;
    }
    p.yearRead = true;
    s.Include(fcNonStandard);
  }

  // Day and year written the other way round ("1850 05 12" read as day-month-year).
  if (order != DateOrder::Mdy && p.day > 1000 && p.year >= 1 && p.year <= 31) {
    std::swap(p.day, p.year);
    std::swap(p.dayRead, p.yearRead);
    s.Include(fcNonStandard);
  }
  CheckParts(p, s);
  if (approximate) {
    s.Include(fcIncomplete);
    s.Include(fcNonStandard);
  }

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
