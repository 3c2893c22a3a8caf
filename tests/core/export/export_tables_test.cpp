// The export of tables: what lands on the sheets (columns, names, numbers, dates, partners
// and persons, correction marks), the checks and messages of the work bench's export, the
// property sets of an .xls, and the command line.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "export/export_layout.h"
#include "export/export_tables.h"
#include "export/export_texts.h"
#include "export_fixture.h"
#include "export_test_util.h"
#include "import/excel_field.h"
#include "model/datum.h"
#include "workbook/open_workbook.h"

using namespace vudad;
using vudad::test::ExportFixture;

namespace {

// The texts of one sheet row of our reader (0-based row), over the given columns.
QStringList RowTexts(const Sheet& s, int row, int columns) {
  // Converts the 0-based row and columns to the sheet's 1-based ValueText coordinates.
  QStringList out;
  for (int c = 0; c < columns; ++c) out << s.ValueText(row + 1, c + 1);
  return out;
}

TEST(ExportTexts, NamesSexesFamiliesAndWidths) {
  EXPECT_EQ(ExportNameText("Peeters", "Jan"), "Peeters, Jan");
  EXPECT_EQ(ExportNameText("Peeters", ""), "Peeters");
  EXPECT_EQ(ExportNameText("", "Jan"), "???, Jan");
  EXPECT_EQ(ExportNameText("", ""), "");
  // Only 1 and 2 have letters, M and V; 3, 0 and 4 all give "?".
  EXPECT_EQ(ExportSexText(1) + ExportSexText(2) + ExportSexText(3) + ExportSexText(0) + ExportSexText(4), "MV?");
  // The outer bars are dropped, and the inner bars become ", ".
  EXPECT_EQ(ExportFamiliesText("|Peeters|Van den Broeck|"), "Peeters, Van den Broeck");
  EXPECT_EQ(ExportIndicatorStatusText(0x400), "Ongehuwd");
  EXPECT_EQ(ExportIndicatorStatusText(0x800), "Relig.");
  // Bits other than 0x400 and 0x800 give no status text.
  EXPECT_EQ(ExportIndicatorStatusText(0x200), "");
  // The width is the number of decimal digits: 99 needs 2 and 100 needs 3.
  const int widths[][2] = {{1, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999, 3}, {1000, 4}, {9999, 4}, {10000, 5}};
  for (const auto& w : widths) EXPECT_EQ(ExportNumberWidth(w[0]), w[1]) << w[0];
}

// Every column meaning of the six indexed types is shown in a column whose title names it,
// so that a correction mark lands on the right cell.
TEST(ExportLayout, EveryColumnMeaningHasTheColumnOfItsTitle) {
  // Each case pairs a field meaning with its akte type and the title expected over the column that
  // holds it.
  const struct {
    TExcelField field;
    int type;
    const char* title;
  } cases[] = {
      {gtNaam, 1, "Naam boreling"},        {gtFamNaam, 1, "Erkend door"},      {gtBron, 1, "Geïndexeerd door"},
      {htMan, 2, "Echtgenoot: naam"},      {htGebDatumVrouw, 2, "Gbodatum"},   {htExPartner, 2, "Vorig huwelijk"},
      {otGebPlaats, 3, "Gboplaats"},       {otPartner, 3, "Gehuwd met"},       {otLokaliteit, 3, "Lokaliteit"},
      {dtLocoMeter, 4, "Plaatsvervanger"}, {dtGebPlaatsMoeder, 4, "Gboplaats moeder"}, {dtErkend, 4, "Erkend door"},
      {ttGetuige, 5, "Naam getuige"},      {ttOpmerking, 5, "Opmerking"},      {btOvlDatum, 6, "Datum overlijden"},
      {btSex, 6, "Geslacht"},              {btPartner, 6, "Gehuwd met"},
  };
  for (const auto& c : cases) {
    // A negative column means the type's layout has no column for that meaning.
    const int col = ColumnOfExcelField(c.type, c.field);
    ASSERT_GE(col, 0) << ExcelFieldName(c.field).toStdString();
    EXPECT_EQ(ExportLayoutOf(c.type)->titles.value(col), QString::fromUtf8(c.title)) << ExcelFieldName(c.field).toStdString();
  }
  // Every meaning of a type's range has a column on its sheet, except the placeholders; none
  // of another type's range has.
  for (int type : {1, 2, 3, 4, 5, 6}) {
    // Walks every field number from 1 to kLastExcelField: a column must exist exactly when the
    // field belongs to this type and is not a placeholder.
    for (int f = 1; f <= kLastExcelField; ++f) {
      const bool own = ExcelFieldRecordType(TExcelField(f)) == type && !IsPlaceholderField(TExcelField(f));
      EXPECT_EQ(ColumnOfExcelField(type, f) >= 0, own) << type << " " << ExcelFieldName(TExcelField(f)).toStdString();
    }
    // The titles list has one entry for each column from 0 to lastColumn.
    EXPECT_EQ(ExportLayoutOf(type)->titles.size(), ExportLayoutOf(type)->lastColumn + 1);
  }
}

class ExportTables : public ExportFixture {};

TEST_F(ExportTables, BirthsOfAnInstantieWithRunWidthsNamesAndDates) {
  // 250 aktes in 1850 need three digits; gebGeslacht cycles 1, 2, 3, 0, so the first akte is "M".
  for (int n = 1; n <= 250; ++n)
    Row("BSgeboorten", {{"gebID", n * 8 + 1}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", 10},
                        {"gebAkteNr", Nr(1850, n)}, {"gebNaam", "Peeters"}, {"gebVoornaam", "Jan"},
                        {"gebDatum", 18500305}, {"gebGeslacht", n % 4}});
  for (int n = 1; n <= 75; ++n)
    Row("BSgeboorten", {{"gebID", (300 + n) * 8 + 1}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", 10},
                        {"gebAkteNr", Nr(1851, n)}, {"gebVoornaam", "Anna"}, {"gebDatum", 18510300},
                        {"gebNaamVader", "Maes"}, {"gebVoornaamVader", "Karel"}, {"gebLokaliteit", "Erembodegem"}});
  Row("DBopmerkingen", {{"opmID", 1}, {"opmRef", 9}, {"opmOpmerking", "Erkend bij huwelijk"}});
  Row("DBErkenningen", {{"erkID", 3}, {"erkDetails", "Werkgroep Aalst"}});
  // brnBron is empty, so the source cell takes erkDetails of recognition 3, "Werkgroep Aalst".
  Row("DBbronnen", {{"brnID", 1}, {"brnRef", 9}, {"brnBron", ""}, {"brnErkenning", 3}});
  Open();
  const QString path = dir.path("geboorten.XLSX");
  ExportOptions options;
  // The ISO notation writes 18500305 as "1850-03-05" and keeps a zero day as "-00".
  options.notation = int(DateNotation::Iso);
  ExportSummary sum;
  ASSERT_TRUE(ExportGridSelection(port, session, path, {{1, 3, 10, 1}}, options, &sum).ok()) << port.errors.join('\n').toStdString();
  // 250 + 75 = 325 aktes.
  EXPECT_EQ(sum.aktes, 325);
  EXPECT_TRUE(port.texts().last().endsWith("Bestand schrijven...")) << port.texts().join('\n').toStdString();

  Workbook wb;
  ASSERT_TRUE(test::ReadOurs(path, wb));
  EXPECT_EQ(wb.format, WorkbookFormat::Xlsx);  // capitals in the extension
  ASSERT_EQ(wb.SheetCount(), 1);
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.Name(), "QVZ Data");
  EXPECT_EQ(RowTexts(s, 0, 12), ExportLayoutOf(1)->titles);
  EXPECT_EQ(RowTexts(s, 1, 12), (QStringList{"Aalst", "AAL-1850-001", "", "1850-03-05", "M", "Peeters, Jan", "", "", "",
                                             "Erkend bij huwelijk", "Werkgroep Aalst", ""}));
  // Sheet row 251 holds the 250th akte of 1850, because row 1 holds the titles.
  EXPECT_EQ(s.ValueText(251, 2), "AAL-1850-250");
  // 0-based row 251 is sheet row 252, the first akte of 1851.
  EXPECT_EQ(RowTexts(s, 251, 12), (QStringList{"Aalst", "AAL-1851-01", "", "1851-03-00", "", "???, Anna", "Maes, Karel",
                                               "", "", "", "", "Erembodegem"}));
  EXPECT_EQ(s.ValueText(326, 2), "AAL-1851-75");
  // 1 title row + 325 aktes = 326 rows.
  EXPECT_EQ(s.RowCount(), 326);
}

