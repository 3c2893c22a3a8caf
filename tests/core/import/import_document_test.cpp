/*
 * Exercises ImportDocument, which holds the open workbook, the grid of definition rows, the
 * options, the saved formats and the file list. It announces changes through six signals, which
 * the fixture records by name in events. Choices made on the option sheets change only the grid
 * rows until the definition is accepted or closed; that step copies the meanings into the TExcel.
 * Formats are saved to the ini file in the temporary directory and applied by name when a file is
 * opened, from the format box, or from its items. Most tests use geboorten.xlsx, whose first sheet
 * has eight columns and whose second has three.
 */
#include "import/import_document.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/recording_port.h"
#include "base/settings.h"
#include "import/meaning_choices.h"
#include "support/make_sheet.h"

using namespace vudad;
using vudad::test::DataRows;
using vudad::test::MakeSheet;
using vudad::test::Rows;

namespace {

// Path of a workbook fixture below the build's fixture directory.
QString Fixture(const char* name) { return QStringLiteral(VUDAD_FIXTURES "/workbook/") + name; }

// Position of a detail in NameLayoutChoices, or -1 when it is not there, because a MeaningChoice
// carries a layout index rather than the detail itself.
int NameLayout(TFieldDetails d) {
  for (int i = 0; i < NameLayoutChoices().size(); ++i)
    if (NameLayoutChoices()[i].detail == d) return i;
  return -1;
}

// capitals turns a layout into its capitals form, so fdName_sf becomes fdName_csf; the cases show
// it is ignored for fdName_qvz.
MeaningChoice Name(TExcelField role, TFieldDetails layout, bool capitals = false) {
  MeaningChoice c;
  c.sheet = ContentSheet::Naam;
  c.role = role;
  c.nameLayout = NameLayout(layout);
  c.capitals = capitals;
  return c;
}

MeaningChoice Date(TExcelField event, int layout) {
  MeaningChoice c;
  c.sheet = ContentSheet::Datum;
  c.event = event;
  c.dateLayout = layout;
  return c;
}

MeaningChoice Text(TExcelField varia, int part) {
  MeaningChoice c;
  c.sheet = ContentSheet::Tekst;
  c.varia = varia;
  c.part = part;
  return c;
}

// The sex choice carries no role, because the field comes from the definition's type.
MeaningChoice Sex() {
  MeaningChoice c;
  c.sheet = ContentSheet::Last;
  return c;
}

// The meanings the scenario below gives the birth sheet of the fixture (8 columns).
const QList<TExcelExtField> kDefined = {{gtNaam, fdName_qvz}, {gtSex, fdUndefined}, {gtDatum, fdDate_dmy},
                                        {gtVader, fdName_csf}, {}, {}, {}, {}};

class ImportDocumentTest : public ::testing::Test {
 protected:
  // Each signal appends its name to events, so tests can check which signals fired and in what
  // order.
  void SetUp() override {
    const char* names[] = {"workbookClosing", "workbookChanged",  "definitionChanged",
                           "formatsChanged",  "selectionChanged", "switchesChanged"};
    void (ImportDocument::*signals[])() = {&ImportDocument::workbookClosing,   &ImportDocument::workbookChanged,
                                           &ImportDocument::definitionChanged, &ImportDocument::formatsChanged,
                                           &ImportDocument::selectionChanged,  &ImportDocument::switchesChanged};
    for (int i = 0; i < 6; ++i)
      QObject::connect(&doc, signals[i], [this, name = QString::fromLatin1(names[i])] { events << name; });
  }
  // Writes a generated workbook under the test directory and returns its path; a failed write is
  // reported, but the path is still returned.
  QString Write(const QString& name, const std::vector<QStringList>& rows, const QStringList& merges = {}) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(test::WriteFile(path, MakeSheet(rows, merges)));
    return path;
  }
  // The fixture's first sheet as births, defined as the person would on the page.
  void DefineBirths() {
    // Births are chosen after opening because the fixture is detected as etBidprenten. Columns 0
    // to 3 then get the meanings in kDefined, the father in capitals so that his layout becomes
    // fdName_csf, and the options turn on SameSurname and set the blank rule {false, 0, "NN"}.
    ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0) << port.errors.join('\n').toStdString();
    doc.ChooseExcelType(etGeboorte);
    ASSERT_EQ(doc.SetMeaning(0, Name(gtNaam, fdName_qvz), "", port), 0);
    ASSERT_EQ(doc.SetMeaning(1, Sex(), "", port), 0);
    ASSERT_EQ(doc.SetMeaning(2, Date(gtDatum, 0), "", port), 0);
    ASSERT_EQ(doc.SetMeaning(3, Name(gtVader, fdName_sf, true), "", port), 0);
    DefinitionOptions o = doc.Options();
    o.SameSurname = true;
    o.Blank = {false, 0, "NN"};
    doc.SetOptions(o);
  }
  // The meaning held by each grid row, in column order.
  QList<TExcelExtField> Meanings() const {
    QList<TExcelExtField> out;
    for (const DefinitionRow& r : doc.Rows()) out << r.Meaning;
    return out;
  }

  QTemporaryDir dir;
  // The formats file lives in the temporary directory, so saving never touches a real one.
  QString ini = dir.filePath("QVZ.ini");
  RecordingPort port;
  ImportDocument doc{ini};
  QStringList events;
};

