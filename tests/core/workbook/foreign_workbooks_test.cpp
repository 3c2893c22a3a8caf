// Workbooks as other programs write them: dates before 1900, extension elements, other stream
// and part names, old and unsupported formats, overlong texts and delimiters other than ",".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>

#include "base/recording_port.h"
#include "workbook/biff8.h"
#include "workbook/number_format.h"
#include "workbook/open_workbook.h"
#include "workbook/text_reader.h"
#include "workbook_test_util.h"

using namespace vudad;
using vudad::test::FixturePath;
using vudad::test::MakeXlsx;
using vudad::test::MakeZip;
using vudad::test::ReadFixture;

namespace {

// Reads from memory under the name "x", using default limits unless a test passes its own.
Status Read(const QByteArray& data, Workbook& wb, const ReadLimits& limits = {}) {
  return ReadWorkbookData(data, QStringLiteral("x"), wb, limits);
}

// --- dates before the epoch --------------------------------------------------------------------

TEST(ForeignWorkbooks, NegativeSerialsAreDatesBeforeTheEpoch) {
  struct Case {
    double serial;
    bool date1904;
    const char* shown;
  };
  // dd/mm/yyyy in both date systems. In the 1900 system, -1 is the day before serial 0, and
  // -693593 is the earliest serial still shown, as 01/01/0001.
  const Case cases[] = {
      {-1, false, "29/12/1899"},    {-18188, false, "14/03/1850"}, {-36556, false, "28/11/1799"},
      {-693593, false, "01/01/0001"}, {-1, true, "31/12/1903"},    {-19650, true, "14/03/1850"},
      {-0.5, false, "29/12/1899"},  // the time of day counts forward from the day before
  };
  for (const Case& c : cases) {
    const std::optional<QString> s = FormatNumber(c.serial, u"dd/mm/yyyy", c.date1904);
    ASSERT_TRUE(s.has_value()) << c.serial;
    EXPECT_EQ(*s, c.shown) << c.serial << (c.date1904 ? " (1904)" : "");
  }
  EXPECT_FALSE(FormatNumber(-693594, u"dd/mm/yyyy", false).has_value());  // before the year 1
  EXPECT_EQ(FormatNumber(-18188, u"0", false), "-18188");                   // not a date format
}

TEST(ForeignWorkbooks, PreEpochDateCellsOfAWrittenWorkbookShowTheirDates) {
  // openpyxl stores dates before 1900 (before 1904 in the other system) as negative serials.
  for (const char* file : {"voor1900.xlsx", "voor1900_1904.xlsx"}) {
    // Both fixtures put the same dates in column 4, rows 2 to 4, so one list of expected texts
    // serves the 1900 and the 1904 system.
    Workbook wb;
    const Status s = ReadWorkbookFile(FixturePath(file), wb);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    const Sheet& sheet = *wb.SheetAt(1);
    EXPECT_EQ(sheet.CellText(2, 4), "14/03/1850") << file;
    EXPECT_EQ(sheet.CellText(3, 4), "28/11/1799") << file;
    EXPECT_EQ(sheet.CellText(4, 4), "29/12/1899") << file;
  }
}

// --- elements of other namespaces -------------------------------------------------------------

QByteArray WorkbookWith(const QByteArray& workbookXml, const QByteArray& sheetXml = {}) {
  // The default sheet has one cell, A1, holding serial 3653 under style 1. That style's numFmtId
  // 14 makes it a date, so the shown text depends on the workbook's date system.
  const QByteArray sheet = sheetXml.isEmpty()
                               ? QByteArray(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" s="1"><v>3653</v></c></row></sheetData></worksheet>)")
                               : sheetXml;
  // A minimal package: root relationships to the workbook, workbook relationships to the sheet and
  // styles, and the parts they name, with no content-types part.
  return MakeZip({
      {"_rels/.rels",
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)"},
      {"xl/workbook.xml", workbookXml},
      {"xl/styles.xml",
       R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)"},
      {"xl/worksheets/sheet1.xml", sheet},
  });
}

TEST(ForeignWorkbooks, ExtensionElementsDoNotStandInForTheMainOnes) {
  // Declares the main, relationship, markup-compatibility and x15 namespaces, so the cases can mix
  // main and extension elements.
  const QByteArray head =
      R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" xmlns:x15="http://schemas.microsoft.com/office/spreadsheetml/2010/11/main">)";
  const QByteArray sheets = R"(<sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/></sheets>)";
  const QByteArray ext =
      R"(<extLst><ext uri="{140A7094-0E35-4892-8432-C4D2E57EDEB5}"><x15:workbookPr chartTrackingRefBase="1"/></ext></extLst>)";
  struct Case {
    const char* what;
    QByteArray xml;
    bool date1904;
    const char* shown;
  };
  // Serial 3653 reads 1/01/1914 when counted from 1904 and 31/12/1909 in the 1900 system, so the
  // shown text reveals which workbookPr was used. The x15 workbookPr inside extLst must not
  // override the main one, a prefixed main namespace must still be recognised, and x15:sheets must
  // not add a sheet.
  const Case cases[] = {
      {"1904 with an x15 element after it", head + R"(<workbookPr date1904="1"/>)" + sheets + ext + "</workbook>", true,
       "1/01/1914"},
      {"1900 with an x15 element saying nothing", head + "<workbookPr/>" + sheets + ext + "</workbook>", false,
       "31/12/1909"},
      {"main namespace under a prefix",
       R"(<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><x:workbookPr date1904="true"/><x:sheets><x:sheet name="Blad1" sheetId="1" r:id="rId1"/></x:sheets></x:workbook>)",
       true, "1/01/1914"},
      {"an extension sheet list is not the sheets",
       head + R"(<workbookPr date1904="1"/>)" + sheets +
           R"(<extLst><ext uri="x"><x15:sheets><x15:sheet name="Spook" r:id="rId9"/></x15:sheets></ext></extLst></workbook>)",
       true, "1/01/1914"},
  };
  for (const Case& c : cases) {
    Workbook wb;
    const Status s = Read(WorkbookWith(c.xml), wb);
    ASSERT_TRUE(s.ok()) << c.what << ": " << s.message().toStdString();
    EXPECT_EQ(wb.Date1904(), c.date1904) << c.what;
    ASSERT_EQ(wb.SheetCount(), 1) << c.what;
    EXPECT_EQ(wb.SheetAt(1)->CellText(1, 1), c.shown) << c.what;
  }
}

TEST(ForeignWorkbooks, ExtensionElementsInASheetAreNotCells) {
  // An extension list whose elements share local names with cells ("c", "v", "row").
  const QByteArray sheet =
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:y="urn:extension"><sheetData>)"
      R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Naam</t></is></c></row></sheetData>)"
      R"(<extLst><ext uri="u"><y:row r="5"><y:c r="B5"><y:v>99</y:v></y:c></y:row></ext></extLst></worksheet>)";
  // Only the main-namespace row counts: the y:row at 5 adds no row, and B5 stays empty.
  Workbook wb;
  ASSERT_TRUE(Read(WorkbookWith(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="B" sheetId="1" r:id="rId1"/></sheets></workbook>)", sheet), wb).ok());
  const Sheet& s = *wb.SheetAt(1);
  EXPECT_EQ(s.CellText(1, 1), "Naam");
  EXPECT_EQ(s.RowCount(), 1);
  EXPECT_EQ(s.Kind(5, 2), CellKind::Empty);
}

// --- zip part names ------------------------------------------------------------------------------

// A zip container written byte by byte (stored entries), so that names libzip would refuse to
// write twice, or write otherwise, can be made.
QByteArray StoredZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries) {
  // Little-endian 2- and 4-byte fields, as the zip format stores them.
  auto u16 = [](quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; };
  auto u32 = [](quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; };
  // Local entries go into out as they are written. Their central directory records collect in
  // central and are appended after the last entry.
  QByteArray out, central;
  for (const auto& [name, data] : entries) {
    const quint32 offset = quint32(out.size());
    // Fields shared by the local header and the central record: version needed 20, then zero
    // flags, method 0 (stored), time and date. The CRC, the sizes and the name length are appended
    // next.
    QByteArray common = u16(20) + u16(0) + u16(0) + u16(0) + u16(0);
    // CRC-32 as zip wants it.
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
      c ^= quint8(ch);
      // Bitwise reflected CRC-32. 0u - (c & 1u) is all ones when the low bit is set, so the
      // polynomial is XORed in only then.
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    c ^= 0xFFFFFFFFu;
    // The data is stored uncompressed, so both sizes are the same; there is no extra field.
    common += u32(c) + u32(quint32(data.size())) + u32(quint32(data.size())) + u16(quint16(name.size())) + u16(0);
    // Local header signature, the shared fields, the name, then the raw data.
    out += u32(0x04034b50) + common + name + data;
    // Central record: signature, version made by, the shared fields, zero comment length, disk and
    // attribute fields, then the local header's offset and the name.
    central += u32(0x02014b50) + u16(20) + common + u16(0) + u16(0) + u16(0) + u32(0) + u32(offset) + name;
  }
  // The end record gives the entry count twice, then the central directory's size and offset, with
  // an empty comment.
  const quint32 cdOffset = quint32(out.size());
  out += central;
  out += u32(0x06054b50) + u16(0) + u16(0) + u16(quint16(entries.size())) + u16(quint16(entries.size())) +
         u32(quint32(central.size())) + u32(cdOffset) + u16(0);
  return out;
}

