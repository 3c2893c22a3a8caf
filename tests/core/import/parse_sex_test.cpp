/*
 * Checks smaller import parsers with tables: ParseSex maps words in several languages to a sex
 * code and status, TFormatDef::IsExplicitBlank compares a cell with a marker by one of several
 * comparison types, ParsePartnerStatus maps a word to a person type and indicator, and the
 * import-text helpers quote a value and assemble numbered parts behind their prefixes.
 */
#include "import/parse_sex.h"

#include <gtest/gtest.h>

#include "import/format_def.h"
#include "import/import_text.h"
#include "import/partner_status.h"
#include "support/field_status_printer.h"

using namespace vudad;

namespace {

// The cases show the whole word decides and not a single letter inside it; a lone unknown letter
// is an error, while two unknown words give no code and no flags.
TEST(ParseSex, Table) {
  const struct {
    const char* text;
    int code;
    TFieldStatus status;
  } cases[] = {
      {"Man", kSexMale, {fcSex}},     {"m", kSexMale, {fcSex}},
      {"M.", kSexMale, {fcSex}},      {"mannelijk", kSexMale, {fcSex}},
      {"zoon", kSexMale, {fcSex}},    {"vrouw", kSexFemale, {fcSex}},
      {"V", kSexFemale, {fcSex}},     {"meisje", kSexFemale, {fcSex}},  // has an "m", still a girl
      {"Femme", kSexFemale, {fcSex}}, {"féminin", kSexFemale, {fcSex}},
      {"fille", kSexFemale, {fcSex}}, {"?", kSexUnknown, {}},
      {"x", kSexNotGiven, {fcError}}, {"x y", kSexNotGiven, {}},
      // Other notations of a woman, among them words with an "m" or a "v" in them.
      {"F", kSexFemale, {fcSex}},     {"f", kSexFemale, {fcSex}},
      {"F.", kSexFemale, {fcSex}},    {"vrouw", kSexFemale, {fcSex}},
      {"féminin", kSexFemale, {fcSex}}, {"Female", kSexFemale, {fcSex}},
      {"mujer", kSexFemale, {fcSex}}, {"hembra", kSexFemale, {fcSex}},
      {"varón", kSexMale, {fcSex}},   {"masculin", kSexMale, {fcSex}},
      {"fx", kSexNotGiven, {fcError}},
  };
  for (const auto& c : cases) {
    const ParsedSex s = ParseSex(QString::fromUtf8(c.text));
    EXPECT_EQ(s.code, c.code) << c.text;
    EXPECT_EQ(s.status, c.status) << c.text << ": " << FieldStatusText(s.status).toStdString();
  }
}

// The marker type selects the comparison: type 0 equal ignoring case, type 1 the cell contains the
// marker, type 2 the cell starts with it, type 3 it ends with it, and type -1 matches nothing.
TEST(ExplicitBlank, RulesCompareTheCellWithTheMarker) {
  const struct {
    int type;
    const char* marker;
    const char* text;
    bool blank;
  } cases[] = {
      {0, "NN", "nn", true},         {0, "NN", "NNx", false},
      {1, "onb", "Onbekend", true},   // the cell contains the marker
      {1, "Onbekend", "onb", false},  // not the other way round
      {2, "**", "** geen", true},    {2, "**", "x **", false},
      {3, "?", "Jan ?", true},       {3, "?", "? Jan", false},
      {-1, "NN", "NN", false},       {0, "", "", false},  // an empty marker marks nothing
      {1, "", "Peeters", false},
  };
  for (const auto& c : cases) {
    TFormatDef def;
    def.TestType = c.type;
    def.TestString = c.marker;
    EXPECT_EQ(def.IsExplicitBlank(c.text), c.blank) << c.type << " " << c.marker << " " << c.text;
  }
  // The In Memoriam rule treats a cell of two stars as blank.
  EXPECT_TRUE(InMemoriamBlankRule().IsExplicitBlank("**"));
}

// Only the first letter is read, so "Man" and "vrouw" map to the same person type as "echtgenote".
TEST(PartnerStatus, FirstLetterDecides) {
  EXPECT_EQ(ParsePartnerStatus("echtgenote").personType, 23);
  EXPECT_EQ(ParsePartnerStatus("Man").personType, 23);
  EXPECT_EQ(ParsePartnerStatus("vrouw").personType, 23);
  EXPECT_EQ(ParsePartnerStatus("Partner").personType, 16);
  EXPECT_EQ(ParsePartnerStatus("levensgezel").personType, 16);
  EXPECT_EQ(ParsePartnerStatus("weduwe").personType, 24);
  EXPECT_EQ(ParsePartnerStatus("Ongehuwd").indicator, 0x400);
  EXPECT_EQ(ParsePartnerStatus("religieuze").indicator, 0x800);
  const PartnerStatus none = ParsePartnerStatus("x");
  EXPECT_EQ(none.personType, 0);
  EXPECT_EQ(none.indicator, 0);
}

TEST(ImportText, QuotingAndParts) {
  EXPECT_EQ(QuoteImportText(""), "");
  // Inner quotes are doubled and the whole value is wrapped in quotes; an empty text stays empty
  // without quotes.
  EXPECT_EQ(QuoteImportText("zegt \"ja\""), "\"zegt \"\"ja\"\"\"");
  // A long text is cut so the quoted result is 257 characters.
  EXPECT_EQ(QuoteImportText(QString(300, 'x')).size(), 257);

  const std::array<QString, 3> prefixes = {"Blad~", "~folio~", ""};
  // A tilde in a prefix becomes a blank and each prefix goes in front of its part: "Blad~" with
  // "12", "~folio~" with "3", then "v", gives "Blad 12 folio 3v".
  EXPECT_EQ(AssembleParts(prefixes, {"12", "3", "v"}), "Blad 12 folio 3v");
  // An empty part drops its own prefix too, so nothing dangles after the last filled part.
  EXPECT_EQ(AssembleParts(prefixes, {"12", "", ""}), "Blad 12");  // no dangling "folio"
  EXPECT_EQ(AssembleParts(prefixes, {"", "", ""}), "");
}

}  // namespace
