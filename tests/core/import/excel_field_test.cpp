/*
 * Checks that the name tables of fields, details and record types round trip, and the helpers
 * giving a meaning's text, a field's record type and each type's definable range.
 */
#include "import/excel_field.h"

#include <gtest/gtest.h>

#include <QSet>

#include "import/excel_type.h"

using namespace vudad;

namespace {

TEST(ExcelField, NamesRoundTripAndAreUnique) {
  QSet<QString> names;
  // Every field has a non-empty unique name and a display name, and looking the name up gives the
  // field back.
  for (int i = 0; i < kExcelFieldCount; ++i) {
    const TExcelField f = TExcelField(i);
    const QString name = ExcelFieldName(f);
    EXPECT_FALSE(name.isEmpty()) << i;
    EXPECT_FALSE(names.contains(name)) << name.toStdString();
    names.insert(name);
    ASSERT_TRUE(ExcelFieldByName(name).has_value()) << name.toStdString();
    EXPECT_EQ(*ExcelFieldByName(name), f);
    EXPECT_FALSE(ExcelFieldDisplayName(f).isEmpty()) << i;
  }
  // Lookup by name is case-sensitive: gtnaam is not found.
  EXPECT_FALSE(ExcelFieldByName("gtnaam").has_value());
  for (int d = 0; d < kFieldDetailsCount; ++d)
    EXPECT_EQ(FieldDetailsByName(FieldDetailsName(TFieldDetails(d))), TFieldDetails(d));
  for (int t = 0; t < kRecordTypeCount; ++t)
    EXPECT_EQ(ExcelTypeByName(ExcelTypeName(t)), TExcelType(t));
}

TEST(ExcelField, MeaningTextsAndRanges) {
  EXPECT_EQ(MeaningText(gtNaam, fdName_f), "Naam van kind (voornamen)");
  EXPECT_EQ(MeaningText(gtBron, fdUndefined), QString::fromUtf8("Geïndexeerd door"));
  EXPECT_EQ(MeaningText(htBlad, fdBlad_3), "Bladnummer (deel 3)");
  // rbOnbekend belongs to etRouwBrieven, while exUndefined belongs to no type.
  EXPECT_EQ(ExcelFieldRecordType(rbOnbekend), etRouwBrieven);
  EXPECT_EQ(ExcelFieldRecordType(exUndefined), etOnbekend);
  EXPECT_TRUE(IsPlaceholderField(ptOnbekend));
  EXPECT_FALSE(IsPlaceholderField(exUndefined));
  EXPECT_FALSE(IsPlaceholderField(htLokaliteit));

  // Every field of a choice list is definable for its type and no placeholder.
  for (int t = etGeboorte; t <= etBidprenten; ++t) {
    const std::optional<FieldRange> range = DefinableFields(t);
    // Every role, event or varia choice lies within its type's inclusive range and is no
    // placeholder.
    for (const QList<TExcelField>& list : {RoleFields(t), EventFields(t), VariaFields(t)}) {
      for (TExcelField f : list) {
        ASSERT_TRUE(range.has_value()) << t;
        EXPECT_TRUE(f >= range->first && f <= range->last) << t << " " << int(f);
        EXPECT_FALSE(IsPlaceholderField(f));
      }
    }
  }
  // etGrootOuders and etOnbekend have no definable fields.
  EXPECT_FALSE(DefinableFields(etGrootOuders).has_value());
  EXPECT_FALSE(DefinableFields(etOnbekend).has_value());
  EXPECT_EQ(DefinableFields(etDoop)->last, dtOpmerking);
}

}  // namespace
