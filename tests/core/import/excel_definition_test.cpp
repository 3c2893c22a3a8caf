/*
 * Exercises the definition page logic on a small birth workbook: turning editor choices into
 * column meanings and back, accepting a definition into a TExcel, saving it as a named format in
 * an INI file, reading that back and applying it, deleting formats, and the page's OK action. The
 * fixture writes a seven-column sheet into a temporary folder, reads it, builds one grid row per
 * column with FillExcelGrid and gives each row a meaning and its text. Saves go through a lambda
 * around SaveFormatToFile, so the file and the in-memory TExcelFormats change together.
 * RecordingPort collects errors, questions and log lines, and the tests queue in port.answers the
 * button each question receives.
 */
#include "import/excel_definition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "base/recording_port.h"
#include "import/format_file.h"
#include "import/meaning_choices.h"
#include "support/make_sheet.h"

using namespace vudad;
using vudad::test::DataRows;
using vudad::test::MakeSheet;
using vudad::test::Rows;

namespace {

// A file that cannot be opened reads as an empty array, so two reads compare equal when the file
// is absent both times.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the position of a detail in NameLayoutChoices, the value MeaningChoice.nameLayout holds,
// or -1 when the detail is not offered.
int LayoutIndex(TFieldDetails d) {
  const auto& l = NameLayoutChoices();
  for (int i = 0; i < l.size(); ++i)
    if (l[i].detail == d) return i;
  return -1;
}

class DefinitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString book = dir.filePath("geboorten.xlsx");
    ASSERT_TRUE(vudad::test::WriteFile(
        book, MakeSheet(Rows({{{"Nr", "Naam kind", "Voornaam vader", "Familienaam vader",
                                "Blad deel 1", "Blad deel 2", "Opmerking"}},
                              DataRows(3, 7)}))));
    ASSERT_EQ(excel.ReadFromFile(book, port), 0);
    // Define indexes rows by column, so the grid holds one row per sheet column, seven here.
    rows = FillExcelGrid(excel);
    Define(0, {gtAkte, fdUndefined});
    Define(1, {gtNaam, fdName_qvz});
    Define(2, {gtVader, fdName_f});
    Define(3, {gtVader, fdName_s});
    // The two sheet-number columns are parts 1 and 2 of gtBlad.
    Define(4, {gtBlad, fdBlad_1});
    Define(5, {gtBlad, fdBlad_2});
    Define(6, {gtOpmerking, fdUndefined});
    options.ExcelType = etGeboorte;
    options.Blank = {false, 0, "NN"};
    options.SameSurname = true;
    // A tilde becomes a space on accepting: "~r" is read back from ModBladText as " r".
    options.BladText = {"f", "~r", ""};
    options.GehuchtText = "Wijk";
  }
  // Meaning and Text are set together because the tests compare whole rows with rows rebuilt from
  // a format.
  void Define(int row, TExcelExtField m) {
    rows[row].Meaning = m;
    rows[row].Text = MeaningText(m.Field, m.Details);
  }
  // dir is declared before ini so that it exists when ini's initializer calls filePath; members
  // are built in declaration order.
  QTemporaryDir dir;
  QString ini = dir.filePath("QVZ.ini");
  RecordingPort port;
  TExcel excel;
  QList<DefinitionRow> rows;
  DefinitionOptions options;
};

