/*
 * Tests the delimited-text reader through ReadWorkbookFile on fixture files and through
 * ReadWorkbookData on raw bytes. The tests cover encoding detection (UTF-8 with a byte-order mark,
 * Windows-1252 fallback, UTF-16), quoting and line ends, and the line-length and cell-count limits
 * with their Dutch error messages.
 */
#include <gtest/gtest.h>

#include "workbook/open_workbook.h"
#include "workbook/text_reader.h"
#include "workbook_test_util.h"

using namespace vudad;
using vudad::test::FixturePath;

namespace {

// Reads raw bytes under the name "tekst". Without a status pointer a failure fails the test here.
// With one, the status is handed back for the caller to check, and the workbook is returned either
// way.
Workbook ReadText(const QByteArray& data, Status* status = nullptr, const ReadLimits& limits = {}) {
  Workbook wb;
  const Status s = ReadWorkbookData(data, QStringLiteral("tekst"), wb, limits);
  if (status) *status = s;
  else EXPECT_TRUE(s.ok()) << s.message().toStdString();
  return wb;
}

TEST(TextReader, Utf8WithBomKeepsLeadingZerosQuotesAndLineBreaks) {
  Workbook wb;
  ASSERT_TRUE(ReadWorkbookFile(FixturePath("akten_utf8.csv"), wb).ok());
  ASSERT_EQ(wb.SheetCount(), 1);
  const Sheet& s = *wb.SheetAt(1);
  // The sheet takes the file name without its extension.
  EXPECT_EQ(s.Name(), "akten_utf8");
  EXPECT_EQ(s.CellText(1, 1), "Naam");  // no byte-order mark in the first value
  EXPECT_EQ(s.CellText(2, 2), "00123");
  EXPECT_EQ(s.Kind(2, 2), CellKind::Text);
  EXPECT_EQ(s.CellText(2, 3), "zegt \"ja\", en gaat");
  EXPECT_EQ(s.CellText(2, 4), "12/05/1850");
  EXPECT_EQ(s.CellText(3, 1), "De Smet, Élise");
  // A CR LF inside quotes stays in the value instead of ending the row.
  EXPECT_EQ(s.CellText(3, 3), "twee\r\nregels");
  EXPECT_EQ(s.Kind(4, 1), CellKind::Empty);  // ",,," holds no values
  EXPECT_EQ(s.CellText(5, 1), "Ünal Zoë");
  // Row 4 holds no values, yet the last used row is 5 and the width is the four columns of the
  // header.
  EXPECT_EQ(s.LastUsedRow(), 5);
  EXPECT_EQ(s.ColCount(), 4);
}

TEST(TextReader, BytesThatAreNotUtf8AreWindows1252) {
  Workbook wb;
  ASSERT_TRUE(ReadWorkbookFile(FixturePath("akten_ansi.csv"), wb).ok());
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.CellText(2, 1), "Lefèvre Cécile");
  EXPECT_EQ(s.CellText(2, 2), "Liège");
  EXPECT_EQ(s.CellText(3, 1), "Œuvray");
  EXPECT_EQ(s.CellText(3, 2), "€ 5");
}

TEST(TextReader, LineEndsAndQuoting) {
  struct Case {
    QByteArray data;
    int row, col;
    QString text;
  };
  // Four quote characters are a quoted field that holds one doubled quote, so the value is a
  // single quote.
  const Case cases[] = {
      {"a\rb\rc", 3, 1, "c"},                      // CR alone ends a line
      {"a\nb\r\nc", 3, 1, "c"},
      {"\"x\"y,z", 1, 1, "xy"},                  // text after a closing quote is kept
      {"\"open,never closed", 1, 1, "open,never closed"},
      {"\"\"\"\"", 1, 1, "\""},
      {"1,2\n\n3", 3, 1, "3"},                    // an empty line is an empty row
      {QByteArrayLiteral("\xFF\xFE" "a\0,\0b\0"), 1, 2, "b"},  // UTF-16 with byte-order mark
  };
  for (const Case& c : cases) {
    const Workbook wb = ReadText(c.data);
    EXPECT_EQ(wb.SheetAt(1)->CellText(c.row, c.col), c.text) << c.data.toStdString();
  }
}

TEST(TextReader, OverlongLineIsRefusedWithItsNumber) {
  ReadLimits limits;
  limits.maxLineChars = 1000;
  Status s;
  QByteArray data = "kort\n" + QByteArray(5000, 'x') + "\n";
  Workbook wb = ReadText(data, &s, limits);
  ASSERT_FALSE(s.ok());
  // The whole read fails, not just that line, so no sheet is kept. The message names the 1-based
  // line number and the limit.
  EXPECT_EQ(s.message(), "Regel 2 van het tekstbestand is langer dan 1000 tekens en kan niet gelezen worden.");
  EXPECT_EQ(wb.SheetCount(), 0);
  // An unterminated quote cannot swallow the rest of a file either.
  data = "a\n\"" + QByteArray(5000, 'x');
  // Text inside an open quote runs on as one line and so meets the same length limit.
  ReadText(data, &s, limits);
  EXPECT_FALSE(s.ok());
}

TEST(TextReader, CellLimitIsEnforced) {
  ReadLimits limits;
  limits.maxCells = 10;
  Status s;
  // The three rows hold 12 values, more than the limit of 10.
  ReadText(QByteArray("1,2,3,4,5\n6,7,8,9,10\n11,12\n"), &s, limits);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.message().contains("meer dan 10 cellen")) << s.message().toStdString();
}

}  // namespace
