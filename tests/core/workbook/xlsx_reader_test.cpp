#include <gtest/gtest.h>

#include "workbook/open_workbook.h"
#include "workbook_test_util.h"

using namespace vudad;
using vudad::test::MakeXlsx;
using vudad::test::MakeZip;

namespace {

Status Read(const QByteArray& data, Workbook& wb, const ReadLimits& limits = {}) {
  return ReadWorkbookData(data, QStringLiteral("x"), wb, limits);
}

TEST(XlsxReader, HandmadePartsPropertiesAndShownTexts) {
  Workbook wb;
  ASSERT_TRUE(ReadWorkbookFile(vudad::test::FixturePath("huwelijken.xlsx"), wb).ok());
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.CellText(1, 3), "Huwelijksdatum");     // rich runs joined, phonetic text left out
  EXPECT_EQ(s.CellText(2, 2), "Vermeulen, Anaïs");   // inline rich text
  EXPECT_EQ(s.CellText(2, 3), "01/01/1914");         // custom date format, 1904 system
  EXPECT_EQ(s.CellText(3, 4), "Nr. 007");            // custom format with a literal
  EXPECT_EQ(s.CellText(3, 6), "1/01/1904");          // built-in 14
  EXPECT_EQ(s.CellText(3, 1), "berekend");           // cached text of a formula
  EXPECT_EQ(s.CellText(3, 2), "WAAR");
  EXPECT_EQ(s.Kind(4, 5), CellKind::Empty);          // a formatted blank cell
  EXPECT_EQ(s.LastUsedRow(), 4);
  ASSERT_NE(s.MergedAt(5, 3), nullptr);
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::Summary),
            QStringList({"Title=Huwelijken Gent", "Author=Anaïs Lefèvre", "LastAuthor=Jan",
                         "CreateTime=2023-05-06 07:08:09", "AppName=Microsoft Excel"}));
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::Document), QStringList({"Company=Stadsarchief"}));
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::UserDefined), QStringList({"Gemeente=Sint-Niklaas", "Aantal=42"}));
  EXPECT_FALSE(wb.IsBinary());
}

TEST(XlsxReader, ReferencesBeyondTheSheetAreDroppedAndRangesClamped) {
  Workbook wb;
  const QByteArray data = MakeXlsx(
      R"(<row r="1"><c r="A1"><v>1</v></c><c r="XFE1"><v>2</v></c><c><v>3</v></c></row>)"
      R"(<row r="1048577"><c r="A1048577"><v>4</v></c></row>)"
      R"(<row r="7"><c r="B7" t="s"><v>99</v></c><c r="C7" s="12345"><v>5</v></c><c r="D7" t="d"><v>2024-02-29</v></c></row>)"
      R"(</sheetData><mergeCells><mergeCell ref="A1:ZZZZ99999999"/><mergeCell ref="B2:A1"/><mergeCell ref="nonsense"/></mergeCells><sheetData>)");
  const Status st = Read(data, wb);
  ASSERT_TRUE(st.ok()) << st.message().toStdString();
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.Number(1, 1), 1);
  EXPECT_EQ(s.ColCount(), 4);               // XFE1 dropped, and the cell after it (XFF1) too
  EXPECT_EQ(s.Kind(1, 2), CellKind::Empty);
  EXPECT_EQ(s.RowCount(), 7);
  EXPECT_EQ(s.Kind(7, 2), CellKind::Empty);  // shared string index out of range
  EXPECT_EQ(s.CellText(7, 3), "5");          // unknown style: the default one
  EXPECT_EQ(s.CellText(7, 4), "45351");      // ISO date stored as its serial number
  ASSERT_EQ(s.MergedRanges().size(), 2u);
  EXPECT_EQ(s.MergedRanges()[0], (MergedRange{1, 1, 1048576, 16384}));
  EXPECT_EQ(s.MergedRanges()[1], (MergedRange{1, 1, 2, 2}));  // corners in either order
}

