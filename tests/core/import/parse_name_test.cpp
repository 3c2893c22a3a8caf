/*
 * Checks the name parsers with tables of input text and expected parts. SplitName cuts a cell at
 * its separator and reports status flags and a problem kind. ParseNameLayout splits text by a
 * chosen layout and blanks parts that an explicit-blank rule matches. PrefixSurnamePair joins a
 * prefix and a surname read from separate cells, and IsPrefixWord decides which words count as
 * surname prefixes.
 */
#include "import/parse_name.h"

#include <gtest/gtest.h>

#include "support/field_status_printer.h"

using namespace vudad;

namespace {

TEST(SplitName, Table) {
  const struct {
    const char* text;
    const char* surname;
    const char* firstNames;
    // The exact set of flags SplitName must report, compared as a whole, so an extra flag fails
    // the case as surely as a missing one.
    TFieldStatus status;
    int problem;
  } cases[] = {
      {"Peeters, Jan", "Peeters", "Jan", {fcFirst, fcLast}, 0},
      {"van den Broeck ; Jan Pieter", "van den Broeck", "Jan Pieter", {fcFirst, fcLast}, 0},
      {"Peeters, Jan, Maria", "Peeters", "Jan, Maria", {fcFirst, fcLast}, 0},
      {"Peeters?, Jan", "Peeters?", "Jan", {fcFirst, fcLast, fcQuestion}, 0},
      {"Jan Peeters", "Jan Peeters", "", {fcError, fcNoSep}, kProblemNoSep},
      {"Peeters", "Peeters", "", {fcError, fcNoSep, fcNoBlanks}, kProblemNoSep},
  };
  // The cases show that a comma and a semicolon both separate, that only the first separator cuts
  // (the rest stays in the first names), and that with no separator the whole text becomes the
  // surname with an error.
  for (const auto& c : cases) {
    const ParsedName n = SplitName(QString::fromUtf8(c.text));
    EXPECT_EQ(n.surname, QString::fromUtf8(c.surname)) << c.text;
    EXPECT_EQ(n.firstNames, QString::fromUtf8(c.firstNames)) << c.text;
    // The readable flag text is printed only on failure, to show which flags differ.
    EXPECT_EQ(n.status, c.status) << c.text << ": " << FieldStatusText(n.status).toStdString();
    EXPECT_EQ(n.problemKind, c.problem) << c.text;
  }
}

TEST(ParseNameLayout, EveryLayout) {
  const struct {
    const char* text;
    TFieldDetails layout;
    const char* surname;
    const char* firstNames;
  } cases[] = {
      {"Jan Pieter", fdName_f, "", "Jan Pieter"},
      {"van den Broeck", fdName_s, "van den Broeck", ""},
      {"Jan Pieter van den Broeck", fdName_fs, "van den Broeck", "Jan Pieter"},
      {"Jan Pieter Peeters", fdName_fs, "Peeters", "Jan Pieter"},
      {"Jan", fdName_fs, "", "Jan"},
      {"van Dam", fdName_fs, "van Dam", ""},
      {"Anna d'Hondt", fdName_fs, "d'Hondt", "Anna"},
      {"Jan Pieter VAN DEN BROECK", fdName_fcs, "VAN DEN BROECK", "Jan Pieter"},
      {"Marie-Anne DE SMET-PEETERS", fdName_fcs, "DE SMET-PEETERS", "Marie-Anne"},
      {"Jan Peeters", fdName_fcs, "Peeters", "Jan"},  // no capitals: as first-names-surname
      {"van den Broeck Jan Pieter", fdName_sf, "van den Broeck", "Jan Pieter"},
      {"Peeters Jan", fdName_sf, "Peeters", "Jan"},
      {"Peeters", fdName_sf, "Peeters", ""},
      {"VAN DEN BROECK Jan Pieter", fdName_csf, "VAN DEN BROECK", "Jan Pieter"},
      {"PEETERS JAN", fdName_csf, "PEETERS JAN", ""},
      {"van den Broeck Jan", fdName_csf, "van den Broeck", "Jan"},  // no capitals: as sf
      {"Peeters, Jan", fdName_qvz, "Peeters", "Jan"},
      {"Broeck, van den", fdName_stp, "van den Broeck", ""},
      {"Broeck,", fdName_stp, "Broeck", ""},
      {"Broeck", fdName_stp, "Broeck", ""},
      {"Broeck van den", fdName_sbp, "van den Broeck", ""},
      {"Broeck", fdName_sbp, "Broeck", ""},
  };
  // A default-constructed rule is passed to every case, so each expected split comes from the
  // layout alone.
  const TFormatDef noRule;
  for (const auto& c : cases) {
    const ParsedName n = ParseNameLayout(QString::fromUtf8(c.text), c.layout, noRule);
    EXPECT_EQ(n.surname, QString::fromUtf8(c.surname)) << c.text << " " << int(c.layout);
    EXPECT_EQ(n.firstNames, QString::fromUtf8(c.firstNames)) << c.text << " " << int(c.layout);
    // Each layout case must parse without any error flag, including single words and texts with no
    // capitals.
    EXPECT_FALSE(n.status.HitsErrorMask()) << c.text;
  }
}

TEST(ParseNameLayout, ExplicitBlankEmptiesEachPart) {
  TFormatDef nn;
  nn.TestType = 0;
  nn.TestString = "NN";
  // The rule compares the whole part with its marker ignoring case, so the surname part "nn" is
  // emptied while the first names stay.
  const ParsedName both = ParseNameLayout("nn, Jan", fdName_qvz, nn);
  EXPECT_EQ(both.surname, "");
  EXPECT_EQ(both.firstNames, "Jan");
  // Here the capitalised last word becomes the surname first, and only then is it matched against
  // the marker and emptied.
  const ParsedName first = ParseNameLayout("Jan NN", fdName_fcs, nn);
  EXPECT_EQ(first.firstNames, "Jan");
  EXPECT_EQ(first.surname, "");
}

TEST(PrefixSurnamePair, JoinsWhenBothAreRead) {
  PrefixSurnamePair pair;
  pair.SetSurname("Broeck");
  EXPECT_FALSE(pair.Complete());
  // The prefix is trimmed before it is joined, and Complete turns true only once both halves are
  // set, in either order.
  pair.SetPrefix(" van den ");
  ASSERT_TRUE(pair.Complete());
  EXPECT_EQ(pair.Surname(), "van den Broeck");

  // Reset clears both halves so the pair can be reused for the next row; the star marker then adds
  // no prefix.
  pair.Reset();
  pair.SetPrefix("*");  // a marker for no prefix
  pair.SetSurname("Peeters");
  EXPECT_EQ(pair.Surname(), "Peeters");
}

TEST(IsPrefixWord, ListWordsOnly) {
  for (const char* w : {"van", "VAN", "den", "d'", "'t", "op't", "uijt", "Vander"})
    EXPECT_TRUE(IsPrefixWord(w)) << w;
  // Matching ignores case and accepts elided forms with an apostrophe, but rejects a phrase of two
  // words, a bare letter and the empty text.
  for (const char* w : {"Jan", "vanden Broeck", "d", "t", ""}) EXPECT_FALSE(IsPrefixWord(w)) << w;
}

}  // namespace