TEST_F(ImportDocumentTest, OpeningRecognisesTheSheetAndProposesMeanings) {
  EXPECT_FALSE(doc.Editable());
  EXPECT_EQ(doc.FormatText(), "-Nieuw formaat-");
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0);
  // workbookClosing comes first, even though no workbook was open before.
  EXPECT_EQ(events.value(0), "workbookClosing");
  EXPECT_TRUE(events.contains("workbookChanged"));
  EXPECT_TRUE(doc.Editable());
  EXPECT_EQ(doc.ChosenSheet(), 1);

  // Top headers and no word of a record type: memorial cards, with their blank rule.
  EXPECT_EQ(doc.Options().ExcelType, etBidprenten);
  EXPECT_EQ(doc.Excel().StoredExcelType(), etBidprenten);
  EXPECT_EQ(doc.Options().Blank, InMemoriamBlankRule());
  EXPECT_EQ(doc.FormatText(), "-Nieuw formaat-");
  // One grid row per column; each starts with its 1-based column number, the column name, an empty
  // text and no meaning.
  ASSERT_EQ(doc.Rows().size(), 8);
  EXPECT_EQ(doc.Rows()[3], (DefinitionRow{4, "Naam van vader", "", {}}));
  EXPECT_EQ(doc.Proposals().value(0), bpNaam);
  EXPECT_EQ(doc.Proposals().value(3), exUndefined);

  // The proposals follow the type the person chooses.
  doc.ChooseExcelType(etGeboorte);
  EXPECT_EQ(doc.Proposals().value(3), gtVader);
  EXPECT_EQ(doc.Excel().StoredExcelType(), etGeboorte);
}

struct MeaningCase {
  const char* name;
  MeaningChoice choice;
  QString contentText;
  TExcelExtField meaning;
  QString text;
};

class Meanings : public ImportDocumentTest, public ::testing::WithParamInterface<MeaningCase> {};

TEST_P(Meanings, TheOptionSheetGivesTheRowItsMeaningAndText) {
  const MeaningCase& c = GetParam();
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0);
  doc.ChooseExcelType(etGeboorte);
  events.clear();
  ASSERT_EQ(doc.SetMeaning(2, c.choice, c.contentText, port), 0);
  EXPECT_EQ(doc.Rows()[2].Meaning, c.meaning);
  EXPECT_EQ(doc.Rows()[2].Text, c.text);
  // Setting a meaning emits definitionChanged and no other signal.
  EXPECT_EQ(events, QStringList{"definitionChanged"});
  // Nothing else moved, and the workbook waits for the definition to be accepted.
  EXPECT_EQ(doc.Rows()[1].Meaning, TExcelExtField{});
  EXPECT_EQ(doc.Excel().FieldExtContent().value(2), TExcelExtField{});
  EXPECT_TRUE(port.errors.isEmpty());

  ASSERT_EQ(doc.ClearMeaning(2, port), 0);
  // Clearing restores the row as it was on opening.
  EXPECT_EQ(doc.Rows()[2], (DefinitionRow{3, "Geboortedatum", "", {}}));
}

