/*
 * Tests opening a workbook and choosing its column meanings, in steps that share one fixture.
 * OpenExcelFile loads a file into the reused TExcel and reports through a RecordingPort, returning
 * 0 on success and 1 on a refusal. UpdateExcelType then fills the definition grid, the options and
 * the workbook's own field meanings: automatically, from a saved format, or from the previous
 * file's definition. Later steps in a test rely on the state that earlier steps leave, so their
 * order matters.
 */
#include "import/open_excel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/recording_port.h"
#include "support/make_sheet.h"

using namespace vudad;
using vudad::test::DataRows;
using vudad::test::MakeSheet;
using vudad::test::Rows;

namespace {

class OpenExcelTest : public ::testing::Test {
 protected:
  // Builds a sheet from the given cells and merged ranges, writes it into the temporary directory
  // and returns its path. A failed write is flagged, but the path is still returned, so the step
  // that opens it fails as well.
  QString Write(const QString& name, const std::vector<QStringList>& cells,
                const QStringList& merges = {}) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(vudad::test::WriteFile(path, MakeSheet(cells, merges)));
    return path;
  }
  QTemporaryDir dir;
  RecordingPort port;
  TExcel excel;
  QList<DefinitionRow> rows;
  DefinitionOptions options;
  // Passed by reference to UpdateExcelType, it records whether the user was already asked about
  // differing headers during this visit. A test resets it to get the question again.
  bool asked = false;
};

TEST_F(OpenExcelTest, OpeningLogsTheFileSheetsAndRows) {
  EXPECT_EQ(OpenExcelFile(excel, dir.filePath("weg.xlsx"), port), 1);
  EXPECT_EQ(port.errors, QStringList({"Het bestand kon niet worden gevonden"}));

  // A fresh port, so the checks below see only what the next opening logs.
  port = RecordingPort();
  excel.Debug = true;
  const QString path =
      Write("geboorten.xlsx", Rows({{{"Naam geboreling", "Datum"}}, DataRows(3, 2)}));
  ASSERT_EQ(OpenExcelFile(excel, path, port), 0);
  const QStringList texts = port.texts();
  ASSERT_GE(texts.size(), 5);
  EXPECT_TRUE(texts[0].endsWith(" - Nieuw Excel bestand openen")) << texts[0].toStdString();
  EXPECT_TRUE(port.logged("Bestand: \"" + path + "\""));
  EXPECT_TRUE(port.logged("Er is 1 blad in het Excel bestand."));
  EXPECT_TRUE(port.logged("Er zijn 3 rijen met data in dit bestand"));
  EXPECT_TRUE(port.logged("BladOK1. Het bestand is van het type = etGeboorte"));
  EXPECT_TRUE(port.logged("Tijd nodig voor deze operatie"));
  EXPECT_EQ(excel.StoredExcelType(), etGeboorte);

  // A first sheet without recognisable header: reported, the workbook stays open.
  port = RecordingPort();
  EXPECT_EQ(OpenExcelFile(excel, Write("leeg.xlsx", {{"Titel"}}), port), 1);
  EXPECT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(excel.HasFile());
  EXPECT_EQ(excel.CurrSheet(), -1);
}

