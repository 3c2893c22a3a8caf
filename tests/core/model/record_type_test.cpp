/*
 * Checks the record-type arithmetic and lookup tables of the model: how a per-type counter becomes
 * a signed record ID and back, and which table, counter slot, instantie group and kind each type
 * maps to. It also checks the display texts of types, person roles and indicator bits. The ID
 * tests are round trips, so AkteIDFromCounter and AkteTypeOfID must change together.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "model/indicators.h"
#include "model/person_role.h"
#include "model/record_type.h"

using namespace vudad;

// Counter value 1 gives 8 plus a per-type remainder. The result is positive up to etGrootOuders
// and negated for the In Memoriam types, so -9, -10 and -11 differ only in that remainder.
TEST(RecordType, FirstAkteIDsOfAnEmptyDatabase) {
  EXPECT_EQ(AkteIDFromCounter(etGeboorte, 1), 9);
  EXPECT_EQ(AkteIDFromCounter(etGrootOuders, 1), 15);
  EXPECT_EQ(AkteIDFromCounter(etOvlBerichten, 1), -9);
  EXPECT_EQ(AkteIDFromCounter(etRouwBrieven, 1), -10);
  EXPECT_EQ(AkteIDFromCounter(etBidprenten, 1), -11);
}

// The type comes from the sign and from the remainder of the magnitude after division by 8. 17 is
// 2 × 8 + 1 like 9, so both are births; -35 is -(4 × 8 + 3) like -11, so both are bidprenten.
TEST(RecordType, TypeOfID) {
  const struct {
    int id;
    int type;
  } cases[] = {
      {9, etGeboorte},     {17, etGeboorte},       {10, etHuwelijk},   {14, etBegrafenis},
      {15, etGrootOuders}, {-17, etOvlBerichten},  {-9, etOvlBerichten}, {-10, etRouwBrieven},
      {-11, etBidprenten}, {-35, etBidprenten},
      // IDs no counter issues have no type, instead of a code beyond the type tables.
      {0, etOnbekend},     {8, etOnbekend},        {-8, etOnbekend},   {-12, etOnbekend},
      {-15, etOnbekend},   {std::numeric_limits<int>::min(), etOnbekend},
  };
  for (const auto& c : cases) EXPECT_EQ(AkteTypeOfID(c.id), c.type) << c.id;
}

TEST(RecordType, IDsCarryTheirTypeForEveryCounterValue) {
  for (int type = etGeboorte; type <= etBidprenten; ++type) {
    // 132800000 × 8 + 7 = 1062400007 stays below the int maximum, so the top case needs no
    // overflow.
    for (int n : {1, 2, 7, 8, 1000, 132800000}) {
      const int id = AkteIDFromCounter(type, n);
      EXPECT_EQ(AkteTypeOfID(id), type) << type << " " << n;
      // The loop only passes if every In Memoriam type follows etGrootOuders in the enum.
      EXPECT_EQ(type <= etGrootOuders, id > 0);
      EXPECT_EQ(std::abs(id) / 8, n);  // the counter value comes back by integer division
    }
  }
}

// In a debug build the call must abort with a message containing "record type"; in a release build
// it runs and must return 0.
TEST(RecordType, InvalidTypeIsAProgrammingError) {
  EXPECT_DEBUG_DEATH(EXPECT_EQ(AkteIDFromCounter(etOnbekend, 1), 0), "record type");
  EXPECT_DEBUG_DEATH(EXPECT_EQ(AkteIDFromCounter(11, 1), 0), "record type");
}

// Any type without a table, including -1 and 11, gets tblnone, counter -1, group 0 and kind 0.
TEST(RecordType, TablesCountersAndKinds) {
  const struct {
    int type;
    TDBTables table;
    int counter;
    int insType;
    int kind;
  } cases[] = {
      {etGeboorte, tblBSgeboorten, 7, 1, 1},       {etHuwelijk, tblBShuwelijken, 8, 1, 2},
      {etOverlijden, tblBSoverlijden, 9, 1, 3},    {etDoop, tblPRdopen, 10, 2, 1},
      {etTrouw, tblPRtrouwen, 11, 2, 2},           {etBegrafenis, tblPRbegraven, 12, 2, 3},
      {etGrootOuders, tblDBgrootouders, 20, 0, 0}, {etOvlBerichten, tblDBOvlBerichten, 24, 5, 1},
      {etRouwBrieven, tblIMrouwbrieven, 25, 5, 2}, {etBidprenten, tblIMbidprenten, 26, 5, 3},
      {etOnbekend, tblnone, -1, 0, 0},             {11, tblnone, -1, 0, 0},
      {-1, tblnone, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(AkteTableOfType(c.type), c.table);
    EXPECT_EQ(CounterIndexOfType(c.type), c.counter);
    EXPECT_EQ(InsTypeOfType(c.type), c.insType);
    EXPECT_EQ(AkteKind(c.type), c.kind);
  }
}

TEST(RecordType, DisplayNames) {
  EXPECT_EQ(AkteTypeName(-3), "Alle akten");
  EXPECT_EQ(AkteTypeName(0), "In Memoriam");
  EXPECT_EQ(AkteTypeName(etGeboorte), "BS Geboorten");
  EXPECT_EQ(AkteTypeName(etTrouw), "PR Huwelijken");
  EXPECT_EQ(AkteTypeName(etOvlBerichten), "IM Overlijdensberichten");
  EXPECT_EQ(AkteTypeName(etBidprenten), "IM Bidprenten");
  EXPECT_TRUE(AkteTypeName(-4).isEmpty());
  EXPECT_TRUE(AkteTypeName(11).isEmpty());

  EXPECT_EQ(InsTypeName(1), "Burgerlijke stand");
  EXPECT_EQ(InsTypeName(5), "In Memoriam");
  EXPECT_EQ(InsTypeName(3), "Onbekend");
  EXPECT_EQ(InsTypeShortName(2), "PR");
  EXPECT_EQ(InsTypeShortName(0), "??");
}

// The instantie sits above the low three bits, 12 × 8 = 96, and the type adds its part: 97 for
// births, 103 for grandparents.
TEST(RecordType, AktePxKeepsTypeBesideInstantie) {
  EXPECT_EQ(AktePx(12, etGeboorte), 97);
  EXPECT_EQ(AktePx(12, etGrootOuders), 103);
  EXPECT_EQ(AktePx(12, etOvlBerichten), 96);
  EXPECT_EQ(AktePx(12, etBidprenten), 98);
}

// One role code can read differently per record type; codes 0 and 17 read "Onbekend".
TEST(PersonRole, TextsDependOnRecordType) {
  EXPECT_EQ(PersonRoleText(prErkendDoor, etGeboorte), "Erkend door");
  EXPECT_EQ(PersonRoleText(prVorigePartner, etOverlijden), "Vorige partner");
  EXPECT_EQ(PersonRoleText(prVorigePartner, etOvlBerichten), "Partner");
  EXPECT_EQ(PersonRoleText(prVorigePartner, etBidprenten), "Partner");
  EXPECT_EQ(PersonRoleText(prGetuige, etHuwelijk), "Getuige");
  EXPECT_EQ(PersonRoleText(prPlaatsvervangerMeter, etDoop), "Plaatsvervanger meter");
  EXPECT_EQ(PersonRoleText(prHuwelijkspartnerOvl, etRouwBrieven), "Huwelijkspartner (ovl)");
  EXPECT_EQ(PersonRoleText(0, etGeboorte), "Onbekend");
  EXPECT_EQ(PersonRoleText(17, etGeboorte), "Onbekend");
}

TEST(Indicators, TextsOfReportedBits) {
  EXPECT_EQ(IndicatorText(aiAkteNrFout), "Aktenummer (was) foutief");
  EXPECT_EQ(IndicatorText(aiLetterBuitenGrenzen), "Letter (was) buiten DB grenzen");
  EXPECT_EQ(IndicatorText(aiBron), QString::fromUtf8("Ge\xC3\xAFndexeerd door"));
  EXPECT_EQ(IndicatorText(aiGeestelijke), "Geestelijke");
  EXPECT_TRUE(IndicatorText(aiDatumFout).isEmpty());
}
