/*
 * Tests the three text forms of a shown akte: the clipboard text, the lines printed on the command
 * line, and the JSON object. The fixture opens the test database and shows the death akte with
 * selection enabled; the JSON test builds its own view of a birth akte with default options.
 */
#include "inspector/akte_text.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/recording_port.h"
#include "inspector/akte_inspector.h"
#include "session/session.h"
#include "support/inspector_fixture.h"

using namespace vudad;

namespace {

class AkteText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok());
    InspectorOptions options;
    options.canSelect = true;
    ASSERT_TRUE(AkteInfo(port, session, test::kOverlijden, false, options, view).ok());
  }
  test::InspectorDb file;
  RecordingPort port;
  Session session;
  AkteView view;
};

// Captions are padded with blanks to 20 characters: "Burgerlijke Stand" has 17, so three blanks
// follow before the value.
TEST_F(AkteText, ClipboardPadsCaptionsToTwentyCharacters) {
  const QStringList lines = AkteToClipboard(view).split('\n');
  EXPECT_EQ(lines.value(0), "Merovald databank");
  EXPECT_EQ(lines.value(1), "Overlijdensakte");  // the header without its "click here" text
  EXPECT_EQ(lines.value(2), "Burgerlijke Stand   Antwerpen");
  // A row without a caption gets the full 20 blanks before its value.
  EXPECT_EQ(lines.value(9), "                    Jan Karel");
  EXPECT_EQ(lines.value(6), QString(20, ' '));  // the separator
  // The first line is the database title and the text ends with a newline, so splitting yields the
  // rows plus two lines.
  EXPECT_EQ(lines.size(), view.rows.size() + 2);  // one line per row, and the end of the last
  EXPECT_EQ(lines.last(), "");
}

TEST_F(AkteText, LinesForTheCommandLine) {
  // Here each row is "caption: value"; a row without a caption is indented two blanks and the
  // separator becomes an empty line.
  const QStringList lines = AkteTextLines(view);
  EXPECT_EQ(lines.mid(0, 10),
            (QStringList{"Overlijdensakte", "Burgerlijke Stand: Antwerpen", "Aktenummer: ANT-1920-7",
                         "Geïndexeerd door: C:\\bronnen\\http\\akte.txt", "Woonplaats: Berchem", "",
                         "Overlijdensdatum: 2 januari 1920", "Overledene: Peeters", "  Jan Karel",
                         "Geboortedatum: 5 maart 1850"}));
  EXPECT_EQ(lines.last(), "Geboorte: ANT-1850-12");
}

TEST_F(AkteText, JsonCarriesEveryRowWithItsMeaning) {
  AkteView birth;
  ASSERT_TRUE(AkteInfo(port, session, test::kGeboorte, false, {}, birth).ok());
  const QJsonObject akte = QJsonDocument::fromJson(AkteJson(birth)).object();
  EXPECT_EQ(akte.value("id").toInt(), test::kGeboorte);
  EXPECT_EQ(akte.value("geslacht").toString(), "m");
  // Page index 3 is the fourth page of the list; its image number and film number are checked.
  const QJsonArray pages = akte.value("beelden").toObject().value("bladen").toArray();
  ASSERT_EQ(pages.size(), 4);
  EXPECT_EQ(pages[3].toObject().value("beeld").toInt(), 16);
  EXPECT_EQ(pages[3].toObject().value("film").toString(), "004012345");
  const QJsonArray rows = akte.value("rijen").toArray();
  ASSERT_EQ(rows.size(), birth.rows.size());
  // Row 7 carries the child's name; the JSON names its field, caption, value, icon and blue
  // marking.
  const QJsonObject kind = rows[7].toObject();
  EXPECT_EQ(kind.value("veld").toString(), "gebNaam");
  EXPECT_EQ(kind.value("titel").toString(), "Kind");
  EXPECT_EQ(kind.value("waarde").toString(), "Peeters");
  EXPECT_EQ(kind.value("beeld").toString(), "man");
  EXPECT_TRUE(kind.value("blauw").toBool());
  // The source row holds a web address, so it is exported as a web link with its url.
  const QJsonObject source = rows[4].toObject();
  EXPECT_EQ(source.value("link").toString(), "web");
  EXPECT_EQ(source.value("url").toString(), "https://www.merovald.be/bron");
  const QJsonObject link = rows.last().toObject();
  EXPECT_EQ(link.value("link").toString(), "akte");
  EXPECT_EQ(link.value("aktenummer").toInteger(), test::Nr(1850, 13));
}

}  // namespace
