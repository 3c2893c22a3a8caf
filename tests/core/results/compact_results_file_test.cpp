/*
 * Tests the compact results encoding. A file is a little-endian row count, then for each row a
 * 4-byte id, seven text fields and a 4-byte date. Each text field is UTF-16 with a byte-length
 * prefix written in 7-bit groups. Encoding is checked byte for byte, and damaged input must fail,
 * empty the output and set one fixed message. The fixture then drives the file functions through a
 * RecordingPort, which records logs, errors and questions and answers from a queued list. Rows
 * already in the ResultGrids decide whether the reader asks anything.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "base/recording_port.h"
#include "results/compact_results_file.h"
#include "results/result_grids.h"
#include "support/temp_db.h"

using namespace vudad;

namespace {

// Fills only fields the file stores; blad is the id modulo 100 as text.
SearchResultRow Row(int id, const QString& naam, const QString& voornaam, int datum = 18500312) {
  SearchResultRow r;
  r.id = id;
  r.blad = QString::number(id % 100);
  r.gemeente = "Aalst";
  r.soort = "BS Geboorten";
  r.naam1 = naam;
  r.voornaam1 = voornaam;
  r.datum = datum;
  return r;
}

// Gives UTF-16 little-endian bytes for ASCII text only: each byte is followed by a zero byte.
QByteArray Utf16(const char* s) {
  QByteArray out;
  for (const char* p = s; *p; ++p) out.append(*p).append('\0');
  return out;
}

TEST(CompactResultsFile, TheBytesOfAOneRowFile) {
  SearchResultRow r = Row(9, "Peeters", "Jan");
  r.blad = "12";
  r.sel = true;  // the mark is not stored
  QByteArray expected("\x01\x00\x00\x00", 4);           // one row
  expected += QByteArray("\x09\x00\x00\x00", 4);        // id 9
  // The prefix counts bytes, not characters: "12" takes 2 × 2 = 4 bytes, "Aalst" 10.
  expected += char(4) + Utf16("12");                    // tafel
  expected += char(10) + Utf16("Aalst");                // gemeente
  expected += char(24) + Utf16("BS Geboorten");         // soort
  expected += char(14) + Utf16("Peeters");              // naam1
  expected += char(6) + Utf16("Jan");                   // voornaam1
  // An empty string is just a zero prefix with no text after it.
  expected += QByteArray("\x00\x00", 2);                // naam2, voornaam2
  expected += QByteArray("\xd8\x4a\x1a\x01", 4);        // 18500312
  // Comparing hex with spaces makes a failure show which bytes differ.
  EXPECT_EQ(EncodeCompactResults({r}).toHex(' '), expected.toHex(' '));

  QList<SearchResultRow> back;
  QString error;
  ASSERT_TRUE(DecodeCompactResults(expected, back, error)) << error.toStdString();
  ASSERT_EQ(back.size(), 1);
  EXPECT_EQ(back[0].id, 9);
  EXPECT_EQ(back[0].blad, "12");
  EXPECT_EQ(back[0].naam1, "Peeters");
  EXPECT_EQ(back[0].datum, 18500312);
  EXPECT_FALSE(back[0].sel);
}

TEST(CompactResultsFile, LengthPrefixInGroupsOfSevenBits) {
  // 63 characters are 126 bytes: one group; 64 are 128 bytes: 0x80 0x01.
  const struct {
    int chars;
    QByteArray prefix;
  } cases[] = {{0, QByteArray("\x00", 1)}, {63, QByteArray("\x7e", 1)}, {64, QByteArray("\x80\x01", 2)},
               {8192, QByteArray("\x80\x80\x01", 3)}};
  // 8192 characters are 16384 bytes, 128 × 128, so two empty groups come before the final 1.
  for (const auto& c : cases) {
    SearchResultRow r;
    // é is a single UTF-16 unit, so c.chars characters take 2 × c.chars bytes.
    r.blad = QString(c.chars, QChar(0x00E9));  // é
    const QByteArray bytes = EncodeCompactResults({r});
    // Offset 8 skips the 4-byte count and 4-byte id, so blad's prefix starts there.
    EXPECT_EQ(bytes.mid(8, c.prefix.size()).toHex(), c.prefix.toHex()) << c.chars;
    // The text follows; without text the next (empty) string does.
    EXPECT_EQ(bytes.mid(8 + c.prefix.size(), 2).toHex(), c.chars ? QByteArray("e900") : QByteArray("0000")) << c.chars;
    QList<SearchResultRow> back;
    QString error;
    ASSERT_TRUE(DecodeCompactResults(bytes, back, error)) << c.chars;
    EXPECT_EQ(back[0].blad, r.blad);
  }
}

// Every form of damage must give the same result: false, an empty list and the one fixed message.
TEST(CompactResultsFile, DamagedFilesGiveNoRows) {
  const QByteArray good = EncodeCompactResults({Row(9, "Peeters", "Jan"), Row(10, "Maes", "Anna")});
  const struct {
    const char* name;
    std::function<QByteArray()> bytes;
  } cases[] = {
      {"empty", [] { return QByteArray(); }},
      {"count only half", [] { return QByteArray("\x01\x00", 2); }},
      {"one byte short", [&] { return good.left(good.size() - 1); }},
      {"a byte too many", [&] { return good + 'x'; }},
      {"negative count", [&] { return QByteArray("\xff\xff\xff\xff", 4) + good.mid(4); }},
      {"count beyond the bytes",
       [&] { return QByteArray("\x00\x00\x00\x10", 4) + good.mid(4); }},  // 268 million rows in 100 bytes
      {"odd string length", [&] {
         QByteArray b = good;
         // Byte 8 is the first string's prefix; 3 bytes cannot hold whole UTF-16 units.
         b[8] = 3;
         return b;
       }},
      {"string longer than the file", [&] {
         QByteArray b = good;
         // Sets the continuation bit on the first group and inserts 0x7f as a second group. That
         // makes 126 + 127 × 128 = 16382 bytes, far beyond the file.
         b[8] = char(0x80 | 0x7e);
         b.insert(9, char(0x7f));
         return b;
       }},
      {"length prefix of six groups", [&] {
         // Six groups are refused even though the value they carry is zero.
         return good.left(8) + QByteArray("\x80\x80\x80\x80\x80\x00", 6) + good.mid(9);
       }},
  };
  for (const auto& c : cases) {
    // Starting with a row proves that a failed decode empties the list instead of leaving it
    // untouched.
    QList<SearchResultRow> rows = {Row(1, "x", "y")};
    QString error;
    EXPECT_FALSE(DecodeCompactResults(c.bytes(), rows, error)) << c.name;
    EXPECT_TRUE(rows.isEmpty()) << c.name;
    EXPECT_EQ(error, "Het bestand bevat geen geldige compacte zoekresultaten.") << c.name;
  }
}

class CompactFileTest : public ::testing::Test {
 protected:
  // Fails the test if writing is refused and returns the one path all writes in a test share.
  QString Write(const QList<SearchResultRow>& rows) {
    const QString path = dir.path("r.zkQVZ");
    EXPECT_TRUE(WriteCompactResultsFile(port, path, rows).ok());
    return path;
  }
  QStringList Names() const {
    QStringList n;
    for (const SearchResultRow& r : grids.results()) n.append(r.naam1);
    return n;
  }
  test::TempDir dir;
  RecordingPort port;
  ResultGrids grids;
};

TEST_F(CompactFileTest, WriteAndReadBackIntoAnEmptyGrid) {
  SearchResultRow marriage = Row(10, "Peeters", "Jan", 18550505);
  marriage.soort = "BS Huwelijken";
  marriage.naam2 = "Mæs";
  marriage.voornaam2 = "Zoë";
  const QString path = Write({Row(9, "Éloi", "Jan"), marriage});
  EXPECT_TRUE(port.logged("Er werden 2 resultaten opgeslaan"));

  // Drops the write's log, so the texts checked below come only from the read.
  port.lines.clear();
  int added = 0;
  ASSERT_TRUE(ReadCompactResultsFile(port, path, grids, added).ok());
  EXPECT_EQ(added, 2);
  EXPECT_TRUE(port.questions.isEmpty());  // nothing to replace
  EXPECT_EQ(port.texts(), QStringList({"Zoekresultaten worden uit een bestand ingelezen",
                                       "Er werden 2 resultaten uit het bestand ingelezen"}));
  ASSERT_EQ(grids.results().size(), 2);
  const SearchResultRow& m = grids.results()[1];
  EXPECT_EQ(QStringList({m.soort, m.naam1, m.voornaam1, m.naam2, m.voornaam2}),
            QStringList({"BS Huwelijken", "Peeters", "Jan", "Mæs", "Zoë"}));
  EXPECT_EQ(m.datum, 18550505);
  EXPECT_EQ(grids.results()[0].naam1, "Éloi");

  // Without rows nothing is written.
  port.errors.clear();
  EXPECT_FALSE(WriteCompactResultsFile(port, dir.path("leeg.zkQVZ"), {}).ok());
  EXPECT_EQ(port.errors, QStringList({"Er zijn geen resultaten om op te slaan."}));
  EXPECT_FALSE(QFile::exists(dir.path("leeg.zkQVZ")));
}

// With rows in the grid the reader asks once. No appends after the old rows and leaves the kept
// grid; Yes replaces the rows and empties the kept grid. Cancel adds nothing yet still returns an
// ok status.
TEST_F(CompactFileTest, AppendReplaceOrCancelWithRowsInTheGrid) {
  const QString path = Write({Row(20, "Nieuw1", "a"), Row(21, "Nieuw2", "b")});
  // Restores the same old rows and kept row, and clears the port records, before each answer is
  // tried.
  auto fill = [&] {
    grids.search.results.rows = {Row(1, "Oud1", "x"), Row(2, "Oud2", "y"), Row(3, "Oud3", "z")};
    grids.kept = {Row(5, "Bewaard", "k")};
    port.lines.clear();
    port.questions.clear();
  };
  int added = 0;
  fill();
  port.answers = {Button::No};
  ASSERT_TRUE(ReadCompactResultsFile(port, path, grids, added).ok());
  EXPECT_EQ(Names(), QStringList({"Oud1", "Oud2", "Oud3", "Nieuw1", "Nieuw2"}));
  EXPECT_EQ(grids.kept.size(), 1);
  ASSERT_EQ(port.questions.size(), 1);
  EXPECT_EQ(port.questions[0],
            "De tabel bevat alreeds zoekresultaten. De tabel kan eerst worden gewist, of de ingelezen resulaten kunnen "
            "worden toegevoegd aan de bestaande.\r\n \r\nMoeten de bestaande resulaten eerst worden gewist?");
  EXPECT_TRUE(port.logged("De ingelezen zoekresultaten worden toegevoegd..."));

  fill();
  port.answers = {Button::Yes};
  ASSERT_TRUE(ReadCompactResultsFile(port, path, grids, added).ok());
  EXPECT_EQ(Names(), QStringList({"Nieuw1", "Nieuw2"}));
  EXPECT_TRUE(grids.kept.isEmpty());  // cleared as "Resultaten wissen" clears
  EXPECT_TRUE(port.logged("De bestaande zoekresultaten worden vervangen..."));

  fill();
  port.answers = {Button::Cancel};
  ASSERT_TRUE(ReadCompactResultsFile(port, path, grids, added).ok());
  // added is set to 0 on cancel, not left at the 2 of the read before.
  EXPECT_EQ(added, 0);
  EXPECT_EQ(Names(), QStringList({"Oud1", "Oud2", "Oud3"}));
  EXPECT_FALSE(port.logged("uit het bestand ingelezen"));
}

// A file shortened by three bytes is refused before any question is asked, so the old row stays.
TEST_F(CompactFileTest, ADamagedFileAddsNoRowAndAsksNothing) {
  const QString path = Write({Row(20, "Nieuw1", "a"), Row(21, "Nieuw2", "b")});
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.resize(f.size() - 3));
  f.close();
  grids.search.results.rows = {Row(1, "Oud1", "x")};
  int added = 0;
  EXPECT_FALSE(ReadCompactResultsFile(port, path, grids, added).ok());
  EXPECT_EQ(added, 0);
  EXPECT_EQ(Names(), QStringList({"Oud1"}));
  EXPECT_TRUE(port.questions.isEmpty());
  ASSERT_EQ(port.errors.size(), 1);
  // Only the start of the message is fixed; more text may follow it.
  EXPECT_TRUE(port.errors[0].startsWith("Het bestand bevat geen geldige compacte zoekresultaten.")) << port.errors[0].toStdString();

  port.errors.clear();
  // A missing file also gives exactly one error and leaves the grid unchanged.
  EXPECT_FALSE(ReadCompactResultsFile(port, dir.path("bestaat-niet.zkQVZ"), grids, added).ok());
  EXPECT_EQ(port.errors.size(), 1);
  EXPECT_EQ(Names(), QStringList({"Oud1"}));
}

}  // namespace
