/*
 * Checks the text syntax of format definitions. ParseMeaning reads a field by its internal or
 * display name, optionally followed by a colon and a detail, and refuses a field that belongs to
 * another type. SetFormatOption sets DefinitionOptions from settings keys, and ParseExcelType and
 * FormatSyntaxText cover the type names and the reference text.
 */
#include <gtest/gtest.h>

#include "import/excel_type.h"
#include "import/format_syntax.h"

using namespace vudad;

namespace {

TEST(FormatSyntax, MeaningsReadByInternalOrDutchNameWithinTheirType) {
  struct Case {
    int type;
    QString text;
    std::optional<TExcelExtField> expected;
  };
  // Names match without regard to case and allow spaces around the colon; a detail may be given by
  // its internal name or by its shown text in brackets, as "(voornamen achternaam)" gives
  // fdName_fs.
  const Case cases[] = {
      {etGeboorte, "gtMoeder", TExcelExtField{gtMoeder, fdUndefined}},
      {etGeboorte, "Naam van moeder", TExcelExtField{gtMoeder, fdUndefined}},
      {etGeboorte, "naam van MOEDER : fdName_fs", TExcelExtField{gtMoeder, fdName_fs}},
      {etGeboorte, "gtVader:(voornamen achternaam)", TExcelExtField{gtVader, fdName_fs}},
      {etGeboorte, "gtDatum:fdDate_age", TExcelExtField{gtDatum, fdDate_age}},
      {etGeboorte, "otMoeder", std::nullopt},          // a field of deaths
      {etGeboorte, "Moeder", std::nullopt},            // no such Dutch name
      {etGeboorte, "gtMoeder:fdBestaatNiet", std::nullopt},
      {etBidprenten, "bpNaam", TExcelExtField{bpNaam, fdUndefined}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const Result<TExcelExtField> m = ParseMeaning(c.type, c.text);
    EXPECT_EQ(m.ok(), c.expected.has_value()) << m.status().message().toStdString();
    if (m.ok() && c.expected) {
      EXPECT_EQ(*m, *c.expected);
    }
    // The status message is empty exactly when parsing succeeds.
    EXPECT_EQ(m.status().message().isEmpty(), c.expected.has_value()) << m.status().message().toStdString();
  }
  const Result<TExcelExtField> refused = ParseMeaning(etGeboorte, "otMoeder");
  EXPECT_EQ(refused.status().message(), "De betekenis \"" + ExcelFieldDisplayName(otMoeder) +
                       "\" (otMoeder) hoort niet bij het type \"BS Geboorten\".");
}

TEST(FormatSyntax, OptionsSetByTheirSettingsKeys) {
  DefinitionOptions o;
  // Keys match without regard to case, as opmtxt3 shows; a trailing digit is a 1-based index, so
  // BladTxt2 fills BladText[1], and HuwNaam sets Partners.
  EXPECT_EQ(SetFormatOption(o, "SameSurname", "1"), "");
  EXPECT_EQ(SetFormatOption(o, "BladTxt2", "fol. "), "");
  EXPECT_EQ(SetFormatOption(o, "opmtxt3", "Nota: "), "");
  EXPECT_EQ(SetFormatOption(o, "WoonTxt", "Wijk"), "");
  EXPECT_EQ(SetFormatOption(o, "HuwNaam", "1"), "");
  EXPECT_EQ(SetFormatOption(o, "FormatDef.oper", "2"), "");
  EXPECT_EQ(SetFormatOption(o, "FormatDef.string", "**"), "");
  EXPECT_TRUE(o.SameSurname && o.Partners);
  EXPECT_EQ(o.BladText[1], "fol. ");
  EXPECT_EQ(o.OpmText[2], "Nota: ");
  EXPECT_EQ(o.GehuchtText, "Wijk");
  EXPECT_EQ(o.Blank.TestType, 2);
  EXPECT_EQ(o.Blank.TestString, "**");
  // A copy taken before the failing calls: a bad value or an unknown key must leave every option
  // as it was.
  const DefinitionOptions kept = o;
  EXPECT_EQ(SetFormatOption(o, "FormatDef.oper", "7"), "De waarde \"7\" past niet bij de optie FormatDef.oper.");
  EXPECT_EQ(SetFormatOption(o, "SameSurname", "misschien"), "De waarde \"misschien\" past niet bij de optie SameSurname.");
  EXPECT_FALSE(SetFormatOption(o, "Kleur", "rood").isEmpty());
  EXPECT_EQ(o, kept);
}

TEST(FormatSyntax, TypesByInternalOrDutchNameAndTheReferenceNamesThemAll) {
  EXPECT_EQ(ParseExcelType("etDoop"), etDoop);
  EXPECT_EQ(ParseExcelType("bs geboorten"), etGeboorte);
  EXPECT_EQ(ParseExcelType("Bidprenten"), etBidprenten);
  // etOnbekend is not accepted as a type name.
  EXPECT_EQ(ParseExcelType("etOnbekend"), std::nullopt);
  const QString text = FormatSyntaxText();
  // Every field from gtGemeente through gtLokaliteit must appear under both of its names; the loop
  // relies on these fields being contiguous in the enum.
  for (int f = gtGemeente; f <= gtLokaliteit; ++f) {
    EXPECT_TRUE(text.contains(ExcelFieldName(TExcelField(f)))) << f;
    EXPECT_TRUE(text.contains(ExcelFieldDisplayName(TExcelField(f)))) << f;
  }
  EXPECT_TRUE(text.contains("fdName_qvz"));
  EXPECT_TRUE(text.contains("Colums="));
}

}  // namespace
