/*
 * Tests IniFile, an in-memory INI document that is filled by Parse or Load, read and edited
 * through profile-style calls, and written out as UTF-8 by Save or ToUtf8. The fixture gives each
 * test a fresh temporary folder and a path inside it. The two helpers read or write raw bytes at
 * that path, so a test can set or inspect exact file contents without going through IniFile. The
 * cases cover round trips, lookup rules on hand-edited text, defaults for malformed numbers,
 * encoding detection, rewrites that keep other lines, deletion of duplicates, size limits and
 * random input.
 */
#include <gtest/gtest.h>

#include <climits>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "base/ini_file.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison in the caller.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper, so the calling test carries on and
// fails at its own later checks.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class IniFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Members are built in declaration order, so dir exists before this initializer calls
  // dir.filePath.
  QString path = dir.filePath("QVZ.ini");
};

}  // namespace

// Every value written comes back unchanged through a file, and awkward keys and values never
// create extra sections or keys.
TEST_F(IniFileTest, RoundTripOfAwkwardKeysAndValues) {
  // expected differs from value only where the value holds line breaks.
  struct Case {
    QString key, value, expected;
  };
  // The test expects a CR LF pair, a lone LF and a lone CR each to become one space, so
  // "regel1\r\nregel2" reads back as "regel1 regel2" and a value can never put a header such as
  // "[nieuw]" on a line of its own.
  const QList<Case> cases = {
      {"BS Geboorten", "<Naam> <Voornaam>.jpg", "<Naam> <Voornaam>.jpg"},
      {"formule", "a=b=c", "a=b=c"},
      {"haken", "[geen sectie]", "[geen sectie]"},
      {"[Sectie]", "waarde", "waarde"},
      {"[open", "dicht]", "dicht]"},
      {"twee regels", "regel1\r\nregel2\nregel3\rregel4", "regel1 regel2 regel3 regel4"},
      {"breuk", "x\n[nieuw]\ny=z", "x [nieuw] y=z"},
      {"blanco's", "  binnen  ", "  binnen  "},
      {"aanhalingen", "\"tussen\"", "\"tussen\""},
      {"enkele", "'tussen'", "'tussen'"},
      {"half", "\"open", "\"open"},
      {"leeg", "", ""},
      {"; geen commentaar", "blijft", "blijft"},
      {"accenten", "aàáâãäåæ, € “x”", "aàáâãäåæ, € “x”"},
      {"pad", "C:\\Program Files\\VUDad\\Merovald.mdb", "C:\\Program Files\\VUDad\\Merovald.mdb"},
  };
  {
    // The inner block keeps the writing object apart from the reading one, so the checks depend
    // only on what Save put in the file.
    IniFile ini;
    for (const Case& c : cases) ASSERT_TRUE(ini.WriteString("Test", c.key, c.value)) << c.key.toStdString();
    // A section name with a line break is accepted and stored with the break turned into a space,
    // as the section list checked below expects.
    ASSERT_TRUE(ini.WriteString("sectie\nmet breuk", "k", "v"));
    ASSERT_TRUE(IsOk(ini.Save(path)));
  }
  IniFile back;
  ASSERT_TRUE(IsOk(back.Load(path)));
  // Save writes no byte-order mark, so the reloaded file is detected as Utf8 and not Utf8Bom.
  EXPECT_EQ(back.encoding(), IniFile::Encoding::Utf8);
  EXPECT_EQ(back.ReadSections(), QStringList({"Test", "sectie met breuk"}));
  QStringList keys;
  for (const Case& c : cases) {
    keys.append(c.key);
    // The section is looked up as "test" although it was written as "Test"; the default
    // "<ontbreekt>" exposes any key that was lost.
    EXPECT_EQ(back.ReadString("test", c.key, "<ontbreekt>"), c.expected) << c.key.toStdString();
  }
  // The keys come back in write order and original spelling with nothing added, so keys such as
  // "[Sectie]" or one starting with ";" did not turn into a header or a comment.
  EXPECT_EQ(back.ReadSection("TEST"), keys);
  EXPECT_EQ(back.ReadString("SECTIE MET BREUK", "K", ""), "v");
}

TEST_F(IniFileTest, NamesThatCannotBeStoredAreRefused) {
  IniFile ini;
  EXPECT_FALSE(ini.WriteString("s", "a=b", "v"));
  EXPECT_FALSE(ini.WriteString("s", "  ", "v"));
  EXPECT_FALSE(ini.WriteString("", "k", "v"));
  EXPECT_FALSE(ini.WriteString("a=b", "k", "v"));
  // A line holding this value would be longer than kMaxLineLength, so the write is refused.
  EXPECT_FALSE(ini.WriteString("s", "k", QString(IniFile::kMaxLineLength, 'x')));
  // Each refused write must leave nothing behind: no section created and no bytes to save.
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  EXPECT_TRUE(ini.ToUtf8().isEmpty());
}