TEST_F(ExportTables, MarriagePartnersOnceEachWithTheLaterSourceAndTheirMarks) {
  Row("BShuwelijken", {{"huwID", 10}, {"huwTafel", 1}, {"huwGemeente", 1}, {"huwInstantie", 10}, {"huwAkteNr", Nr(1860, 7)},
                       {"huwDatum", 18600412}, {"huwNaamMan", "De Smet"}, {"huwVoornaamMan", "Pieter"},
                       {"huwGebDatumMan", -30000000}, {"huwNaamVrouw", "Van Acker"}, {"huwVoornaamVrouw", "Rosalie"},
                       {"huwGebPlaatsVrouw", "Erpe"}});
  // Three earlier partners on the marriage, each expected in its own column.
  for (int k = 1; k <= 3; ++k)
    Row("DBpartners", {{"parID", k}, {"parNaam", QStringLiteral("Partner%1").arg(k)}, {"parVoornaam", "X"}, {"parRef", 10}});
  Row("DBbronnen", {{"brnID", 1}, {"brnRef", 10}, {"brnBron", "Bron A"}, {"brnErkenning", 0}});
  Row("DBbronnen", {{"brnID", 2}, {"brnRef", 10}, {"brnBron", "Bron B"}, {"brnErkenning", 0}});
  // Red on the groom's name, blue on the second earlier partner.
  Row("DBaanpassingen", {{"aanID", 1}, {"aanTable", 2}, {"aanField", int(htMan)}, {"aanRefAkte", 10}, {"aanRef", 10}, {"aanProp", 1}});
  // aanRef 2 is parID 2, so the blue mark follows that partner row and lands in column 16, not on
  // the first partner.
  Row("DBaanpassingen", {{"aanID", 2}, {"aanTable", 11}, {"aanField", 0}, {"aanRefAkte", 10}, {"aanRef", 2}, {"aanProp", 2}});
  Open();
  const QString path = dir.path("huwelijk.xlsx");
  ASSERT_TRUE(ExportGridSelection(port, session, path, {{2, 4, 1, 2}}, {}).ok());
  const test::PeerBook peer = test::ReadWithPeer(path);
  ASSERT_EQ(peer.sheets.size(), 1u);
  const test::PeerSheet& p = peer.sheets[0];
  QStringList row;
  // Reads the 21 columns, 0 to 20, of the first data row, which is peer row 1.
  for (int c = 0; c <= 20; ++c) row << p.Text(1, c);
  // One akte in its year gives a one-digit number, "AAL-1860-7". The default notation writes dates
  // in Dutch words, and the negative groom value becomes "30 jaren". Only "Bron B" shows of the
  // two sources.
  EXPECT_EQ(row, (QStringList{"Aalst", "AAL-1860-7", "", "12 april 1860", "", "De Smet, Pieter", "", "30 jaren", "", "",
                              "Van Acker, Rosalie", "Erpe", "", "", "", "Partner1, X", "Partner2, X", "Partner3, X", "",
                              "Bron B", ""}));
  EXPECT_EQ(p.cells.at({1, 5}).color, "FF0000");
  EXPECT_EQ(p.cells.at({1, 16}).color, "0000FF");
  EXPECT_NE(p.cells.at({1, 15}).color, "0000FF");
  // Group borders after columns 4, 14 and 18, and at the last column; the last row closes.
  for (int c : {4, 14, 18, 20}) EXPECT_EQ(p.cells.at({1, c}).right, "medium") << c;
  for (int c : {3, 5, 15}) EXPECT_EQ(p.cells.at({1, c}).right, "thin") << c;
  EXPECT_EQ(p.cells.at({1, 0}).bottom, "medium");
  EXPECT_EQ(p.cells.at({0, 7}).value, "Gbodatum");
  EXPECT_TRUE(p.cells.at({0, 7}).bold);
  // Widths: the longest text plus three, in units of 259/256 character.
  EXPECT_NEAR(p.widths.at(10), (QString("Van Acker, Rosalie").size() + 3) * 259 / 256.0, 1.0);
}

