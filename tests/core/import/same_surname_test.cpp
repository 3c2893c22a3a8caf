#include "import/same_surname.h"

#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "import/definition_check.h"
#include "import/meaning_choices.h"

using namespace vudad;

namespace {

TEST(ApplySameSurname, FillsTheMissingSurname) {
  const struct {
    PersonName main, father, mother;
    const char* mainAfter;
    const char* fatherAfter;
  } cases[] = {
      // Child with first names only takes the father's surname.
      {{"", "Jan"}, {"Peeters", "Karel"}, {"Smet", "Anna"}, "Peeters", "Peeters"},
      // No father named: the mother's surname.
      {{"", "Jan"}, {"", ""}, {"Smet", "Anna"}, "Smet", ""},
      // Father with first names only takes the child's surname.
      {{"Peeters", "Jan"}, {"", "Karel"}, {"Smet", "Anna"}, "Peeters", "Peeters"},
      // Both surnames given: nothing changes.
      {{"Peeters", "Jan"}, {"Janssens", "Karel"}, {"", ""}, "Peeters", "Janssens"},
  };
  for (auto c : cases) {
    ApplySameSurname(c.main, c.father, c.mother);
    EXPECT_EQ(c.main.surname, c.mainAfter);
    EXPECT_EQ(c.father.surname, c.fatherAfter);
  }
}

TEST(ApplySameSurnameRule, EveryPairTheCheckAccepts) {
  // A marriage defined with the groom and the bride by first names only: the definition
  // check accepts it with the option on, and both get their father's surname.
  const QList<TExcelExtField> definition = {
      {htMan, fdName_f}, {htVaderMan, fdName_qvz}, {htVrouw, fdName_f}, {htVaderVrouw, fdName_qvz}};
  RecordingPort port;
  ASSERT_TRUE(CheckExcelDefinition(etHuwelijk, definition, port, true).ok());

  QHash<TExcelField, PersonName> row = {{htMan, {"", "Jan"}},
                                        {htVaderMan, {"Peeters", "Karel"}},
                                        {htVrouw, {"", "Anna"}},
                                        {htVaderVrouw, {"Smet", "Pieter"}}};
  ApplySameSurnameRule(row);
  EXPECT_EQ(row[htMan].surname, "Peeters");
  EXPECT_EQ(row[htVrouw].surname, "Smet");

  // A burial with the father by first names only takes the deceased's surname; persons
  // the row does not name stay absent.
  QHash<TExcelField, PersonName> burial = {{btNaam, {"Claes", "Maria"}}, {btVader, {"", "Jozef"}}};
  ApplySameSurnameRule(burial);
  EXPECT_EQ(burial[btVader].surname, "Claes");
  EXPECT_FALSE(burial.contains(btMoeder));
  EXPECT_FALSE(burial.contains(gtNaam));
}

TEST(MeaningChoices, DetailsOfTheEditorsChoices) {
  EXPECT_EQ(NameLayoutChoices().size(), 9);
  EXPECT_EQ(NameLayoutChoices()[6].capitalsDetail, fdName_csf);
  EXPECT_EQ(NameLayoutChoices()[7].capitalsDetail, fdName_fcs);
  EXPECT_EQ(DateLayoutChoices()[5].detail, fdDate_age);
  EXPECT_EQ(PartDetail(dtBlad, 1), fdBlad_2);
  EXPECT_EQ(PartDetail(rbNotities, 2), fdOpm_3);
  EXPECT_EQ(PartDetail(dtNaam, 0), fdUndefined);
  EXPECT_EQ(PartDetail(dtBlad, 3), fdUndefined);
  EXPECT_EQ(GridMeaningText(gtBlad, fdBlad_1, "Enige andere inhoud"), "Bladnummer (deel 1)");
  EXPECT_EQ(GridMeaningText(gtBlad, fdBlad_1, "-Negeren-"), "-Negeren-");
}

}  // namespace
