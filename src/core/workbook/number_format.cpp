/*
 * Turns a numeric cell value into the text a spreadsheet number format code shows, with a decimal
 * comma, a dot for thousands and Dutch month and day names. FormatNumber runs PrepareExponent and
 * Parse to split the code into at most four sections of tokens, picks one by its condition or by
 * the value's sign and zero, and hands it to RenderDate, to a literal or General rendering, or to
 * RenderNumber. RenderNumber splits a section into integer, fraction and exponent tokens and fills
 * them through FillInteger and FillFraction, or builds a fraction with a searched denominator.
 * SerialToDate and DateToSerial convert serials in the 1900 system, which includes a day 0 and a
 * 29 February 1900, and in the 1904 system.
 */
#include "workbook/number_format.h"

#include <QVarLengthArray>
#include <cmath>
#include <vector>

namespace vudad {
namespace {

// Used for every decimal and thousands separator written into number output, replacing the '.'
// that QString::number produces.
constexpr QChar kDecimal = u',';
constexpr QChar kThousands = u'.';
// RenderDate accepts serials up to one more than this, so times on the last day still render.
constexpr double kMaxSerial = 2958465.0;  // 31-12-9999 in the 1900 system
// 1-1-0001 in the 1900 system: dates before 1900 are negative serials counted back from
// 30-12-1899 (as spreadsheet programs that store them write them).
constexpr double kMinSerial = -693593.0;

// Indexed by month - 1; the five-letter month code uses only the first letter of the long names.
const char* const kMonthShort[12] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                     "jul", "aug", "sep", "okt", "nov", "dec"};
const char* const kMonthLong[12] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                    "juli",    "augustus", "september", "oktober", "november", "december"};
// Monday first.
const char* const kDayShort[7] = {"ma", "di", "wo", "do", "vr", "za", "zo"};
const char* const kDayLong[7] = {"maandag", "dinsdag", "woensdag", "donderdag",
                                 "vrijdag", "zaterdag", "zondag"};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Counts years from March so the leap day falls last, in 400-year eras of 146097 days; 719468
  // moves the count from 0000-03-01 to 1970-01-01. Worked: 1970-01-01 gives y = 1969, era 4, yoe
  // 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + (long long)doe - 719468;
}

// Exact inverse of DaysFromCivil: the same era and March-based year, then the month and day from
// the day of that year.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

// Serial n in the 1900 system is kEpoch1900 + n from 1 March 1900 (serial 61) on; below that
// SerialToDate adds one day to skip the 29 February that only the spreadsheet counts.
const long long kEpoch1900 = DaysFromCivil(1899, 12, 30);
const long long kEpoch1904 = DaysFromCivil(1904, 1, 1);

// ---- format code tokens ------------------------------------------------------------------

enum class Tok {
  Literal,     // text
  Digit0, DigitHash, DigitQ,  // 0 # ?
  Point, Comma, Percent, Exp, Slash, At, General,
  // Order matters: Parse marks a section as a date when any token compares >= Year, so every date
  // and time kind must stay after Year and every number kind before it.
  Year, Month, Day, Hour, Minute, Second, AmPm, SubSecond,
  ElapsedH, ElapsedM, ElapsedS,
};

struct Token {
  Tok t;
  // For SubSecond, n counts the '0' digits after the seconds point; for the elapsed kinds it is
  // the letter count inside the brackets.
  QString text;  // literal text, or the AM/PM pattern
  int n = 0;     // letter count for date parts; sign flag for Exp (1 = "+")
};

// hasCond, condOp and condVal come from a bracketed condition such as "[<=100]" (op "<=", value
// 100); isText comes from '@' and isGeneral from "General".
struct Section {
  std::vector<Token> toks;
  bool hasCond = false;
  QString condOp;
  double condVal = 0;
  bool isDate = false;
  bool isText = false;
  bool isGeneral = false;
};

bool IsDigitTok(Tok t) { return t == Tok::Digit0 || t == Tok::DigitHash || t == Tok::DigitQ; }

