/*
 * Tests the table of akte field names: each name is unique regardless of case and leads back to
 * its field, and lookup by name ignores case.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "model/akte_field.h"

using namespace vudad;

// Compares lowercased names, so two names differing only in case would fail here, since the lookup
// could not tell them apart.
TEST(AkteField, EveryNameLeadsBackToItsMember) {
  QSet<QString> seen;
  for (int i = 0; i < kAkteFieldCount; ++i) {
    const QString name = AkteFieldName(TAkteField(i));
    EXPECT_FALSE(seen.contains(name.toLower())) << name.toStdString();
    seen.insert(name.toLower());
    EXPECT_EQ(AkteFieldByName(name), i) << name.toStdString();
  }
}

TEST(AkteField, NamesAndLookupWithoutRegardToCase) {
  EXPECT_EQ(AkteFieldName(gebID), "gebID");
  EXPECT_EQ(AkteFieldName(huwVoornaamMoederVrouw), "huwVoornaamMoederVrouw");
  EXPECT_EQ(AkteFieldName(micHoofd), "micHoofd");
  // A value outside the field range, above or below, is named "errUnknown".
  EXPECT_EQ(AkteFieldName(TAkteField(280)), "errUnknown");
  EXPECT_EQ(AkteFieldName(TAkteField(-1)), "errUnknown");

  // Lookup ignores case, so "begGebPlaats" finds begGebplaats; a trailing blank is not trimmed and
  // gives errUnknown.
  EXPECT_EQ(AkteFieldByName("begGebPlaats"), begGebplaats);
  EXPECT_EQ(AkteFieldByName("RBRROUWDIENST"), rbrRouwDienst);
  EXPECT_EQ(AkteFieldByName("gebNaamErkend"), gebNaamErkend);
  EXPECT_EQ(AkteFieldByName("gebNaamErkend "), errUnknown);
  EXPECT_EQ(AkteFieldByName(""), errUnknown);
  EXPECT_EQ(AkteFieldByName("hdrID"), errUnknown);
}
