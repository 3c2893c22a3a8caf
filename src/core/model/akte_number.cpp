#include "model/akte_number.h"

#include <QLocale>

namespace vudad {

static_assert((kMaxYearCode << 21 | kMaxPrefixIndex << 15 | kMaxAkteNumber << 3 |
               kMaxAkteLetter) == 0x3FFFFFFF,
              "the four fields fill bits 0..29 exactly");

int YearOfCode(int code) {
  return code >= 0 && code <= kMaxYearCode ? code + kFirstYear : kFirstYear;
}

int CodeOfYear(int year) {
  return year > kFirstYear && year <= kFirstYear + kMaxYearCode ? year - kFirstYear : 0;
}

int EncodeAkteNr(int yearCode, int prefixIndex, int number, int letter) {
  return (yearCode & kMaxYearCode) << 21 | (prefixIndex & kMaxPrefixIndex) << 15 |
         (number & kMaxAkteNumber) << 3 | (letter & kMaxAkteLetter);
}

int AkteNrYearCode(int packed) { return packed >> 21 & kMaxYearCode; }
int AkteNrPrefixIndex(int packed) { return packed >> 15 & kMaxPrefixIndex; }
int AkteNrNumber(int packed) { return packed >> 3 & kMaxAkteNumber; }
int AkteNrLetter(int packed) { return packed & kMaxAkteLetter; }

QString AkteNrText(const QString& insCode, int packed, const QStringList& prefixes,
                   int width) {
  QString code = insCode.isEmpty() ? QStringLiteral("???") : insCode;
  if (code.size() >= 4 && code.at(3) == QLatin1Char('0')) code.truncate(3);

  QString prefix;
  if (const int index = AkteNrPrefixIndex(packed); index > 0)
    prefix = index <= prefixes.size() ? prefixes.at(index - 1) : QStringLiteral("?");

  const int number = AkteNrNumber(packed);
  const QString numberText = width > 0 ? QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'))
                                       : QString::number(number);
  const int letter = AkteNrLetter(packed);
  const QString letterText = letter > 0 ? QString(QChar(u'A' + letter - 1)) : QString();

  const QString text = code + QLatin1Char('-') + QString::number(YearOfCode(AkteNrYearCode(packed))) +
                       QLatin1Char('-') + prefix + numberText + letterText;
  return QLocale().toUpper(text);
}

}  // namespace vudad
