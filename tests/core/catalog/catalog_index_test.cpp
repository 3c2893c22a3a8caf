/*
 * Checks the two look-up helpers of the catalogs: a pair array kept sorted by ID that maps an ID
 * to a stored position, and a code list searched without regard to case but with regard to
 * accents.
 */
#include <gtest/gtest.h>

#include "catalog/catalog_index.h"
#include "support/qt_printers.h"

using namespace vudad;

TEST(CatalogIndex, SortedIndexFindsEveryIdAndRejectsOthers) {
  TNumPairArr pairs;
  const int ids[] = {40, 3, 17, 1, 99, 8};
  for (int i = 0; i < 6; ++i) {
    TNumPair p;
    // Idx1 holds the ID and the second value holds the position that PositionOfID returns.
    p.AddValues(ids[i], i);
    pairs.push_back(p);
  }
  SortNumPairs(pairs);
  for (size_t i = 1; i < pairs.size(); ++i) EXPECT_LT(pairs[i - 1].Idx1, pairs[i].Idx1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PositionOfID(pairs, ids[i]), i) << ids[i];
  // Misses below, between and above the stored IDs give -1, as does the empty array.
  for (int missing : {0, 2, 41, 100, -1}) EXPECT_EQ(PositionOfID(pairs, missing), -1) << missing;
  EXPECT_EQ(PositionOfID(TNumPairArr{}, 1), -1);

  InsertNumPair(pairs, 20, 6);
  // Inserting keeps the order, so ID 0 lands in front without another sort.
  InsertNumPair(pairs, 0, 7);
  EXPECT_EQ(PositionOfID(pairs, 20), 6);
  EXPECT_EQ(PositionOfID(pairs, 0), 7);
  EXPECT_EQ(pairs.front().Idx1, 0);
}

TEST(CatalogIndex, CodeListLooksUpWithoutCaseAndKeepsTheFirstOfEqualCodes) {
  CodeList codes;
  EXPECT_EQ(codes.Add("ABC"), 0);
  EXPECT_EQ(codes.Add("Éxy"), 1);
  EXPECT_EQ(codes.Add("abc"), 2);
  EXPECT_EQ(codes.IndexOf("aBc"), 0);
  EXPECT_EQ(codes.IndexOf("ÉXY"), 1);
  EXPECT_EQ(codes.IndexOf("exy"), -1);  // accents count
  EXPECT_EQ(codes.Count(), 3);

  codes.Set(0, "QQQ");
  // After Set, the first of the two equal codes is gone, so abc now finds index 2.
  EXPECT_EQ(codes.IndexOf("abc"), 2);
  EXPECT_EQ(codes.IndexOf("qqq"), 0);
  EXPECT_EQ(codes.At(0), "QQQ");
  codes.Clear();
  EXPECT_EQ(codes.IndexOf("QQQ"), -1);
}
