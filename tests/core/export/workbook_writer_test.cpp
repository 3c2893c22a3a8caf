// The workbook writers (.xlsx through libxlsxwriter, .xls of our own): what they write comes
// back whole through our reader and through an independent one, with looks, widths, sheet
// names and, for .xls, the property sets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "export_test_util.h"
#include "support/temp_db.h"
#include "workbook/ole2_file.h"
#include "workbook/property_set.h"
#include "workbook/workbook_writer.h"
#include "workbook/xls_writer.h"
#include "support/status_ok.h"

using namespace vudad;
using vudad::test::ReadOurs;
using vudad::test::ReadWithPeer;

namespace {

// Only the last extension picks the format: .xlsx in any letter case gives Xlsx, and every other
// ending here, .xls or even .bak, gives Xls. An .xlsx directory name or inner extension does not
// count.
TEST(WriteFormatOfPath, TheFinalExtensionDecides) {
  const struct {
    const char* path;
    WorkbookFormat format;
  } cases[] = {
      {"uit.xlsx", WorkbookFormat::Xlsx},      {"UIT.XLSX", WorkbookFormat::Xlsx},
      {"uit.xls", WorkbookFormat::Xls},        {"uit.xlsx.xls", WorkbookFormat::Xls},
      {"map.xlsx/uit.xls", WorkbookFormat::Xls}, {"uit.xls.xlsx", WorkbookFormat::Xlsx},
      {"uit.xlsx.bak", WorkbookFormat::Xls},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteFormatOfPath(c.path), c.format) << c.path;
}

// A text long enough to need several records of the shared-string table of an .xls.
QString LongText() {
  QString s;
  // Appends numbered chunks, each with characters outside Latin-1, until the text holds at least
  // 9000 characters. Every call builds the same text, so the write and both reads compare against
  // it.
  for (int i = 0; s.size() < 9000; ++i) s += QStringLiteral("Randnota %1 ĳ € ").arg(i);
  return s;
}

// Texts a spreadsheet could take for a formula (=, +, @, -), for a number with a leading zero or
// for a phone number, plus accented and CJK text. Every one must come back as text, unchanged.
const QStringList kTexts = {QStringLiteral("Peeters, Jan"), QStringLiteral("=1+1"), QStringLiteral("+32 9 123"),
                            QStringLiteral("@naam"), QStringLiteral("-5"), QStringLiteral("Ĳzerman, Zoë Ørsted"),
                            QStringLiteral("日本"), QStringLiteral("0123")};

// Parameterised on the file extension, so each test runs once per writer. Path puts the named file
// in a fresh temporary directory, and WriteFormatOfPath picks the writer from that name.
class WriterTest : public ::testing::TestWithParam<const char*> {
 protected:
  QString Path(const QString& stem) const { return dir.path(stem + QLatin1Char('.') + QLatin1String(GetParam())); }
  test::TempDir dir;
};

TEST_P(WriterTest, TextsLooksAndWidthsComeBack) {
  const QString path = Path("boek");
  auto created = CreateWorkbookWriter(WriteFormatOfPath(path), path);
  ASSERT_TRUE(IsOk(created.status()));
  std::unique_ptr<WorkbookWriter> w = std::move(*created);
  ASSERT_TRUE(w->AddSheet("Blad BS Geboorten"));
  CellLook title;
  title.title = true;
  title.bottomMedium = true;
  // The peer sees the title look as bold and centred with a medium bottom. The right side, which
  // was not asked for, comes back thin, as does the bottom of the body cells.
  w->WriteText(0, 0, "Gemeente", title);
  w->WriteBlank(0, 1, title);
  for (int i = 0; i < kTexts.size(); ++i) {
    CellLook look;
    // Colours cycle by i % 3: 1 is red, 2 is blue and 0 is black. Black is only checked to be
    // neither red nor blue, since a reader may report it as the automatic colour.
    look.color = i % 3 == 1 ? CellColor::Red : i % 3 == 2 ? CellColor::Blue : CellColor::Black;
    look.rightMedium = true;
    w->WriteText(i + 1, 0, kTexts[i], look);
    // Blank cells with the default look: the peer sees them as blank in .xls and as an empty
    // number cell in .xlsx.
    w->WriteBlank(i + 1, 1, {});
  }
  w->WriteText(int(kTexts.size()) + 1, 0, LongText(), {});
  // The width is in 1/256 of a character, so the peer should see 15 × 259 / 256 ≈ 15.17
  // characters, within one character.
  w->SetColumnWidth(0, 15 * 259);
  ASSERT_TRUE(w->AddSheet("QVZ Data"));
  w->WriteText(0, 2, "tweede", {});
  // Sheets count from zero here: the second sheet becomes active, and the peer reports it as 1.
  w->SetActiveSheet(1);
  ASSERT_TRUE(w->Close()) << w->error().toStdString();

  Workbook ours;
  ASSERT_TRUE(ReadOurs(path, ours));
  ASSERT_EQ(ours.SheetCount(), 2);
  // Our reader counts sheets, rows and columns from 1. The writer's cell (0, 0) is therefore
  // ValueText(1, 1), and each body row i + 1 is read at i + 2.
  const Sheet& s = *ours.SheetAt(1);
  EXPECT_EQ(s.Name(), "Blad BS Geboorten");
  EXPECT_EQ(s.ValueText(1, 1), "Gemeente");
  for (int i = 0; i < kTexts.size(); ++i) {
    EXPECT_EQ(s.Kind(i + 2, 1), CellKind::Text) << i;
    EXPECT_EQ(s.ValueText(i + 2, 1), kTexts[i]);
  }
  EXPECT_EQ(s.ValueText(int(kTexts.size()) + 2, 1), LongText());
  EXPECT_EQ(ours.SheetAt(2)->Name(), "QVZ Data");
  EXPECT_EQ(ours.SheetAt(2)->ValueText(1, 3), "tweede");

  // The peer reader counts from 0, so its coordinates are the writer's own.
  const test::PeerBook peer = ReadWithPeer(path);
  ASSERT_EQ(peer.sheets.size(), 2u);
  EXPECT_EQ(peer.active, 1);
  const test::PeerSheet& p = peer.sheets[0];
  EXPECT_EQ(p.name, "Blad BS Geboorten");
  const test::PeerCell& t = p.cells.at({0, 0});
  EXPECT_EQ(t.value, "Gemeente");
  EXPECT_TRUE(t.bold);
  EXPECT_EQ(t.align, "center");
  EXPECT_EQ(t.bottom, "medium");
  EXPECT_EQ(t.right, "thin");
  EXPECT_EQ(p.cells.at({0, 1}).bottom, "medium");
  for (int i = 0; i < kTexts.size(); ++i) {
    const test::PeerCell& c = p.cells.at({i + 1, 0});
    SCOPED_TRACE(kTexts[i].toStdString());
    EXPECT_EQ(c.type, "s");  // never a formula or a number
    EXPECT_EQ(c.value, kTexts[i]);
    EXPECT_FALSE(c.bold);
    EXPECT_EQ(c.right, "medium");
    EXPECT_EQ(c.bottom, "thin");
    if (i % 3 == 1) {
      EXPECT_EQ(c.color, "FF0000");
    } else if (i % 3 == 2) {
      EXPECT_EQ(c.color, "0000FF");
    } else {
      EXPECT_TRUE(c.color != "FF0000" && c.color != "0000FF") << c.color.toStdString();
    }
    EXPECT_EQ(p.cells.at({i + 1, 1}).type, GetParam() == QLatin1String("xls") ? "blank" : "n");
    EXPECT_EQ(p.cells.at({i + 1, 1}).value, "");
  }
  EXPECT_EQ(p.Text(int(kTexts.size()) + 1, 0), LongText());
  ASSERT_TRUE(p.widths.count(0));
  EXPECT_NEAR(p.widths.at(0), 15 * 259 / 256.0, 1.0);
  EXPECT_EQ(peer.sheets[1].Text(0, 2), "tweede");
}

// Abandon after writing must leave the old content of an existing target. It must also leave no
// other file in the directory; hidden files are counted, so a leftover temporary file would show.
TEST_P(WriterTest, AFailedOrAbandonedFileLeavesTheTargetAsItWas) {
  const QString path = Path("bestaand");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("oud");
  }
  auto created = CreateWorkbookWriter(WriteFormatOfPath(path), path);
  ASSERT_TRUE(IsOk(created.status()));
  std::unique_ptr<WorkbookWriter> w = std::move(*created);
  ASSERT_TRUE(w->AddSheet("Blad"));
  w->WriteText(0, 0, "nieuw", {});
  w->Abandon();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "oud");
  EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);

  // A target in a directory that does not exist is refused when the writer is created, before
  // anything is written.
  const auto refused =
      CreateWorkbookWriter(WriteFormatOfPath(path), dir.path(QStringLiteral("geen/map/boek.") + QLatin1String(GetParam())));
  EXPECT_FALSE(refused.ok());
  EXPECT_TRUE(refused.status().message().contains("kon niet worden aangemaakt")) << refused.status().message().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, WriterTest, ::testing::Values("xlsx", "xls"));

