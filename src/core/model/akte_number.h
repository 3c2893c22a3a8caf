#pragma once
// Registry numbers such as "B123a" of a given year, packed into one integer column:
// bits 21..29 year code, 15..20 prefix index, 3..14 number, 0..2 letter suffix.
// A packed value of 0 means the akte has no number.

#include <QString>
#include <QStringList>

namespace vudad {

// Years 1535..2045 are stored as year codes 1..511; code 0 means "no year".
inline constexpr int kFirstYear = 1534;
inline constexpr int kMaxYearCode = 511;
inline constexpr int kMaxPrefixIndex = 63;
inline constexpr int kMaxAkteNumber = 4095;
inline constexpr int kMaxAkteLetter = 7;  // "A".."G"

// The calendar year of a year code; 1534 for code 0 and for codes outside 0..511.
int YearOfCode(int code);
// The year code of a calendar year; 0 for a year outside 1535..2045.
int CodeOfYear(int year);

// Packs the four parts; each is masked to its field width.
int EncodeAkteNr(int yearCode, int prefixIndex, int number, int letter);

// The parts of a packed akte number.
int AkteNrYearCode(int packed);
int AkteNrPrefixIndex(int packed);  // 1-based position in the prefix list; 0 = no prefix
int AkteNrNumber(int packed);
int AkteNrLetter(int packed);       // 0 = none, 1..7 = "A".."G"

// The key text of an akte, e.g. "ABC-1850-B0123A": the instantie's code (cut to three
// characters when its fourth is "0"; "???" when empty), the year, the prefix, the number
// (zero-padded to `width` when width > 0) and the letter, all in upper case.
// `prefixes` is the prefix list in defID order; an index beyond it shows as "?".
QString AkteNrText(const QString& insCode, int packed, const QStringList& prefixes,
                   int width = 0);

}  // namespace vudad