// Splits the code into sections and tokens.
std::vector<Section> Parse(QStringView code) {
  // Starts with one section; each ';' opens another, and at the fourth ';' parsing stops, so
  // anything after a fourth section is dropped.
  std::vector<Section> out(1);
  // Runs of literal characters are merged into one token, which lets the exponent pass below find
  // the sign as the start of the literal right after an 'e'.
  auto lit = [&](QString s) {
    auto& v = out.back().toks;
    if (!v.empty() && v.back().t == Tok::Literal) v.back().text += s;
    else v.push_back({Tok::Literal, std::move(s)});
  };
  const qsizetype n = code.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = code[i];
    const QChar lc = c.toLower();
    Section& sec = out.back();
    if (c == u';') {
      if (out.size() >= 4) break;
      out.emplace_back();
      continue;
    }
    // An unterminated quote takes the rest of the code as literal text.
    if (c == u'"') {
      qsizetype j = i + 1;
      while (j < n && code[j] != u'"') ++j;
      lit(code.mid(i + 1, j - i - 1).toString());
      i = j;
      continue;
    }
    if (c == u'\\') {
      if (i + 1 < n) lit(QString(code[++i]));
      continue;
    }
    // "_x" leaves the space that character x would take: x is skipped and one space is written.
    if (c == u'_') {
      ++i;
      lit(QStringLiteral(" "));
      continue;
    }
    if (c == u'*') {
      ++i;  // fill character: nothing in a text rendering
      continue;
    }
    // "[$xyz-...]" yields the literal "xyz" (the whole rest when there is no dash), a leading <, >
    // or = makes a condition (text that is not a number gives value 0), and a run of one letter h,
    // m or s such as "[hh]" makes an elapsed-time token.
    if (c == u'[') {
      qsizetype j = i + 1;
      while (j < n && code[j] != u']') ++j;
      const QString inner = code.mid(i + 1, j - i - 1).toString();
      i = j;
      const QString li = inner.toLower();
      if (li.startsWith(u'$')) {
        const qsizetype dash = inner.indexOf(u'-');
        lit(inner.mid(1, dash < 0 ? -1 : dash - 1));
      } else if (!li.isEmpty() && (li[0] == u'<' || li[0] == u'>' || li[0] == u'=')) {
        qsizetype k = 0;
        while (k < li.size() && (li[k] == u'<' || li[k] == u'>' || li[k] == u'=')) ++k;
        sec.hasCond = true;
        sec.condOp = li.left(k);
        sec.condVal = li.mid(k).toDouble();
      } else if (!li.isEmpty() && li.count(li[0]) == li.size() &&
                 (li[0] == u'h' || li[0] == u'm' || li[0] == u's')) {
        sec.toks.push_back({li[0] == u'h' ? Tok::ElapsedH : li[0] == u'm' ? Tok::ElapsedM : Tok::ElapsedS,
                            {}, int(li.size())});
        sec.isDate = true;
      }
      continue;  // colours and other switches show nothing
    }
    // Matched case-insensitively at any position; the seven letters are consumed at once so the
    // 'e' and other letters are not read as date parts.
    if (code.mid(i, 7).compare(u"general", Qt::CaseInsensitive) == 0) {
      sec.toks.push_back({Tok::General, {}});
      sec.isGeneral = true;
      i += 6;
      continue;
    }
    // The original text is kept so RenderDate can tell "AM/PM" from "a/p" and take upper or lower
    // case from the pattern letters.
    if (code.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
      sec.toks.push_back({Tok::AmPm, code.mid(i, 5).toString()});
      sec.isDate = true;
      i += 4;
      continue;
    }
    if (code.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
      sec.toks.push_back({Tok::AmPm, code.mid(i, 3).toString()});
      sec.isDate = true;
      i += 2;
      continue;
    }
    // Counts a run of one letter in either case, so "yyyy" gives n = 4; 'e' always stands for a
    // four-digit year. An 'm' always becomes Month here and RenderDate decides later whether it
    // means minutes.
    if (lc == u'y' || lc == u'm' || lc == u'd' || lc == u'h' || lc == u's' || lc == u'e') {
      qsizetype j = i;
      while (j < n && code[j].toLower() == lc) ++j;
      const int cnt = int(j - i);
      Tok t = lc == u'y' || lc == u'e' ? Tok::Year
            : lc == u'm'               ? Tok::Month
            : lc == u'd'               ? Tok::Day
            : lc == u'h'               ? Tok::Hour
                                       : Tok::Second;
      sec.toks.push_back({t, {}, lc == u'e' ? 4 : cnt});
      sec.isDate = true;
      i = j - 1;
      continue;
    }
    // Example: "ss.00" gives Second and then a SubSecond with n = 2, as the first '0' replaces the
    // Point and each '0' adds one; this only applies once an earlier date token has set isDate.
    if (c == u'0' || c == u'#' || c == u'?') {
      // "0" right after a seconds point is a fraction of a second.
      if (c == u'0' && sec.isDate && !sec.toks.empty() &&
          (sec.toks.back().t == Tok::SubSecond ||
           (sec.toks.back().t == Tok::Point))) {
        if (sec.toks.back().t == Tok::Point) sec.toks.back() = {Tok::SubSecond, {}, 0};
        sec.toks.back().n++;
        continue;
      }
      sec.toks.push_back({c == u'0' ? Tok::Digit0 : c == u'#' ? Tok::DigitHash : Tok::DigitQ, {}});
      continue;
    }
    if (c == u'.') { sec.toks.push_back({Tok::Point, {}}); continue; }
    if (c == u',') { sec.toks.push_back({Tok::Comma, {}}); continue; }
    if (c == u'%') { sec.toks.push_back({Tok::Percent, {}}); continue; }
    if (c == u'@') { sec.toks.push_back({Tok::At, {}}); sec.isText = true; continue; }
    // The slash becomes a fraction only when the last non-literal token is a digit placeholder and
    // a digit, '?' or '#' follows, as in "# ?/8"; otherwise, and always in date sections, it stays
    // literal.
    if (c == u'/' && !sec.isDate) {
      // A slash between digit placeholders makes a fraction.
      bool prevDigit = false;
      for (auto it = sec.toks.rbegin(); it != sec.toks.rend(); ++it) {
        if (IsDigitTok(it->t)) { prevDigit = true; break; }
        if (it->t != Tok::Literal) break;
      }
      if (prevDigit && i + 1 < n && (code[i + 1].isDigit() || code[i + 1] == u'?' || code[i + 1] == u'#')) {
        sec.toks.push_back({Tok::Slash, {}});
        continue;
      }
    }
    lit(QString(c));
  }
  // "E+" / "E-" after digits: the year parser took 'e'; turn it into an exponent when it is
  // followed by a sign and digit placeholders.
  for (Section& s : out) {
    for (size_t k = 0; k + 1 < s.toks.size(); ++k) {
      Token& t = s.toks[k];
      if (t.t == Tok::Year && t.n == 4 && s.toks[k + 1].t == Tok::Literal &&
          (s.toks[k + 1].text.startsWith(u'+') || s.toks[k + 1].text.startsWith(u'-'))) {
        bool digitsBefore = false;
        for (size_t q = 0; q < k; ++q) digitsBefore |= IsDigitTok(s.toks[q].t);
        if (!digitsBefore) continue;
        t = {Tok::Exp, {}, s.toks[k + 1].text.startsWith(u'+') ? 1 : 0};
        s.toks[k + 1].text.remove(0, 1);
      }
    }
    // Recomputed from the token kinds because an 'e' turned into Exp had set isDate while parsing.
    s.isDate = false;
    for (const Token& t : s.toks)
      if (t.t >= Tok::Year) s.isDate = true;
  }
  return out;
}