MeaningChoice WithType(MeaningChoice c, int type) {
  c.excelType = type;
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, Meanings,
    ::testing::Values(
        MeaningCase{"Name", Name(gtNaam, fdName_qvz), "", {gtNaam, fdName_qvz},
                    "Naam van kind (achternaam -komma- voornamen)"},
        MeaningCase{"NameInCapitals", Name(gtVader, fdName_sf, true), "", {gtVader, fdName_csf},
                    "Naam van vader (ACHTERNAAM voornamen)"},
        MeaningCase{"CapitalsIgnoredWithoutTheirBox", Name(gtVader, fdName_qvz, true), "", {gtVader, fdName_qvz},
                    "Naam van vader (achternaam -komma- voornamen)"},
        MeaningCase{"NoRole", Name(exUndefined, fdName_qvz), "", {}, ""},
        MeaningCase{"Date", Date(gtDatum, 0), "", {gtDatum, fdDate_dmy}, "Geboortedatum (dd mm jjjj)"},
        MeaningCase{"PagePart", Text(gtBlad, 1), "", {gtBlad, fdBlad_2}, "Bladnummer (deel 2)"},
        MeaningCase{"RemarkPart", Text(gtOpmerking, 2), "", {gtOpmerking, fdOpm_3}, "Opmerking (deel 3)"},
        // The sex field is the definition's type's, whatever the choice says.
        MeaningCase{"SexOfTheDefinitionsType", WithType(Sex(), etBegrafenis), "", {gtSex, fdUndefined}, "Geslacht"},
        MeaningCase{"Ignored", Name(gtMoeder, fdName_qvz), "Kolom negeren", {gtMoeder, fdName_qvz}, "-Negeren-"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ImportDocumentTest, RowsThatCannotTakeAMeaning) {
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0);
  const QList<DefinitionRow> before = doc.Rows();
  // -1 and 8 fall outside the eight rows 0 to 7; both calls refuse with the same message.
  for (int row : {-1, 8}) {
    port.errors.clear();
    EXPECT_EQ(doc.SetMeaning(row, Name(gtNaam, fdName_qvz), "", port), 1);
    EXPECT_EQ(doc.ClearMeaning(row, port), 1);
    EXPECT_EQ(port.errors, QStringList(2, "Er is geen veld geselecteerd. De opdracht kan niet worden uitgevoerd."));
  }
  // The table-properties sheet defines no column.
  port.errors.clear();
  MeaningChoice properties;
  properties.sheet = ContentSheet::Properties;
  // Refused with code 1 but without any message.
  EXPECT_EQ(doc.SetMeaning(0, properties, "", port), 1);
  EXPECT_TRUE(port.errors.isEmpty());
  EXPECT_EQ(doc.Rows(), before);
}

TEST_F(ImportDocumentTest, ChoosingATypeDropsTheMeaningsShowingOneKeepsThem) {
  DefineBirths();
  // Accepting copies the grid's meanings into the workbook.
  ASSERT_EQ(doc.AcceptExcelDefinition(port), 0) << port.errors.join('\n').toStdString();
  EXPECT_EQ(doc.Excel().FieldExtContent(), kDefined);

  // The options keep their record type; showing a type leaves the meanings.
  DefinitionOptions o = doc.Options();
  // SetOptions does not change the record type; it stays etGeboorte.
  o.ExcelType = etDoop;
  doc.SetOptions(o);
  EXPECT_EQ(doc.Options().ExcelType, etGeboorte);
  doc.SetExcelType(etGeboorte);
  EXPECT_EQ(Meanings(), kDefined);

  // Choosing a type, unlike showing one, empties every row's meaning and text and the workbook's
  // meanings, and stores the new type.
  doc.ChooseExcelType(etDoop);
  EXPECT_EQ(Meanings(), QList<TExcelExtField>(8));
  EXPECT_EQ(doc.Rows()[0].Text, "");
  EXPECT_EQ(doc.Excel().FieldExtContent(), QList<TExcelExtField>(8));
  EXPECT_EQ(doc.Excel().StoredExcelType(), etDoop);
}

TEST_F(ImportDocumentTest, OkSaveAndApplyAFormat) {
  DefineBirths();
  // Closing the definition accepts it: the workbook gets a user format, is no longer indexed, and
  // takes SameSurname and the blank rule as its FormatDef.
  ASSERT_EQ(doc.CloseDefinition(port), 0) << port.errors.join('\n').toStdString();
  const TExcel& excel = doc.Excel();
  EXPECT_EQ(excel.StoredExcelType(), etGeboorte);
  EXPECT_TRUE(excel.UserFormat());
  EXPECT_FALSE(excel.Indexed());
  EXPECT_TRUE(excel.SameSurname());
  EXPECT_EQ(excel.FormatDef, (TFormatDef{false, 0, "NN"}));
  EXPECT_EQ(excel.FieldExtContent(), kDefined);

  // Saved under the name typed in the format box.
  doc.TypeFormatName("Brugge");
  EXPECT_TRUE(doc.FormatTyped());
  // A typed name that is not yet saved cannot be deleted.
  EXPECT_FALSE(doc.CanDeleteFormat());
  ASSERT_EQ(doc.SaveFormat(port), 0);
  EXPECT_TRUE(port.logged("Formaat \"Brugge\" succesvol toegevoegd"));
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Name=Brugge"));
  EXPECT_EQ(doc.FormatText(), "Brugge");
  EXPECT_FALSE(doc.FormatTyped());
  EXPECT_TRUE(doc.CanDeleteFormat());
  // After saving, the box lists two entries ahead of the saved format, whose id equals its
  // position, 2.
  ASSERT_EQ(doc.FormatItems().size(), 3);
  EXPECT_EQ(doc.FormatItems()[2].text, "Brugge");
  EXPECT_EQ(doc.FormatItems()[2].id, 2);

  // Opened again with the format: grid, options and workbook take it.
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), "Brugge", false, port), 0);
  EXPECT_EQ(doc.FormatText(), "Brugge");
  EXPECT_EQ(doc.Rows()[3].Text, "Naam van vader (ACHTERNAAM voornamen)");
  EXPECT_EQ(Meanings(), kDefined);
  EXPECT_TRUE(doc.Options().SameSurname);
  EXPECT_EQ(doc.Excel().FileFormat(), "Brugge");
  EXPECT_EQ(doc.Excel().FieldExtContent(), kDefined);

  // Opened without it, then applied and accepted as the driver does.
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0);
  EXPECT_EQ(doc.FormatText(), "-Nieuw formaat-");
  EXPECT_EQ(Meanings(), QList<TExcelExtField>(8));
  // FindFormat gives the saved format's index, which ChangeExcelFormat takes.
  ASSERT_EQ(doc.ChangeExcelFormat(doc.Formats().FindFormat("Brugge"), port), 0);
  EXPECT_EQ(doc.FormatText(), "Brugge");
  EXPECT_EQ(doc.Options().ExcelType, etGeboorte);
  EXPECT_EQ(doc.Excel().StoredExcelType(), etGeboorte);
  ASSERT_EQ(doc.AcceptExcelDefinition(port), 0);
  EXPECT_EQ(doc.Excel().FileFormat(), "Brugge");
  EXPECT_EQ(doc.Excel().FieldExtContent(), kDefined);

  // Deleted after asking.
  port.answers = {Button::Yes};
  // The queued Yes answers the deletion question; afterwards no format remains and the box shows
  // the new-format text again.
  ASSERT_EQ(doc.DeleteFormat(port), 0);
  EXPECT_EQ(doc.Formats().Count(), 0);
  EXPECT_EQ(doc.FormatText(), "-Nieuw formaat-");
  EXPECT_FALSE(doc.CanDeleteFormat());
}

