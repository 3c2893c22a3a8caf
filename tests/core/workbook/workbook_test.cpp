/*
 * Tests the in-memory sheet model built through SheetBuilder: cell ordering and overwrite,
 * extents, last used row, merged-range lookup and column naming. It also tests OpenWorkbook's
 * reporting of a failed open and content-based format detection. The model tests add cells to a
 * sheet sharing the workbook's string and style tables and must call Finish before querying.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "base/recording_port.h"
#include "workbook/open_workbook.h"
#include "workbook_test_util.h"

using namespace vudad;

namespace {

TEST(WorkbookModel, CellsOutOfOrderAreSortedAndTheLaterOneWins) {
  Workbook wb;
  wb.sheets.emplace_back(wb.shared, "x");
  Sheet& s = wb.sheets.back();
  const std::uint32_t a = wb.shared->strings.Add(u"a"), b = wb.shared->strings.Add(u"b");
  // The builder accepts at most 100 rows and 10 columns, and Add returns false for any position
  // outside them.
  SheetBuilder builder(s, 100, 10);
  EXPECT_TRUE(builder.Add(5, 2, NumberCell(1, 0)));
  EXPECT_TRUE(builder.Add(2, 3, TextCell(a, 0)));
  EXPECT_TRUE(builder.Add(5, 1, NumberCell(2, 0)));
  EXPECT_TRUE(builder.Add(2, 3, TextCell(b, 0)));
  EXPECT_FALSE(builder.Add(101, 1, NumberCell(3, 0)));  // beyond the sheet
  EXPECT_FALSE(builder.Add(1, 11, NumberCell(3, 0)));
  builder.Finish();
  // Three cells, not four: the second value at (2, 3) replaces the first.
  EXPECT_EQ(s.CellCount(), 3u);
  EXPECT_EQ(s.CellText(2, 3), "b");
  EXPECT_EQ(s.Number(5, 1), 2);
  EXPECT_EQ(s.Number(5, 2), 1);
  EXPECT_EQ(s.RowCount(), 5);
  EXPECT_EQ(s.ColCount(), 3);
  ASSERT_EQ(s.StoredRowCount(), 2u);
  // Row 5 got its two cells in reverse column order, and both end up stored in one row.
  EXPECT_EQ(s.StoredRow(1).end - s.StoredRow(1).begin, 2);
}

TEST(WorkbookModel, LastUsedRowSkipsBlankAndFormattedRows) {
  Workbook wb;
  wb.shared->styles.push_back({0, kRed});
  wb.sheets.emplace_back(wb.shared, "x");
  Sheet& s = wb.sheets.back();
  SheetBuilder builder(s, 100, 10);
  builder.Add(1, 1, TextCell(wb.shared->strings.Add(u"Naam"), 0));
  builder.Add(3, 2, NumberCell(0, 0));
  builder.Add(4, 1, TextCell(wb.shared->strings.Add(u"   "), 0));
  builder.Add(6, 4, BlankCell(1));
  builder.Finish();
  EXPECT_EQ(s.RowCount(), 6);
  EXPECT_EQ(s.ColCount(), 4);
  // Row 4 holds only spaces and row 6 only a styled blank, so neither counts. A number 0 does
  // count, which makes row 3 the last used row, while RowCount still reaches 6.
  EXPECT_EQ(s.LastUsedRow(), 3);
  EXPECT_EQ(s.Fill(6, 4), std::optional<Rgb>(kRed));
}

TEST(WorkbookModel, MergedRangesAreFoundAndClampedToTheSheet) {
  Workbook wb;
  wb.sheets.emplace_back(wb.shared, "x");
  Sheet& s = wb.sheets.back();
  SheetBuilder builder(s, 100, 10);
  builder.AddMerged({1, 1, 1, 3});
  // The range runs past the 100 × 10 sheet and is cut down to end at (100, 10).
  builder.AddMerged({50, 8, 500, 99});
  builder.Finish();
  ASSERT_NE(s.MergedAt(1, 2), nullptr);
  EXPECT_EQ(*s.MergedAt(1, 2), (MergedRange{1, 1, 1, 3}));
  EXPECT_EQ(s.MergedAt(2, 2), nullptr);
  EXPECT_EQ(*s.MergedAt(100, 10), (MergedRange{50, 8, 100, 10}));
}

TEST(WorkbookModel, ColumnNames) {
  for (const auto& [col, name] : {std::pair{1, "A"}, {26, "Z"}, {27, "AA"}, {256, "IV"}, {16384, "XFD"}}) {
    EXPECT_EQ(ColumnName(col), name);
    EXPECT_EQ(ColumnFromName(QString::fromLatin1(name)), col);
  }
  // A name containing anything but letters gives 0, which is not a valid 1-based column.
  EXPECT_EQ(ColumnFromName(u"A1"), 0);
}

TEST(OpenWorkbook, FailureShowsTheReasonAndLogsTheFile) {
  RecordingPort port;
  Workbook wb;
  const QString missing = QStringLiteral("/nonexistent/akten.xlsx");
  const Status status = OpenWorkbook(missing, port, wb);
  // The status is already marked shown, so Report on it must not add a second error box.
  EXPECT_EQ(status.code(), 1);
  // Told once: a caller that passes the failure on and reports it shows no second box.
  EXPECT_TRUE(status.shown());
  (void)status.Report(port);
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_EQ(port.errors[0], "Het bestand \"akten.xlsx\" kon niet worden geopend.");
  EXPECT_EQ(status.message(), port.errors[0]);
  // The log holds the full path, while the message shows only the file name.
  EXPECT_TRUE(port.logged("Fout in bestand: /nonexistent/akten.xlsx"));
  EXPECT_EQ(wb.SheetCount(), 0);
}

TEST(OpenWorkbook, FormatIsChosenByContentNotByName) {
  EXPECT_EQ(DetectWorkbookFormat("PK\x03\x04rest"), WorkbookFormat::Xlsx);
  EXPECT_EQ(DetectWorkbookFormat("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"), WorkbookFormat::Xls);
  EXPECT_EQ(DetectWorkbookFormat("Naam,Datum"), WorkbookFormat::Text);
  // An .xls file renamed to .csv is still read as a binary workbook.
  const QString copy = QDir::tempPath() + "/vudad_dopen_als_tekst.csv";
  // The old copy is removed first, since QFile::copy does not overwrite an existing file.
  QFile::remove(copy);
  ASSERT_TRUE(QFile::copy(vudad::test::FixturePath("dopen.xls"), copy));
  Workbook wb;
  ASSERT_TRUE(ReadWorkbookFile(copy, wb).ok());
  EXPECT_EQ(wb.format, WorkbookFormat::Xls);
  EXPECT_EQ(wb.SheetAt(1)->Name(), "Dopen Leuven");
  QFile::remove(copy);
}

}  // namespace
