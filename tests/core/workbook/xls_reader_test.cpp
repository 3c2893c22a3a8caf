/*
 * Tests the BIFF8 record reader on a stream assembled byte by byte, and the compound-file reader
 * on a fixture, both intact and damaged. SampleStream writes a globals substream (date mode, a
 * number format, three XF records, a palette, shared strings split over a CONTINUE record, one
 * sheet entry) followed by one worksheet substream that uses each cell record kind. The sheet
 * entry's stream offset is patched in once the globals' length is known. The tests check each
 * cell's shown text, kind, fill and merge ranges, refusals of protected, older and garbage input,
 * and that every prefix of the stream is read without crashing.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <cstring>

#include "workbook/biff8.h"
#include "workbook/open_workbook.h"
#include "workbook_test_util.h"

using namespace vudad;

namespace {

// Builds a BIFF8 record stream.
struct Biff {
  QByteArray s;
  // Writes a little-endian id and a body length cut to 16 bits, then the body; returning *this
  // lets records be chained.
  Biff& Rec(std::uint16_t id, const QByteArray& body) {
    s += U16(id) + U16(std::uint16_t(body.size())) + body;
    return *this;
  }
  static QByteArray U16(std::uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
  }
  static QByteArray U32(std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
  }
  static QByteArray F64(double d) {
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &d, 8);
    return b;
  }
  static QByteArray Cell(int row, int col, int xf) { return U16(std::uint16_t(row)) + U16(std::uint16_t(col)) + U16(std::uint16_t(xf)); }
  static QByteArray Bof(std::uint16_t type, std::uint16_t version = 0x0600) {
    return U16(version) + U16(type) + QByteArray(12, '\0');
  }
  // Only the number format index, the fill pattern in the top six bits of the second 32-bit word
  // and the colour word are set; because << binds tighter than |, the word is fore as pattern
  // colour with 65 as background index from bit 7 up.
  static QByteArray Xf(int fmt, int pattern, int fore) {
    return U16(0) + U16(std::uint16_t(fmt)) + U16(0) + QByteArray(4, '\0') + U32(0) +
           U32(std::uint32_t(pattern) << 26) + U16(std::uint16_t(fore | 65 << 7));
  }
};

// A workbook with one sheet exercising the records that need care.
QByteArray SampleStream(bool withFilePass = false, std::uint16_t version = 0x0600) {
  Biff g;
  g.Rec(0x0809, Biff::Bof(0x0005, version));
  if (withFilePass) g.Rec(0x002F, QByteArray(6, '\0'));
  g.Rec(0x0022, Biff::U16(1));                           // 1904 date system
  g.Rec(0x041E, Biff::U16(164) + Biff::U16(10) + QByteArray(1, '\0') + "dd/mm/yyyy");
  g.Rec(0x00E0, Biff::Xf(0, 0, 64));                      // xf 0: plain
  g.Rec(0x00E0, Biff::Xf(164, 1, 10));                    // xf 1: date format, solid palette 10
  g.Rec(0x00E0, Biff::Xf(0, 1, 64));                      // xf 2: solid "automatic": no colour
  QByteArray palette = Biff::U16(56);
  // Entry i of the palette record is colour index i + 8, so i == 2 sets index 10, the pattern
  // colour of xf 1; every other entry is black.
  for (int i = 0; i < 56; ++i) palette += i == 2 ? QByteArray("\x12\x34\x56\x00", 4) : QByteArray(4, '\0');
  g.Rec(0x0092, palette);                                 // replaces entry 10
  // SST: "Peeters" in 8 bits, then "Zoë Œ…" whose characters cross into a CONTINUE record
  // that switches to 16-bit storage.
  QByteArray sst = Biff::U32(2) + Biff::U32(2) + Biff::U16(7) + QByteArray(1, '\0') + "Peeters";
  // The length is 5 but only three 8-bit characters fit here, so the reader must take the last two
  // from the CONTINUE record.
  sst += Biff::U16(5) + QByteArray(1, '\0') + "Zo\xEB";
  g.Rec(0x00FC, sst);
  // A continued string fragment starts with its own option byte; 1 switches the rest of the string
  // to 16-bit characters.
  QByteArray cont(1, '\x01');
  cont += Biff::U16(0x20) + Biff::U16(0x0152);            // " Œ" in UTF-16
  g.Rec(0x003C, cont);
  const int boundSheetAt = int(g.s.size());
  g.Rec(0x0085, Biff::U32(0) + QByteArray(1, '\0') + QByteArray(1, '\0') + QByteArray(1, '\x05') + QByteArray(1, '\0') + "Dopen");
  g.Rec(0x000A, {});
  // The worksheet substream is appended right after the globals' EOF, so this length is where its
  // BOF sits in g.s + w.s; it goes 4 bytes into the sheet entry, just past the record header.
  const std::uint32_t sheetAt = std::uint32_t(g.s.size());
  char off[4];
  qToLittleEndian(sheetAt, off);
  g.s.replace(boundSheetAt + 4, 4, QByteArray(off, 4));

  Biff w;
  w.Rec(0x0809, Biff::Bof(0x0010));
  w.Rec(0x00FD, Biff::Cell(0, 0, 0) + Biff::U32(0));      // LABELSST "Peeters"
  w.Rec(0x00FD, Biff::Cell(0, 1, 0) + Biff::U32(1));      // LABELSST across CONTINUE
  w.Rec(0x00FD, Biff::Cell(0, 2, 0) + Biff::U32(7));      // index beyond the table: dropped
  // A FORMULA with a non-numeric result: 0xFFFF in the last two result bytes marks it, and a first
  // byte of 0 says the text comes in the next STRING record.
  w.Rec(0x0006, Biff::Cell(1, 0, 0) + Biff::F64(0) .replace(0, 1, "\0") .replace(6, 2, "\xFF\xFF") + QByteArray(6, '\0'));
  w.Rec(0x0207, Biff::U16(8) + QByteArray(1, '\0') + "berekend");   // its text result
  // Result type 1 (boolean) with value 1 at byte 2; below, type 2 (error) with code 0x07, which
  // the test expects as #DIV/0!.
  QByteArray boolRes(8, '\0');
  boolRes[0] = 1; boolRes[2] = 1; boolRes[6] = char(0xFF); boolRes[7] = char(0xFF);
  w.Rec(0x0006, Biff::Cell(1, 1, 0) + boolRes + QByteArray(6, '\0'));
  QByteArray errRes(8, '\0');
  errRes[0] = 2; errRes[2] = 0x07; errRes[6] = char(0xFF); errRes[7] = char(0xFF);
  w.Rec(0x0006, Biff::Cell(1, 2, 0) + errRes + QByteArray(6, '\0'));
  // A number with xf 1's dd/mm/yyyy format: in the 1904 system 3653 days are ten years plus the
  // leap days of 1904, 1908 and 1912 (3650 + 3), giving 01/01/1914.
  w.Rec(0x0006, Biff::Cell(1, 3, 1) + Biff::F64(3653) + QByteArray(6, '\0'));
  // MULRK: 12.34 as an integer times 100, and 0.5 as a truncated double.
  const std::uint32_t rkInt100 = (1234u << 2) | 3u;
  std::uint64_t bits;
  const double half = 0.5;
  std::memcpy(&bits, &half, 8);
  // An RK double keeps only the top 32 bits of the IEEE value; 0.5 has all-zero low bits,
  // including the two flag bits, so nothing is lost.
  const std::uint32_t rkDouble = std::uint32_t(bits >> 32);
  w.Rec(0x00BD, Biff::U16(2) + Biff::U16(0) + Biff::U16(0) + Biff::U32(rkInt100) + Biff::U16(2) + Biff::U32(rkDouble) + Biff::U16(1));
  w.Rec(0x00BE, Biff::U16(3) + Biff::U16(0) + Biff::U16(1) + Biff::U16(0) + Biff::U16(2) + Biff::U16(2));  // MULBLANK A4:C4
  w.Rec(0x0205, Biff::Cell(4, 0, 0) + QByteArray("\x00\x00", 2));     // BOOLERR false
  w.Rec(0x0205, Biff::Cell(4, 1, 0) + QByteArray("\x2A\x01", 2));     // BOOLERR #N/A
  w.Rec(0x0204, Biff::Cell(4, 2, 0) + Biff::U16(3) + QByteArray(1, '\x01') + QByteArray("G\0e\0n\0", 6));  // LABEL 16-bit
  w.Rec(0x027E, Biff::Cell(65535, 255, 0) + Biff::U32((7u << 2) | 2u));                                // RK at the last cell
  // Each range is first row, last row, first column, last column, zero-based: rows 5 to 6 and
  // columns 0 to 3 become MergedRange{6, 1, 7, 4}; the second range has its last column before its
  // first and a last row of 70000 & 0xFFFF.
  w.Rec(0x00E5, Biff::U16(2) + Biff::U16(5) + Biff::U16(6) + Biff::U16(0) + Biff::U16(3) +
                    Biff::U16(9) + Biff::U16(70000 & 0xFFFF) + Biff::U16(2) + Biff::U16(1));
  w.Rec(0x000A, {});
  return g.s + w.s;
}

TEST(Biff8, EveryCellRecordKindIsRead) {
  Workbook wb;
  const ReadStatus st = ParseBiff8(SampleStream(), wb, {});
  ASSERT_TRUE(st.ok()) << st.error.toStdString();
  ASSERT_EQ(wb.SheetCount(), 1);
  EXPECT_TRUE(wb.Date1904());
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.Name(), "Dopen");
  EXPECT_EQ(s.CellText(1, 1), "Peeters");
  EXPECT_EQ(s.CellText(1, 2), "Zoë Œ");
  EXPECT_EQ(s.Kind(1, 3), CellKind::Empty);
  EXPECT_EQ(s.CellText(2, 1), "berekend");
  EXPECT_EQ(s.Kind(2, 2), CellKind::Bool);
  EXPECT_EQ(s.CellText(2, 2), "WAAR");
  EXPECT_EQ(s.Kind(2, 3), CellKind::Error);
  EXPECT_EQ(s.CellText(2, 3), "#DIV/0!");
  EXPECT_EQ(s.CellText(2, 4), "01/01/1914");
  EXPECT_EQ(s.Fill(2, 4), std::optional<Rgb>(0x123456));
  EXPECT_DOUBLE_EQ(s.Number(3, 1), 12.34);
  EXPECT_DOUBLE_EQ(s.Number(3, 2), 0.5);
  EXPECT_EQ(s.Fill(3, 2), std::nullopt);     // automatic colour
  EXPECT_EQ(s.Kind(4, 1), CellKind::Empty);  // formatted blanks keep their fill
  EXPECT_EQ(s.Fill(4, 1), std::optional<Rgb>(0x123456));
  EXPECT_EQ(s.Find(4, 2), nullptr);           // a blank without format is not stored
  EXPECT_NE(s.Find(4, 3), nullptr);
  EXPECT_EQ(s.Fill(4, 3), std::nullopt);
  EXPECT_EQ(s.CellText(5, 1), "ONWAAR");
  EXPECT_EQ(s.CellText(5, 2), "#N/A");
  EXPECT_EQ(s.CellText(5, 3), "Gen");
  EXPECT_EQ(s.Number(65536, 256), 7);
  ASSERT_EQ(s.MergedRanges().size(), 2u);
  EXPECT_EQ(s.MergedRanges()[0], (MergedRange{6, 1, 7, 4}));
  EXPECT_EQ(s.LastUsedRow(), 65536);
}

TEST(Biff8, RefusalsSayWhy) {
  Workbook wb;
  ReadStatus s = ParseBiff8(SampleStream(true), wb, {});
  EXPECT_EQ(s.error, "Het Excel bestand is met een wachtwoord beveiligd en kan niet gelezen worden.");
  s = ParseBiff8(SampleStream(false, 0x0500), wb, {});
  EXPECT_TRUE(s.error.contains("verouderd formaat")) << s.error.toStdString();
  s = ParseBiff8(QByteArray("garbage"), wb, {});
  EXPECT_FALSE(s.ok());
}

TEST(Biff8, EveryTruncationOfTheStreamIsSurvived) {
  const QByteArray full = SampleStream();
  for (qsizetype n = 0; n < full.size(); ++n) {
    Workbook wb;
    ParseBiff8(full.left(n), wb, {});  // must neither crash nor read beyond the data
  }
  // Offsets and counts that point outside the records.
  QByteArray broken = full;
  // The name is preceded by the 4-byte stream offset and four single bytes (visibility, type,
  // length, flags), so this is the offset's lowest byte; the sheet entry then points away from the
  // worksheet's BOF, and the read must still report success.
  broken[broken.indexOf("Dopen") - 8] = '\x7F';
  Workbook wb;
  EXPECT_TRUE(ParseBiff8(broken, wb, {}).ok());
}

TEST(XlsReader, PropertySetsOfTheFixture) {
  Workbook wb;
  ASSERT_TRUE(ReadWorkbookFile(vudad::test::FixturePath("dopen.xls"), wb).ok());
  EXPECT_TRUE(wb.IsBinary());
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::Summary),
            QStringList({"Title=Doopregister Leuven", "Subject=Dopen 1905-1910", "Author=Werkgroep Merovald",
                         "AppName=Microsoft Excel", "CreateTime=2020-03-04 05:06:07"}));
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::Document),
            QStringList({"Category=Parochieregisters", "Company=Stadsarchief Leuven"}));
  EXPECT_EQ(wb.properties.Lines(PropertyGroup::UserDefined),
            QStringList({"Gemeente=Leuven", "Parochie=Sint-Pieter (bijgewerkt door Hélène)"}));
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.CellText(3, 2), "01/04/1905");
  EXPECT_EQ(s.CellText(4, 3), "1.000.000,00");
  EXPECT_TRUE(s.CellText(7, 1).endsWith(" Œ einde"));  // shared string continued in 16 bits
}

TEST(XlsReader, DamagedCompoundFilesAreRefused) {
  const QByteArray good = vudad::test::ReadFixture("dopen.xls");
  ASSERT_FALSE(good.isEmpty());
  const std::uint32_t fatSector = qFromLittleEndian<std::uint32_t>(good.constData() + 0x4C);
  // The 512-byte header precedes sector 0, so with 512-byte sectors sector n starts at (n + 1) *
  // 512, and its first entry describes sector 0.
  const qsizetype fat0 = (qsizetype(fatSector) + 1) * 512;  // the entry of sector 0
  auto withFat0 = [&](std::uint32_t v) {
    QByteArray d = good;
    qToLittleEndian(v, d.data() + fat0);
    return d;
  };
  struct Case {
    const char* what;
    QByteArray data;
  };
  QByteArray badShift = good;
  badShift[0x1E] = 20;
  // Sector 0's entry is made to point at itself, past the file's end, or to end the chain at once;
  // byte 0x1E is the sector shift, so 20 would mean 1 MB sectors.
  const Case cases[] = {
      {"loop", withFat0(0)},
      {"outside", withFat0(0x00FFFFF0)},
      {"early end", withFat0(0xFFFFFFFE)},
      {"sector size", badShift},
      {"cut", good.left(1500)},
      {"header only", good.left(512)},
  };
  for (const Case& c : cases) {
    Workbook wb;
    const Status s = ReadWorkbookData(c.data, "x", wb);
    EXPECT_FALSE(s.ok()) << c.what;
    EXPECT_TRUE(s.message().startsWith("Het Excel bestand is beschadigd")) << c.what << ": " << s.message().toStdString();
  }
}

}  // namespace