// The rules of the profile functions on a hand-edited file: names without regard to case,
// blanks around names and values dropped, enclosing quotes removed, first section and first
// key win, keys before any section and lines without "=" ignored.
TEST_F(IniFileTest, LookupRulesOnAHandEditedFile) {
  IniFile ini;
  ASSERT_TRUE(ini.Parse("zwerver=1\r\n"
                        "; commentaar\r\n"
                        "[VUDad]\r\n"
                        "  Full_Screen =  1  \r\n"
                        "def_page=2\r\n"
                        "def_page=0\r\n"
                        "losse regel\r\n"
                        "titel=\"  met blanco's  \"\r\n"
                        "[ vudad ]\r\n"
                        "show_log=0\r\n"
                        "[templaten]\r\n"
                        "BS Geboorten=<Naam>\r\n"));
  // Blanks around both key and value are dropped: "  Full_Screen =  1  " gives "1".
  EXPECT_EQ(ini.ReadString("vudad", "full_screen", ""), "1");
  // Of the two def_page lines the first wins, giving 2 and not 0.
  EXPECT_EQ(ini.ReadInteger("VUDAD", "DEF_PAGE", -1), 2);
  // One enclosing pair of double quotes is removed while the blanks inside it stay.
  EXPECT_EQ(ini.ReadString("VUDad", "titel", ""), "  met blanco's  ");
  // "[ vudad ]" matches the first section after trimming and case folding, yet its key is not
  // found: lookups stop at the first matching section, so the default true comes back.
  EXPECT_TRUE(ini.ReadBool("VUDad", "show_log", true)) << "a key of a later duplicate section";
  // A key before any header belongs to no section, and an empty section name does not reach it.
  EXPECT_EQ(ini.ReadString("", "zwerver", "def"), "def");
  EXPECT_EQ(ini.ReadString("templaten", "bs geboorten", ""), "<Naam>");
  // Inner blanks are not folded: a key with two spaces does not match one written with one.
  EXPECT_EQ(ini.ReadString("templaten", "BS  Geboorten", "def"), "def");
  // The duplicate section is listed once, under the spelling of its first header.
  EXPECT_EQ(ini.ReadSections(), QStringList({"VUDad", "templaten"}));
  EXPECT_EQ(ini.ReadSection("vudad"), QStringList({"Full_Screen", "def_page", "titel"}));
  EXPECT_FALSE(ini.ValueExists("VUDad", "losse regel"));
}

// ReadInteger, ReadBool and ReadFloat fall back to the caller's default whenever the stored text
// is not fully a number of their kind.
TEST_F(IniFileTest, MissingAndMalformedValuesGiveTheDefault) {
  IniFile ini;
  ASSERT_TRUE(ini.Parse("[s]\ndec= -7 \nhex=0x1F\ndollar=$10\nplus=+3\ntail=12abc\nempty=\n"
                        "big=99999999999\nmin=-2147483648\n"
                        "b0=0\nb2=2\nbtrue=True\nbword=ja\n"
                        "comma=0,75\ndot=1.333\nboth=1.2,3\nword=abc\nnan=nan\n"));
  struct IntCase {
    const char* key;
    int expected;
  };
  // Expected: " -7 " is trimmed to -7, "0x1F" and "$10" read as hex (31 and 16), a leading + is
  // allowed, INT_MIN itself is accepted, and trailing letters, an empty value or a value beyond
  // int range give the default 42.
  for (const IntCase& c : {IntCase{"dec", -7}, {"hex", 31}, {"dollar", 16}, {"plus", 3},
                           {"tail", 42}, {"empty", 42}, {"big", 42}, {"min", INT_MIN},
                           {"absent", 42}})
    EXPECT_EQ(ini.ReadInteger("s", c.key, 42), c.expected) << c.key;
  struct BoolCase {
    const char* key;
    bool def, expected;
  };
  // "0" gives false, any other integer such as 2 gives true, "True" gives true, and a word like
  // "ja" gives whichever default is passed.
  for (const BoolCase& c : {BoolCase{"b0", true, false}, {"b2", false, true},
                            {"btrue", false, true}, {"bword", true, true}, {"bword", false, false},
                            {"absent", true, true}})
    EXPECT_EQ(ini.ReadBool("s", c.key, c.def), c.expected) << c.key;
  struct FloatCase {
    const char* key;
    double expected;
  };
  // Either a comma or a dot may mark the decimals, but not both in one value; "nan" is refused
  // like any other word.
  for (const FloatCase& c : {FloatCase{"comma", 0.75}, {"dot", 1.333}, {"both", -1.0},
                             {"word", -1.0}, {"nan", -1.0}, {"absent", -1.0}})
    EXPECT_DOUBLE_EQ(ini.ReadFloat("s", c.key, -1.0), c.expected) << c.key;
  EXPECT_EQ(ini.ReadString("nergens", "niets", "standaard"), "standaard");
}