// Summary properties may be given by numeric identifier or by name, and our reader returns them
// named. So 2, 4 and 18 read back as Title, Author and AppName in the order given. User-defined
// names keep their text and their non-ASCII values.
TEST(XlsWriter, PropertySetsReadBack) {
  test::TempDir dir;
  const QString path = dir.path("eigenschappen.xls");
  auto created = CreateWorkbookWriter(WorkbookFormat::Xls, path);
  ASSERT_TRUE(IsOk(created.status()));
  std::unique_ptr<WorkbookWriter> w = std::move(*created);
  ASSERT_TRUE(w->AddSheet("QVZ Data"));
  w->WriteText(0, 0, "x", {});
  DocumentProperties props;
  props.summary = {{"2", "Merovald databank"}, {"Subject", "Selectie van akten uit de databank"},
                   {"4", "Werkgroep Merovald"}, {"18", "DAVez 4i6"}};
  props.userDefined = {{"0: Aalst", "BS Geboorten"}, {"1: Bestand", "tafel Ĳzer é.xlsx"}};
  w->SetProperties(props);
  ASSERT_TRUE(w->Close()) << w->error().toStdString();

  Workbook wb;
  ASSERT_TRUE(ReadOurs(path, wb));
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::Summary),
            (QStringList{"Title=Merovald databank", "Subject=Selectie van akten uit de databank",
                         "Author=Werkgroep Merovald", "AppName=DAVez 4i6"}));
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::UserDefined),
            (QStringList{"0: Aalst=BS Geboorten", "1: Bestand=tafel Ĳzer é.xlsx"}));
}