TEST(ChosenMeaning, EverySheetGivesItsFieldAndDetail) {
  const int qvz = LayoutIndex(fdName_qvz);
  const int sf = LayoutIndex(fdName_sf);
  MeaningChoice name{ContentSheet::Naam, etGeboorte, gtVader, qvz};
  EXPECT_EQ(ChosenMeaning(name), (TExcelExtField{gtVader, fdName_qvz}));
  name.capitals = true;  // a layout without a capitals box ignores it
  EXPECT_EQ(ChosenMeaning(name), (TExcelExtField{gtVader, fdName_qvz}));
  name.nameLayout = sf;
  // Capitals turn fdName_sf into fdName_csf.
  EXPECT_EQ(ChosenMeaning(name), (TExcelExtField{gtVader, fdName_csf}));
  name.nameLayout = -1;
  // An unchosen layout keeps the role but leaves the detail undefined.
  EXPECT_EQ(ChosenMeaning(name), (TExcelExtField{gtVader, fdUndefined}));
  name.role = exUndefined;
  name.nameLayout = qvz;
  // Without a role the meaning is empty even though a layout is chosen.
  EXPECT_EQ(ChosenMeaning(name), (TExcelExtField{}));

  MeaningChoice date{ContentSheet::Datum, etDoop};
  date.event = dtGebDatum;
  date.dateLayout = 5;  // "Leeftijd"
  EXPECT_EQ(ChosenMeaning(date), (TExcelExtField{dtGebDatum, fdDate_age}));

  MeaningChoice text{ContentSheet::Tekst, etDoop};
  text.varia = dtBlad;
  // part counts from zero: part 2 gives fdBlad_3 here and fdOpm_3 for a remark.
  text.part = 2;
  EXPECT_EQ(ChosenMeaning(text), (TExcelExtField{dtBlad, fdBlad_3}));
  text.varia = dtOpmerking;
  EXPECT_EQ(ChosenMeaning(text), (TExcelExtField{dtOpmerking, fdOpm_3}));
  text.varia = dtGehucht;
  // dtGehucht takes no part, so its detail stays fdUndefined whatever part holds.
  EXPECT_EQ(ChosenMeaning(text), (TExcelExtField{dtGehucht, fdUndefined}));

  // The Last sheet gives btSex for etBegrafenis and the empty meaning for etHuwelijk.
  EXPECT_EQ(ChosenMeaning({ContentSheet::Last, etBegrafenis}),
            (TExcelExtField{btSex, fdUndefined}));
  EXPECT_EQ(ChosenMeaning({ContentSheet::Last, etHuwelijk}), (TExcelExtField{}));
  // The Properties sheet gives no meaning at all, which nullopt keeps apart from an empty one.
  EXPECT_EQ(ChosenMeaning({ContentSheet::Properties, etGeboorte}), std::nullopt);
}