// The code had exponents written as "E+00"; the tokenizer reads 'E' as a year letter only
// when lower-case 'e'. Upper-case 'E' must be handled before tokenizing: done by lower-casing
// year letters only. To keep the tokenizer simple, upper-case E followed by a sign is turned
// into a marker here.
QString PrepareExponent(QStringView code) {
  // Lowers 'E' before '+' or '-' outside quoted text and skips the character after a backslash;
  // the loop stops one early because it looks at the next character.
  QString s = code.toString();
  bool inQuote = false;
  for (qsizetype i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == u'"') inQuote = !inQuote;
    if (inQuote) continue;
    if (s[i] == u'\\') { ++i; continue; }
    if ((s[i] == u'E' || s[i] == u'e') && (s[i + 1] == u'+' || s[i + 1] == u'-')) s[i] = u'e';
  }
  return s;
}

QString Pad(long long v, int width) {
  return QString::number(v).rightJustified(width, u'0');
}

std::optional<QString> RenderDate(const Section& sec, double v, bool date1904) {
  // Rejects NaN and serials outside about year 1 to year 9999; a negative serial only reaches here
  // when the format has no separate negative section.
  if (std::isnan(v) || v < kMinSerial || v > kMaxSerial + 1) return std::nullopt;
  // Fraction of a second shown?
  int subDigits = 0;
  for (const Token& t : sec.toks)
    if (t.t == Tok::SubSecond) subDigits = std::max(subDigits, std::min(t.n, 3));
  const double scale = std::pow(10.0, subDigits);
  // Round to the shown precision of seconds.
  const double totalUnits = std::round(v * 86400.0 * scale);
  long long days = (long long)std::floor(totalUnits / (86400.0 * scale));
  long long units = (long long)(totalUnits - double(days) * 86400.0 * scale);
  const long long secsOfDay = (long long)(units / scale);
  const long long sub = units - (long long)(secsOfDay * scale);
  int y = 0, mo = 0, d = 0;
  if (!SerialToDate(double(days), date1904, y, mo, d)) return std::nullopt;
  int weekday = 0;  // Monday = 0
  // Serial 1 (1 January 1900) gives (1 + 5) % 7 = 6, the index of Sunday, keeping the
  // spreadsheet's weekday for these first 61 serials; later and negative serials use the real
  // calendar.
  if (!date1904 && days >= 0 && days < 61) {
    // 1900-01-00 .. 1900-02-29: the spreadsheet counts 31-12-1899 as a Sunday.
    weekday = int((days + 5) % 7);
  } else {
    const long long civil = (date1904 ? kEpoch1904 : kEpoch1900) + days;
    // The extra 7 keeps the result non-negative for days before 1970: civil -1 gives (-1 + 10) % 7
    // = 2, a Wednesday.
    weekday = int(((civil % 7) + 7 + 3) % 7);  // 1970-01-01 was a Thursday
  }
  const long long hour = secsOfDay / 3600, minute = (secsOfDay / 60) % 60, second = secsOfDay % 60;
  bool hasAmPm = false;
  for (const Token& t : sec.toks) hasAmPm |= t.t == Tok::AmPm;

  // A month letter means minutes right after an hour or right before a second.
  std::vector<bool> isMinute(sec.toks.size(), false);
  // Example: in "h:mm:ss" the "mm" follows an hour and so shows minutes, while in "d-mm-yyyy" it
  // shows the month; only one- or two-letter runs are considered, and literals in between are
  // skipped.
  for (size_t k = 0; k < sec.toks.size(); ++k) {
    if (sec.toks[k].t != Tok::Month || sec.toks[k].n > 2) continue;
    for (size_t q = k; q-- > 0;) {
      const Tok t = sec.toks[q].t;
      if (t == Tok::Literal) continue;
      if (t == Tok::Hour || t == Tok::ElapsedH) isMinute[k] = true;
      break;
    }
    for (size_t q = k + 1; q < sec.toks.size(); ++q) {
      const Tok t = sec.toks[q].t;
      if (t == Tok::Literal) continue;
      if (t == Tok::Second || t == Tok::ElapsedS) isMinute[k] = true;
      break;
    }
  }
  // The elapsed tokens count from serial 0 rather than within the day: v = 1.5 shows "[h]" as 36.
  const double totalSeconds = totalUnits / scale;
  QString out;
  for (size_t k = 0; k < sec.toks.size(); ++k) {
    const Token& t = sec.toks[k];
    switch (t.t) {
      case Tok::Literal: out += t.text; break;
      case Tok::Year:
        // One or two 'y' give the last two digits, any longer run gives four.
        out += t.n <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
        break;
      case Tok::Month:
        if (isMinute[k]) { out += Pad(minute, t.n >= 2 ? 2 : 1); break; }
        // One or two letters give the number, three the short name, five the first letter of the
        // long name, and four or six and more the long name.
        if (t.n <= 2) out += Pad(mo, t.n);
        else if (t.n == 3) out += QLatin1String(kMonthShort[mo - 1]);
        else if (t.n == 5) out += QLatin1Char(kMonthLong[mo - 1][0]);
        else out += QLatin1String(kMonthLong[mo - 1]);
        break;
      case Tok::Day:
        if (t.n <= 2) out += Pad(d, t.n);
        else if (t.n == 3) out += QLatin1String(kDayShort[weekday]);
        else out += QLatin1String(kDayLong[weekday]);
        break;
      case Tok::Hour: {
        long long h = hour;
        // When any AM/PM token is present, hours run 12, 1..11: hour 0 shows as 12 and hour 13 as
        // 1.
        if (hasAmPm) { h = h % 12; if (h == 0) h = 12; }
        out += Pad(h, std::min(t.n, 2));
        break;
      }
      case Tok::Minute: out += Pad(minute, std::min(t.n, 2)); break;
      case Tok::Second: out += Pad(second, std::min(t.n, 2)); break;
      case Tok::SubSecond: {
        // The rounded fraction is padded to the widest SubSecond in the section and cut to this
        // token's own digits, after a decimal comma.
        QString frac = Pad(sub, subDigits).left(t.n);
        out += kDecimal + frac;
        break;
      }
      case Tok::AmPm: {
        const bool pm = hour >= 12;
        if (t.text.size() == 5) out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
        else out += pm ? (t.text[2].isUpper() ? u'P' : u'p') : (t.text[0].isUpper() ? u'A' : u'a');
        break;
      }
      case Tok::ElapsedH: out += Pad((long long)std::floor(totalSeconds / 3600), t.n); break;
      case Tok::ElapsedM: out += Pad((long long)std::floor(totalSeconds / 60), t.n); break;
      case Tok::ElapsedS: out += Pad((long long)std::floor(totalSeconds), t.n); break;
      case Tok::Point: out += u'.'; break;
      case Tok::Comma: out += u','; break;
      case Tok::Percent: out += u'%'; break;
      case Tok::Digit0: out += u'0'; break;
      // Hash, question mark, slash, '@', General and exponent tokens write nothing in a date
      // section.
      default: break;
    }
  }
  return out;
}