std::vector<std::pair<QByteArray, QByteArray>> MinimalParts(const QByteArray& sep, bool upperCase) {
  // Only part names change. "/" becomes sep and, if asked, the whole name is upper-cased, so
  // "xl/_rels/workbook.xml.rels" can become "XL\_RELS\WORKBOOK.XML.RELS". The targets inside the
  // relationships keep forward slashes and lower case, so the reader has to match names ignoring
  // both differences.
  auto n = [&](QByteArray s) {
    s.replace("/", sep);
    return upperCase ? s.toUpper() : s;
  };
  return {
      {n("[content_types].xml"), R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
      {n("_rels/.rels"),
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {n("xl/_rels/workbook.xml.rels"),
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
      {n("xl/workbook.xml"),
       R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {n("xl/worksheets/sheet1.xml"),
       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Naam</t></is></c></row></sheetData></worksheet>)"},
  };
}

TEST(ForeignWorkbooks, PartNamesMatchAsSpreadsheetProgramsMatchThem) {
  struct Case {
    const char* what;
    QByteArray sep;
    bool upper;
  };
  for (const Case& c : {Case{"slashes", "/", false}, Case{"backslashes", "\\", false}, Case{"upper case", "/", true},
                        Case{"both", "\\", true}}) {
    Workbook wb;
    // Every variant must read A1 as "Naam".
    const Status s = Read(StoredZip(MinimalParts(c.sep, c.upper)), wb);
    ASSERT_TRUE(s.ok()) << c.what << ": " << s.message().toStdString();
    EXPECT_EQ(wb.SheetAt(1)->CellText(1, 1), "Naam") << c.what;
  }
}

TEST(ForeignWorkbooks, APartThatOccursTwiceIsRefused) {
  auto parts = MinimalParts("/", false);
  // This name differs from xl/worksheets/sheet1.xml only in case, so under case-insensitive
  // matching the part occurs twice. The read must fail with a damaged-file message and leave no
  // sheet.
  parts.push_back({"XL/Worksheets/Sheet1.xml",
                   R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)"});
  Workbook wb;
  const Status s = Read(StoredZip(parts), wb);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.message().startsWith("Het Excel bestand is beschadigd")) << s.message().toStdString();
  EXPECT_TRUE(s.message().contains("meer dan eens")) << s.message().toStdString();
  EXPECT_EQ(wb.SheetCount(), 0);
}

// --- formats that are not read, and messages without a parser's own words --------------------------

QByteArray OleWithStream(const QString& streamName) {
  // The fixture's compound file with its workbook stream renamed in the directory.
  QByteArray d = ReadFixture("dopen.xls");
  // The stream name as UTF-16LE plus its two-byte terminator, 18 bytes, as it stands in the
  // directory entry.
  const QByteArray workbook = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
  const qsizetype at = d.indexOf(workbook);
  if (at < 0) return {};
  // The directory's name field is 64 bytes, so streamName may have at most 31 characters plus the
  // terminator; unused bytes stay zero.
  QByteArray name(64, '\0');
  for (qsizetype i = 0; i < streamName.size(); ++i) qToLittleEndian(quint16(streamName[i].unicode()), name.data() + 2 * i);
  d.replace(at, 64, name);
  // The 16-bit length after the field counts bytes including the terminator, so "Book" gives 2 * 5
  // = 10.
  qToLittleEndian(quint16(2 * (streamName.size() + 1)), d.data() + at + 64);
  return d;
}

TEST(ForeignWorkbooks, Biff8UnderTheOldStreamNameIsRead) {
  // Neither the older name nor the letter case may keep the stream from being read.
  for (const char* name : {"Book", "BOOK", "workbook"}) {
    const QByteArray data = OleWithStream(QString::fromLatin1(name));
    ASSERT_FALSE(data.isEmpty());
    Workbook wb;
    const Status s = Read(data, wb);
    ASSERT_TRUE(s.ok()) << name << ": " << s.message().toStdString();
    EXPECT_EQ(wb.SheetAt(1)->CellText(3, 1), "Janssens, Pieter") << name;
  }
}

QByteArray BiffRecord(quint16 id, const QByteArray& body) {
  // A four-byte header with the record id, then the body length, both little-endian; the body must
  // fit in 16 bits.
  QByteArray r(4, '\0');
  qToLittleEndian(id, r.data());
  qToLittleEndian(quint16(body.size()), r.data() + 2);
  return r + body;
}

TEST(ForeignWorkbooks, OldAndUnsupportedFormatsSaySo) {
  const QString old = QStringLiteral("Dit Excel bestand heeft een verouderd formaat (ouder dan Excel 97) en kan niet gelezen worden.");
  // A BIFF5 stream named "Book": the BOF decides, not the name.
  QByteArray biff5 = OleWithStream(QStringLiteral("Book"));
  // Finds the stream's first record by its six leading bytes and changes the sixth, so the stream
  // declares an older format while its directory name stays Book.
  const qsizetype bof = biff5.indexOf(QByteArray("\x09\x08\x10\x00\x00\x06", 6));
  ASSERT_GE(bof, 0);
  biff5[bof + 5] = '\x05';
  // The bare record streams of Excel 2, 3 and 4 (no compound-file container).
  const QByteArray biff2 = BiffRecord(0x0009, QByteArray("\x02\x00\x10\x00", 4)) + BiffRecord(0x000A, {});
  const QByteArray biff3 = BiffRecord(0x0209, QByteArray("\x00\x00\x10\x00\x00\x00", 6)) + BiffRecord(0x000A, {});
  const QByteArray biff4 = BiffRecord(0x0409, QByteArray("\x00\x00\x10\x00\x00\x00", 6)) + BiffRecord(0x000A, {});
  // A zip whose relationships point at a .bin workbook part.
  const QByteArray xlsb = MakeZip({{"_rels/.rels",
                                    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.bin"/></Relationships>)"},
                                   {"xl/workbook.bin", QByteArray("\x83\x01\x00", 3)}});
  // A zip with a mimetype entry and OpenDocument part names.
  const QByteArray ods = MakeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                  {"content.xml", "<office:document-content/>"},
                                  {"META-INF/manifest.xml", "<manifest/>"}});
  struct Case {
    const char* what;
    QByteArray data;
    QString start;
  };
  const Case cases[] = {
      {"BIFF5 named Book", biff5, old},
      {"bare BIFF2", biff2, old},
      {"bare BIFF3", biff3, old},
      {"bare BIFF4", biff4, old},
      {"xlsb", xlsb, "Het bestand is een binaire Excel werkmap (.xlsb). Dit formaat wordt niet ondersteund."},
      {"ods", ods, "Het bestand is een OpenDocument rekenblad (.ods). Dit formaat wordt niet ondersteund."},
  };
  for (const Case& c : cases) {
    Workbook wb;
    const Status s = Read(c.data, wb);
    ASSERT_FALSE(s.ok()) << c.what;
    EXPECT_TRUE(s.message().startsWith(c.start)) << c.what << ": " << s.message().toStdString();
    // A known but unsupported format must not be reported as a damaged file.
    EXPECT_FALSE(s.message().contains("beschadigd")) << c.what;
    EXPECT_EQ(wb.SheetCount(), 0) << c.what;
  }
}

TEST(ForeignWorkbooks, ParserWordsGoToTheLogNotIntoTheMessage) {
  // The workbook part is not well-formed XML, so the XML parser fails on it.
  const QByteArray broken = MakeXlsx({}, {{"xl/workbook.xml", "<workbook><sheets></workbook>"}});
  Workbook wb;
  const Status s = Read(broken, wb);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.message().startsWith("Het Excel bestand is beschadigd")) << s.message().toStdString();
  EXPECT_FALSE(s.detail().isEmpty());
  // The parser's English wording belongs in detail(), never in the message shown to the user.
  for (const QString& english : {QStringLiteral("expected"), QStringLiteral("Expected"), QStringLiteral("tag"),
                                 QStringLiteral("Encountered")})
    EXPECT_FALSE(s.message().contains(english)) << s.message().toStdString();

  // Opening the file reports the message and keeps the parser's words in the log.
  const QString path = QDir::temp().filePath(QStringLiteral("vudad_broken_%1.xlsx").arg(QCoreApplication::applicationPid()));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(broken);
  f.close();
  RecordingPort port;
  Workbook opened;
  EXPECT_EQ(OpenWorkbook(path, port, opened).code(), 1);
  // Removed before the asserts below, which return early on failure and would otherwise leave the
  // file behind.
  QFile::remove(path);
  // Exactly one error reaches the port, equal to the in-memory message; the detail appears only
  // among the logged texts.
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_EQ(port.errors[0], s.message());
  EXPECT_TRUE(port.texts().contains("Melding van de lezer: " + s.detail())) << port.texts().join('\n').toStdString();
}

// --- texts longer than a cell holds ------------------------------------------------------------

TEST(ForeignWorkbooks, TextsAreCutAtTheCellLimit) {
  // 1 MiB of text, far above the 32767-character limit, used once as shared string 0 and once
  // inline.
  const QByteArray huge(1 << 20, 'x');
  const QByteArray sst = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>)" + huge +
                         R"(</t></si></sst>)";
  QByteArray rows;
  // Rows 1 to 200 all refer to shared string 0, so every use of it must be cut, not only the
  // first.
  for (int r = 1; r <= 200; ++r)
    rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>0</v></c></row>";
  rows += R"(<row r="201"><c r="A201" t="inlineStr"><is><t>)" + huge + R"(</t></is></c></row>)";
  QByteArray smiley;  // a character outside the BMP right at the limit must not be split
  // 32766 ASCII characters followed by one 4-byte UTF-8 character, which becomes a UTF-16
  // surrogate pair at positions 32767 and 32768.
  for (int i = 0; i < 32766; ++i) smiley += 'a';
  smiley += "\xF0\x9F\x98\x80";
  rows += R"(<row r="202"><c r="A202" t="inlineStr"><is><t>)" + smiley + R"(</t></is></c></row>)";
  // The extra parts replace the default relationships so that the shared strings part is found.
  const QByteArray data = MakeXlsx(
      rows,
      {{"xl/_rels/workbook.xml.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
       {"xl/sharedStrings.xml", sst}});
  Workbook wb;
  const Status s = Read(data, wb);
  ASSERT_TRUE(s.ok()) << s.message().toStdString();
  const Sheet& sheet = *wb.SheetAt(1);
  EXPECT_EQ(sheet.CellText(1, 1).size(), 32767);
  EXPECT_EQ(sheet.CellText(200, 1).size(), 32767);
  EXPECT_EQ(sheet.CellText(201, 1).size(), 32767);
  EXPECT_EQ(sheet.CellText(202, 1).size(), 32766);  // the pair would end beyond the limit
  // Delimited text and binary workbooks are cut the same way.
  Workbook text;
  // The semicolon splits the line, so B1 holds the 100000 y's and is cut to 32767.
  ASSERT_TRUE(Read("kort;" + QByteArray(100000, 'y') + "\n", text).ok());
  EXPECT_EQ(text.SheetAt(1)->CellText(1, 2).size(), 32767);
}

// --- delimited text ------------------------------------------------------------------------------

TEST(ForeignWorkbooks, DelimiterIsFoundFromTheFirstLines) {
  struct Case {
    const char* what;
    QByteArray data;
    QChar delimiter;
    int cols;
    const char* b2;
  };
  // Each case gives the expected delimiter, column count and B2 text. A one-column file comes out
  // as comma. Semicolons on the header win when later rows have none, but a comma file keeps its
  // comma even with a semicolon on every row. In "semicolons on the header only", row 2 "x,y"
  // stays a single cell, so B2 is empty.
  const Case cases[] = {
      {"semicolon with commas in names", "Naam;Datum;Vader\nPeeters, Jan;12/05/1850;Peeters, Karel\n"
                                         "Claes, Maria;3/4/1851;Claes, Jef\n", u';', 3, "12/05/1850"},
      {"tab", "Naam\tDatum\nPeeters, Jan\t1850\nClaes; Maria\t1851\n", u'\t', 2, "1850"},
      {"comma", "Naam,Datum\n\"Peeters, Jan\",1850\nClaes,1851\n", u',', 2, "1850"},
      {"semicolon in quotes does not count", "\"a;b\",c\n\"d;e\",f\n", u',', 2, "f"},
      {"one column", "Naam\nPeeters\n", u',', 1, ""},
      {"semicolons on the header only", "A;B;C\nx,y\n", u';', 3, ""},
      {"a semicolon in every row of a comma file", "Naam,Datum,Nota\nPeeters,1850,a;b\nClaes,1851,c;d\n", u',', 3,
       "1850"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectDelimiter(QString::fromUtf8(c.data)), c.delimiter) << c.what;
    Workbook wb;
    ASSERT_TRUE(Read(c.data, wb).ok()) << c.what;
    EXPECT_EQ(wb.SheetAt(1)->ColCount(), c.cols) << c.what;
    EXPECT_EQ(wb.SheetAt(1)->CellText(2, 2), c.b2) << c.what;
  }
}

// --- BIFF8 records ---------------------------------------------------------------------------------

TEST(ForeignWorkbooks, Formula0406IsReadLikeFormula0006) {
  auto u16 = [](quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; };
  auto u32 = [](quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; };
  auto f64 = [](double d) { QByteArray b(8, '\0'); std::memcpy(b.data(), &d, 8); return b; };
  // The first record's body is the version word 0x0600, a type word and 12 zero bytes; the globals
  // use type 5 here and the sheet uses 0x10.
  const QByteArray bof = u16(0x0600) + u16(0x0005) + QByteArray(12, '\0');
  QByteArray globals = BiffRecord(0x0809, bof) + BiffRecord(0x00E0, QByteArray(20, '\0'));
  QByteArray sheet = BiffRecord(0x0809, u16(0x0600) + u16(0x0010) + QByteArray(12, '\0'));
  // Row 0, column 0, style 0, the 42.5 result, then zeroed trailing fields, so A1 must read 42.5.
  sheet += BiffRecord(0x0406, u16(0) + u16(0) + u16(0) + f64(42.5) + u16(0) + u32(0) + u16(0));
  // The second formula's eight result bytes end in two 0xFF bytes instead of holding a double. The
  // test expects that cell, B1, to show the text of the record that follows it.
  QByteArray textResult = QByteArray(8, '\0');
  textResult[6] = '\xFF';
  textResult[7] = '\xFF';
  sheet += BiffRecord(0x0406, u16(0) + u16(1) + u16(0) + textResult + u16(0) + u32(0) + u16(0));
  // The text "tekst" with its 16-bit length 5 and a zero flag byte before it.
  sheet += BiffRecord(0x0207, u16(5) + QByteArray(1, '\0') + "tekst");
  sheet += BiffRecord(0x000A, {});
  const QByteArray name = "Blad1";
  // The sheet record's full size: 4 header bytes, 8 fixed body bytes and the 5-byte name, 17 in
  // all.
  const qsizetype boundSheetSize = 4 + 8 + name.size();
  // The sheet starts where the finished globals end: 20 + 24 = 44 for the first two records, plus
  // the 17-byte sheet record and the 4-byte end record, giving 65. The ASSERT below checks this.
  const quint32 sheetOffset = quint32(globals.size() + boundSheetSize + 4);
  globals += BiffRecord(0x0085, u32(sheetOffset) + QByteArray(2, '\0') + QByteArray(1, char(name.size())) +
                                    QByteArray(1, '\0') + name);
  globals += BiffRecord(0x000A, {});
  ASSERT_EQ(globals.size(), qsizetype(sheetOffset));
  Workbook wb;
  // The bare record stream goes straight to ParseBiff8, with no compound-file container.
  const ReadStatus s = ParseBiff8(globals + sheet, wb, {});
  ASSERT_TRUE(s.ok()) << s.error.toStdString();
  EXPECT_EQ(wb.SheetAt(1)->Number(1, 1), 42.5);
  EXPECT_EQ(wb.SheetAt(1)->CellText(1, 2), "tekst");
}

}  // namespace
