/*
 * Tests loading settings from an INI file into a Settings value, writing them back through
 * separate save calls, and the helpers around them: separator checks, web address checks, comma
 * text, recent databases and window placement. The fixture gives each test a temporary path and a
 * fixed SettingsEnvironment whose program folder, temp folder and screen size feed the defaults
 * and the range checks. WriteFile sets the raw file before LoadSettings, and ReadBack lets a test
 * inspect through IniFile exactly which keys a save or a load left in it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/comma_text.h"
#include "base/ini_file.h"
#include "base/settings.h"
#include "base/window_placement.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void WriteFile(const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  IniFile ReadBack() {
    IniFile ini;
    EXPECT_TRUE(IsOk(ini.Load(path)));
    return ini;
  }
  QTemporaryDir dir;
  QString path = dir.filePath("QVZ.ini");
  // The two folders become the default database, export and temp paths, and 1600 by 1000 is the
  // work area that caps the stored window size.
  SettingsEnvironment env{"/opt/vudad/", "/tmp/", 1600, 1000};
};

}  // namespace

TEST_F(SettingsTest, MissingFileGivesTheDefaults) {
  Settings s;
  ASSERT_TRUE(IsOk(LoadSettings(path, env, s)));
  // Loading a missing file does not create it.
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(s, DefaultSettings(env));
  EXPECT_EQ(s.database, "/opt/vudad/Merovald.mdb");
  EXPECT_EQ(s.writeExcelPath, "/opt/vudad/");
  EXPECT_EQ(s.tempPath, "/tmp/");
  EXPECT_EQ(s.helpFile, "VUDad.chm");
  EXPECT_TRUE(s.showLog);
  EXPECT_EQ(s.defPage, 0);
  EXPECT_EQ(s.windowWidth, 1280);
  EXPECT_EQ(s.windowHeight, 900);
  EXPECT_EQ(s.separator, QChar(';'));
  EXPECT_EQ(s.accentGroups, QStringList({"aàáâãäåæ", "eèéêëæ", "iìíîï", "oðòóôõöø", "uùúûü",
                                         "yýÿ", "cç", "nñ"}));
  EXPECT_EQ(SingleNames(s),
            QStringList({"man", "vrouw", "naam", "dood", "kind", "twee", "onlees", "onbek"}));
  EXPECT_EQ(SearchFamilyMask(s), 0x02 | 0x04);
  EXPECT_EQ(s.gebKleur, 0x2E6FC0u) << "the stored default 0xC06F2E is blue-green-red";
}

// An older settings file in Windows-1252, with values to be corrected on reading.
TEST_F(SettingsTest, ReadsAnOldFileAndCorrectsOutOfRangeValues) {
  WriteFile("[bestanden]\r\n"
            "database=D:\\Stamboom\\M\xe9rovald.mdb\r\n"
            "help_file=Hulp.chm\r\n"
            "[VUDad]\r\n"
            "def_page=7\r\n"
            "window_width=5000\r\n"
            "window_height=700\r\n"
            "similar_surn=0,8\r\n"
            "similar_first=geen getal\r\n"
            "datum_formaat=dtISO8601\r\n"
            "zoek_in_IM=1\r\n"
            "[database]\r\n"
            "separator=187\r\n"
            "geb_kleur=255\r\n"
            "huw_kleur=-16777208\r\n"
            "min_licht=-5\r\n"
            "aspect=0\r\n"
            "accent_groepen=a\xe0,e\xe9\xe8\r\n"
            "[internet]\r\n"
            "beeld_time_out=0\r\n"
            "[themes]\r\n"
            "name=thDark\r\n"
            "black=1\r\n"
            "[templaten]\r\n"
            "BS Geboorten=<Naam> <Voornaam> \x96 <Datum>\r\n");
  Settings s;
  ASSERT_TRUE(IsOk(LoadSettings(path, env, s)));
  EXPECT_EQ(s.database, "D:\\Stamboom\\Mérovald.mdb");
  EXPECT_EQ(s.helpFile, "Hulp.chm");
  // def_page=7 is out of range and falls back to 0.
  EXPECT_EQ(s.defPage, 0);
  EXPECT_EQ(s.windowWidth, 1600) << "capped at the work area";
  // A height of 700 fits within 1000 and is kept.
  EXPECT_EQ(s.windowHeight, 700);
  EXPECT_DOUBLE_EQ(s.similarSurn, 0.8);
  // A value that is not a number leaves the default 0.30.
  EXPECT_DOUBLE_EQ(s.similarFirst, 0.30);
  EXPECT_EQ(s.datumFormaat, TDateFormats::dtISO8601);
  EXPECT_EQ(SearchFamilyMask(s), 0x02 | 0x04 | 0x20);
  EXPECT_EQ(s.separator, QChar(';')) << "187 & 0x7F = 59";
  // geb_kleur=255 reads as 0xFF0000, the same swap of the low and high bytes as the default shows.
  EXPECT_EQ(s.gebKleur, 0xFF0000u);
  EXPECT_EQ(s.huwKleur, Settings().huwKleur) << "a system colour number is not a colour: the default stays";
  // min_licht=-5 is raised to 0, and the aspect of 0 below is replaced by 1.333.
  EXPECT_EQ(s.minLicht, 0);
  EXPECT_DOUBLE_EQ(s.aspect, 1.333);
  // The comma text is split into groups, and the accented bytes are read as Windows-1252.
  EXPECT_EQ(s.accentGroups, QStringList({"aà", "eéè"}));
  // A time-out of 0 becomes 5.
  EXPECT_EQ(s.beeldTimeOut, 5);
  EXPECT_EQ(s.theme, TQVZTheme::thDark);
  EXPECT_TRUE(s.black);
  // templates[0] holds the BS Geboorten key with its dash read from Windows-1252; a template
  // missing from the file reads as empty.
  EXPECT_EQ(s.templates[0], "<Naam> <Voornaam> – <Datum>");
  EXPECT_EQ(s.templates[1], "");
}

TEST_F(SettingsTest, SeparatorKeepsOnlySevenBitsAndRefusesBreakingCharacters) {
  struct Case {
    int stored;
    QChar expected;
  };
  // The stored number is masked to seven bits: 187 gives 59 (";") and 172 gives 44 (",").
  // Controls, the double quote, the minus sign, DEL, letters and digits fall back to ";", and 177
  // masks to 49, the digit "1", which is refused too.
  for (const Case& c : {Case{59, ';'}, {187, ';'}, {44, ','}, {124, '|'}, {172, ','},
                        {9, ';'}, {0, ';'}, {34, ';'}, {45, ';'}, {127, ';'},
                        // Letters and digits occur inside the values they would separate.
                        {49, ';'}, {48, ';'}, {65, ';'}, {122, ';'}, {177, ';'}}) {
    // Each round overwrites the whole file, so only one separator is present at a time.
    WriteFile(QByteArray("[database]\nseparator=") + QByteArray::number(c.stored) + "\n");
    Settings s;
    ASSERT_TRUE(IsOk(LoadSettings(path, env, s)));
    EXPECT_EQ(s.separator, c.expected) << c.stored;
  }
}

// Everything the program writes comes back as it was; the keys it never writes keep the
// defaults.
TEST_F(SettingsTest, WrittenSettingsReadBackUnchanged) {
  Settings s = DefaultSettings(env);
  s.database = "/data/stamboom/mijn databank.mdb";
  s.tempPath = "/var/tmp/vudad/";
  s.writeExcelPath = "/home/an/Excel export/";
  s.helpFile = "niet.chm";
  s.fullScreen = true;
  s.defPage = 2;
  s.buttonsRight = true;
  s.showLog = false;
  s.windowWidth = 1024;
  s.windowHeight = 768;
  s.showExcelEx = s.showStats = s.showDetail = s.showMap = true;
  s.showGraph = s.showVerbanden = s.showAanpassingen = false;
  s.showVerduidelijking = true;
  s.gemListBox = s.gebPlaats = false;
  s.lokaliteit = true;
  s.zoekInBS = false;
  s.zoekInIM = true;
  s.closeAdvSearch = false;
  s.defRol = 5;
  s.titleMenu = s.hideTabs = true;
  s.similarSurn = 0.65;
  s.similarFirst = 0.125;
  s.datumFormaat = TDateFormats::dtNBNkort;
  s.formaatVragen = false;
  s.separator = '|';
  s.showHash = true;
  s.uniek = s.unionSearch = false;
  s.accentGroups = {"aà", "o ö", "\"q\"", ""};
  s.toonWaarschuwing1 = s.toonWaarschuwing2 = s.toonWaarschuwing3 = false;
  s.gebKleur = 0x123456;
  s.huwKleur = 0xABCDEF;
  s.ovlKleur = 0x010203;
  s.grafiekOrient = 2;
  s.balkBreedte = 99;
  s.dataKleur = 0x00FF00;
  s.geendataInKleur = 0x111111;
  s.geendataOutKleur = 0x222222;
  s.nietInDbKleur = 0x333333;
  s.minLicht = 10;
  s.maxLicht = 80;
  s.aspect = 1.5;
  s.keepAspect = s.absSchaal = s.autoSchaal = false;
  s.uitzHoofdletter = {"wees$kind", "vondeling"};
  s.wwwQVZ = "https://voorbeeld.be/";
  s.fsUrlMeth = 1;
  s.wwwFS = "https://fs.voorbeeld/";
  s.raUrlMeth = 2;
  s.wwwRA = "https://ra.voorbeeld/beelden";
  s.raImgLocation = "https://ra.voorbeeld/locatie";
  s.beeldTimeOut = 12;
  s.excelDebug = s.negeerBlancoAkteNr = true;
  s.theme = TQVZTheme::thDark;
  s.black = true;
  s.templates[0] = "<Naam> [<Datum>]";
  s.templates[9] = "bidprent = <Naam>";
  s.windowLeft = -20;  // a second screen on the left
  s.windowTop = 35;
  s.recentDatabases = {"/data/een.mdb", "/data/twee, met komma.mdb"};
  s.splitters = {{"ExcelSplit", {300, 500}}, {"OverzichtSplit", {0, 800, 12}}};

  // The three saves write into the same file one after another, and each keeps what the others
  // wrote.
  ASSERT_TRUE(IsOk(SaveOptions(path, s)));
  ASSERT_TRUE(IsOk(SaveOnClose(path, s, true, true, true)));
  ASSERT_TRUE(IsOk(SaveTemplates(path, s)));

  Settings back;
  ASSERT_TRUE(IsOk(LoadSettings(path, env, back)));
  // helpFile and balkBreedte are never written, so the defaults come back; defRolRead is set on
  // load from the stored def_rol.
  Settings expected = s;
  expected.helpFile = "VUDad.chm";
  expected.balkBreedte = 70;
  expected.defRolRead = 5;
  EXPECT_EQ(back, expected);
  // help_file is not written when the file did not hold it before.
  EXPECT_FALSE(ReadBack().ValueExists("bestanden", "help_file"));
}

TEST_F(SettingsTest, KeysNeverWrittenSurviveAndDefRolOnlyWhenChanged) {
  WriteFile("[bestanden]\nhelp_file=eigen.chm\n[database]\nbalk_breedte=33\n");
  Settings s;
  ASSERT_TRUE(IsOk(LoadSettings(path, env, s)));
  ASSERT_TRUE(IsOk(SaveOptions(path, s)));
  ASSERT_TRUE(IsOk(SaveOnClose(path, s, true, true, true)));
  IniFile ini = ReadBack();
  EXPECT_EQ(ini.ReadString("bestanden", "help_file", ""), "eigen.chm");
  EXPECT_EQ(ini.ReadInteger("database", "balk_breedte", 0), 33);
  // def_rol is written only once it differs from what was read; nothing was read, so the first
  // saves leave it out.
  EXPECT_FALSE(ini.ValueExists("VUDad", "def_rol"));
  s.defRol = 3;
  ASSERT_TRUE(IsOk(SaveOptions(path, s)));
  EXPECT_EQ(ReadBack().ReadInteger("VUDad", "def_rol", 0), 3);
}

TEST_F(SettingsTest, SaveOnCloseWritesSizeAndColoursOnlyWhenAsked) {
  WriteFile("[VUDad]\nwindow_width=900\nwindow_height=600\n");
  Settings s;
  ASSERT_TRUE(IsOk(LoadSettings(path, env, s)));
  s.windowWidth = 1500;
  s.gebKleur = 0x00FF00;
  s.dataKleur = 0x00FF00;
  // With all three flags false the window size and both colour keys stay as in the file, while
  // other close-time keys such as toon_waarschuwing2 and the database path are still written.
  ASSERT_TRUE(IsOk(SaveOnClose(path, s, false, false, false)));
  IniFile ini = ReadBack();
  EXPECT_EQ(ini.ReadInteger("VUDad", "window_width", 0), 900);
  EXPECT_FALSE(ini.ValueExists("database", "geb_kleur"));
  EXPECT_FALSE(ini.ValueExists("database", "data_kleur"));
  EXPECT_TRUE(ini.ValueExists("database", "toon_waarschuwing2"));
  EXPECT_TRUE(ini.ValueExists("bestanden", "database"));
  // The first two flags now write the size and geb_kleur; the third, still false, keeps data_kleur
  // out.
  ASSERT_TRUE(IsOk(SaveOnClose(path, s, true, true, false)));
  ini = ReadBack();
  EXPECT_EQ(ini.ReadInteger("VUDad", "window_width", 0), 1500);
  EXPECT_EQ(ini.ReadInteger("database", "geb_kleur", 0), 0x00FF00);
  EXPECT_FALSE(ini.ValueExists("database", "data_kleur"));
}

// A stored State Archives address is only kept while the method that uses it is chosen.
TEST_F(SettingsTest, StoredStateArchivesAddressFollowsTheMethod) {
  for (int method : {0, 1, 2}) {
    WriteFile(QByteArray("[internet]\nRAurlMeth=") + QByteArray::number(method) +
              "\nwwwRA=https://eigen.voorbeeld/\n");
    Settings s;
    ASSERT_TRUE(IsOk(LoadSettings(path, env, s)));
    EXPECT_EQ(s.raUrlMeth, method);
    // Loading also rewrites the file: wwwRA is removed from it unless method 2 is chosen.
    EXPECT_EQ(ReadBack().ValueExists("internet", "wwwRA"), method == 2) << method;
    // Methods 0 and 1 use the first address of their preset list instead of the stored one.
    EXPECT_EQ(s.wwwRA,
              method == 2 ? QString("https://eigen.voorbeeld/") : StateArchivesPreset(method)[0]);
  }
  // Without a method the stored FamilySearch addresses are not used either.
  WriteFile("[internet]\nwwwFS=https://eigen.voorbeeld/\n");
  Settings s;
  ASSERT_TRUE(IsOk(LoadSettings(path, env, s)));
  EXPECT_EQ(s.wwwFS, FamilySearchPreset(0)[0]);
}

TEST_F(SettingsTest, FileLocation) {
  // The old values are kept so the process environment can be put back for later tests.
  const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
  const QByteArray oldHome = qgetenv("HOME");
  QTemporaryDir config;
  // An existing folder gets QVZ.ini directly inside it.
  EXPECT_EQ(SettingsFilePath(dir.path()), QDir(dir.path()).filePath("QVZ.ini"));

  const QString missing = dir.filePath("bestaat/niet");
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  // For a missing folder the file goes under XDG_CONFIG_HOME when that is an absolute path; a
  // relative value is ignored and HOME/.config used, the same as when the variable is unset.
  EXPECT_EQ(SettingsFilePath(missing), config.path() + "/VUDad/QVZ.ini");
  qputenv("XDG_CONFIG_HOME", "relatief/pad");
  qputenv("HOME", config.path().toUtf8());
  EXPECT_EQ(SettingsFilePath(missing), config.path() + "/.config/VUDad/QVZ.ini");
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFilePath(missing), config.path() + "/.config/VUDad/QVZ.ini");

  // The first save creates the configuration folder.
  Settings s = DefaultSettings(env);
  ASSERT_TRUE(IsOk(SaveTheme(SettingsFilePath(missing), s)));
  EXPECT_TRUE(QFile::exists(config.path() + "/.config/VUDad/QVZ.ini"));

  // isNull tells an unset variable from one set to empty, so only an originally unset variable is
  // unset again.
  if (oldXdg.isNull()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", oldXdg);
  qputenv("HOME", oldHome);
}

TEST(SettingsHelpers, OnlyHttpAndHttpsAddressesAreOpened) {
  struct Case {
    const char* address;
    bool accepted;
  };
  // The cases expect http or https in any letter case, blanks around the address trimmed and a
  // host required; other schemes and a bare host name give an invalid QUrl.
  for (const Case& c : {Case{"https://www.familysearch.org/das/v2/", true},
                        {"HTTP://Voorbeeld.be/pad?x=1", true},
                        {"  https://voorbeeld.be  ", true},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"ftp://voorbeeld.be/", false},
                        {"mailto:an@voorbeeld.be", false},
                        {"https://", false},
                        {"voorbeeld.be", false},
                        {"", false}})
    EXPECT_EQ(SafeWebUrl(c.address).isValid(), c.accepted) << c.address;
}

TEST(SettingsHelpers, SeparatorRefusals) {
  // The double quote, plus and minus share one refusal text.
  EXPECT_EQ(SeparatorRefusal('"', ",", "."),
            "Het gebruik van het dubbele aanhalingsteken (\"), een plus- of een minteken is "
            "niet toegelaten");
  EXPECT_EQ(SeparatorRefusal('-', ",", "."), SeparatorRefusal('+', ",", "."));
  // A character equal to either of the two strings is refused; against "," and "." both "," and
  // "." are refused.
  EXPECT_EQ(SeparatorRefusal(',', ",", "."),
            "Dit letterteken komt overeen met het huidige decimaalteken of het "
            "tekstscheidingsteken");
  EXPECT_FALSE(SeparatorRefusal('.', ",", ".").isEmpty());
  // A character outside ASCII is refused as well.
  EXPECT_FALSE(SeparatorRefusal(QChar(0xE9), ",", ".").isEmpty());
  for (const char c : {'1', '0', 'a', 'Z'})
    EXPECT_EQ(SeparatorRefusal(c, ",", "."), "Een letter of een cijfer kan niet als scheidingsteken dienen") << c;
  // An empty refusal text means the character is accepted.
  EXPECT_TRUE(SeparatorRefusal(';', ",", ".").isEmpty());
  EXPECT_TRUE(SeparatorRefusal(',', ".", ",\u00a0").isEmpty());
}

TEST(CommaText, SplitsOnCommasAndBlanksAndRoundTrips) {
  struct Case {
    QString text;
    QStringList items;
  };
  // Commas and runs of blanks both separate items; double quotes group blanks and commas, a
  // doubled quote stands for one quote, empty items between or after commas are kept, and blank
  // text gives no items.
  const QList<Case> cases = {
      {"a, b  c", {"a", "b", "c"}},
      {"\"x y\",z", {"x y", "z"}},
      {"\"he zei \"\"ja\"\"\",n", {"he zei \"ja\"", "n"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text.toStdString();
  // Because empty text splits to no items, JoinCommaText must write the one-empty-item list as
  // something other than empty text for this round trip to hold.
  for (const QStringList& items :
       {QStringList{"a", "b"}, QStringList{"x y", "", "\"", "p,q"}, QStringList{""},
        QStringList{"", "a"}, QStringList{"a", ""}})
    EXPECT_EQ(SplitCommaText(JoinCommaText(items)), items) << JoinCommaText(items).toStdString();
}

TEST(SettingsHelpers, RecentDatabasesLastOpenedFirstOnceAndAtMostEight) {
  Settings s;
  // After ten paths the list holds the last eight, newest first: 10 down to 3.
  for (int i = 1; i <= 10; ++i) RememberRecentDatabase(s, QStringLiteral("/d/%1.mdb").arg(i));
  ASSERT_EQ(s.recentDatabases.size(), kMaxRecentDatabases);
  EXPECT_EQ(s.recentDatabases.first(), "/d/10.mdb");
  EXPECT_EQ(s.recentDatabases.last(), "/d/3.mdb");
  // Opening 5 again moves it to the front without a second copy, and the size stays eight.
  RememberRecentDatabase(s, "/d/5.mdb");
  EXPECT_EQ(s.recentDatabases.first(), "/d/5.mdb");
  EXPECT_EQ(s.recentDatabases.count("/d/5.mdb"), 1);
  EXPECT_EQ(s.recentDatabases.size(), kMaxRecentDatabases);
  // A blank path is ignored.
  RememberRecentDatabase(s, "  ");
  EXPECT_EQ(s.recentDatabases.first(), "/d/5.mdb");
}

TEST(WindowPlacement, AStoredPlaceIsKeptOnTheScreen) {
  const QRect screen(0, 0, 1600, 1000);
  struct Case {
    QRect wanted;
    QRect placed;
  };
  const Case cases[] = {
      {{100, 50, 800, 600}, {100, 50, 800, 600}},       // fits: unchanged
      {{3000, 50, 800, 600}, {800, 50, 800, 600}},      // on a screen that is gone (right)
      {{-900, -400, 800, 600}, {0, 0, 800, 600}},       // left of and above the screen
      {{200, 700, 800, 600}, {200, 400, 800, 600}},     // half below the bottom
      {{50, 50, 2000, 1200}, {0, 0, 1600, 1000}},       // larger than the screen
  };
  // A place off the screen is moved back onto it, and one larger than the screen is shrunk to it;
  // for example x 3000 with width 800 becomes 1600 - 800 = 800.
  for (const Case& c : cases) EXPECT_EQ(PlaceOnScreen(c.wanted, screen), c.placed) << c.wanted.x();
  // An empty screen rectangle leaves the wanted place unchanged.
  EXPECT_EQ(PlaceOnScreen(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10));
}

TEST(WindowPlacement, ANewWindowIsCentredOnItsOwnerAndNeverOffScreen) {
  const QRect screen(0, 0, 1600, 1000);
  // The window is centred on its owner: x = 200 + (1000 - 400) / 2 = 500 and y = 100 + (700 - 300)
  // / 2 = 300.
  EXPECT_EQ(CentredOn(QSize(400, 300), QRect(200, 100, 1000, 700), screen), QRect(500, 300, 400, 300));
  // An owner near the edge: the new window stays wholly on the screen.
  EXPECT_EQ(CentredOn(QSize(600, 400), QRect(1400, 900, 300, 200), screen), QRect(1000, 600, 600, 400));
}