TEST_F(ExportTables, PersonsBeyondTheirGroupStopThereWithALogLine) {
  Row("BSoverlijden", {{"ovlID", 11}, {"ovlTafel", 2}, {"ovlGemeente", 1}, {"ovlInstantie", 10}, {"ovlAkteNr", Nr(1870, 3)},
                       {"ovlNaam", "Claes"}, {"ovlVoornaam", "Maria"}, {"ovlGeslacht", 2}});
  // Five spouses, but the expected sheet below has four spouse columns, so the fifth is logged and
  // left out.
  for (int k = 1; k <= 5; ++k)
    Row("DBpartners", {{"parID", k}, {"parNaam", QStringLiteral("Echtgenoot%1").arg(k)}, {"parVoornaam", "Jan"}, {"parRef", 11}});
  Row("PRdopen", {{"dpnID", 12}, {"dpnTafel", 3}, {"dpnGemeente", 1}, {"dpnInstantie", 11}, {"dpnAkteNr", Nr(1780, 1)},
                  {"dpnNaam", "Wouters"}, {"dpnVoornaam", "Petrus"}, {"dpnNaamPeter", "Wouters"}, {"dpnVoornaamPeter", "Jan"}});
  Row("DBpersonen", {{"prsID", 1}, {"prsType", 21}, {"prsNaam", "Loco"}, {"prsVoornaam", "Peter"}, {"prsRef", 12}});
  Row("DBpersonen", {{"prsID", 2}, {"prsType", 22}, {"prsNaam", "Loco"}, {"prsVoornaam", "Meter"}, {"prsRef", 12}});
  Row("DBpersonen", {{"prsID", 3}, {"prsType", 5}, {"prsNaam", "Erkenner"}, {"prsVoornaam", ""}, {"prsRef", 12}});
  // One of these persons must produce the "Onbekende persoon" line checked below.
  Row("DBpersonen", {{"prsID", 4}, {"prsType", 17}, {"prsNaam", "Peter?"}, {"prsVoornaam", ""}, {"prsRef", 12}});
  Open();
  const QString path = dir.path("twee.xls");
  ExportSummary sum;
  // Exporting by IDs gives one sheet per akte type present, in type order: 3 and then 4.
  ASSERT_TRUE(ExportAkteIDs(port, session, path, {11, 12}, {}, &sum).ok()) << port.errors.join('\n').toStdString();
  EXPECT_EQ(sum.sheetTypes, (QVector<int>{3, 4}));
  const QStringList log = port.texts();
  // Exactly one log line may start with "Schrijven .".
  EXPECT_TRUE(log.filter(QRegularExpression("^Schrijven \\.")).size() == 1) << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains("De gegevens werden opgeslaan..."));
  EXPECT_TRUE(port.logged("Onbekende persoon"));
  EXPECT_TRUE(log.contains("Akte AAL-1870-3: geen kolom \"Gehuwd met\" meer vrij voor Echtgenoot5, Jan; deze persoon "
                           "werd niet geëxporteerd."))
      << log.join('\n').toStdString();

  Workbook wb;
  ASSERT_TRUE(test::ReadOurs(path, wb));
  ASSERT_EQ(wb.SheetCount(), 2);
  EXPECT_EQ(wb.SheetAt(1)->Name(), "Blad BS Overlijdens");
  EXPECT_EQ(wb.SheetAt(2)->Name(), "Blad PR Dopen");
  // Columns 11–14 hold the first four spouses; column 15 stays empty, so Echtgenoot5 is missing
  // from the sheet.
  EXPECT_EQ(RowTexts(*wb.SheetAt(1), 1, 17).mid(10, 6),
            (QStringList{"", "Echtgenoot1, Jan", "Echtgenoot2, Jan", "Echtgenoot3, Jan", "Echtgenoot4, Jan", ""}));
  EXPECT_EQ(RowTexts(*wb.SheetAt(2), 1, 19).mid(12, 5),
            (QStringList{"Wouters, Jan", "Loco, Peter", "", "Loco, Meter", "Erkenner"}));
}