TEST_F(ImportDocumentTest, TheFormatBox) {
  DefineBirths();
  doc.TypeFormatName("Brugge");
  ASSERT_EQ(doc.SaveFormat(port), 0);
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0);
  ASSERT_EQ(Meanings(), QList<TExcelExtField>(8));

  // A name shown without typing it is not applied when the box is left.
  doc.SetFormatText("Brugge");
  // A name that was only shown is not applied when the box is left; only a typed one is.
  EXPECT_EQ(doc.FormatNameEntered(port), 0);
  EXPECT_EQ(Meanings(), QList<TExcelExtField>(8));
  // Typed, it is.
  doc.TypeFormatName("Brugge");
  EXPECT_EQ(doc.FormatNameEntered(port), 0);
  EXPECT_EQ(Meanings(), kDefined);
  // Left again, the applied format is not applied a second time.
  doc.ChooseExcelType(etGeboorte);
  // ChooseExcelType has emptied the meanings, and leaving the box keeps them empty because that
  // name was already applied.
  EXPECT_EQ(doc.FormatNameEntered(port), 0);
  EXPECT_EQ(Meanings(), QList<TExcelExtField>(8));
  // Index 0 is Brugge, the only saved format, so applying it brings kDefined back for the next
  // step.
  EXPECT_EQ(doc.ChangeExcelFormat(0, port), 0);

  // Choosing the standard item applies nothing; its OK gives the automatic meanings.
  EXPECT_EQ(doc.ChooseFormatItem(1, port), 0);
  EXPECT_EQ(doc.FormatText(), "-Std VUDad formaat-");
  EXPECT_EQ(Meanings(), kDefined);
  // With the standard item, closing gives the automatic meanings: the workbook is indexed, has no
  // user format, and column 3 is recognised as gtVader.
  ASSERT_EQ(doc.CloseDefinition(port), 0);
  EXPECT_TRUE(doc.Excel().Indexed());
  EXPECT_FALSE(doc.Excel().UserFormat());
  EXPECT_EQ(doc.Excel().FieldContent(3), gtVader);

  // Choosing a saved format applies it at once.
  doc.ChooseExcelType(etGeboorte);
  EXPECT_EQ(doc.ChooseFormatItem(2, port), 0);
  EXPECT_EQ(doc.FormatText(), "Brugge");
  EXPECT_EQ(Meanings(), kDefined);

  // A typed name that is no saved format: asked whether to save it; No accepts it as named.
  doc.TypeFormatName("Nieuw");
  port.answers = {Button::No};
  // Answering No to the save question still closes the definition, with the typed name as the
  // workbook's format and no format added.
  ASSERT_EQ(doc.CloseDefinition(port), 0);
  EXPECT_EQ(port.questions.last(), "Het formaat \"Nieuw\" opslaan?");
  EXPECT_EQ(doc.Excel().FileFormat(), "Nieuw");
  EXPECT_EQ(doc.Formats().Count(), 1);
}