// Inserts a thousands dot before each group of three from the right: "1234567" becomes
// "1.234.567".
QString Group(const QString& digits) {
  QString out;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += kThousands;
    out += digits[i];
  }
  return out;
}

// Fills integer-part tokens right to left with the digits of `intDigits` (no leading zeros;
// empty for zero).
QString FillInteger(const std::vector<Token>& toks, const QString& intDigits, bool grouping) {
  // Grouping mode writes the whole number once at the first placeholder and drops the other
  // placeholders: "#,##0" with no digits pads to one zero and shows "0". Otherwise digits fill
  // right to left and the leftmost placeholder takes the rest: "00" with "5" gives "05", "0" with
  // "123" gives "123", and an unused '#' shows nothing while '?' shows a space.
  int placeholders = 0, zeros = 0;
  for (const Token& t : toks) {
    if (IsDigitTok(t.t)) ++placeholders;
    if (t.t == Tok::Digit0) ++zeros;
  }
  if (grouping) {
    // The whole integer, zero-padded to the '0' count, grouped, at the first placeholder.
    QString digits = intDigits.rightJustified(zeros, u'0');
    QString out;
    bool placed = false;
    for (const Token& t : toks) {
      if (t.t == Tok::Literal) out += t.text;
      else if (IsDigitTok(t.t) && !placed) { out += Group(digits); placed = true; }
    }
    return out;
  }
  QString out;
  qsizetype di = intDigits.size();
  int seen = 0;
  for (auto it = toks.rbegin(); it != toks.rend(); ++it) {
    if (it->t == Tok::Literal) { out.prepend(it->text); continue; }
    if (!IsDigitTok(it->t)) continue;
    ++seen;
    if (seen == placeholders) {  // leftmost placeholder takes every remaining digit
      if (di > 0) out.prepend(intDigits.left(di));
      else if (it->t == Tok::Digit0) out.prepend(u'0');
      else if (it->t == Tok::DigitQ) out.prepend(u' ');
      di = 0;
    } else if (di > 0) {
      out.prepend(intDigits[--di]);
    } else if (it->t == Tok::Digit0) out.prepend(u'0');
    else if (it->t == Tok::DigitQ) out.prepend(u' ');
  }
  // With no placeholders at all the digits still show, in front of the literals.
  if (placeholders == 0 && !intDigits.isEmpty()) out.prepend(intDigits);
  return out;
}