TEST_F(ExportTables, InMemoriamPairsFamiliesAndStatusFromIndicators) {
  // In Memoriam aktes use negative IDs; instantie 13 is expected to appear by name as "Rouwbrieven
  // Merovald".
  Row("IMrouwbrieven", {{"rbrID", -10}, {"rbrTafel", 0}, {"rbrGemeente", -1}, {"rbrInstantie", 13}, {"rbrBladNr", "12"},
                        {"rbrNaam", "Goossens"}, {"rbrVoornaam", "Emma"}, {"rbrGeslacht", 2}, {"rbrOvlDatum", 19450102},
                        {"rbrFamilies", "|Goossens|Aerts|"}, {"rbrRouwDienst", "Sint-Martinuskerk"}});
  Row("DBpersonen", {{"prsID", 1}, {"prsType", 24}, {"prsNaam", "Aerts"}, {"prsVoornaam", "Jozef"}, {"prsRef", -10}});
  Row("DBpersonen", {{"prsID", 2}, {"prsType", 16}, {"prsNaam", "Smets"}, {"prsVoornaam", "Karel"}, {"prsRef", -10}});
  Row("IMrouwbrieven", {{"rbrID", -18}, {"rbrTafel", 0}, {"rbrGemeente", -1}, {"rbrInstantie", 13}, {"rbrNaam", "Hermans"},
                        {"rbrVoornaam", "Louis"}, {"rbrIndicators", 0x400}});
  Open();
  const QString path = dir.path("rouw.xlsx");
  // Rows come in ID order whatever order the IDs are given in.
  ASSERT_TRUE(ExportAkteIDs(port, session, path, {-10, -18, 0, 16}, {}).ok());
  Workbook wb;
  ASSERT_TRUE(test::ReadOurs(path, wb));
  ASSERT_EQ(wb.SheetCount(), 1);
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.Name(), "Blad IM Rouwbrieven");
  // In ID order: -18 before -10.
  EXPECT_EQ(RowTexts(s, 1, 20).mid(13, 3), (QStringList{"", "Ongehuwd", ""}));
  // The families text "|Goossens|Aerts|" exports as "Goossens, Aerts". Each person becomes a pair
  // of cells: a role text ("Wed.", "Partner") followed by the name.
  EXPECT_EQ(RowTexts(s, 2, 20), (QStringList{"Rouwbrieven Merovald", "12", "Goossens, Emma", "V", "", "", "", "2 januari 1945",
                                             "", "", "", "Goossens, Aerts", "Sint-Martinuskerk", "", "Wed.", "Aerts, Jozef",
                                             "Partner", "Smets, Karel", "", ""}));
}