TEST(XlsxReader, DtdAndEntitiesAreRefused) {
  Workbook wb;
  const QByteArray laughs =
      R"(<!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>)";
  const Status s = Read(MakeXlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&b;</t></is></c></row>)", {}, laughs), wb);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.message().contains("DTD")) << s.message().toStdString();
  EXPECT_EQ(wb.SheetCount(), 0);
  // An external entity is no better.
  const QByteArray external = R"(<!DOCTYPE worksheet [<!ENTITY x SYSTEM "file:///etc/passwd">]>)";
  EXPECT_FALSE(Read(MakeXlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&x;</t></is></c></row>)", {}, external), wb).ok());
}

TEST(XlsxReader, ZipBombsAreStoppedAtTheCaps) {
  ReadLimits limits;
  limits.maxEntryBytes = 1 << 20;
  limits.maxTotalBytes = 3 << 20;
  // One sheet that unpacks to 4 MB (it compresses to a few kB).
  const QByteArray big = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(4 << 20, 'x') + "</t></is></c></row>";
  Workbook wb;
  Status s = Read(MakeXlsx(big), wb, limits);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "Het onderdeel \"xl/worksheets/sheet1.xml\" van het Excel bestand is uitgepakt groter dan 1 MB en wordt niet gelezen.");
  // Many parts under the entry cap that together pass the total.
  limits.maxEntryBytes = 8 << 20;
  limits.maxTotalBytes = 2 << 20;
  s = Read(MakeXlsx(big), wb, limits);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.message().contains("uitgepakt groter dan 2 MB")) << s.message().toStdString();
}

TEST(XlsxReader, ALargeSheetIsReadWholeAcrossUnpackedPieces) {
  // Over the size from which a part is unpacked ahead of the parser, in pieces whose borders
  // fall inside tags and texts.
  QByteArray rows;
  const int count = 60000;
  for (int r = 1; r <= count; ++r)
    rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) +
            "\" t=\"inlineStr\"><is><t>rij " + QByteArray::number(r) + " é</t></is></c><c r=\"B" +
            QByteArray::number(r) + "\"><v>" + QByteArray::number(r * 3) + "</v></c></row>";
  ASSERT_GT(rows.size(), 4 << 20);
  Workbook wb;
  ASSERT_TRUE(Read(MakeXlsx(rows), wb).ok());
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.LastUsedRow(), count);
  for (const int r : {1, 9999, 31337, count}) {
    EXPECT_EQ(s.CellText(r, 1), QStringLiteral("rij %1 é").arg(r));
    EXPECT_EQ(s.CellText(r, 2), QString::number(r * 3));
  }
}

TEST(XlsxReader, DamagedContainersFailCleanly) {
  Workbook wb;
  const QByteArray good = MakeXlsx(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
  ASSERT_TRUE(Read(good, wb).ok());
  const QByteArray cases[] = {
      good.left(good.size() / 2),                                                // cut short
      MakeXlsx(R"(<row r="1"><c r="A1"><v>1</v></row>)"),                        // mismatched tags
      MakeZip({{"_rels/.rels", "<Relationships/>"}}),                            // no workbook part
      QByteArray("PK\x03\x04") + QByteArray(100, '\0'),
  };
  // Also with every part unpacked on the read-ahead thread.
  ReadLimits ahead;
  ahead.readAheadFrom = 0;
  for (const ReadLimits& limits : {ReadLimits(), ahead}) {
    for (const QByteArray& data : cases) {
      Workbook w;
      const Status s = Read(data, w, limits);
      EXPECT_FALSE(s.ok());
      EXPECT_FALSE(s.message().isEmpty());
      EXPECT_EQ(w.SheetCount(), 0);
    }
  }
  Workbook w;
  ASSERT_TRUE(Read(good, w, ahead).ok());
  EXPECT_EQ(w.SheetAt(1)->CellText(1, 1), "1");
}

TEST(XlsxReader, CellBudgetIsEnforced) {
  ReadLimits limits;
  limits.maxCells = 3;
  QByteArray rows;
  for (int r = 1; r <= 5; ++r) rows += QByteArray("<row r=\"") + QByteArray::number(r) + "\"><c><v>1</v></c></row>";
  Workbook wb;
  const Status s = Read(MakeXlsx(rows), wb, limits);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.message().contains("meer dan 3 cellen"));
}

}  // namespace