// Fills fraction tokens left to right with `fracDigits` (exactly as many as placeholders).
QString FillFraction(const std::vector<Token>& toks, const QString& fracDigits) {
  // Trailing zeros of '#' and '?' placeholders are not shown.
  int places = 0;
  // fracDigits must hold at least this many characters, because each position is read by index.
  for (const Token& t : toks) places += IsDigitTok(t.t);
  std::vector<QChar> shown(places);
  int lastSignificant = -1;
  for (int i = 0; i < places; ++i)
    if (fracDigits[i] != u'0') lastSignificant = i;
  int p = 0;
  QString out;
  for (const Token& t : toks) {
    if (t.t == Tok::Literal) { out += t.text; continue; }
    if (!IsDigitTok(t.t)) continue;
    // Example: "0.0#" with digits "50" shows "5" for the '0' and nothing for the '#', because
    // position 1 lies past the last non-zero digit; a '0' placeholder always shows its digit.
    if (p <= lastSignificant || t.t == Tok::Digit0) out += fracDigits[p];
    else if (t.t == Tok::DigitQ) out += u' ';
    ++p;
  }
  return out;
}

// Only the first Point splits integer from fraction and Exp starts the exponent; later points
// become literal decimal commas. Each '%' multiplies by 100 and is kept as a literal; a comma
// after the last integer placeholder divides by 1000, and one between placeholders turns on
// grouping. Worked: "#,##0," with 1234567 scales to 1234.567, rounds to "1235" and groups to
// "1.235".
std::optional<QString> RenderNumber(const Section& sec, double v, bool negativeSign) {
  // Split the section: prefix literals, integer part, fraction part, exponent.
  std::vector<Token> intToks, fracToks, expToks;
  bool seenPoint = false, seenExp = false, grouping = false;
  int percents = 0, scaleCommas = 0;
  int expSign = 0;
  const auto& toks = sec.toks;
  // Commas directly after the last digit placeholder (before the point) scale by 1000.
  int lastIntDigit = -1, firstDigit = -1;
  for (size_t k = 0; k < toks.size(); ++k) {
    if (toks[k].t == Tok::Point || toks[k].t == Tok::Exp) break;
    if (IsDigitTok(toks[k].t)) { lastIntDigit = int(k); if (firstDigit < 0) firstDigit = int(k); }
  }
  for (size_t k = 0; k < toks.size(); ++k) {
    const Token& t = toks[k];
    if (t.t == Tok::Percent) { ++percents; (seenExp ? expToks : seenPoint ? fracToks : intToks).push_back({Tok::Literal, QStringLiteral("%")}); continue; }
    if (t.t == Tok::Exp) { seenExp = true; expSign = t.n; continue; }
    if (t.t == Tok::Point && !seenPoint && !seenExp) { seenPoint = true; continue; }
    if (t.t == Tok::Point) { (seenExp ? expToks : fracToks).push_back({Tok::Literal, QString(kDecimal)}); continue; }
    if (t.t == Tok::Comma) {
      if (!seenPoint && !seenExp && int(k) > lastIntDigit && lastIntDigit >= 0) ++scaleCommas;
      else if (!seenPoint && !seenExp && int(k) > firstDigit && firstDigit >= 0) grouping = true;
      else (seenExp ? expToks : seenPoint ? fracToks : intToks).push_back({Tok::Literal, QStringLiteral(",")});
      continue;
    }
    if (t.t == Tok::Literal || IsDigitTok(t.t)) {
      (seenExp ? expToks : seenPoint ? fracToks : intToks).push_back(t);
      continue;
    }
    if (t.t == Tok::General) {
      (seenExp ? expToks : seenPoint ? fracToks : intToks).push_back({Tok::Literal, GeneralNumberText(v)});
      continue;
    }
    if (t.t == Tok::Slash) intToks.push_back(t);
  }
  // The magnitude is rendered and the minus comes only from negativeSign, so a chosen negative
  // section writes its own sign or brackets.
  double a = std::fabs(v) * std::pow(100.0, percents) / std::pow(1000.0, scaleCommas);
  int fracPlaces = 0;
  for (const Token& t : fracToks) fracPlaces += IsDigitTok(t.t);
  int intPlaces = 0;
  for (const Token& t : intToks) intPlaces += IsDigitTok(t.t);
  QString sign = negativeSign ? QStringLiteral("-") : QString();

  if (seenExp) {
    int expPlaces = 0;
    for (const Token& t : expToks) expPlaces += IsDigitTok(t.t);
    int exponent = 0;
    if (a != 0) {
      // With more than one integer placeholder the exponent is floored to a multiple of their
      // count. Worked: "##0.0E+0" with 12345 gives log10 4, floored to 3, so the mantissa 12.345
      // shows as "12,3E+3".
      exponent = int(std::floor(std::log10(a)));
      const int step = std::max(1, intPlaces);
      if (intPlaces > 1) exponent = int(std::floor(double(exponent) / step)) * step;
    }
    double mant = a / std::pow(10.0, exponent);
    QString m = QString::number(mant, 'f', fracPlaces);
    // Example: 9.99 with "0.0E+00" first gives "10.0"; the exponent goes up by one and the result
    // is "1,0E+01".
    if (m.startsWith(QStringLiteral("10")) && intPlaces <= 1 && mant >= 9.5) {  // rounding overflow
      ++exponent;
      mant = a / std::pow(10.0, exponent);
      m = QString::number(mant, 'f', fracPlaces);
    }
    const qsizetype dot = m.indexOf(u'.');
    QString ip = dot < 0 ? m : m.left(dot), fp = dot < 0 ? QString() : m.mid(dot + 1);
    // A zero integer part becomes empty so the placeholders decide: '#' shows nothing and '0'
    // shows 0.
    if (ip == u"0") ip.clear();
    QString out = sign + FillInteger(intToks, ip, false);
    if (seenPoint) out += kDecimal + FillFraction(fracToks, fp);
    out += u'E';
    // A minus for negative exponents, a plus only when the code wrote "E+", and otherwise no sign.
    out += exponent < 0 ? QStringLiteral("-") : expSign ? QStringLiteral("+") : QString();
    out += FillInteger(expToks, QString::number(std::abs(exponent)), false).rightJustified(expPlaces, u'0');
    return out;
  }

  // Fractions: integer tokens hold "whole numerator", the slash, then the denominator.
  auto slash = std::find_if(intToks.begin(), intToks.end(), [](const Token& t) { return t.t == Tok::Slash; });
  bool hasSlash = false;
  for (const Token& t : toks) hasSlash |= t.t == Tok::Slash;
  if (hasSlash) {
    // Tokens before the slash: [whole placeholders] [literal] numerator placeholders.
    std::vector<Token> before(intToks.begin(), slash), after;
    for (auto it = slash; it != intToks.end(); ++it) if (it->t != Tok::Slash) after.push_back(*it);
    // Split `before` at the last literal that separates two placeholder groups.
    int lastLit = -1;
    bool digitAfter = false;
    for (int k = int(before.size()) - 1; k >= 0; --k) {
      if (IsDigitTok(before[k].t)) digitAfter = true;
      else if (before[k].t == Tok::Literal && digitAfter) { lastLit = k; break; }
    }
    std::vector<Token> wholeToks, numToks;
    bool hasWhole = false;
    if (lastLit >= 0) {
      for (int k = 0; k < lastLit; ++k) { wholeToks.push_back(before[k]); hasWhole |= IsDigitTok(before[k].t); }
    }
    for (int k = lastLit + 1; k < int(before.size()); ++k) numToks.push_back(before[k]);
    // Fixed denominator or a number of denominator digits.
    QString denText;
    int denPlaces = 0;
    for (const Token& t : after) {
      if (IsDigitTok(t.t)) ++denPlaces;
      else if (t.t == Tok::Literal) denText += t.text;
    }
    double whole = hasWhole ? std::floor(a) : 0;
    double rest = a - whole;
    long long bestN = 0, bestD = 1;
    bool fixed = false;
    bool ok = false;
    // A literal number after the slash, as in "# ?/8", fixes the denominator and only the
    // numerator is rounded; 0.3 then gives 2/8.
    const long long fixedD = denText.trimmed().toLongLong(&ok);
    if (ok && fixedD > 0 && denPlaces == 0) {
      fixed = true;
      bestD = fixedD;
      bestN = (long long)std::llround(rest * fixedD);
    } else {
      const long long maxD = (long long)std::pow(10.0, std::clamp(denPlaces, 1, 4)) - 1;
      double bestErr = 2;
      for (long long dd = 1; dd <= maxD; ++dd) {
        const long long nn = (long long)std::llround(rest * dd);
        const double err = std::fabs(rest - double(nn) / double(dd));
        if (err < bestErr - 1e-12) { bestErr = err; bestN = nn; bestD = dd; }
      }
    }
    // A fraction that rounds up to n/n carries into the whole part, so 1.99 with "# ?/?" shows
    // "2".
    if (hasWhole && bestN == bestD) { whole += 1; bestN = 0; }
    QString out = sign;
    if (hasWhole) {
      out += FillInteger(wholeToks, whole == 0 ? QString() : QString::number((long long)whole), false);
      if (bestN == 0) {
        // A whole number shows no fraction part but keeps its width.
        if (whole == 0) out = sign + u'0';
        return out;
      }
      // The separator between the whole and the fraction is the literal that split the two
      // placeholder groups.
      out += before[lastLit].text;
    }
    out += FillInteger(numToks, QString::number(bestN), false);
    out += u'/';
    out += fixed ? denText : FillInteger(after, QString::number(bestD), false);
    return out;
  }

  // The number of decimals follows the fraction placeholders, at most 30; QString::number writes
  // '.', which is the split point on the next line.
  QString s = QString::number(a, 'f', std::min(fracPlaces, 30));
  const qsizetype dot = s.indexOf(u'.');
  QString ip = dot < 0 ? s : s.left(dot), fp = dot < 0 ? QString() : s.mid(dot + 1);
  if (ip == u"0") ip.clear();
  if (negativeSign && ip.isEmpty() && fp.count(u'0') == fp.size()) sign.clear();  // "-0" shows "0"
  QString out = sign + FillInteger(intToks, ip, grouping);
  if (seenPoint) out += kDecimal + FillFraction(fracToks, fp);
  return out;
}

