/*
 * Drives TExcel through workbooks that MakeSheet builds in memory and that are written to a
 * temporary directory. The checks cover how TExcel finds the column-name row, an optional row of
 * merged top headers, the data rows, the record type and each column's meaning. The fixture writes
 * a fresh file for each Open and keeps one RecordingPort whose errors, questions, answers and log
 * the checks read; tests reset the port before each case so earlier messages do not leak into
 * later checks. Refusals, column limits and debug logging are checked through the same port.
 * DetectExcelType and RecogniseColumns are also tested directly on plain name lists, without a
 * workbook.
 */
#include "import/excel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "base/recording_port.h"
#include "import/column_recognition.h"
#include "import/type_detection.h"
#include "support/make_sheet.h"

using namespace vudad;
using vudad::test::DataRows;
using vudad::test::MakeSheet;
using vudad::test::Rows;

namespace {

// Each test gets its own temporary directory, port and TExcel, so nothing carries from one test to
// the next; within a test the same TExcel is reused across Open calls.
class ExcelTest : public ::testing::Test {
 protected:
  // Writes the workbook and opens it; the status code of the opening, -1 when not written.
  int Open(const QByteArray& xlsx) {
    // A new numbered name per call, so a second Open in the same test never overwrites a workbook
    // that TExcel may still hold; the first call writes werkmap1.xlsx.
    path = dir.filePath(QStringLiteral("werkmap%1.xlsx").arg(++files));
    if (!vudad::test::WriteFile(path, xlsx)) return -1;
    // Only the status code is returned; the messages are read back from port.
    return excel.ReadFromFile(path, port).code();
  }
  // Keeps only the field part of each extended meaning and drops its detail, so cases can list
  // plain TExcelField values.
  QList<TExcelField> Meanings() {
    QList<TExcelField> out;
    for (const TExcelExtField& m : excel.FieldExtContent()) out.append(m.Field);
    return out;
  }
  QTemporaryDir dir;
  QString path;
  int files = 0;
  RecordingPort port;
  TExcel excel;
};

// One sheet worked out by hand: the rows fed to MakeSheet, the merged ranges in A1 notation, and
// the results expected from TExcel.
struct RecognitionCase {
  const char* name;
  std::vector<QStringList> rows;
  QStringList merges;
  // Rows are 1-based; topHeaderRow is 0 when the sheet has no merged top-header row, and firstRow
  // and lastRow bound the data rows.
  int nameRow, topHeaderRow, firstRow, lastRow;
  TExcelType type;
  QList<TExcelField> fields;
  QStringList headers;  // empty: the column names
};

// Sheets of every kind, each with the rows, type and meanings worked out by hand.
TEST_F(ExcelTest, RecognisesHeaderDataTypeAndColumns) {
  // Worked numbers for the first case: the names fill row 1, DataRows(5, 9) gives five data rows
  // of nine cells in rows 2 to 6, and the two rows holding only spaces are not counted, so lastRow
  // is 6 and the record count is 6 - 1 = 5.
  const std::vector<RecognitionCase> cases = {
      {"births: unnamed column, trailing blank rows",
       Rows({{{"Gemeente", "Aktenummer", "Naam geboreling", "", "Geboortedatum", "Naam van vader",
               "Moeder", "Woonplaats", "Opmerking"}},
             DataRows(5, 9),
             {{"", "  ", ""}, {"   "}}}),
       {},
       1,
       0,
       2,
       6,
       etGeboorte,
       {gtGemeente, gtAkte, gtNaam, gtSex, gtDatum, gtVader, gtMoeder, gtLokaliteit, gtOpmerking},
       {}},
      {"marriages under merged top headers: groom and bride told apart by the names before",
       Rows({{{"Akte", "", "Bruidegom", "", "", "", "Bruid"},
              {"Aktenummer", "Huwelijksdatum", "Echtgenoot", "Geboorteplaats", "Vader", "Moeder",
               "Echtgenote", "Geboorteplaats", "Vader", "Moeder"}},
             DataRows(5, 10)}),
       {"A1:B1", "C1:F1", "G1:J1"},
       2,
       1,
       3,
       7,
       etHuwelijk,
       {htAkte, htDatum, htMan, htGebPlaatsMan, htVaderMan, htMoederMan, htVrouw, htGebPlaatsVrouw,
        htVaderVrouw, htMoederVrouw},
       {"Akte", "Akte", "Bruidegom", "Bruidegom", "Bruidegom", "Bruidegom", "Bruid", "Bruid",
        "Bruid", "Bruid"}},
      {"deaths below a title row",
       Rows({{{"Overlijdens Brugge 1850"},
              {"Akte", "Naam overledene", "Geslacht", "Datum overlijden", "Geboorteplaats", "Vader",
               "Moeder", "Gehuwd met", "Blad"}},
             DataRows(6, 9)}),
       {},
       2,
       0,
       3,
       8,
       etOverlijden,
       {otAkte, otNaam, otSex, otDatum, otGebPlaats, otVader, otMoeder, otPartner, otBlad},
       {}},
      {"baptisms: places after father, mother and godparents",
       Rows({{{"Parochie", "Aktenummer", "Doopdatum", "Geboortedatum", "Naam geboreling",
               "Geslacht", "Vader", "Plaats", "Moeder", "Plaats", "Peter", "Plaats", "Meter",
               "Plaats", "Erkend door", "Geboren"}},
             DataRows(4, 16)}),
       {},
       1,
       0,
       2,
       5,
       etDoop,
       {dtParochie, dtAkte, dtDatum, dtGebDatum, dtNaam, dtSex, dtVader, dtGebPlaatsVader, dtMoeder,
        dtGebPlaatsMoeder, dtPeter, dtLocoPeter, dtMeter, dtLocoMeter, dtErkend, exUndefined},
       {}},
      {"church marriages with witnesses",
       Rows({{{"Parochie", "Datum", "Echtgenoot", "Plaats", "Echtgenote", "Plaats", "Getuigen",
               "Huwelijk nr"}},
             DataRows(4, 8)}),
       {},
       1,
       0,
       2,
       5,
       etTrouw,
       {ttParochie, ttDatum, ttMan, ttGebPlaatsMan, ttVrouw, ttGebPlaatsVrouw, ttGetuige,
        exUndefined},
       {}},
      {"mourning letters: top header and column name together",
       Rows(
           {{{"Overledene", "", "Geboorte", "", "", "", "Overlijden", "", "", "", "Partner", "", "",
              "Extra"},
             {"Naam", "Voornamen", "Dag", "Maand", "Jaar", "Plaats", "Dag", "Maand", "Jaar",
              "Plaats", "Status", "Naam", "Voornamen", "Begraafplaats", "Eucharistie", "Families"}},
            DataRows(3, 16)}),
       {"A1:B1", "C1:F1", "G1:J1", "K1:M1", "N1:P1"},
       2,
       1,
       3,
       5,
       etRouwBrieven,
       {rbnaam, rbVoornaam, rbGebDag, rbGebMaand, rbGebJaar, rbGebPlaats, rbOvlDag, rbOvlMaand,
        rbOvlJaar, rbOvlPlaats, rbParStatus, rbParNaam, rbParVoornaam, rbBegPlaats, rbPlechtigheid,
        rbFamilies},
       {"Overledene", "Overledene", "Geboorte", "Geboorte", "Geboorte", "Geboorte", "Overlijden",
        "Overlijden", "Overlijden", "Overlijden", "Partner", "Partner", "Partner", "Extra", "Extra",
        "Extra"}},
      {"memorial cards: a column outside the top headers, a field named as shown",
       Rows({{{"Nr", "Overledene", "", "Extra"},
              {"Nr", "Naam", "Voornamen", "Notities", "Families", "Beroep"}},
             DataRows(4, 6)}),
       {"B1:C1", "D1:F1"},
       2,
       1,
       3,
       6,
       etBidprenten,
       {exUndefined, bpNaam, bpVoornaam, bpNotities, bpFamilies, bpBeroep},
       {"Nr", "Overledene", "Overledene", "Extra", "Extra", "Extra"}},
      {"one data row",
       {{"Naam geboreling", "Geslacht", "Datum"}, {"Peeters, Jan", "M", "12 mei 1850"}},
       {},
       1,
       0,
       2,
       2,
       etGeboorte,
       {gtNaam, gtSex, gtDatum},
       {}},
      {"two data rows under top headers",
       Rows({{{"Kind", "", "Vader"}, {"Naam geboreling", "Datum", "Naam"}}, DataRows(2, 3)}),
       {"A1:B1"},
       2,
       1,
       3,
       4,
       etGeboorte,
       {gtNaam, gtDatum, exUndefined},
       {"Kind", "Kind", "Vader"}},
      {"one data row below a title",
       {{"Geboorten 1850"}, {"Naam geboreling", "Datum"}, {"Peeters, Jan", "1850"}},
       {},
       2,
       0,
       3,
       3,
       etGeboorte,
       {gtNaam, gtDatum},
       {}},
      {"column names with a merged cell below a plain title",
       Rows({{{"Geboorten 1850"}, {"Akte", "Naam geboreling", "", "Datum"}}, DataRows(5, 4)}),
       {"B2:C2"},
       2,
       0,
       3,
       7,
       etGeboorte,
       {gtAkte, gtNaam, gtSex, gtDatum},
       {}},
      {"unknown type",
       Rows({{{"Naam", "Adres", "Beroep"}}, DataRows(4, 3)}),
       {},
       1,
       0,
       2,
       5,
       etOnbekend,
       {exUndefined, exUndefined, exUndefined},
       {}},
  };
  for (const RecognitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh port per case, so the last check on errors sees only this case's messages.
    port = RecordingPort();
    // A refused sheet is reported with the port's errors and the case is skipped, because every
    // later check would fail for the same reason.
    if (Open(MakeSheet(c.rows, c.merges)) != 0) {
      ADD_FAILURE() << "refused: " << port.errors.join('\n').toStdString();
      continue;
    }
    EXPECT_EQ(excel.CurrSheet(), 1);
    EXPECT_EQ(excel.NameRow(), c.nameRow);
    EXPECT_EQ(excel.TopHeaderRow(), c.topHeaderRow);
    // HasTopHeaders must agree with a non-zero top-header row.
    EXPECT_EQ(excel.HasTopHeaders(), c.topHeaderRow > 0);
    EXPECT_EQ(excel.FirstRow(), c.firstRow);
    EXPECT_EQ(excel.LastRow(), c.lastRow);
    // The record count is lastRow - nameRow; for the marriages under merged top headers that is 7
    // - 2 = 5, with data starting at row 3.
    EXPECT_EQ(excel.RecordCount(), c.lastRow - c.nameRow);
    EXPECT_EQ(excel.FieldCount(), c.fields.size());
    EXPECT_EQ(excel.ExcelType(), c.type);
    // Meanings and flags are compared only after UpdateValueList has run.
    excel.UpdateValueList();
    EXPECT_EQ(Meanings(), c.fields);
    // Without top headers each header equals its column name; with them, every column under a
    // merged range takes that range's text, so C1:F1 gives Bruidegom to columns 3 to 6, while a
    // column under no range, such as Nr, keeps its own name.
    EXPECT_EQ(excel.FieldHeaders(), c.headers.isEmpty() ? excel.FieldNames() : c.headers);
    // A column's flag is set exactly when it received a meaning other than exUndefined.
    for (int i = 0; i < excel.FieldCount(); ++i)
      EXPECT_EQ(excel.FieldAFlag()[i], c.fields[i] != exUndefined) << i;
    EXPECT_TRUE(port.errors.isEmpty());
  }
}

TEST_F(ExcelTest, ColumnNamesAndTypeDetails) {
  // The header has an empty second cell between names, spaces around the third and an empty fourth
  // cell; DataRows(4, 3) adds four data rows of three cells.
  ASSERT_EQ(Open(MakeSheet(Rows({{{"Naam geboreling", "", "  Gemeente  ", ""}}, DataRows(4, 3)}))),
            0);
  // The trailing column without a name is not a column; an inner one is named by its number.
  EXPECT_EQ(excel.FieldNames(), QStringList({"Naam geboreling", "F2", "Gemeente"}));
  // The zero-based counterparts: the names are in sheet row 1, so the data run from index 1 to
  // index 4, and CellText also takes a zero-based row and column.
  EXPECT_EQ(excel.LastCol(), 3);
  EXPECT_EQ(excel.FirstRow0(), 1);
  EXPECT_EQ(excel.LastRow0(), 4);
  EXPECT_EQ(excel.CellText(0, 0), "Naam geboreling");
  EXPECT_EQ(excel.ExcelType(), etGeboorte);
  // The registry kind follows the record type: 1 for etGeboorte, 2 for etDoop and -1 for
  // etBidprenten.
  EXPECT_EQ(excel.ExcelInstantie(), 1);
  EXPECT_TRUE(excel.Indexed());
  EXPECT_TRUE(excel.UsesCode());

  // Setting the type sets the registry kind; an unknown type is detected again on reading.
  excel.SetExcelType(etDoop);
  EXPECT_EQ(excel.ExcelInstantie(), 2);
  excel.SetExcelType(etBidprenten);
  EXPECT_EQ(excel.ExcelInstantie(), -1);
  // The stored type stays etOnbekend, while ExcelType reports the type detected again from the
  // column names.
  excel.SetExcelType(etOnbekend);
  EXPECT_EQ(excel.StoredExcelType(), etOnbekend);
  EXPECT_EQ(excel.ExcelType(), etGeboorte);

  // Prefixes: trimmed, "~" read as a blank in the modified copy, indexes outside 1..3 ignored.
  excel.SetBladText(2, "  f~ ");
  excel.SetBladText(4, "x");
  excel.SetOpmText(1, "~(");
  EXPECT_EQ(excel.GetBladText(2), "f~");
  // Trimming comes before "~" is replaced, so "  f~ " is stored as "f~" and copied as "f ".
  EXPECT_EQ(excel.ModBladText()[1], "f ");
  EXPECT_EQ(excel.GetBladText(4), "");
  EXPECT_EQ(excel.ModOpmText()[0], " (");

  // Closing clears the sheet, the prefixes and the stored type, so ExcelType falls back to
  // etOnbekend.
  excel.CloseExcelFile();
  EXPECT_FALSE(excel.HasFile());
  EXPECT_EQ(excel.CurrSheet(), -1);
  EXPECT_EQ(excel.GetBladText(2), "");
  EXPECT_EQ(excel.ExcelType(), etOnbekend);
}

TEST_F(ExcelTest, RefusesSheetsWithoutRecognisableStart) {
  // Each message names what is missing: rows without merged cells, column names, or data.
  const QString noStart = QStringLiteral(
      "Het begin van de gegevens in het Excel bestand kon niet worden gelocaliseerd. Mogelijk "
      "zijn er teveel rijen met hoofdingen en/of samengevoegde cellen.");
  const QString noNames = QStringLiteral(
      "Het begin van de gegevens in het Excel bestand kon niet worden gelocaliseerd: in de eerste 10 rijen werd "
      "geen gekende kolomnaam gevonden. De rij met kolomnamen moet minstens één naam bevatten met een van de "
      "woorden \"naam\", \"datum\", \"plaats\", \"vader\", \"moeder\", \"kind\", \"name\", \"date\" of \"place\".");
  const QString noData = QStringLiteral("Het blad \"Blad1\" bevat geen rijen met gegevens.");
  struct Case {
    const char* name;
    std::vector<QStringList> rows;
    QStringList merges;
    QString message;
  };
  // Merged ranges on rows 2, 4, 6, 8 and 10 leave no run of plain rows to start from. A names row
  // with no data below it, or an empty sheet, gives the no-data message, and names without a known
  // word give the no-names message.
  const std::vector<Case> cases = {
      {"merged cells in every other row",
       Rows({{{"Naam", "Datum"}}, DataRows(9, 2)}),
       {"A2:B2", "A4:B4", "A6:B6", "A8:B8", "A10:B10"},
       noStart},
      {"column names without data", {{"Naam geboreling", "Datum"}}, {}, noData},
      {"no header word below a title", Rows({{{"Titel"}, {"Nummer", "Wat"}}, DataRows(6, 2)}), {}, noNames},
      {"the row above the data is no header",
       Rows({{{"Titel", ""}, {"Nummer", "Wat"}}, DataRows(4, 2)}),
       {"A1:B1"},
       noNames},
      {"empty sheet", {}, {}, noData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port = RecordingPort();
    // Each refusal returns code 1 with exactly one error.
    EXPECT_EQ(Open(MakeSheet(c.rows, c.merges)), 1);
    EXPECT_EQ(port.errors, QStringList({c.message}));
    // The log line carries the path of this case's file, which Open has just numbered.
    EXPECT_TRUE(port.logged("Fout in bestand: " + path));
    // The workbook stays open without a current sheet, so that another one can be chosen.
    EXPECT_TRUE(excel.HasFile());
    EXPECT_EQ(excel.CurrSheet(), -1);
    EXPECT_EQ(excel.FieldCount(), 0);
  }
}

TEST_F(ExcelTest, ColumnLimits) {
  // 121 named columns: refused with the number 120, without the question about many columns.
  QStringList names;
  for (int i = 1; i <= 121; ++i) names << QStringLiteral("Naam %1").arg(i);
  // The column limit is checked before the wide-sheet question, so no question is asked.
  EXPECT_EQ(Open(MakeSheet(Rows({{names}, DataRows(4, 121)}))), 1);
  EXPECT_EQ(
      port.errors,
      QStringList({"Het bestand bevat meer dan 120 kolommen. Dit kan niet gehanteerd worden."}));
  EXPECT_TRUE(port.questions.isEmpty());

  // 131 used columns of which 3 are named: the question; Yes goes on, No stops.
  std::vector<QStringList> wide = Rows({{{"Naam geboreling", "Datum", "Akte"}}, DataRows(4, 3)});
  // The third sheet row, which is the second data row, is widened to 131 cells with text only in
  // the first and last cell, so the used width reaches column 131 while only three columns are
  // named.
  wide[2] = QStringList(131, QString());
  wide[2][0] = "x";
  wide[2][130] = "y";
  port = RecordingPort();
  port.answers = {Button::Yes};
  // Yes keeps the sheet, and the field count stays at the three named columns.
  EXPECT_EQ(Open(MakeSheet(wide)), 0);
  ASSERT_EQ(port.questions.size(), 1);
  EXPECT_TRUE(port.questions[0].startsWith("Het aantal kolommen in dit bestand lijkt zeer groot."));
  EXPECT_TRUE(port.questions[0].endsWith("correcte resultaat.\r\nVoortgaan?"));
  EXPECT_EQ(excel.FieldCount(), 3);
  port = RecordingPort();
  port.answers = {Button::No};
  // No refuses without any error message and leaves no current sheet.
  EXPECT_EQ(Open(MakeSheet(wide)), 1);
  EXPECT_TRUE(port.errors.isEmpty());
  EXPECT_EQ(excel.CurrSheet(), -1);
}

TEST_F(ExcelTest, DebugLinesAndUnreadableFile) {
  excel.Debug = true;
  // Top header in row 1 merged over A1:B1, names in row 2 and four data rows in rows 3 to 6; the
  // logged numbers below follow from this layout.
  ASSERT_EQ(
      Open(MakeSheet(Rows({{{"Kind", ""}, {"Naam geboreling", "F"}}, DataRows(4, 2)}), {"A1:B1"})),
      0);
  // Each line must appear somewhere in the log; their order is not checked.
  for (const char* line :
       {"LastRow = 6 LastCol = 2", "Slechts enkelvoudige cellen", "We hebben FieldNames",
        "FirstRow = 3 LastRow = 6 RecordCount = 4", "#1 FieldName = Naam geboreling",
        "#2 FieldName = F", "We hebben TopHeaders"})
    EXPECT_TRUE(port.logged(line)) << line;

  port = RecordingPort();
  const QString missing = dir.filePath("bestaat-niet.xlsx");
  // Unlike a refused sheet, a missing path fails with one error and leaves no workbook open.
  EXPECT_EQ(excel.ReadFromFile(missing, port).code(), 1);
  EXPECT_EQ(port.errors.size(), 1);
  EXPECT_FALSE(excel.HasFile());
}

// DetectExcelType works on the column names alone; topHeaders says whether the sheet had merged
// top headers.
TEST(DetectExcelType, WordsOfTheColumnNames) {
  struct Case {
    QStringList names;
    bool topHeaders;
    TExcelType type;
    bool usesCode;
  };
  // Where words of several types meet, as in the case with both death and marriage words, the
  // marriage type wins; etRouwBrieven and etBidprenten are expected only with topHeaders set.
  const std::vector<Case> cases = {
      {{"Naam geboreling", "Datum"}, false, etGeboorte, false},
      {{"Doopdatum", "Geboren"}, false, etDoop, false},  // "bore" and "doop": a baptism register
      {{"Huwelijksdatum", "Naam"}, false, etHuwelijk, false},
      {{"HUWELIJK", "Getuigen"}, false, etTrouw, false},
      {{"Datum overlijden", "Wijziging"}, false, etOverlijden, true},
      {{"Overledene", "Graf"}, false, etBegrafenis, false},
      {{"Overlijden", "Sterfdag", "Huwelijk"}, false, etHuwelijk, false},  // marriage words first
      {{"Kleinkind", "Grootvader"}, false, etGrootOuders, false},
      {{"Naam", "Gemeente"}, false, etOnbekend, true},
      {{"Naam", "Plechtigheid"}, true, etRouwBrieven, false},
      {{"Naam", "Begraafplaats"}, true, etRouwBrieven, false},
      {{"Naam", "Jaar"}, true, etBidprenten, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.join(',').toStdString());
    const DetectedType d = DetectExcelType(c.names, c.topHeaders);
    EXPECT_EQ(d.type, c.type);
    EXPECT_EQ(d.usesCode, c.usesCode);
  }
}

TEST(RecogniseColumn, RulesDecideInOrderAndOnlyForKnownTypes) {
  // Burials: the date column is told apart by its other word; grandparents.
  EXPECT_EQ(RecogniseColumns(etBegrafenis,
                             {"Datum begraving", "Sterfdatum", "Datum", "F4", "Overledene"}, {}),
            (QList<TExcelField>{btDatum, btOvlDatum, exUndefined, btSex, btNaam}));
  // In this type a bare Naam is taken as ptKleinKind.
  EXPECT_EQ(RecogniseColumns(etGrootOuders, {"Kleinkind", "Grootvader", "Grootmoeder", "Naam"}, {}),
            (QList<TExcelField>{ptKleinKind, ptGrootVader, ptGrootMoeder, ptKleinKind}));
  // A column named as a field is that field even where the words would say otherwise.
  EXPECT_EQ(RecogniseColumns(etHuwelijk, {"Echtgenoot", "Vader van bruid"}, {}),
            (QList<TExcelField>{htMan, htVaderVrouw}));
  // "opm" is stronger than "vader"; "prev 4" looks no further than four names back.
  EXPECT_EQ(
      RecogniseColumns(etHuwelijk, {"Echtgenote", "a", "b", "c", "d", "Vader", "Opm. vader"}, {}),
      (QList<TExcelField>{htVrouw, exUndefined, exUndefined, exUndefined, exUndefined, exUndefined,
                          htOpmerking}));
  // Types without recognition rules, including the out-of-range 99, give exUndefined for every
  // column.
  for (int type : {int(etOnbekend), int(etOvlBerichten), 99})
    EXPECT_EQ(RecogniseColumns(type, {"Naam van kind", "Vader", "F3"}, {}),
              (QList<TExcelField>{exUndefined, exUndefined, exUndefined}));
  // "leden" in the top header sets nothing for a column that is neither name nor first names.
  EXPECT_EQ(RecogniseColumn(etBidprenten, {"Dag"}, 0, "Overledene"), exUndefined);
}

}  // namespace