TEST_F(ExportTables, TafelViewWritesOneSheetPerTypeAndCollectionViewItsOwnAktes) {
  Row("BSgeboorten", {{"gebID", 9}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", 10}, {"gebAkteNr", Nr(1850, 1)}, {"gebNaam", "A"}});
  Row("BSoverlijden", {{"ovlID", 11}, {"ovlTafel", 2}, {"ovlGemeente", 1}, {"ovlInstantie", 10}, {"ovlAkteNr", Nr(1850, 1)}, {"ovlNaam", "B"}});
  Row("PRdopen", {{"dpnID", 12}, {"dpnTafel", 3}, {"dpnGemeente", 1}, {"dpnInstantie", 12}, {"dpnAkteNr", Nr(1790, 4)}, {"dpnNaam", "C"}});
  Row("PRdopen", {{"dpnID", 20}, {"dpnTafel", 3}, {"dpnGemeente", 1}, {"dpnInstantie", 12}, {"dpnAkteNr", Nr(1790, 5)}, {"dpnNaam", "D"}});
  Open();
  const QString two = dir.path("twee.xlsx");
  // Two selections of different types give two sheets, each named after its type.
  ASSERT_TRUE(ExportGridSelection(port, session, two, {{2, 4, 1, 1}, {2, 4, 2, 3}}, {}).ok());
  Workbook wb;
  ASSERT_TRUE(test::ReadOurs(two, wb));
  ASSERT_EQ(wb.SheetCount(), 2);
  EXPECT_EQ(wb.SheetAt(1)->Name(), "Blad BS Geboorten");
  EXPECT_EQ(wb.SheetAt(2)->Name(), "Blad BS Overlijdens");
  EXPECT_EQ(wb.SheetAt(2)->ValueText(2, 6), "B");

  // The collection view's units are its series and tafels: their aktes are written.
  const QString vzm = dir.path("verzameling.xlsx");
  ExportSummary sum;
  // Both collection units hold baptisms of instantie 12, so one "QVZ Data" sheet holds the two
  // aktes in akte number order.
  ASSERT_TRUE(ExportGridSelection(port, session, vzm, {{4, 3, 12, 4}, {4, 4, 3, 4}}, {}, &sum).ok());
  EXPECT_EQ(sum.aktes, 2);
  Workbook wv;
  ASSERT_TRUE(test::ReadOurs(vzm, wv));
  EXPECT_EQ(wv.SheetAt(1)->Name(), "QVZ Data");
  EXPECT_EQ(RowTexts(*wv.SheetAt(1), 1, 8), (QStringList{"Kerkboeken: Erpe", "AAL_PKRK%V$KRK-1790-4", "", "", "", "", "", "C"}));
  EXPECT_EQ(wv.SheetAt(1)->ValueText(3, 8), "D");

  // A unit of one type without aktes of that type.
  port.errors.clear();
  EXPECT_FALSE(ExportGridSelection(port, session, dir.path("leeg.xlsx"), {{1, 3, 13, 7}}, {}).ok());
  EXPECT_FALSE(QFileInfo::exists(dir.path("leeg.xlsx")));
}

TEST_F(ExportTables, TooManyRowsForAnXlsLeaveItsSheetEmpty) {
  // A recursive CTE inserts 70,000 births. That is more than the 65,536 rows an .xls sheet can
  // hold.
  file.Exec("INSERT INTO BSgeboorten (gebID, gebTafel, gebGemeente, gebInstantie, gebAkteNr, gebNaam) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
            "SELECT i * 8 + 1, 1, 1, 10, i * 8, 'Naam' FROM n");
  Open();
  const QString path = dir.path("veel.xls");
  ExportSummary sum;
  // The export still counts as successful: it reports the error, counts the sheet as too large and
  // writes that sheet without cells.
  ASSERT_TRUE(ExportGridSelection(port, session, path, {{2, 4, 1, 1}}, {}, &sum).ok());
  EXPECT_EQ(port.errors, QStringList{"Er zijn te veel gegevens voor dit MS Excel bestand. Gebruik het 2007 XLSX formaat."});
  EXPECT_EQ(sum.sheetsTooLarge, 1);
  Workbook wb;
  ASSERT_TRUE(test::ReadOurs(path, wb));
  ASSERT_EQ(wb.SheetCount(), 1);
  EXPECT_EQ(wb.SheetAt(1)->CellCount(), 0u);
}

TEST_F(ExportTables, ADamagedCorrectionMarkStopsTheExportWithoutAFile) {
  Row("BSgeboorten", {{"gebID", 9}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", 10}, {"gebAkteNr", Nr(1850, 1)}});
  // The correction mark names field 200, which the export must reject as a database error.
  Row("DBaanpassingen", {{"aanID", 1}, {"aanTable", 1}, {"aanField", 200}, {"aanRefAkte", 9}, {"aanRef", 9}, {"aanProp", 1}});
  Open();
  const QString path = dir.path("fout.xlsx");
  EXPECT_FALSE(RunWerkbankExport(port, session, path, {{2, 4, 1, 1}}, 1).ok());
  EXPECT_EQ(port.errors, QStringList{"Fout met de databank. De gegevens hebben een incorrect ID nummer."});
  EXPECT_TRUE(port.texts().contains("Foutencode 11")) << port.texts().join('\n').toStdString();
  // No file and no hidden partial file with "fout" in its name may remain in the directory.
  EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList({"*fout*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExportTables, TheWorkbenchChecksAskAndStop) {
  Session closed;
  bool several = false;
  RecordingPort p0;
  // A session that was never opened is refused before any selection is looked at.
  EXPECT_FALSE(StartWerkbankExport(p0, closed, {{2, 4, 1, 1}}, several).ok());
  EXPECT_EQ(p0.errors, QStringList{"De databank is niet open. "});
  Open();
  // A case with answers expects exactly that question and no error. A case with no answers and a
  // message expects that error, and one with an empty message expects neither.
  const struct {
    TGridSelections selections;
    std::deque<Button> answers;
    bool ok;
    bool several;
    const char* message;  // the error box, or the question
  } cases[] = {
      {{}, {}, false, false, "Er werden geen gegevens in de databank geselecteerd."},
      {{{1, 3, 13, 9}}, {}, false, false,
       "Ten minste één van de geselecteerde gegevens kan niet geëxporteerd worden in deze versie van het programma. De "
       "operatie wordt afgebroken."},
      {{{1, 3, 10, 1}, {1, 3, 10, 3}}, {}, true, true, ""},
      {{{2, 4, 1, 1}}, {}, true, false, ""},
      {{{2, 4, 3, 4}}, {Button::No}, false, false,
       "Ten minste één selectie bevat gegevens die geplaatst zijn in een verzameling. Het resulterende Excel bestand kan "
       "mogelijk niet correct terug ingelezen worden. Doorgaan?"},
      {{{4, 3, 12, 4}}, {Button::Yes}, true, false,
       "Ten minste één selectie bevat gegevens die geplaatst zijn in een verzameling. Het resulterende Excel bestand kan "
       "mogelijk niet correct terug ingelezen worden. Doorgaan?"},
  };
  for (const auto& c : cases) {
    RecordingPort p;
    p.answers = c.answers;
    // several is an out parameter, reset so that each case starts from false.
    several = false;
    SCOPED_TRACE(c.message);
    EXPECT_EQ(StartWerkbankExport(p, session, c.selections, several).ok(), c.ok);
    EXPECT_EQ(several, c.several);
    const QString m = QString::fromUtf8(c.message);
    if (!c.answers.empty()) {
      EXPECT_EQ(p.questions, QStringList{m});
      EXPECT_TRUE(p.errors.isEmpty());
    } else if (!m.isEmpty()) {
      EXPECT_EQ(p.errors, QStringList{m});
    } else {
      EXPECT_TRUE(p.errors.isEmpty());
      EXPECT_TRUE(p.questions.isEmpty());
    }
  }
}

TEST_F(ExportTables, AnXlsOfTheWorkbenchCarriesItsPropertiesAndAnXlsxNone) {
  Row("BSgeboorten", {{"gebID", 9}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", 10}, {"gebAkteNr", Nr(1850, 1)}});
  Row("BSoverlijden", {{"ovlID", 11}, {"ovlTafel", 2}, {"ovlGemeente", 1}, {"ovlInstantie", 10}, {"ovlAkteNr", Nr(1850, 1)}});
  Open();
  const TGridSelections gemeenteView = {{1, 3, 10, 1}, {1, 3, 10, 2}, {1, 3, 10, 3}};
  const QString xls = dir.path("met.xls");
  // gemeenteView selects three types of instantie 10, though no marriage akte exists.
  ASSERT_TRUE(RunWerkbankExport(port, session, xls, gemeenteView, 1).ok());
  Workbook wb;
  ASSERT_TRUE(test::ReadOurs(xls, wb));
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::Summary),
            (QStringList{"Title=Merovald databank", "Subject=Selectie van akten uit de databank",
                         "Author=Werkgroep Merovald", "AppName=DAVez 4i6"}));
  // One user-defined line per selection, marriages included, even though that sheet is not
  // written.
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::UserDefined),
            (QStringList{"0: Aalst=BS Geboorten", "1: Aalst=BS Huwelijken", "2: Aalst=BS Overlijdens"}));
  EXPECT_EQ(wb.SheetCount(), 2);  // no marriages: their sheet is not made

  // Builds the properties directly, without writing a file, for a selection of a tafel and a
  // collection series.
  const DocumentProperties tafels = WerkbankExportProperties(session.catalogs(), {{2, 4, 2, 3}, {4, 4, 3, 4}});
  EXPECT_EQ(tafels.Lines(PropertyGroup::UserDefined), QStringList{"0: Bestand=overlijdens.xlsx"});

  const QString xlsx = dir.path("zonder.xlsx");
  ASSERT_TRUE(RunWerkbankExport(port, session, xlsx, gemeenteView, 1).ok());
  Workbook wx;
  ASSERT_TRUE(test::ReadOurs(xlsx, wx));
  EXPECT_FALSE(wx.properties.Lines(PropertyGroup::Summary).join('\n').contains("Merovald"));
  EXPECT_TRUE(wx.properties.userDefined.empty());
}

TEST_F(ExportTables, TheCommandLineExportsTafelsMunicipalitiesAndIDs) {
  Row("BSgeboorten", {{"gebID", 9}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", 10}, {"gebAkteNr", Nr(1850, 1)},
                      {"gebNaam", "Peeters"}, {"gebDatum", 18500305}});
  Row("BSoverlijden", {{"ovlID", 11}, {"ovlTafel", 2}, {"ovlGemeente", 1}, {"ovlInstantie", 10}, {"ovlAkteNr", Nr(1850, 1)}});
  Row("PRdopen", {{"dpnID", 12}, {"dpnTafel", 3}, {"dpnGemeente", 1}, {"dpnInstantie", 12}, {"dpnAkteNr", Nr(1790, 4)}});
  // Runs the CLI and returns its exit code; stderr is copied into err when it is given, and the
  // wait is limited to 60 seconds.
  auto cli = [](const QStringList& args, QString* err = nullptr) {
    QProcess p;
    p.start(QStringLiteral(VUDAD_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  };
  QString err;
  const QString out = dir.path("cli.xls");
  // The "kort" notation writes 18500305 as "05.03.1850".
  ASSERT_EQ(cli({"export", file.path(), out, "--tafel", "1", "--datum", "kort"}, &err), 0) << err.toStdString();
  Workbook a;
  ASSERT_TRUE(test::ReadOurs(out, a));
  EXPECT_EQ(a.SheetAt(1)->ValueText(2, 4), "05.03.1850");
  // Aalst holds a series of a collection as well: --yes answers the question about it.
  ASSERT_EQ(cli({"export", file.path(), dir.path("gem.xlsx"), "--gemeente", "aalst", "--yes"}, &err), 0) << err.toStdString();
  Workbook b;
  ASSERT_TRUE(test::ReadOurs(dir.path("gem.xlsx"), b));
  // The gemeente holds births, deaths and baptisms, so three sheets are written.
  EXPECT_EQ(b.SheetCount(), 3);
  QFile ids(dir.path("ids.txt"));
  ASSERT_TRUE(ids.open(QIODevice::WriteOnly));
  // IDs may be separated by newlines or commas, and 11 is listed twice.
  ids.write("11\n9, 11\n");
  ids.close();
  ASSERT_EQ(cli({"export", file.path(), dir.path("ids.xlsx"), "--ids", ids.fileName()}, &err), 0) << err.toStdString();
  // Progress texts are written to stderr.
  EXPECT_TRUE(err.contains("De gegevens werden opgeslaan...")) << err.toStdString();
  // Usage errors give exit code 2: an unsupported extension, or --tafel together with --instantie.
  EXPECT_EQ(cli({"export", file.path(), dir.path("x.csv"), "--tafel", "1"}), 2);
  EXPECT_EQ(cli({"export", file.path(), dir.path("x.xlsx"), "--tafel", "1", "--instantie", "10"}), 2);
  // A failed export gives exit code 1, with the reason on stderr.
  EXPECT_EQ(cli({"export", file.path(), dir.path("x.xlsx"), "--tafel", "9"}, &err), 1);
  EXPECT_TRUE(err.contains("De tafel met ID 9 bestaat niet in deze databank.")) << err.toStdString();
  EXPECT_EQ(cli({"export", file.path(), dir.path("x.xlsx"), "--tafel", "3"}, &err), 1);  // in a collection: asked, no
  EXPECT_TRUE(err.contains("VRAAG: Ten minste één selectie")) << err.toStdString();
  // With --yes the question about the collection is answered yes and the export succeeds.
  EXPECT_EQ(cli({"export", file.path(), dir.path("x.xlsx"), "--tafel", "3", "--yes"}, &err), 0) << err.toStdString();
}

}  // namespace