// Both "<=" and "=<" and both ">=" and "=>" are accepted; an unknown operator never holds.
bool CondHolds(const Section& s, double v) {
  const QString& op = s.condOp;
  if (op == u"<") return v < s.condVal;
  if (op == u"<=" || op == u"=<") return v <= s.condVal;
  if (op == u">") return v > s.condVal;
  if (op == u">=" || op == u"=>") return v >= s.condVal;
  if (op == u"=") return v == s.condVal;
  if (op == u"<>") return v != s.condVal;
  return false;
}

}  // namespace

// Maps the built-in format numbers to codes with euro amounts and day-first dates; any number not
// listed gives an empty string.
QString BuiltinFormatCode(int id) {
  switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 5: return QStringLiteral("#,##0 \"€\";-#,##0 \"€\"");
    case 6: return QStringLiteral("#,##0 \"€\";[Red]-#,##0 \"€\"");
    case 7: return QStringLiteral("#,##0.00 \"€\";-#,##0.00 \"€\"");
    case 8: return QStringLiteral("#,##0.00 \"€\";[Red]-#,##0.00 \"€\"");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?\?/?\?");
    case 14: return QStringLiteral("d/mm/yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("d/mm/yyyy h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 41: return QStringLiteral("_-* #,##0_-;-* #,##0_-;_-* \"-\"_-;_-@_-");
    case 42: return QStringLiteral("_-* #,##0 \"€\"_-;-* #,##0 \"€\"_-;_-* \"-\" \"€\"_-;_-@_-");
    case 43: return QStringLiteral("_-* #,##0.00_-;-* #,##0.00_-;_-* \"-\"??_-;_-@_-");
    case 44: return QStringLiteral("_-* #,##0.00 \"€\"_-;-* #,##0.00 \"€\"_-;_-* \"-\"?? \"€\"_-;_-@_-");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: break;
  }
  // East-Asian date formats of other locales show as the short date here.
  if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return QStringLiteral("d/mm/yyyy");
  return {};
}