// An older file in Windows-1252 is read with its accents; we write it back
// as UTF-8, and the old text survives the round trip.
TEST_F(IniFileTest, ReadsWindows1252AndWritesUtf8) {
  // The bytes above 0x7F here do not form valid UTF-8, which makes Load choose Windows1252; the
  // expected strings below show what they map to.
  WriteBytes(path,
             "[bestanden]\r\n"
             "database=C:\\Donn\xe9" "es\\M\xe9rovald.mdb\r\n"
             "[woordenlijsten]\r\n"
             "uitz_hoofdletter=onbek$end, \x93" "dood\x94 \x80 \x9c\r\n");
  IniFile ini;
  ASSERT_TRUE(IsOk(ini.Load(path)));
  EXPECT_EQ(ini.encoding(), IniFile::Encoding::Windows1252);
  EXPECT_EQ(ini.ReadString("bestanden", "database", ""), "C:\\Données\\Mérovald.mdb");
  EXPECT_EQ(ini.ReadString("woordenlijsten", "uitz_hoofdletter", ""),
            "onbek$end, “dood” € œ");

  // The added key makes Save write the whole file out again.
  ASSERT_TRUE(ini.WriteString("VUDad", "show_log", "1"));
  ASSERT_TRUE(IsOk(ini.Save(path)));
  const QByteArray written = ReadBytes(path);
  // The accented letters now appear in their two-byte UTF-8 form, and every CR is gone, even from
  // lines that were not changed.
  EXPECT_TRUE(written.contains("database=C:\\Donn\xc3\xa9" "es\\M\xc3\xa9rovald.mdb\n"));
  EXPECT_FALSE(written.contains('\r'));
  IniFile back;
  ASSERT_TRUE(IsOk(back.Load(path)));
  EXPECT_EQ(back.encoding(), IniFile::Encoding::Utf8);
  EXPECT_EQ(back.ReadString("woordenlijsten", "uitz_hoofdletter", ""),
            "onbek$end, “dood” € œ");
}

TEST_F(IniFileTest, EncodingDetection) {
  struct Case {
    QByteArray bytes;
    IniFile::Encoding encoding;
    QString value;
  };
  // The UTF-16 case passes its length, 18, because the data holds zero bytes that would end a C
  // string early.
  const QList<Case> cases = {
      {"[s]\nk=\xc3\xa9t\xc3\xa9\n", IniFile::Encoding::Utf8, "été"},
      {"\xef\xbb\xbf[s]\nk=\xc3\xa9t\xc3\xa9\n", IniFile::Encoding::Utf8Bom, "été"},
      {QByteArray("\xff\xfe[\0s\0]\0\n\0k\0=\0\xe9\0\n\0", 18), IniFile::Encoding::Utf16, "é"},
      // An overlong form and a lone continuation byte are not UTF-8.
      {"[s]\nk=\xc0\xaf\n", IniFile::Encoding::Windows1252, "À¯"},
      {"[s]\nk=a\x80" "b\n", IniFile::Encoding::Windows1252, "a€b"},
      // Encoded surrogate halves are not UTF-8 either.
      {"[s]\nk=\xed\xa0\x80\n", IniFile::Encoding::Windows1252, QString("í") + QChar(0xA0) + "€"},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ASSERT_TRUE(ini.Parse(c.bytes));
    // The hex dump names the failing input, since the raw bytes may not print.
    EXPECT_EQ(ini.encoding(), c.encoding) << c.bytes.toHex().constData();
    EXPECT_EQ(ini.ReadString("s", "k", "?"), c.value) << c.bytes.toHex().constData();
  }
}

