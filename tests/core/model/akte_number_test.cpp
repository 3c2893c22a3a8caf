/*
 * Tests the year codes and the packed akte numbers. A year code counts years from 1534, and out of
 * range it falls back to 1534 one way and to 0 the other way. A packed number holds a year code, a
 * prefix index, a number and a letter in fixed bit fields with the year highest, so codes sort in
 * register order. The tests also cover masking of parts that are too wide, converting the narrower
 * older layout, and the key text.
 */
#include <gtest/gtest.h>

#include "model/akte_number.h"

using namespace vudad;

TEST(YearCode, Conversions) {
  // Codes 0 to 511 give years 1534 to 2045; any other code gives 1534.
  EXPECT_EQ(YearOfCode(0), 1534);
  EXPECT_EQ(YearOfCode(1), 1535);
  EXPECT_EQ(YearOfCode(511), 2045);
  EXPECT_EQ(YearOfCode(512), 1534);
  EXPECT_EQ(YearOfCode(-1), 1534);
  EXPECT_EQ(CodeOfYear(1535), 1);
  // 1850 - 1534 = 316; years outside 1535 to 2045 give 0.
  EXPECT_EQ(CodeOfYear(1850), 316);
  EXPECT_EQ(CodeOfYear(2045), 511);
  EXPECT_EQ(CodeOfYear(1534), 0);
  EXPECT_EQ(CodeOfYear(2046), 0);
}

TEST(AkteNr, PacksAndUnpacksEveryField) {
  const PackedAkteNr packed = EncodeAkteNr(CodeOfYear(1850), 2, 123, 1);
  // The year code starts at bit 26, the prefix index at bit 20, the number at bit 3, and the
  // letter takes the lowest three bits.
  EXPECT_EQ(packed, PackedAkteNr(316) << 26 | 2 << 20 | 123 << 3 | 1);
  EXPECT_EQ(AkteNrYearCode(packed), 316);
  EXPECT_EQ(AkteNrPrefixIndex(packed), 2);
  EXPECT_EQ(AkteNrNumber(packed), 123);
  EXPECT_EQ(AkteNrLetter(packed), 1);

  // Numbers of big city registers fit, up to 99,999 with every other field full.
  for (const int number : {4095, 4096, 8123, 10000, kMaxAkteNumber}) {
    const PackedAkteNr full = EncodeAkteNr(kMaxYearCode, kMaxPrefixIndex, number, kMaxAkteLetter);
    EXPECT_GT(full, 0);
    EXPECT_EQ(AkteNrYearCode(full), kMaxYearCode) << number;
    EXPECT_EQ(AkteNrPrefixIndex(full), kMaxPrefixIndex) << number;
    EXPECT_EQ(AkteNrNumber(full), number);
    EXPECT_EQ(AkteNrLetter(full), kMaxAkteLetter) << number;
  }
}

// The year takes the highest bits, then prefix, number and letter, so comparing codes as numbers
// sorts by those parts in that order.
TEST(AkteNr, CodesSortByYearBookNumberLetter) {
  // In register order; every code is larger than the one before.
  const PackedAkteNr ordered[] = {
      EncodeAkteNr(1, 0, 0, 1),     EncodeAkteNr(316, 0, 1, 0),   EncodeAkteNr(316, 0, 1, 7),
      EncodeAkteNr(316, 0, 4095, 0), EncodeAkteNr(316, 0, 8123, 0), EncodeAkteNr(316, 0, 99999, 7),
      EncodeAkteNr(316, 1, 1, 0),   EncodeAkteNr(316, 63, 99999, 7), EncodeAkteNr(317, 0, 0, 0),
      EncodeAkteNr(511, 63, 99999, 7)};
  for (size_t i = 1; i < std::size(ordered); ++i) EXPECT_LT(ordered[i - 1], ordered[i]) << i;
}

TEST(AkteNr, PartsTooWideAreMaskedNotSpilled) {
  // Each part is masked to its width: prefix 64 becomes 0, number 2^17 + 5 becomes 5 and letter 8
  // becomes 0, with no bits spilling into the neighbouring field.
  const PackedAkteNr packed = EncodeAkteNr(316, 64, (1 << 17) + 5, 8);
  EXPECT_EQ(AkteNrYearCode(packed), 316);
  EXPECT_EQ(AkteNrPrefixIndex(packed), 0);
  EXPECT_EQ(AkteNrNumber(packed), 5);
  EXPECT_EQ(AkteNrLetter(packed), 0);
  EXPECT_GE(EncodeAkteNr(-1, -1, -1, -1), 0);
}

TEST(AkteNr, NarrowCodesOfOlderFilesKeepTheirParts) {
  const struct {
    int year, prefix, number, letter;
  } cases[] = {{316, 2, 123, 1}, {511, 63, 4095, 7}, {1, 0, 0, 0}, {0, 0, 12, 0}};
  for (const auto& c : cases) {
    // The older layout puts the year at bit 21 and the prefix at bit 15, which leaves twelve bits
    // for the number, so at most 4095.
    const qint64 narrow = qint64(c.year) << 21 | c.prefix << 15 | c.number << 3 | c.letter;
    EXPECT_EQ(AkteNrFromNarrow(narrow), EncodeAkteNr(c.year, c.prefix, c.number, c.letter)) << c.number;
  }
  EXPECT_EQ(AkteNrFromNarrow(0), 0);
}

TEST(AkteNr, KeyText) {
  const QStringList prefixes = {"A", "B", "bis"};
  const struct {
    const char* code;
    PackedAkteNr packed;
    int width;
    const char* text;
  } cases[] = {
      {"ABC0XY", EncodeAkteNr(316, 2, 123, 1), 0, "ABC-1850-B123A"},
      {"ABCDXY", EncodeAkteNr(316, 2, 123, 1), 0, "ABCDXY-1850-B123A"},
      {"", EncodeAkteNr(316, 0, 7, 0), 0, "?\?\?-1850-7"},
      {"ab1", EncodeAkteNr(316, 3, 7, 7), 4, "AB1-1850-BIS0007G"},
      {"ABC", EncodeAkteNr(0, 0, 12, 0), 0, "ABC-1534-12"},  // no year known
      {"ABC", EncodeAkteNr(316, 9, 12, 0), 0, "ABC-1850-?12"},  // prefix not in the list
      {"ABC", EncodeAkteNr(316, 0, 8123, 0), 2, "ABC-1850-8123"},
      {"ABC", EncodeAkteNr(316, 2, 99999, 2), 6, "ABC-1850-B099999B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AkteNrText(QString::fromLatin1(c.code), c.packed, prefixes, c.width), c.text)
        << c.code;
  }
}