TEST_F(OpenExcelTest, MeaningsFromNamesFormatOrPreviousFile) {
  const auto births = Rows({{{"Naam geboreling", "Datum", "Vader"}}, DataRows(3, 3)});
  ASSERT_EQ(OpenExcelFile(excel, Write("a.xlsx", births), port), 0);

  // Automatic: an empty grid, the proposals kept in the workbook.
  ASSERT_EQ(UpdateExcelType(excel, nullptr, false, "", asked, rows, options, port), 0);
  ASSERT_EQ(rows.size(), 3);
  // The grid row holds the one-based column number 3 and its header, with its meaning left empty
  // in automatic mode. The workbook's zero-based FieldContent(2) holds the proposed meaning for
  // that same column.
  EXPECT_EQ(rows[2], (DefinitionRow{3, "Vader", "", {}}));
  EXPECT_EQ(options.ExcelType, etGeboorte);
  EXPECT_EQ(excel.FieldContent(2), gtVader);
  EXPECT_FALSE(excel.UserFormat());

  // A saved format: applied and accepted under its name.
  TExcelFormat f;
  f.Name = "Mijn formaat";
  f.ExcelType = etGeboorte;
  f.ColDefs = {{1, "Naam geboreling", gtNaam, fdName_qvz}, {3, "Vader", gtVader, fdName_fs}};
  ASSERT_EQ(UpdateExcelType(excel, &f, false, "", asked, rows, options, port), 0)
      << port.errors.join('\n').toStdString();
  // The grid now shows the text of the fdName_fs meaning that the format gives column 3.
  EXPECT_EQ(rows[2].Text, "Naam van vader (voornamen achternaam)");
  EXPECT_EQ(excel.FileFormat(), "Mijn formaat");
  EXPECT_TRUE(excel.UserFormat());
  EXPECT_EQ(excel.FieldExtContent()[0], (TExcelExtField{gtNaam, fdName_qvz}));

  // The next file of a selection added by hand keeps that definition, on its own columns.
  ASSERT_EQ(OpenExcelFile(excel, Write("b.xlsx", Rows({{{"Kind", "Dag", "Papa"}}, DataRows(2, 3)})),
                          port),
            0);
  // Passing true with the format's name instead of a pointer takes the definition from the
  // previous file. The meanings follow column position, while the grid shows this sheet's own
  // headers, such as Papa for column 3.
  ASSERT_EQ(UpdateExcelType(excel, nullptr, true, "Mijn formaat", asked, rows, options, port), 0);
  EXPECT_EQ(rows[2].Name, "Papa");
  EXPECT_EQ(rows[2].Meaning, (TExcelExtField{gtVader, fdName_fs}));
  EXPECT_EQ(excel.FieldExtContent()[2], (TExcelExtField{gtVader, fdName_fs}));
  EXPECT_EQ(excel.StoredExcelType(), etGeboorte);

  // The saved column names differ from this sheet's: asked once per visit, "No" stops.
  EXPECT_EQ(UpdateExcelType(excel, &f, false, "", asked, rows, options, port), 1);
  ASSERT_EQ(port.questions.size(), 1);
  EXPECT_TRUE(port.questions[0].startsWith(
      "De hoofding \"Kind\" van kolom 1 stemt niet overeen met de hoofding \"Naam geboreling\""));
  EXPECT_TRUE(port.errors.isEmpty());
  // A format that names a column the sheet lacks is refused; the grid stays empty.
  f.ColDefs.append({9, "Negen", gtOpmerking, fdUndefined});
  // Reset so that the header question comes again; this time it is answered Yes, and the refusal
  // comes from column 9 instead.
  asked = false;
  port.answers = {Button::Yes};
  EXPECT_EQ(UpdateExcelType(excel, &f, false, "", asked, rows, options, port), 1);
  EXPECT_EQ(port.questions.size(), 2);
  EXPECT_EQ(port.errors,
            QStringList(
                {"Het geselecteerde format is niet verenigbaar met het geopende Excel bestand."}));
  EXPECT_EQ(rows[2].Meaning, TExcelExtField{});
}

TEST_F(OpenExcelTest, InMemoriamBlankRule) {
  // Two header rows, with a merged top cell over both columns: the shape that is read as an
  // in-memoriam card sheet.
  const auto cards = Rows({{{"Overledene", ""}, {"Naam", "Voornamen"}}, DataRows(3, 2)});
  ASSERT_EQ(OpenExcelFile(excel, Write("im.xlsx", cards, {"A1:B1"}), port), 0);
  ASSERT_EQ(UpdateExcelType(excel, nullptr, false, "", asked, rows, options, port), 0);
  EXPECT_EQ(options.ExcelType, etBidprenten);
  // The automatic choice sets the in-memoriam blank rule both in the options and in the workbook's
  // FormatDef.
  EXPECT_EQ(options.Blank, InMemoriamBlankRule());
  EXPECT_EQ(excel.FormatDef, InMemoriamBlankRule());
  EXPECT_EQ(excel.FieldContent(1), bpVoornaam);

  // A format with its own rule keeps it.
  TExcelFormat f;
  f.Name = "IM";
  f.ExcelType = etBidprenten;
  f.FormatDef = {false, 0, "NN"};
  ASSERT_EQ(UpdateExcelType(excel, &f, false, "", asked, rows, options, port), 0);
  EXPECT_EQ(excel.FormatDef, (TFormatDef{false, 0, "NN"}));
}

}  // namespace