bool SerialToDate(double serial, bool date1904, int& year, int& month, int& day) {
  // The 1904 bounds are shifted by 1462 days, the distance between the two systems' day 0, so both
  // reject the same calendar range.
  const double shift = date1904 ? 1462 : 0;
  if (std::isnan(serial) || serial < kMinSerial - shift || serial >= kMaxSerial + 1 - shift) return false;
  const long long n = (long long)std::floor(serial);
  // Negative 1900 serials count back from 30 December 1899: -1 is 29 December 1899.
  if (!date1904 && n < 0) {
    CivilFromDays(kEpoch1900 + n, year, month, day);
    return true;
  }
  if (!date1904) {
    // Serial 0 and serial 60 are days only the spreadsheet has, returned as 1900-01-00 and
    // 1900-02-29; fractions of a day are floored away before this.
    if (n == 0) { year = 1900; month = 1; day = 0; return true; }
    if (n == 60) { year = 1900; month = 2; day = 29; return true; }
    CivilFromDays(kEpoch1900 + n + (n < 60 ? 1 : 0), year, month, day);
    return true;
  }
  CivilFromDays(kEpoch1904 + n, year, month, day);
  return true;
}

double DateToSerial(int year, int month, int day, bool date1904) {
  const long long days = DaysFromCivil(year, unsigned(month), unsigned(day));
  if (date1904) return double(days - kEpoch1904);
  long long n = days - kEpoch1900;
  // Example: 1 January 1900 is two days after the epoch and becomes serial 1, 28 February becomes
  // 59, and 1 March stays 61, so 60 is never produced.
  if (n > 0 && n < 61) n -= 1;  // before 1 March 1900 the spreadsheet counts from 31-12-1899
  return double(n);
}

