/*
 * Packs and unpacks registry numbers in the layout the header declares, checks at compile time
 * that the field widths and shifts fit together, and turns a packed value into its upper-case key
 * text. EncodeAkteNr and the four accessors mirror each other through the same shifts and masks.
 * AkteNrFromNarrow reads the old layout's fields and re-encodes them. AkteNrText formats through
 * the accessors and YearOfCode.
 */
#include "model/akte_number.h"

#include <QLocale>

namespace vudad {

static_assert((1 << kAkteNumberBits) - 1 >= kMaxAkteNumber, "the number field holds every number");
static_assert((1 << kAktePrefixBits) - 1 == kMaxPrefixIndex && (1 << kAkteYearBits) - 1 == kMaxYearCode &&
                  (1 << kAkteLetterBits) - 1 == kMaxAkteLetter,
              "the field widths match their largest values");
static_assert(kAkteNumberShift == kAkteLetterBits && kAktePrefixShift == kAkteNumberShift + kAkteNumberBits &&
                  kAkteYearShift == kAktePrefixShift + kAktePrefixBits,
              "the fields follow each other, year highest, so that codes sort by year, book, number, letter");

namespace {
// The number field's mask comes from its bit width (17 bits give 131071), not from kMaxAkteNumber,
// which is smaller.
constexpr qint64 kNumberMask = (qint64(1) << kAkteNumberBits) - 1;
}

int YearOfCode(int code) {
  // Code 316 gives 1850; code 0 and any out-of-range code give 1534, the "no year" base.
  return code >= 0 && code <= kMaxYearCode ? code + kFirstYear : kFirstYear;
}

int CodeOfYear(int year) {
  // Year 1534 itself is excluded so that it maps to code 0, matching YearOfCode.
  return year > kFirstYear && year <= kFirstYear + kMaxYearCode ? year - kFirstYear : 0;
}

PackedAkteNr EncodeAkteNr(int yearCode, int prefixIndex, int number, int letter) {
  // Masking makes an oversized part wrap within its own field instead of spilling into its
  // neighbour; letter 9, for example, becomes 1.
  return (PackedAkteNr(yearCode) & kMaxYearCode) << kAkteYearShift |
         (PackedAkteNr(prefixIndex) & kMaxPrefixIndex) << kAktePrefixShift |
         (PackedAkteNr(number) & kNumberMask) << kAkteNumberShift | (PackedAkteNr(letter) & kMaxAkteLetter);
}

int AkteNrYearCode(PackedAkteNr packed) { return int(packed >> kAkteYearShift & kMaxYearCode); }
int AkteNrPrefixIndex(PackedAkteNr packed) { return int(packed >> kAktePrefixShift & kMaxPrefixIndex); }
int AkteNrNumber(PackedAkteNr packed) { return int(packed >> kAkteNumberShift & kNumberMask); }
int AkteNrLetter(PackedAkteNr packed) { return int(packed & kMaxAkteLetter); }

PackedAkteNr AkteNrFromNarrow(qint64 narrow) {
  // The narrow fields are 9, 6, 12 and 3 bits wide, and every current field is at least as wide,
  // so no part is lost; 0 re-encodes to 0.
  return EncodeAkteNr(int(narrow >> 21 & 0x1FF), int(narrow >> 15 & 0x3F), int(narrow >> 3 & 0xFFF),
                      int(narrow & 7));
}

QString AkteNrText(const QString& insCode, PackedAkteNr packed, const QStringList& prefixes,
                   int width) {
  QString code = insCode.isEmpty() ? QStringLiteral("???") : insCode;
  // "ABC0" becomes "ABC", while "ABC1" is kept whole.
  if (code.size() >= 4 && code.at(3) == QLatin1Char('0')) code.truncate(3);

  QString prefix;
  if (const int index = AkteNrPrefixIndex(packed); index > 0)
    prefix = index <= prefixes.size() ? prefixes.at(index - 1) : QStringLiteral("?");

  const int number = AkteNrNumber(packed);
  const QString numberText = width > 0 ? QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'))
                                       : QString::number(number);
  const int letter = AkteNrLetter(packed);
  // Letter 1 gives "A" and 7 gives "G".
  const QString letterText = letter > 0 ? QString(QChar(u'A' + letter - 1)) : QString();

  const QString text = code + QLatin1Char('-') + QString::number(YearOfCode(AkteNrYearCode(packed))) +
                       QLatin1Char('-') + prefix + numberText + letterText;
  // The whole text is upper-cased with the default locale, so the code and prefix are affected
  // too.
  return QLocale().toUpper(text);
}

}  // namespace vudad
