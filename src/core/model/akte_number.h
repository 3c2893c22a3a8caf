#pragma once
// Registry numbers such as "B123a" of a given year, packed into one integer column:
// bits 26..34 year code, 20..25 prefix index, 3..19 number, 0..2 letter suffix. Codes sort
// as their registers do: by year, then book, then number, then letter. A packed value of 0
// means the akte has no number. Files of schema version 4 and before held a narrower
// layout (number in 12 bits); the upgrade re-encodes them (AkteNrFromNarrow).

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vudad {

// A packed akte number. Wider than 32 bits: keep it in this type end to end.
using PackedAkteNr = qint64;

// Years 1535..2045 are stored as year codes 1..511; code 0 means "no year".
inline constexpr int kFirstYear = 1534;
inline constexpr int kMaxYearCode = 511;
inline constexpr int kMaxPrefixIndex = 63;
// The highest number a record may have; big cities register up to some ten thousand births
// a year, a register never comes near this.
inline constexpr int kMaxAkteNumber = 99999;
inline constexpr int kMaxAkteLetter = 7;  // "A".."G"

// Field positions and widths of the layout.
inline constexpr int kAkteLetterBits = 3;
inline constexpr int kAkteNumberShift = 3, kAkteNumberBits = 17;
inline constexpr int kAktePrefixShift = 20, kAktePrefixBits = 6;
inline constexpr int kAkteYearShift = 26, kAkteYearBits = 9;

// The calendar year of a year code; 1534 for code 0 and for codes outside 0..511.
int YearOfCode(int code);
// The year code of a calendar year; 0 for a year outside 1535..2045.
int CodeOfYear(int year);

// Packs the four parts; each is masked to its field width.
PackedAkteNr EncodeAkteNr(int yearCode, int prefixIndex, int number, int letter);

// The parts of a packed akte number.
int AkteNrYearCode(PackedAkteNr packed);
int AkteNrPrefixIndex(PackedAkteNr packed);  // 1-based position in the prefix list; 0 = no prefix
int AkteNrNumber(PackedAkteNr packed);
int AkteNrLetter(PackedAkteNr packed);       // 0 = none, 1..7 = "A".."G"

// The code of the narrow layout of schema version 4 and before (year code in bits 21..29,
// prefix in 15..20, number in 3..14, letter in 0..2) in the current layout; 0 stays 0.
PackedAkteNr AkteNrFromNarrow(qint64 narrow);

// The key text of an akte, e.g. "ABC-1850-B0123A": the instantie's code (cut to three
// characters when its fourth is "0"; "???" when empty), the year, the prefix, the number
// (zero-padded to `width` when width > 0) and the letter, all in upper case.
// `prefixes` is the prefix list in defID order; an index beyond it shows as "?".
QString AkteNrText(const QString& insCode, PackedAkteNr packed, const QStringList& prefixes,
                   int width = 0);

}  // namespace vudad
