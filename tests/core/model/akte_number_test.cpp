#include <gtest/gtest.h>

#include "model/akte_number.h"

using namespace vudad;

TEST(YearCode, Conversions) {
  EXPECT_EQ(YearOfCode(0), 1534);
  EXPECT_EQ(YearOfCode(1), 1535);
  EXPECT_EQ(YearOfCode(511), 2045);
  EXPECT_EQ(YearOfCode(512), 1534);
  EXPECT_EQ(YearOfCode(-1), 1534);
  EXPECT_EQ(CodeOfYear(1535), 1);
  EXPECT_EQ(CodeOfYear(1850), 316);
  EXPECT_EQ(CodeOfYear(2045), 511);
  EXPECT_EQ(CodeOfYear(1534), 0);
  EXPECT_EQ(CodeOfYear(2046), 0);
}

TEST(AkteNr, PacksAndUnpacksEveryField) {
  const int packed = EncodeAkteNr(CodeOfYear(1850), 2, 123, 1);
  EXPECT_EQ(packed, 316 << 21 | 2 << 15 | 123 << 3 | 1);
  EXPECT_EQ(AkteNrYearCode(packed), 316);
  EXPECT_EQ(AkteNrPrefixIndex(packed), 2);
  EXPECT_EQ(AkteNrNumber(packed), 123);
  EXPECT_EQ(AkteNrLetter(packed), 1);

  const int full = EncodeAkteNr(511, 63, 4095, 7);
  EXPECT_EQ(full, 0x3FFFFFFF);  // bits 30 and 31 stay clear
  EXPECT_EQ(AkteNrYearCode(full), 511);
  EXPECT_EQ(AkteNrPrefixIndex(full), 63);
  EXPECT_EQ(AkteNrNumber(full), 4095);
  EXPECT_EQ(AkteNrLetter(full), 7);
}

TEST(AkteNr, PartsTooWideAreMaskedNotSpilled) {
  const int packed = EncodeAkteNr(316, 0, 4096 + 5, 8);
  EXPECT_EQ(AkteNrYearCode(packed), 316);
  EXPECT_EQ(AkteNrPrefixIndex(packed), 0);
  EXPECT_EQ(AkteNrNumber(packed), 5);
  EXPECT_EQ(AkteNrLetter(packed), 0);
  EXPECT_GE(EncodeAkteNr(-1, -1, -1, -1), 0);
}

TEST(AkteNr, KeyText) {
  const QStringList prefixes = {"A", "B", "bis"};
  const struct {
    const char* code;
    int packed;
    int width;
    const char* text;
  } cases[] = {
      {"ABC0XY", EncodeAkteNr(316, 2, 123, 1), 0, "ABC-1850-B123A"},
      {"ABCDXY", EncodeAkteNr(316, 2, 123, 1), 0, "ABCDXY-1850-B123A"},
      {"", EncodeAkteNr(316, 0, 7, 0), 0, "?\?\?-1850-7"},
      {"ab1", EncodeAkteNr(316, 3, 7, 7), 4, "AB1-1850-BIS0007G"},
      {"ABC", EncodeAkteNr(0, 0, 12, 0), 0, "ABC-1534-12"},  // no year known
      {"ABC", EncodeAkteNr(316, 9, 12, 0), 0, "ABC-1850-?12"},  // prefix not in the list
      {"ABC", EncodeAkteNr(316, 0, 12345 & 4095, 0), 2, "ABC-1850-57"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AkteNrText(QString::fromLatin1(c.code), c.packed, prefixes, c.width), c.text)
        << c.code;
  }
}
