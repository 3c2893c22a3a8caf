/*
 * Runs CheckExcelDefinition over a table of cases, each with a record type, the column meanings in
 * sheet order, the same-surname option and the one message the check must report, or none. Each
 * case gets a fresh RecordingPort. A refused definition must return status code 1 with exactly one
 * error, and an accepted one an ok status with no error. Messages are compared whole, so any
 * change of wording in the check must be copied into these constants.
 */
#include "import/definition_check.h"

#include <gtest/gtest.h>

#include "base/recording_port.h"

using namespace vudad;

namespace {

const QString kNotOfType = QString::fromUtf8(
    "De definitie van één of meerdere velden is niet consistent met het gekozen Excel type.");
// The trailing space is part of the message; the comparison is exact, so the check must produce it
// too.
const QString kTwice = "Meerdere Excel velden hebben onterecht dezelfde definitie. ";
// Expected when a person's name lacks a surname that the same-surname option cannot supply, or has
// a surname without first names.
const QString kIncompleteName = QString::fromUtf8(
    "Voor één of meerdere personen werd geen achternaam of voornaam gedefinieerd. Mogelijk is "
    "de optie om de naam automatisch in te vullen niet aangevinkt.");
// Expected when the prefix detail fdName_p and the bare surname fdName_snp are not defined
// together: the cases refuse a prefix beside a full surname and a bare surname with no prefix.
const QString kPrefixWithoutSurname = QString::fromUtf8(
    "Voor één of meerdere personen werd een voorvoegsel van een achternaam gedefinieerd, maar "
    "de achternaam zelf niet.");
// Expected for a witness (ttGetuige) whose prefix has a column of its own, even when first names
// and a bare surname are there as well.
const QString kGetuigeRefused =
    "Een afzonderlijk veld voor het voorvoegsel van de achternaam voor de rol van \"Getuige\" "
    "kan niet correct gehanteerd worden. Dit is een limitatie van het programma.";

struct CheckCase {
  const char* what;
  int type;
  QList<TExcelExtField> columns;
  // The cases show that it lets a child, a deceased person or a bride with first names only take
  // the surname of their own father, but not a mother, and not a bride from the groom's father.
  bool sameSurname;
  QString error;  // empty: the definition passes
};

TEST(CheckExcelDefinition, EachRuleAndItsMessage) {
  // Besides the errors, the table fixes what passes: etOvlBerichten accepts a birth field, remark
  // parts and witnesses may repeat, and a combined name with a single part of the same person
  // counts as a duplicate.
  const CheckCase cases[] = {
      {"standard birth columns",
       etGeboorte,
       {{gtAkte, fdUndefined},
        {gtDatum, fdDate_dmy},
        {gtNaam, fdName_qvz},
        {gtVader, fdName_fs},
        {exUndefined, fdUndefined}},
       false,
       {}},
      {"a death field in a birth definition",
       etGeboorte,
       {{otNaam, fdName_qvz}},
       false,
       kNotOfType},
      {"a placeholder is no meaning", etDoop, {{dtOnbekend, fdUndefined}}, false, kNotOfType},
      {"types 0, 7 and 8 are not checked for their range",
       etOvlBerichten,
       {{gtNaam, fdName_qvz}},
       false,
       {}},
      {"father surname twice",
       etGeboorte,
       {{gtVader, fdName_s}, {gtVader, fdName_s}, {gtVader, fdName_f}},
       false,
       kTwice},
      {"remark parts and repeated remarks may repeat",
       etGeboorte,
       {{gtOpmerking, fdOpm_1}, {gtOpmerking, fdOpm_2}, {gtOpmerking, fdOpm_2}},
       false,
       {}},
      {"witnesses may repeat",
       etTrouw,
       {{ttGetuige, fdName_qvz}, {ttGetuige, fdName_qvz}},
       false,
       {}},
      {"combined and single-part name of one person",
       etGeboorte,
       {{gtNaam, fdName_qvz}, {gtNaam, fdName_f}},
       false,
       kTwice},
      {"child first names only, option off",
       etGeboorte,
       {{gtNaam, fdName_f}, {gtVader, fdName_qvz}},
       false,
       kIncompleteName},
      {"child first names only, option on",
       etGeboorte,
       {{gtNaam, fdName_f}, {gtVader, fdName_qvz}},
       true,
       {}},
      {"father first names only takes the child's surname",
       etGeboorte,
       {{gtNaam, fdName_qvz}, {gtVader, fdName_f}},
       true,
       {}},
      {"deceased first names only, option on",
       etOverlijden,
       {{otNaam, fdName_f}, {otVader, fdName_f}, {otVader, fdName_s}},
       true,
       {}},
      {"bride first names only pairs with her own father",
       etHuwelijk,
       {{htVrouw, fdName_f}, {htVaderVrouw, fdName_qvz}},
       true,
       {}},
      {"bride first names only cannot lean on the groom's father",
       etHuwelijk,
       {{htVrouw, fdName_f}, {htVaderMan, fdName_qvz}},
       true,
       kIncompleteName},
      {"mother first names only is never rescued",
       etGeboorte,
       {{gtMoeder, fdName_f}, {gtNaam, fdName_qvz}},
       true,
       kIncompleteName},
      {"a surname without first names", etGeboorte, {{gtNaam, fdName_s}}, true, kIncompleteName},
      {"prefix and bare surname with first names",
       etGeboorte,
       {{gtNaam, fdName_f}, {gtNaam, fdName_p}, {gtNaam, fdName_snp}},
       false,
       {}},
      {"prefix without a bare surname",
       etGeboorte,
       {{gtNaam, fdName_f}, {gtNaam, fdName_s}, {gtNaam, fdName_p}},
       false,
       kPrefixWithoutSurname},
      {"bare surname without a prefix",
       etGeboorte,
       {{gtNaam, fdName_f}, {gtNaam, fdName_snp}},
       false,
       kPrefixWithoutSurname},
      {"witness with its prefix apart",
       etTrouw,
       {{ttGetuige, fdName_f}, {ttGetuige, fdName_p}, {ttGetuige, fdName_snp}},
       false,
       kGetuigeRefused},
  };
  for (const CheckCase& c : cases) {
    RecordingPort port;
    const Status status = CheckExcelDefinition(c.type, c.columns, port, c.sameSurname);
    SCOPED_TRACE(c.what);
    if (c.error.isEmpty()) {
      EXPECT_TRUE(status.ok());
      // value(0) gives an empty string on an empty list, so the failure output shows the first
      // unexpected error without indexing past the end.
      EXPECT_TRUE(port.errors.isEmpty()) << port.errors.value(0).toStdString();
    } else {
      EXPECT_EQ(status.code(), 1);
      // ASSERT_EQ returns from the whole test, so a case that reports no error or several ends the
      // loop and the later cases do not run.
      ASSERT_EQ(port.errors.size(), 1);
      EXPECT_EQ(port.errors[0], c.error);
    }
  }
}

}  // namespace