// Enough cells for more than 109 sectors of the allocation table, so that its extension is
// written too; both readers must follow it to the last cell.
TEST(XlsWriter, AWorkbookOfTheLargestSheetReadsBack) {
  test::TempDir dir;
  const QString path = dir.path("groot.xls");
  auto created = CreateWorkbookWriter(WorkbookFormat::Xls, path);
  ASSERT_TRUE(IsOk(created.status()));
  std::unique_ptr<WorkbookWriter> w = std::move(*created);
  // This is the .xls writer's row limit. The sheet below is filled up to it with four text columns
  // per row, and xlrd reports that as 65535 rows.
  ASSERT_EQ(w->MaxRows(), kMaxWrittenRowsXls);
  ASSERT_TRUE(w->AddSheet("Blad"));
  for (int r = 0; r < kMaxWrittenRowsXls; ++r)
    for (int c = 0; c < 4; ++c) w->WriteText(r, c, QStringLiteral("rij %1 kolom %2 ééé").arg(r).arg(c), {});
  ASSERT_TRUE(w->Close());
  // Each 512-byte sector of the allocation table lists 128 sectors of 512 bytes. A file larger
  // than 109 such tables' worth needs the extension this test is about.
  EXPECT_GT(QFileInfo(path).size(), 109 * 128 * 512);

  Workbook wb;
  ASSERT_TRUE(ReadOurs(path, wb));
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.RowCount(), kMaxWrittenRowsXls);
  // Counting from one, row kMaxWrittenRowsXls, column 4 is the writer's last row, column 3.
  EXPECT_EQ(s.ValueText(kMaxWrittenRowsXls, 4), QStringLiteral("rij %1 kolom 3 ééé").arg(kMaxWrittenRowsXls - 1));
  EXPECT_EQ(s.ValueText(30000, 2), "rij 29999 kolom 1 ééé");

  QProcess p;
  // xlrd, separate from the peer script, reads the same file with zero-based indices. It prints
  // the row and column counts, the last row's fourth cell and the first cell of row 12345.
  p.start("/usr/bin/python3",
          {"-c", "import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
                 "print(s.nrows, s.ncols, s.cell_value(s.nrows - 1, 3), s.cell_value(12345, 0), sep='|')",
           path});
  ASSERT_TRUE(p.waitForFinished(300000));
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QStringLiteral("65535|4|rij 65534 kolom 3 ééé|rij 12345 kolom 0 ééé"))
      << p.readAllStandardError().toStdString();
}

}  // namespace