// The editor shows the selected column's meaning: every choice that gives a meaning is found
// back from that meaning, so that accepting it again changes nothing.
TEST(ChoiceOfMeaning, EveryMeaningLeadsBackToTheChoiceThatGivesIt) {
  // checked counts the choices tested; the bound at the end keeps the test from passing on empty
  // choice lists.
  int checked = 0;
  for (int type = etGeboorte; type <= etBidprenten; ++type) {
    QList<MeaningChoice> choices;
    for (TExcelField role : RoleFields(type))
      for (int l = 0; l < NameLayoutChoices().size(); ++l)
        for (bool caps : {false, true}) {
          MeaningChoice c{ContentSheet::Naam, type, role, l};
          c.capitals = caps;
          choices << c;
        }
    for (TExcelField event : EventFields(type))
      for (int l = 0; l < DateLayoutChoices().size(); ++l) {
        MeaningChoice c{ContentSheet::Datum, type};
        c.event = event;
        c.dateLayout = l;
        choices << c;
      }
    for (TExcelField varia : VariaFields(type))
      for (int part = -1; part < 3; ++part) {
        MeaningChoice c{ContentSheet::Tekst, type};
        c.varia = varia;
        c.part = part;
        choices << c;
      }
    choices << MeaningChoice{ContentSheet::Last, type};
    for (const MeaningChoice& c : choices) {
      const std::optional<TExcelExtField> meaning = ChosenMeaning(c);
      ASSERT_TRUE(meaning.has_value());
      // Many choices lead to the empty meaning; those cannot lead back to a single choice and are
      // skipped.
      if (meaning->Field == exUndefined) continue;
      // back need not equal c, since inputs that ChosenMeaning ignores, such as capitals on some
      // layouts, are lost; only the sheet and the meaning it gives must match.
      const MeaningChoice back = ChoiceOfMeaning(*meaning, type);
      EXPECT_EQ(back.sheet, c.sheet) << type << " " << int(meaning->Field);
      EXPECT_EQ(ChosenMeaning(back), meaning) << type << " " << int(meaning->Field) << " " << int(meaning->Details);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
  // The empty meaning opens the name sheet with no layout selected.
  EXPECT_EQ(ChoiceOfMeaning(TExcelExtField{}, etGeboorte).sheet, ContentSheet::Naam);
  EXPECT_EQ(ChoiceOfMeaning(TExcelExtField{}, etGeboorte).nameLayout, -1);
}

// A definition accepted into the workbook, saved as a format, read back and applied again
// gives the same grid and options.
TEST_F(DefinitionTest, AcceptSaveReadAndApplyAgain) {
  // The padded name is trimmed: FileFormat reads back "Geboorten".
  ASSERT_EQ(AcceptExcelDefinition(excel, rows, options, " Geboorten ", port), 0)
      << port.errors.join('\n').toStdString();
  EXPECT_TRUE(excel.UserFormat());
  EXPECT_FALSE(excel.Indexed());
  EXPECT_EQ(excel.FileFormat(), "Geboorten");
  EXPECT_EQ(excel.StoredExcelType(), etGeboorte);
  EXPECT_EQ(excel.FormatDef, (TFormatDef{false, 0, "NN"}));
  EXPECT_EQ(excel.FieldExtContent()[3], (TExcelExtField{gtVader, fdName_s}));
  EXPECT_EQ(excel.ModBladText()[1], " r");
  EXPECT_EQ(excel.GehuchtText(), "Wijk");
  EXPECT_TRUE(excel.SameSurname());

  TExcelFormats formats;
  const auto save = [&](const TExcelFormat& f) { return SaveFormatToFile(ini, formats, f, port); };
  ASSERT_EQ(SaveExcelDefinition(excel, rows, options, "Geboorten", port, save), 0);
  EXPECT_TRUE(port.logged("Formaat \"Geboorten\" succesvol toegevoegd"));

  TExcelFormats read;
  ASSERT_EQ(LoadFormatsFromFile(ini, read, port), 0);
  ASSERT_EQ(read.Count(), 1);
  // The format read from disk equals the one kept in memory, so the file holds everything the
  // format carries.
  EXPECT_EQ(read.Format[0], formats.Format[0]);
  // All seven columns have a field, gtAkte without a detail included, so all seven are stored.
  EXPECT_EQ(read.Format[0].ColCount(), 7);

  QList<DefinitionRow> applied = FillExcelGrid(excel);
  DefinitionOptions appliedOptions;
  bool asked = false;
  // ChangeExcelFormat rebuilds rows and options from the format; asked stays false because the
  // stored headers match the sheet's.
  ASSERT_EQ(ChangeExcelFormat(read.Format[0], excel, port, asked, applied, appliedOptions), 0);
  EXPECT_EQ(applied, rows);
  EXPECT_EQ(appliedOptions, options);
  EXPECT_FALSE(asked);
}

TEST_F(DefinitionTest, AcceptRefusesInconsistencyAndMissingSheet) {
  Define(2, {gtVader, fdName_s});  // the father's surname twice
  // A refused definition leaves the workbook untouched: its format name stays empty.
  EXPECT_EQ(AcceptExcelDefinition(excel, rows, options, "-Nieuw formaat-", port), 1);
  EXPECT_EQ(port.errors,
            QStringList({"Meerdere Excel velden hebben onterecht dezelfde definitie. "}));
  EXPECT_EQ(excel.FileFormat(), "");

  // Only the child's first names with the same-surname option off: the surname is missing.
  Define(1, {gtNaam, fdName_f});
  Define(2, {gtVader, fdName_qvz});
  // Clearing column 3 leaves the father's combined name as his only column.
  Define(3, {});
  options.SameSurname = false;
  port.errors.clear();
  EXPECT_EQ(AcceptExcelDefinition(excel, rows, options, "", port), 1);
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(port.errors[0].startsWith("Voor één of meerdere personen werd geen achternaam"));
  options.SameSurname = true;
  // With the option on, the same grid is accepted, and with an empty name too.
  EXPECT_EQ(AcceptExcelDefinition(excel, rows, options, "", port), 0);

  // Once the workbook is closed, accepting fails with the single no-open-file error although these
  // rows passed a moment ago.
  excel.CloseExcelFile();
  port.errors.clear();
  EXPECT_EQ(AcceptExcelDefinition(excel, rows, options, "", port), 1);
  EXPECT_EQ(port.errors, QStringList({"Er is geen bestand open."}));
}

TEST_F(DefinitionTest, SavingRefusesNamesAndAsksBeforeReplacing) {
  TExcelFormats formats;
  const auto save = [&](const TExcelFormat& f) { return SaveFormatToFile(ini, formats, f, port); };
  // The blank name, the new-format item with spaces around it and the standard item are refused;
  // the padded one shows that names are trimmed before the comparison.
  for (const char* name : {"", "  -Nieuw formaat- ", "-Std VUDad formaat-"})
    EXPECT_EQ(SaveExcelDefinition(excel, rows, options, name, port, save), 1) << name;
  EXPECT_EQ(port.errors.size(), 3);
  // Refused names write nothing, not even an empty file.
  EXPECT_FALSE(QFile::exists(ini));

  // Nothing defined: saved with no column sections.
  QList<DefinitionRow> empty = FillExcelGrid(excel);
  ASSERT_EQ(SaveExcelDefinition(excel, empty, options, "Leeg", port, save), 0);
  const QByteArray saved = ReadAll(ini);
  EXPECT_TRUE(saved.contains("Colums=0\n")) << saved.toStdString();
  EXPECT_FALSE(saved.contains("[Col_"));

  // The same name again: "No" leaves the file as it was, "Yes" replaces the format.
  port.answers = {Button::No};
  // Declining returns 1 and leaves both the file and the in-memory list as they were.
  EXPECT_EQ(SaveExcelDefinition(excel, rows, options, "Leeg", port, save), 1);
  EXPECT_EQ(
      port.questions,
      QStringList({"Er is alreeds en formaat met deze naam. Het bestaande formaat vervangen?"}));
  EXPECT_EQ(ReadAll(ini), saved);
  EXPECT_EQ(formats.Format[0].ColCount(), 0);
  port.answers = {Button::Yes};
  // Accepting replaces in place: still one format, now with the seven columns.
  EXPECT_EQ(SaveExcelDefinition(excel, rows, options, "Leeg", port, save), 0);
  EXPECT_EQ(formats.Count(), 1);
  EXPECT_EQ(formats.Format[0].ColCount(), 7);

  // An unknown type cannot be saved.
  options.ExcelType = etOnbekend;
  port.errors.clear();
  EXPECT_EQ(SaveExcelDefinition(excel, rows, options, "Onbekend", port, save), 1);
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(port.errors[0].startsWith("De inhoud van het Excel bestand werd niet bepaald"));
  EXPECT_EQ(formats.Count(), 1);
}

TEST_F(DefinitionTest, FileThatCannotBeWrittenKeepsTheFormats) {
  TExcelFormats formats;
  const QString folder = dir.filePath("map");
  // A directory standing at the file's path makes the write fail.
  ASSERT_TRUE(QDir().mkpath(folder + "/QVZ.ini"));  // a folder where the file should be
  const auto save = [&](const TExcelFormat& f) {
    return SaveFormatToFile(folder + "/QVZ.ini", formats, f, port);
  };
  EXPECT_EQ(SaveExcelDefinition(excel, rows, options, "Geboorten", port, save), 1);
  // The in-memory list gains the format only with a successful write, and no success line is
  // logged.
  EXPECT_EQ(formats.Count(), 0);
  EXPECT_EQ(port.errors.size(), 1);
  EXPECT_FALSE(port.logged("succesvol"));
}

TEST_F(DefinitionTest, DeletingAFormat) {
  TExcelFormats formats;
  // A type is set first because a format of unknown type is refused on saving.
  excel.SetExcelType(etGeboorte);
  ASSERT_EQ(SaveFormatToFile(ini, formats, FormatOfExcel(excel, "A"), port), 0);
  ASSERT_EQ(SaveFormatToFile(ini, formats, FormatOfExcel(excel, "B"), port), 0);
  const QByteArray before = ReadAll(ini);
  port.answers = {Button::No};
  // Declining returns 1 and leaves the file byte for byte.
  EXPECT_EQ(DeleteFormatFromFile(ini, formats, "A", port), 1);
  EXPECT_EQ(ReadAll(ini), before);
  port.answers = {Button::Yes};
  EXPECT_EQ(DeleteFormatFromFile(ini, formats, "A", port), 0);
  EXPECT_EQ(port.questions.last(), "Het formaat \"A\" verwijderen?");
  TExcelFormats read;
  ASSERT_EQ(LoadFormatsFromFile(ini, read, port), 0);
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.Format[0].Name, "B");
  // File and memory both lose format A and keep B.
  EXPECT_EQ(formats.Count(), 1);
  EXPECT_EQ(DeleteFormatFromFile(ini, formats, "A", port), 1);  // no longer there
}

TEST_F(DefinitionTest, OkOfThePage) {
  TExcelFormats formats;
  int saves = 0;
  // Counts calls and returns 0 through the comma operator, so every save-as reports success.
  const auto saveAs = [&] { return ++saves, 0; };

  DefinitionOptions unknown = options;
  unknown.ExcelType = etOnbekend;
  EXPECT_EQ(
      CloseExcelDefinition(excel, rows, unknown, "-Nieuw formaat-", false, formats, port, saveAs),
      1);
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(port.errors[0].startsWith("De inhoud van het Excel bestand werd niet bepaald"));

  // The standard format: automatic meanings, indexed unless In Memoriam.
  EXPECT_EQ(CloseExcelDefinition(excel, rows, options, "-Std VUDad formaat-", false, formats, port,
                                 saveAs),
            0);
  EXPECT_TRUE(excel.Indexed());
  EXPECT_FALSE(excel.UserFormat());
  // Column 0 gets no meaning, and column 6 gets gtOpmerking with its FieldAFlag entry set.
  EXPECT_EQ(excel.FieldContent(0), exUndefined);
  EXPECT_EQ(excel.FieldContent(6), gtOpmerking);
  EXPECT_TRUE(excel.FieldAFlag()[6]);
  DefinitionOptions cards = options;
  cards.ExcelType = etBidprenten;
  EXPECT_EQ(
      CloseExcelDefinition(excel, rows, cards, "-Std VUDad formaat-", false, formats, port, saveAs),
      0);
  EXPECT_FALSE(excel.Indexed());

  // A new definition is accepted as the user's.
  EXPECT_EQ(
      CloseExcelDefinition(excel, rows, options, "-Nieuw formaat-", false, formats, port, saveAs),
      0);
  EXPECT_TRUE(excel.UserFormat());
  // A new definition keeps no format name.
  EXPECT_EQ(excel.FileFormat(), "");
  EXPECT_EQ(excel.FieldExtContent()[1], (TExcelExtField{gtNaam, fdName_qvz}));

  // A typed name that is no saved format: asked whether to save it.
  port.answers = {Button::Yes};
  // formats is empty, so "Nieuw" is no saved format; with the flag true and the answer Yes, saveAs
  // runs once.
  EXPECT_EQ(CloseExcelDefinition(excel, rows, options, "Nieuw", true, formats, port, saveAs), 0);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(port.questions.last(), "Het formaat \"Nieuw\" opslaan?");
  port.answers = {Button::No};
  // No skips the save, but the name is still kept as the workbook's format.
  EXPECT_EQ(CloseExcelDefinition(excel, rows, options, "Nieuw", true, formats, port, saveAs), 0);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(excel.FileFormat(), "Nieuw");
  // Chosen but gone from the list: logged.
  EXPECT_EQ(CloseExcelDefinition(excel, rows, options, "Weg", false, formats, port, saveAs), 0);
  EXPECT_TRUE(port.logged("Fout: formaat niet gevonden"));
  // The missing format asks nothing: both questions came from "Nieuw".
  EXPECT_EQ(port.questions.size(), 2);
}

}  // namespace