TEST_F(ImportDocumentTest, TheHeaderQuestionIsAskedOncePerVisit) {
  const QString a = Write("a.xlsx", Rows({{{"Naam geboreling", "Datum", "Vader"}}, DataRows(2, 3)}));
  ASSERT_EQ(doc.OpenFile(a, QString(), false, port), 0);
  ASSERT_EQ(doc.SetMeaning(0, Name(gtNaam, fdName_qvz), "", port), 0);
  doc.TypeFormatName("A");
  ASSERT_EQ(doc.SaveFormat(port), 0);

  // b.xlsx differs from a.xlsx only in its first header, which format A does not expect.
  const QString b = Write("b.xlsx", Rows({{{"Kind", "Datum", "Vader"}}, DataRows(2, 3)}));
  port.answers = {Button::Yes};
  ASSERT_EQ(doc.OpenFile(b, "A", false, port), 0);
  ASSERT_EQ(port.questions.size(), 1);
  EXPECT_TRUE(port.questions[0].startsWith("De hoofding \"Kind\" van kolom 1 stemt niet overeen"));
  // A second opening in the same visit asks nothing more.
  ASSERT_EQ(doc.OpenFile(b, "A", false, port), 0);
  EXPECT_EQ(port.questions.size(), 1);
  // After the reset the question comes again, and No refuses the opening with code 1.
  doc.ResetHeaderQuestion();
  port.answers = {Button::No};
  EXPECT_EQ(doc.OpenFile(b, "A", false, port), 1);
  EXPECT_EQ(port.questions.size(), 2);
}