// Writing one key leaves every other line of the file as it was, comments included; a new key
// goes after the last key of its section.
TEST_F(IniFileTest, RewriteKeepsOtherLines) {
  IniFile ini;
  ASSERT_TRUE(ini.Parse("; instellingen\r\n[a]\r\nx = \"1\"\r\n\r\n[b]\r\ny=2\r\n"));
  ASSERT_TRUE(ini.WriteString("A", "z", "3"));
  ASSERT_TRUE(ini.WriteString("b", "Y", "4"));
  ASSERT_TRUE(ini.WriteString("c", "w", "5"));
  // The comment, the blank line and the quoted x line stay as typed; z goes after x but before the
  // blank line, as the last key of [a]; Y replaces the value of y while the old spelling "y"
  // stays; the new section c goes at the end; CR LF becomes LF.
  EXPECT_EQ(ini.ToUtf8(), "; instellingen\n[a]\nx = \"1\"\nz=3\n\n[b]\ny=4\n[c]\nw=5\n");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyRemoveEveryDuplicate) {
  IniFile ini;
  ASSERT_TRUE(ini.Parse("[Format_1]\nName=a\nName=b\n[Col_1_1]\nColNr=1\n[format_1]\nName=c\n"));
  // DeleteKey must remove both Name lines of the first section, otherwise ValueExists would still
  // find Name=b.
  ini.DeleteKey("format_1", "NAME");
  EXPECT_FALSE(ini.ValueExists("Format_1", "Name"));
  // Both sections matching without regard to case are removed with all their lines, leaving only
  // Col_1_1.
  ini.EraseSection("FORMAT_1");
  EXPECT_EQ(ini.ReadSections(), QStringList({"Col_1_1"}));
  // The new write starts a fresh section at the end, spelled as in the call.
  ASSERT_TRUE(ini.WriteString("Format_1", "Name", "d"));
  EXPECT_EQ(ini.ReadString("format_1", "name", ""), "d");
  EXPECT_EQ(ini.ToUtf8(), "[Col_1_1]\nColNr=1\n[Format_1]\nName=d\n");
}

// An oversized file is not read, and is then not overwritten by a save that would lose it.
TEST_F(IniFileTest, OversizedFileIsRefusedAndKept) {
  QByteArray huge = "[s]\nk=v\n";
  // The header and key plus kMaxFileSize filler bytes make the file just over the limit.
  huge.append(QByteArray(IniFile::kMaxFileSize, 'x'));
  WriteBytes(path, huge);
  IniFile ini;
  // Load refuses the whole file, so even the valid k=v at its start is not seen.
  const Status loaded = ini.Load(path);
  EXPECT_FALSE(loaded.ok());
  EXPECT_TRUE(loaded.message().contains("te groot")) << loaded.message().toStdString();
  EXPECT_EQ(ini.ReadString("s", "k", "def"), "def");
  // Writing still works on the empty document, but Save refuses to replace the file that Load
  // refused, and the unchanged size shows the file was left as it was.
  ASSERT_TRUE(ini.WriteString("s", "k", "nieuw"));
  const Status saved = ini.Save(path);
  EXPECT_FALSE(saved.ok());
  EXPECT_TRUE(saved.message().contains("niet overschreven")) << saved.message().toStdString();
  EXPECT_EQ(QFileInfo(path).size(), huge.size());
}

TEST_F(IniFileTest, OverlongLineIsKeptButNotRead) {
  // "k=" plus kMaxLineLength characters is just over the line limit.
  const QByteArray longLine = "k=" + QByteArray(IniFile::kMaxLineLength, 'x');
  IniFile ini;
  ASSERT_TRUE(ini.Parse("[s]\n" + longLine + "\nj=1\n"));
  // The overlong line is not read as a key, and parsing goes on with the line after it.
  EXPECT_FALSE(ini.ValueExists("s", "k"));
  EXPECT_EQ(ini.ReadInteger("s", "j", 0), 1);
  // ToUtf8 writes the overlong line back byte for byte.
  EXPECT_EQ(ini.ToUtf8(), "[s]\n" + longLine + "\nj=1\n");
}

// Arbitrary bytes parse without harm, and what we write reads back to the same file.
TEST_F(IniFileTest, ArbitraryBytesSurviveParseAndRewrite) {
  // A fixed seed gives the same 300 inputs on every run, so a failure can be repeated.
  QRandomGenerator rng(1850);
  // The alphabet mixes INI syntax, blanks, line-end bytes and bytes that form or break UTF-8;
  // sizeof minus 1 leaves out the terminating zero.
  const char alphabet[] = "[]=;\"' \t\r\nab\x80\xc3\xa9\xff";
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes;
    const int len = int(rng.bounded(200));
    for (int i = 0; i < len; ++i) bytes.append(alphabet[rng.bounded(int(sizeof alphabet) - 1)]);
    IniFile first;
    ASSERT_TRUE(first.Parse(bytes));
    // The value is the random bytes read as Latin-1, so it may carry line breaks, brackets, quotes
    // and "=".
    first.WriteString("s", "k", QString::fromLatin1(bytes));
    const QByteArray once = first.ToUtf8();
    IniFile second;
    ASSERT_TRUE(second.Parse(once));
    // Once a document has been written, parsing and writing it again must change nothing.
    EXPECT_EQ(second.ToUtf8(), once) << bytes.toHex().constData();
    // The two defaults differ, so a key missing from both documents fails the check instead of
    // comparing equal.
    EXPECT_EQ(second.ReadString("s", "k", "?"), first.ReadString("s", "k", "!"))
        << bytes.toHex().constData();
  }
}
