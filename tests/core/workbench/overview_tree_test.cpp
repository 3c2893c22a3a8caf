/*
 * Checks FillOverviewTree. SetUp builds a catalog database from the overview fixture and opens it
 * into port, db and catalogs. FillOverviewTree reads that database and fills an OverviewTree with
 * one root TreeNode per section chosen by the kTree flags, plus one chart bar per municipality
 * when the municipality section is chosen. Whole subtrees are compared as indented lines made by
 * Flat, and single nodes are found with Child. Failures come back both as a Status code and as
 * errors recorded on the port. The last test covers ChartHint, the default chart colours of
 * GraphSettings and the RGB/BGR conversions.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdlib>

#include "base/settings.h"

#include "workbench/graph_settings.h"
#include "workbench/overview_tree.h"
#include "support/overview_fixture.h"

using namespace vudad;

namespace {

using Texts = std::vector<std::string>;

// A node and its descendants as indented lines "text [icon]".
void Flatten(const TreeNode& n, int depth, Texts& out) {
  // Pre-order walk where each level adds two spaces. A grandchild with text "PR Dopen  (30 akten)"
  // and icon baby-carriage becomes that text with four leading spaces and " [baby-carriage]" after
  // it.
  out.push_back(std::string(size_t(depth) * 2, ' ') + n.text.toStdString() + " [" + n.icon.toStdString() + "]");
  for (const TreeNode& c : n.children) Flatten(c, depth + 1, out);
}

// Starts at depth 0, so the root line has no indent and its children start with two spaces.
Texts Flat(const TreeNode& n) {
  Texts out;
  Flatten(n, 0, out);
  return out;
}

// Returns the first child whose text matches exactly, counts included. With no match it records a
// non-fatal failure naming both texts and returns nullptr, so the test keeps running.
const TreeNode* Child(const TreeNode& n, const QString& text) {
  for (const TreeNode& c : n.children)
    if (c.text == text) return &c;
  ADD_FAILURE() << "no child " << text.toStdString() << " under " << n.text.toStdString();
  return nullptr;
}

class OverviewTreeTest : public ::testing::Test {
 protected:
  // The fixture must be written before Open, which loads it into the port, database and catalogs
  // that every test passes to FillOverviewTree.
  void SetUp() override {
    test::FillOverviewFixture(file);
    file.Open(port, db, catalogs);
  }
  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
};

TEST_F(OverviewTreeTest, MunicipalitiesWithTheirInstantiesAndTheChart) {
  OverviewTree tree;
  // Only the municipality flag is set, so exactly one root is expected.
  Status status = FillOverviewTree(port, db, catalogs, kTreeGemeenten, tree);
  EXPECT_EQ(status.code(), 0);
  ASSERT_EQ(tree.roots.size(), 1u);
  // A municipality's count is the sum of its registers. Aalst's 87 akten are 40 + 12 + 0 civil
  // plus 30 + 0 + 5 parish, and Mol's 4 are 3 + 1 In Memoriam. Municipalities are listed by name,
  // so 5MO-Mol sits between Berlare and Zottegem although its code starts with a digit.
  EXPECT_EQ(Flat(tree.roots[0]), (Texts{
                                      "Gemeenten  (5) [Tower-door]",
                                      "  AAL-Aalst (#1)   (87 akten) [Tower]",
                                      "    Burgerlijke stand [Bank]",
                                      "      BS Geboorten 1850-1854  (40 akten) [baby-carriage]",
                                      "      BS Huwelijken 1844-1864  (12 akten) [human-male-female]",
                                      "      BS Overlijdens  (0 akten) [coffin]",
                                      "    Parochie: Sint-Martinus [church]",
                                      "      PR Dopen 1734-1784  (30 akten) [baby-carriage]",
                                      "      PR Huwelijken  (0 akten) [human-male-female]",
                                      "      PR Begrafenissen 1744-1794  (5 akten) [coffin]",
                                      "  ASS-Asse (#5)   (0 akten) [Tower]",
                                      "  BER-Berlare (#3)   (0 akten) [Tower]",
                                      "  5MO-Mol (#4)   (4 akten) [Tower]",
                                      "    In Memoriam [grave-stone]",
                                      "      Bidprenten Vlaanderen [cube-outline]",
                                      "      IM Rouwbrieven 1934-1944  (3 akten) [rouwbrief]",
                                      "      IM Bidprenten 1939-1939  (1 akten) [bidprentje]",
                                      "  ZOT-Zottegem (#2)   (2 akten) [Tower]",
                                      "    Burgerlijke stand [Bank]",
                                      "      BS Geboorten  (0 akten) [baby-carriage]",
                                      "      BS Huwelijken  (0 akten) [human-male-female]",
                                      "      BS Overlijdens 1834-1835  (2 akten) [coffin]",
                                  }));
  // Bars per municipality in name order; In Memoriam counts go to the third bar.
  ASSERT_EQ(tree.chart.size(), 5);
  // Each bar adds up matching registers across kinds. Aalst's first value 70 is 40 BS births plus
  // 30 PR baptisms, and its third value 5 is 0 BS deaths plus 5 PR burials. Mol's 4 and Zottegem's
  // 2 are their death-side akten only.
  const std::pair<const char*, std::array<int, 3>> expected[] = {
      {"Aalst", {70, 12, 5}}, {"Asse", {0, 0, 0}}, {"Berlare", {0, 0, 0}}, {"Mol", {0, 0, 4}}, {"Zottegem", {0, 0, 2}}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tree.chart[i].label, expected[i].first);
    EXPECT_EQ(tree.chart[i].values, expected[i].second) << expected[i].first;
  }
}

TEST_F(OverviewTreeTest, TafelsAndCollections) {
  OverviewTree tree;
  // Two flags combined select two sections; the roots follow section order, and without the
  // municipality section no chart is built.
  Status status = FillOverviewTree(port, db, catalogs, kTreeTafels | kTreeVerzamelingen, tree);
  EXPECT_EQ(status.code(), 0);
  ASSERT_EQ(tree.roots.size(), 2u);
  EXPECT_TRUE(tree.chart.isEmpty());
  const TreeNode& tafels = tree.roots[0];
  EXPECT_EQ(tafels.text, "Tafels  (6)");
  ASSERT_EQ(tafels.children.size(), 6u);
  EXPECT_EQ(Flat(tafels.children[2]), (Texts{
                                          "Niet geïndexeerd  (3 akten) [Tafel-Verzameling]",
                                          "  IM Rouwbrieven [book-open-page-variant-outline]",
                                          "  Bidprenten Vlaanderen:Mol [tower]",
                                          "  Bidprenten Vlaanderen [cube-outline]",
                                          "  02-feb-2022 02:02:02 [application-plus-outline]",
                                          "  /data [folder-open-outline]",
                                          "  rouw_mol.xlsx [microsoft-excel]",
                                          "    [1] grootte 12 kB [attachement]",
                                          "    [3] door Jan [attachement]",
                                      }));
  // At index 5 a single "Meerdere instanties" node with a folder icon stands where index 2 lists a
  // collection and its place.
  EXPECT_EQ(Flat(tafels.children[5]), (Texts{
                                          "Geïndexeerd  (7 akten) [Tables]",
                                          "  BS Overlijdens [book-open-page-variant-outline]",
                                          "  Meerdere instanties [folder-outline]",
                                          "  01-jan-2016 00:00:00 [application-plus-outline]",
                                          "  /data [folder-open-outline]",
                                          "  gemengd.xlsx [microsoft-excel]",
                                      }));
  EXPECT_EQ(tafels.children[0].text, "Geïndexeerd  (40 akten)");
  EXPECT_EQ(tafels.children[0].icon, "Tafel-Index");

  // Collection members are grouped by municipality and then by register kind. "(blanco)" gets a
  // folder icon instead of Tower, and an empty collection is a leaf.
  EXPECT_EQ(Flat(tree.roots[1]), (Texts{
                                     "Verzamelingen  (2) [cube]",
                                     "  Bidprenten Vlaanderen [cube-outline]",
                                     "    Mol [Tower]",
                                     "      In Memoriam [grave-stone]",
                                     "        IM Rouwbrieven 1934-1944  (3 akten) [rouwbrief]",
                                     "        IM Bidprenten 1939-1939  (1 akten) [bidprentje]",
                                     "    (blanco) [folder-outline]",
                                     "      In Memoriam [grave-stone]",
                                     "        IM Rouwbrieven 1884-1894  (4 akten) [rouwbrief]",
                                     "        IM Bidprenten  (0 akten) [bidprentje]",
                                     "  Lege verzameling [cube-outline]",
                                 }));
}

TEST_F(OverviewTreeTest, DatabankAndDocumentenCountTheFile) {
  OverviewTree tree;
  // kTreeAll yields all five sections in a fixed order: Gemeenten, Tafels, Verzamelingen,
  // Databank, Documenten.
  Status status = FillOverviewTree(port, db, catalogs, kTreeAll, tree);
  EXPECT_EQ(status.code(), 0);
  ASSERT_EQ(tree.roots.size(), 5u);
  EXPECT_EQ(tree.roots[0].text, "Gemeenten  (5)");
  EXPECT_EQ(tree.roots[1].text, "Tafels  (6)");
  EXPECT_EQ(tree.roots[2].text, "Verzamelingen  (2)");
  const TreeNode& databank = tree.roots[3];
  // The size once, in KB for a small file.
  EXPECT_TRUE(QRegularExpression(R"(^Databank \(\d+ KB\)$)").match(databank.text).hasMatch())
      << databank.text.toStdString();
  // One node per table in this fixture's file: 24.
  EXPECT_EQ(databank.children.size(), 24u);

  // Tables carry Dutch names; their own name is the hint.
  const TreeNode* geb = Child(databank, "BS Geboorten  (3 inschrijvingen)");
  ASSERT_NE(geb, nullptr);
  EXPECT_EQ(geb->hint, "Tabel BSgeboorten");
  // A table's label repeats its counted rows (3 here), and its children follow in the order shown:
  // counted rows, Toegevoegd, IndexKey, then the field list.
  EXPECT_EQ(geb->children[0].text, "Geteld: 3");
  EXPECT_EQ(geb->children[1].text, "Toegevoegd: 40");
  EXPECT_EQ(geb->children[2].text, "IndexKey: 3");
  const TreeNode& gebFields = geb->children[3];
  EXPECT_EQ(gebFields.text, "Veld, DataType(val), (index)");
  // Field lines read " n - name, type(val)", with the index name in parentheses only for indexed
  // fields. The icon tells a primary key, another index and a plain field apart.
  EXPECT_EQ(gebFields.children[0].text, " 0 - gebID, adInteger(3), (PrimaryKey)");
  EXPECT_EQ(gebFields.children[0].icon, "key-variant");
  EXPECT_EQ(gebFields.children[2].text, " 2 - gebGemeente, adInteger(3), (gebGemeenteIdx)");
  EXPECT_EQ(gebFields.children[2].icon, "datafield-index");
  EXPECT_EQ(gebFields.children[5].text, " 5 - gebBladNr, adVarWChar(202)");
  EXPECT_EQ(gebFields.children[5].icon, "datafield");
  // Parish burials also count the In Memoriam documents of the municipalities.
  EXPECT_EQ(Child(databank, "PR Begrafenissen  (0 inschrijvingen)")->children[1].text, "Toegevoegd: 9");
  // Index 0 of Flat is the Personen node itself. Its first two children split its 3 rows by role:
  // 1 + 2.
  EXPECT_EQ(Flat(*Child(databank, "Personen  (3 inschrijvingen)")).at(1), "  Erkenner  (1 inschrijvingen) [database-field-variant]");
  EXPECT_EQ(Flat(*Child(databank, "Personen  (3 inschrijvingen)")).at(2), "  Getuige  (2 inschrijvingen) [database-field-variant]");
  // Here IndexKey is the first child rather than the third, and the field list follows at index 1.
  const TreeNode* added = Child(databank, "Tafels  (6 inschrijvingen)");
  EXPECT_EQ(added->children[0].text, "IndexKey: 6");
  EXPECT_EQ(added->children[1].children[1].text, " 1 - addDate, adDate(7)");
  // No counter for the film table.
  EXPECT_EQ(Child(databank, "Microfilms  (0 inschrijvingen)")->children.size(), 1u);

  // Every shown table name is translated. None keeps a raw form such as a DB prefix or BS/PR/IM
  // followed by a lowercase letter, as in the hint "Tabel BSgeboorten".
  for (const TreeNode& table : databank.children) {
    EXPECT_FALSE(table.text.startsWith("DB")) << table.text.toStdString();
    EXPECT_FALSE(QRegularExpression("^(BS|PR|IM)[a-z]").match(table.text).hasMatch()) << table.text.toStdString();
  }

  // Each group total is the sum of its three lines, and the root total is the sum of the groups: 3
  // + 0 + 0.
  EXPECT_EQ(Flat(tree.roots[4]), (Texts{
                                     "Documenten: 3 [file-multiple-outline]",
                                     "  Burgerlijke Stand: 3 [Bank]",
                                     "    Geboorten: 3 [baby-carriage]",
                                     "    Huwelijken: 0 [human-male-female]",
                                     "    Overlijden: 0 [coffin]",
                                     "  Parochieregisters: 0 [church]",
                                     "    Dopen: 0 [baby-carriage]",
                                     "    Trouwen: 0 [human-male-female]",
                                     "    Begraven: 0 [coffin]",
                                     "  In Memoriam: 0 [grave-stone]",
                                     "    Rouwbrieven: 0 [rouwbrief]",
                                     "    Bidprenten: 0 [bidprentje]",
                                 }));

  // "Wissen": no sections, an empty tree and chart.
  OverviewTree none;
  // A zero mask asks for no section, so both the roots and the chart stay empty; the status is not
  // checked here.
  status = FillOverviewTree(port, db, catalogs, 0, none);
  EXPECT_TRUE(none.roots.empty());
  EXPECT_TRUE(none.chart.isEmpty());
}

TEST_F(OverviewTreeTest, AMissingTableEndsItsSectionWithAReportedFailure) {
  // The table is renamed and a view over a table that does not exist takes its name, so PRbegraven
  // still exists but every query on it fails.
  file.Exec("ALTER TABLE PRbegraven RENAME TO PRbegraven_weg");
  file.Exec("CREATE VIEW PRbegraven AS SELECT * FROM nergens");
  OverviewTree tree;
  // The section root is still added but stays childless. The failure is returned as
  // kStatusQueryFailed, and an error also goes to the port.
  Status status = FillOverviewTree(port, db, catalogs, kTreeDocumenten, tree);
  EXPECT_EQ(status.code(), kStatusQueryFailed);
  EXPECT_FALSE(port.errors.isEmpty());
  ASSERT_EQ(tree.roots.size(), 1u);
  EXPECT_TRUE(tree.roots[0].children.empty());
}

}  // namespace

namespace {

TEST(GraphSettings, HintListsOnlySeriesWithAktesAndColoursConvert) {
  // Series with zero akten are left out, and lines are joined with CR LF after the label. With
  // every value zero, only the label remains.
  EXPECT_EQ(ChartHint("Aalst", {70, 0, 5}),
            "Aalst\r\nGeboorten+dopen: 70 akten\r\nOverlijdens+begrafenissen: 5 akten");
  EXPECT_EQ(ChartHint("Asse", {0, 0, 0}), "Asse");
  // The standard colours are the defaults, the same as the settings file's, and three hues
  // that differ clearly from each other.
  const GraphSettings g;
  const Settings defaults;
  // A default-built GraphSettings must hold the same three colours as a default Settings.
  EXPECT_EQ(g.colors[0], defaults.gebKleur);
  EXPECT_EQ(g.colors[1], defaults.huwKleur);
  EXPECT_EQ(g.colors[2], defaults.ovlKleur);
  EXPECT_EQ(g.colors[0], RgbFromBgr(0xC06F2E));
  // Reads one 8-bit channel at the given shift.
  const auto channel = [](Rgb c, int shift) { return int((c >> shift) & 0xFF); };
  // Each of the three pairs of colours must differ by more than 150, summed over the three
  // channels, out of a possible 765.
  for (size_t a = 0; a < 3; ++a)
    for (size_t b = a + 1; b < 3; ++b) {
      int distance = 0;
      for (int shift : {0, 8, 16}) distance += std::abs(channel(g.colors[a], shift) - channel(g.colors[b], shift));
      EXPECT_GT(distance, 150) << a << " " << b;
    }
  // The conversion swaps the outer bytes and keeps the middle one: 0x123456 becomes 0x563412.
  EXPECT_EQ(BgrFromRgb(0x123456), 0x563412u);
}

}  // namespace