TEST_F(ImportDocumentTest, AnotherSheetAMissingFileAndClosing) {
  // OpenChosenFiles opens the file at index 0 of the list.
  ASSERT_EQ(doc.OpenChosenFiles({Fixture("geboorten.xlsx")}, 0, port), 0);
  events.clear();
  ASSERT_EQ(doc.ChooseSheet(2, port), 0);
  EXPECT_TRUE(events.contains("workbookChanged"));
  EXPECT_EQ(doc.ChosenSheet(), 2);
  EXPECT_EQ(doc.Excel().CurrSheet(), 2);
  EXPECT_EQ(doc.Excel().RecordCount(), 1);  // one data row is enough
  EXPECT_EQ(doc.Rows().size(), 3);
  EXPECT_EQ(doc.Options().ExcelType, etOnbekend);

  // OK with an unknown type is refused.
  EXPECT_EQ(doc.CloseDefinition(port), 1);
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(port.errors[0].startsWith("De inhoud van het Excel bestand werd niet bepaald"));

  // A file that is not there leaves the open workbook as it was.
  EXPECT_EQ(doc.OpenFile(dir.filePath("weg.xlsx"), QString(), false, port), 1);
  EXPECT_EQ(port.errors.last(), "Het bestand kon niet worden gevonden");
  EXPECT_EQ(doc.Excel().CurrSheet(), 2);
  EXPECT_EQ(doc.Rows().size(), 3);

  // A file that cannot be read closes the open one: its definition goes too.
  const QString damaged = dir.filePath("kapot.xlsx");
  // Content that cannot be read as a workbook; unlike a missing file, it closes the workbook that
  // was open.
  ASSERT_TRUE(test::WriteFile(damaged, QByteArray("PK\x03\x04 kapot")));
  EXPECT_EQ(doc.OpenFile(damaged, QString(), false, port), 1);
  EXPECT_FALSE(doc.HasFile());
  EXPECT_FALSE(doc.Editable());
  EXPECT_TRUE(doc.Rows().isEmpty());
  EXPECT_EQ(doc.Options().ExcelType, etOnbekend);
  // Reopened so that CloseFile below has something to close.
  ASSERT_EQ(doc.OpenChosenFiles({Fixture("geboorten.xlsx")}, 0, port), 0);

  events.clear();
  doc.CloseFile();
  EXPECT_FALSE(doc.HasFile());
  EXPECT_FALSE(doc.Editable());
  EXPECT_TRUE(doc.Rows().isEmpty());
  EXPECT_TRUE(doc.FileList().isEmpty());
  EXPECT_EQ(doc.CurrentFileNr(), 0);
  // CloseFile emits exactly these four signals, in this order.
  EXPECT_EQ(events, (QStringList{"workbookClosing", "workbookChanged", "definitionChanged", "selectionChanged"}));
}

TEST_F(ImportDocumentTest, TheViewsAreWarnedWhileTheOldWorkbookStillStands) {
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0);
  const QString other = Write("b.xlsx", Rows({{{"Naam geboreling", "Datum"}}, DataRows(2, 2)}));
  QStringList seen;
  // The handler reads the file name during workbookClosing, and it must still see the old workbook
  // both when another file replaces it and when it is closed.
  QObject::connect(&doc, &ImportDocument::workbookClosing, [&] { seen << doc.Excel().FileName(); });
  ASSERT_EQ(doc.OpenFile(other, QString(), false, port), 0);
  doc.CloseFile();
  EXPECT_EQ(seen, (QStringList{Fixture("geboorten.xlsx"), other}));
}

struct SelectionCase {
  const char* name;
  bool autoAdd;
  bool secondKeepsTheDefinition;
};

class Selection : public ImportDocumentTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(Selection, FilesAreOpenedOneAfterTheOther) {
  const SelectionCase& c = GetParam();
  const QString a = Write("a.xlsx", Rows({{{"Naam geboreling", "Datum", "Vader"}}, DataRows(3, 3)}));
  const QString b = Write("b.xlsx", Rows({{{"Naam geboreling", "Dag", "Papa"}}, DataRows(2, 3)}));
  AddFileBoxState s;
  s.autoAdd = c.autoAdd;
  doc.SetSwitches(s);
  // Both files are listed and the first is opened; the caption shows its position and the total.
  ASSERT_EQ(doc.OpenChosenFiles({a, b}, 0, port), 0);
  EXPECT_TRUE(port.logged("Er werden 2 Excel bestanden geselecteerd"));
  EXPECT_EQ(doc.AddFileBoxCaption(), "Bestand (1 uit 2)");
  // A meaning set by hand on the third column of the first file.
  ASSERT_EQ(doc.SetMeaning(2, Name(gtVader, fdName_fs), "", port), 0);

