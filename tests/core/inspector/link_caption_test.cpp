/*
 * Tests the caption of a link between aktes, which depends on the link type and on the type of the
 * akte the link is seen from.
 */
#include "inspector/link_caption.h"

#include <gtest/gtest.h>

#include "model/record_type.h"

using namespace vudad;

namespace {

// Each case gives a link type and its caption on a birth, a marriage and a death akte; type 0
// reads the same everywhere and type 9 is unknown.
TEST(LinkCaption, NamesTheOtherEndAsSeenFromEachEnd) {
  struct Case {
    int type;
    const char* onBirth;
    const char* onMarriage;
    const char* onDeath;
  };
  const Case cases[] = {
      {0, "Erkenning kind", "Erkenning kind", "Erkenning kind"},
      {1, "Huwelijk", "Geboorte bruidegom", "Huwelijk"},
      {2, "Huwelijk", "Geboorte bruid", "Huwelijk"},
      {3, "Overlijden", "Overlijden", "Geboorte"},
      {4, "Overlijden bruidegom", "Overlijden bruidegom", "Huwelijk"},
      {5, "Overlijden bruid", "Overlijden bruid", "Huwelijk"},
      {9, "Onbekend", "Onbekend", "Onbekend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(LinkCaption(c.type, etGeboorte), QString::fromUtf8(c.onBirth));
    EXPECT_EQ(LinkCaption(c.type, etHuwelijk), QString::fromUtf8(c.onMarriage));
    EXPECT_EQ(LinkCaption(c.type, etOverlijden), QString::fromUtf8(c.onDeath));
  }
}

}  // namespace
