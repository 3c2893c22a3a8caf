/*
 * Turns a typed full date into a yyyymmdd number. ParseDateText splits the text into three runs of
 * letters and digits, reads the day and year with SmallNumber and the month with MonthOf, and then
 * checks the year range.
 */
#include "advsearch/date_text.h"

#include <QStringList>

namespace vudad {

namespace {

// A part of ASCII digits only, read as a number no larger than `max`; -1 otherwise.
int SmallNumber(const QString& part, int max) {
  // At most six digits are read, which keeps n far below the int range before the max check.
  if (part.isEmpty() || part.size() > 6) return -1;
  int n = 0;
  for (QChar c : part) {
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n <= max ? n : -1;
}

int MonthOf(const QString& part) {
  const int n = SmallNumber(part, 99);
  if (n >= 0) return n >= 1 && n <= 12 ? n : -1;
  for (QChar c : part)
    if (!c.isLetter()) return -1;
  static const char* const kMonths[12] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                          "juli",    "augustus", "september", "oktober", "november", "december"};
  const QString start = part.left(3).toLower();
  int month = -1;
  // Every month name that the first three letters begin is taken in turn, so the last one wins:
  // "ju" gives 7 (juli), not 6.
  for (int m = 0; m < 12; ++m)
    if (QLatin1String(kMonths[m]).startsWith(start)) month = m + 1;
  return month;
}

}  // namespace

bool ParseDateText(const QString& text, int& value) {
  const QString t = text.trimmed();
  value = 0;
  if (t.isEmpty()) return true;
  QStringList parts;
  QString current;
  // Any character that is neither letter nor digit ends a part, and a run of such characters
  // counts once, so "5 / 3 / 1850" gives three parts.
  for (QChar c : t) {
    if (c.isLetterOrNumber()) {
      current += c;
    } else if (!current.isEmpty()) {
      parts.append(current);
      current.clear();
    }
  }
  if (!current.isEmpty()) parts.append(current);
  if (parts.size() != 3) return false;
  const int day = SmallNumber(parts[0], 31);
  const int month = MonthOf(parts[1]);
  const int year = SmallNumber(parts[2], 9999);
  if (day < 1 || month < 1 || year < kFirstDateYear || year > kLastDateYear) return false;
  // "5/3/1850" gives 1850*10000 + 3*100 + 5 = 18500305.
  value = year * 10000 + month * 100 + day;
  return true;
}

QString DateTextError() {
  return QStringLiteral("De datum is niet volgens het vereiste formaat of buiten de grenzen van de databank.");
}

}  // namespace vudad