  events.clear();
  ASSERT_EQ(doc.OpenNextFile(port), 0);
  EXPECT_TRUE(events.contains("selectionChanged"));
  EXPECT_EQ(doc.AddFileBoxCaption(), "Bestand (2 uit 2)");
  EXPECT_EQ(doc.Excel().FileName(), b);
  EXPECT_EQ(doc.Rows()[2].Name, "Papa");
  // Added by hand, the next file keeps the definition as a user format; added automatically, it
  // gets fresh automatic meanings instead, with column 0 recognised as gtNaam.
  if (c.secondKeepsTheDefinition) {
    EXPECT_EQ(doc.Rows()[2].Meaning, (TExcelExtField{gtVader, fdName_fs}));
    EXPECT_TRUE(doc.Excel().UserFormat());
    EXPECT_EQ(doc.Excel().FieldExtContent()[2], (TExcelExtField{gtVader, fdName_fs}));
  } else {
    EXPECT_EQ(doc.Rows()[2].Meaning, TExcelExtField{});
    EXPECT_FALSE(doc.Excel().UserFormat());
    EXPECT_EQ(doc.Excel().FieldContent(0), gtNaam);
  }

  // Beyond the list nothing opens; a file gone from disk empties the list.
  EXPECT_EQ(doc.OpenNextFile(port), 1);
  // Removing b.xlsx makes the next opening fail, which empties the list and resets the file number
  // and the caption.
  ASSERT_TRUE(QFile::remove(b));
  ASSERT_EQ(doc.OpenChosenFiles({a, b}, 0, port), 0);
  EXPECT_EQ(doc.OpenNextFile(port), 1);
  EXPECT_TRUE(doc.FileList().isEmpty());
  EXPECT_EQ(doc.CurrentFileNr(), 0);
  EXPECT_EQ(doc.AddFileBoxCaption(), "Bestand");
  // An empty choice opens nothing and returns 1.
  EXPECT_EQ(doc.OpenChosenFiles({}, 0, port), 1);
}

INSTANTIATE_TEST_SUITE_P(ByHandOrAutomatic, Selection,
                         ::testing::Values(SelectionCase{"ByHand", false, true},
                                           SelectionCase{"Automatic", true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct SettingsCase {
  const char* name;
  bool on;
};

class SettingsMapping : public ImportDocumentTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsMapping, OneMappingFromSettingsAndSwitchesToTheAdd) {
  const bool on = GetParam().on;
  Settings settings = DefaultSettings({"/opt/", "/tmp/", 1000, 800});
  settings.excelDebug = on;
  settings.showHash = on;
  settings.negeerBlancoAkteNr = on;
  settings.uitzHoofdletter = on ? QStringList{"de$", "van"} : QStringList{};
  // Every flag follows the parameter, so both the settings and the switches must reach
  // ImportOptions unchanged; the first argument of AddOptions becomes replace.
  doc.ApplySettings(settings);
  AddFileBoxState s;
  s.addGemeente = on;
  doc.SetSwitches(s);

  const QDateTime start(QDate(2024, 5, 6), QTime(7, 8, 9));
  const ImportOptions o = doc.AddOptions(!on, start);
  EXPECT_EQ(o.debug, on);
  EXPECT_EQ(o.showHash, on);
  EXPECT_EQ(o.negeerBlancoAkteNr, on);
  EXPECT_EQ(o.addGemeenteAutomatisch, on);
  EXPECT_EQ(o.replace, !on);
  EXPECT_EQ(o.importStart, start);
  EXPECT_EQ(doc.Debug(), on);
  // The workbook's SingleNames come from the same settings through SingleNames().
  EXPECT_EQ(doc.Excel().SingleNames, SingleNames(settings));
}

INSTANTIATE_TEST_SUITE_P(OffOn, SettingsMapping,
                         ::testing::Values(SettingsCase{"Off", false}, SettingsCase{"On", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ImportDocumentTest, SwitchesAnnounceOnlyAChange) {
  // Setting the state it already holds emits nothing; the default has replace on.
  doc.SetSwitches(AddFileBoxState{});
  EXPECT_TRUE(events.isEmpty());
  EXPECT_TRUE(doc.Switches().replace);
  // A different state emits switchesChanged once and is stored as given.
  doc.SetSwitches({true, false, false});
  EXPECT_EQ(events, QStringList{"switchesChanged"});
  EXPECT_EQ(doc.Switches(), (AddFileBoxState{true, false, false}));
}

}  // namespace