QString GeneralNumberText(double v) {
  // NaN and infinities give the spreadsheet's numeric error text.
  if (std::isnan(v) || std::isinf(v)) return QStringLiteral("#GETAL!");
  if (v == 0) return QStringLiteral("0");
  const double a = std::fabs(v);
  QString s;
  // Six significant digits with zeros trimmed and at least two exponent digits: 123456789012 gives
  // "1,23457E+11" and 0.00001 gives "1E-05".
  if (a >= 1e11 || a < 1e-4) {
    s = QString::number(v, 'E', 5);  // 1.23457E+11
    // Trim zeros of the mantissa, and the exponent to two digits at least.
    const qsizetype e = s.indexOf(u'E');
    QString mant = s.left(e), exp = s.mid(e + 1);
    if (mant.contains(u'.')) {
      while (mant.endsWith(u'0')) mant.chop(1);
      if (mant.endsWith(u'.')) mant.chop(1);
    }
    const QChar sign = exp[0];
    QString digits = exp.mid(1);
    while (digits.size() > 2 && digits.startsWith(u'0')) digits.remove(0, 1);
    s = mant + u'E' + sign + digits;
  } else {
    // Eleven characters at most, the sign and the decimal comma included.
    const int intDigits = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
    // Decimals fill eleven characters after the sign, integer digits and the comma: pi gets 9
    // decimals, "3,141592654", and -1/3 gets 8, "-0,33333333"; from eleven integer digits on no
    // decimals remain.
    const int decimals = std::max(0, 11 - (v < 0 ? 1 : 0) - intDigits - 1);
    s = QString::number(v, 'f', decimals);
    if (s.contains(u'.')) {
      while (s.endsWith(u'0')) s.chop(1);
      if (s.endsWith(u'.')) s.chop(1);
    }
    if (s == u"-0") s = QStringLiteral("0");
  }
  s.replace(u'.', kDecimal);
  return s;
}

bool IsDateFormat(QStringView code) {
  // True when any section has a date or time token, including elapsed ones; exponent letters do
  // not count.
  for (const Section& s : Parse(PrepareExponent(code)))
    if (s.isDate) return true;
  return false;
}

std::optional<QString> FormatNumber(double v, QStringView code, bool date1904) {
  if (std::isnan(v) || std::isinf(v)) return std::nullopt;
  if (code.isEmpty() || code.compare(u"general", Qt::CaseInsensitive) == 0) return GeneralNumberText(v);
  std::vector<Section> secs = Parse(PrepareExponent(code));
  // Sections: positive;negative;zero;text. A text-only section does not show numbers.
  while (secs.size() > 1 && secs.back().isText && secs.size() == 4) secs.pop_back();
  const Section* sec = &secs[0];
  bool sign = v < 0;
  // With conditions, the first section wins if its condition holds, then the second if it has none
  // or its condition holds, then the third, else General. An automatic minus is added for
  // negatives unless the second section was chosen.
  const bool conditional = secs[0].hasCond || (secs.size() > 1 && secs[1].hasCond);
  if (conditional) {
    if (secs[0].hasCond && CondHolds(secs[0], v)) sec = &secs[0];
    else if (secs.size() > 1 && (!secs[1].hasCond || CondHolds(secs[1], v))) sec = &secs[1];
    else if (secs.size() > 2) sec = &secs[2];
    else return GeneralNumberText(v);
    sign = v < 0 && sec != &secs[1];
  } else if (secs.size() >= 2 && v < 0) {
    sec = &secs[1];
    sign = false;
  } else if (secs.size() >= 3 && v == 0) {
    sec = &secs[2];
  }
  if (sec->isText && !sec->isDate) {
    // "@" applied to a number shows the number in general notation.
    return GeneralNumberText(v);
  }
  // A negative value reaches RenderDate only when the automatic sign applies, where it is rejected
  // below year 1; with a separate negative section the magnitude is shown as a date.
  if (sec->isDate) return RenderDate(*sec, sign ? v : std::fabs(v), date1904);
  bool onlyLiterals = true;
  for (const Token& t : sec->toks)
    if (t.t != Tok::Literal) onlyLiterals = false;
  // Example: the zero section of built-in format 41 holds only literals after parsing and shows "
  // - " for zero.
  if (onlyLiterals) {
    QString out;
    for (const Token& t : sec->toks) out += t.text;
    return out;
  }
  // General inside literals, as in "General \"kg\"", writes the general text in place of the
  // token.
  if (sec->isGeneral) {
    QString out;
    for (const Token& t : sec->toks)
      out += t.t == Tok::General ? GeneralNumberText(sign ? v : std::fabs(v)) : t.text;
    return out;
  }
  return RenderNumber(*sec, v, sign);
}

}  // namespace vudad
