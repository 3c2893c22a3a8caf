/*
 * Tests writing, parsing and re-running saved searches. These are text files of "#" lines, which
 * pair an ID with the name of a municipality or, after "#I", an instantie, and SELECT statements.
 * Parsing checks each such pair against the catalogs and joins continuation lines. Running checks
 * the pairs again and runs each statement into a ResultGrids. SetUp fills the fixture file and
 * opens it into db and catalogs, so every test starts from the same rows.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "results/result_grids.h"
#include "results/saved_search.h"
#include "support/search_fixture.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

class SavedSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FillSearchFixture(file);
    file.Open(port, db, catalogs);
  }
  // Sorts the ids, because the row order these tests get is not what they check.
  QList<int> Ids() const {
    QList<int> ids;
    for (const SearchResultRow& r : grids.results()) ids.append(r.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Truncate lets every case overwrite the one path. The QFile closes when it leaves scope, before
  // the path is used.
  QString WriteText(const QByteArray& bytes) {
    const QString path = dir.path("zoek.txt");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }

  test::CatalogDb file;
  test::TempDir dir;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  ResultGrids grids;
};

// In the fixture this search matches only birth 9, as the UTF-16 test below shows.
const QString kBirths =
    "SELECT gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten WHERE gebNaam='Peeters'";

TEST_F(SavedSearchTest, EveryStatementOnOneLine) {
  SearchStatements s;
  s.AddGemeente(1, "Aalst");
  // Each of \r\n, \n and \r becomes one space, so a saved statement always fills one line.
  s.AddStatement("SELECT gebID FROM BSgeboorten\r\nWHERE gebNaam='A'\nAND gebVoornaam='B'\rOR 1=0");
  EXPECT_EQ(SavedSearchLines(s),
            QStringList({"#1=Aalst", "SELECT gebID FROM BSgeboorten WHERE gebNaam='A' AND gebVoornaam='B' OR 1=0"}));
  // .txt is added only when the file name has no extension; a dot in a directory name does not
  // count.
  EXPECT_EQ(SavedSearchPath("/tmp/zoek"), "/tmp/zoek.txt");
  EXPECT_EQ(SavedSearchPath("/tmp/zoek.sql"), "/tmp/zoek.sql");
  EXPECT_EQ(SavedSearchPath("/tmp/map.d/zoek"), "/tmp/map.d/zoek.txt");
}

// A line starting with SELECT in any case begins a statement; other non-blank lines continue the
// one before after a space, and blank lines drop out. Metadata needs '=' and a number, and it may
// have spaces and a differently cased name. It must name a known entry with the same ID, wherever
// in the file it stands. A first statement that is not SELECT is refused.
TEST_F(SavedSearchTest, ReadingChecksMetadataAndJoinsContinuationLines) {
  const QString unknown = "De zoekopdracht die werd ingelezen verwijst naar de gemeente 'Nergens' die in deze databank "
                          "niet voorkomt.";
  const struct {
    const char* text;
    QString error;
    QStringList lines;
  } cases[] = {
      {"#1=Aalst\r\n  \r\nSELECT gebID\r\n   FROM BSgeboorten\r\nWHERE gebID=9\r\nselect 1\n", {},
       {"#1=Aalst", "SELECT gebID FROM BSgeboorten WHERE gebID=9", "select 1"}},
      {"# 2 = gent \nSELECT 1", {}, {"# 2 = gent", "SELECT 1"}},
      {"#I4=Rouwbrieven Vlaanderen:Reeks A\nSELECT 1", {}, {"#I4=Rouwbrieven Vlaanderen:Reeks A", "SELECT 1"}},
      {"", {}, {}},
      {"  \n\n", {}, {}},
      {"#1Aalst\nSELECT 1", "De zoekopdracht die werd ingelezen bevat foutieve metadata.", {}},
      {"#een=Aalst\nSELECT 1", "De zoekopdracht die werd ingelezen bevat foutieve metadata.", {}},
      {"#1=Nergens\nSELECT 1", unknown, {}},
      {"#2=Aalst\nSELECT 1",
       "De zoekopdracht die werd ingelezen verwijst naar de gemeente 'Aalst' die in deze databank het ID 1 heeft i.p.v. "
       "2.",
       {}},
      {"#I5=Rouwbrieven Vlaanderen:Reeks A\nSELECT 1",
       "De zoekopdracht die werd ingelezen verwijst naar de instantie 'Rouwbrieven Vlaanderen:Reeks A' die in deze "
       "databank het ID 4 heeft i.p.v. 5.",
       {}},
      {"WHERE gebID=9\nSELECT 1", "De zoekopdracht is geen geldige SQL instructie.", {}},
      {"SELECT 1\n#1=Nergens", unknown, {}},
  };
  for (const auto& c : cases) {
    port.errors.clear();
    SearchStatements s;
    // The leftover statement shows parsing starts from empty: on success only the file's lines
    // remain, on failure none.
    s.AddStatement("SELECT old");
    const Status status = ParseSavedSearch(port, QString::fromUtf8(c.text), catalogs, s);
    EXPECT_EQ(status.ok(), c.error.isEmpty()) << c.text;
    EXPECT_EQ(port.errors, c.error.isEmpty() ? QStringList() : QStringList({c.error})) << c.text;
    EXPECT_EQ(s.Lines(), c.lines) << c.text;
  }
}

TEST_F(SavedSearchTest, ASavedSearchRunsAgainToTheSameRows) {
  SearchRequest r;
  r.person1.lastName = "Peeters";
  r.gemeenteCode = 1;
  r.gemeenteText = "Aalst";
  SearchOptions options;
  options.groups = kGroupBS | kGroupPR | kGroupIM;
  // Searches all three groups for Peeters in municipality code 1.
  ASSERT_TRUE(StartSearch(port, db, catalogs, r, false, options, grids.search, {-1}).status.ok());
  const QList<int> searched = Ids();
  ASSERT_EQ(searched, QList<int>({-10, 9, 10, 11, 12, 17}));
  // The chosen municipality and the office searched by birth place head the file.
  EXPECT_EQ(grids.search.statements.Lines().mid(0, 2),
            QStringList({"#1=Aalst", "#I4=Rouwbrieven Vlaanderen:Reeks A"}));
  const QString path = dir.path("zoek.txt");
  ASSERT_TRUE(WriteSavedSearchFile(port, path, grids.search.statements).ok());

  const QStringList saved = SavedSearchLines(grids.search.statements);
  ResultGrids again;
  port.lines.clear();
  ASSERT_TRUE(RunSavedSearchFile(port, db, catalogs, path, again, true).ok()) << port.errors.join('\n').toStdString();
  grids = again;
  EXPECT_EQ(Ids(), searched);
  // Reading back restores the statements line for line, metadata included.
  EXPECT_EQ(again.search.statements.Lines(), saved);
  EXPECT_TRUE(port.logged("Opdracht 1 - 2 resultaten"));  // births
  EXPECT_TRUE(port.logged("Opdracht 2 - 1 resultaten"));  // marriages
  const auto marriage = std::find_if(again.results().begin(), again.results().end(),
                                     [](const SearchResultRow& x) { return x.id == 10; });
  ASSERT_NE(marriage, again.results().end());
  EXPECT_EQ(marriage->naam2, "Maes");
  EXPECT_EQ(again.search.results.counts[1], (TResultCount{3, 1, 1}));

  // The same file on a database where Aalst has another id runs nothing.
  file.Exec("UPDATE DBgemeenten SET gemID=7 WHERE gemID=1");
  Catalogs other;
  ASSERT_TRUE(LoadCatalogs(port, db, other).ok());
  port.errors.clear();
  ResultGrids none;
  // One row in the grid proves that a refused run leaves the grid as it was.
  none.search.results.rows = {SearchResultRow()};
  EXPECT_FALSE(RunSavedSearchFile(port, db, other, path, none, true).ok());
  EXPECT_EQ(port.errors, QStringList({"De zoekopdracht die werd ingelezen verwijst naar de gemeente 'Aalst' die in "
                                      "deze databank het ID 7 heeft i.p.v. 1."}));
  EXPECT_EQ(none.results().size(), 1);
}

// Each file holds kBirths and then one statement that writes, stacks a second statement or reads
// other columns. Writes and stacked statements fail as a search error, the other reads as invalid
// SQL. In every case the table keeps all five births.
TEST_F(SavedSearchTest, AFileCanNeverChangeTheDatabase) {
  const QString noSql = "De zoekopdracht is geen geldige SQL instructie.";
  const QString failed = "Er was een fout tijdens het zoeken in de databank.";
  const struct {
    QString text;
    QString error;
  } cases[] = {
      {kBirths + "; DELETE FROM BSgeboorten", failed},
      {kBirths + ";\nDELETE FROM BSgeboorten", failed},  // the second line continues the statement
      {"DELETE FROM BSgeboorten WHERE gebID IN (SELECT gebID FROM BSgeboorten)", failed},
      {"UPDATE BSgeboorten SET gebNaam='X' WHERE gebID IN (SELECT 9)", failed},
      {"SELECT 1; DROP TABLE BSgeboorten", failed},
      {"SELECT gemID FROM DBgemeenten", noSql},
      {"SELECT huwID, huwInstantie, huwBladNr, huwDatum, huwNaamMan, huwVoornaamMan FROM BShuwelijken", noSql},
  };
  for (const auto& c : cases) {
    port.errors.clear();
    port.lines.clear();
    const QString path = WriteText((kBirths + "\r\n" + c.text + "\r\n").toUtf8());
    EXPECT_FALSE(RunSavedSearchFile(port, db, catalogs, path, grids, true).ok()) << c.text.toStdString();
    EXPECT_EQ(port.errors, QStringList({c.error})) << c.text.toStdString();
    // The rows of the statement before stay.
    EXPECT_EQ(Ids(), QList<int>({9})) << c.text.toStdString();
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM BSgeboorten WHERE gebNaam='Peeters'").toInt(), 1);
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM BSgeboorten").toInt(), 5);
  }
  // The guard ends with the run: the program itself may write again.
  EXPECT_TRUE(IsOk(db.connection().Execute("UPDATE BSgeboorten SET gebBladNr='1' WHERE gebID=41")));
}

TEST_F(SavedSearchTest, UnreadableAndUtf16Files) {
  // A missing file fails with a logged read message before anything runs.
  EXPECT_FALSE(RunSavedSearchFile(port, db, catalogs, dir.path("weg.txt"), grids, true).ok());
  EXPECT_TRUE(port.logged("Het bestand kon niet worden gelezen"));
  // UTF-16 with its byte-order mark.
  QByteArray bytes("\xff\xfe", 2);
  const QString text = "#2=Gent\r\n" + kBirths;
  for (QChar ch : text) bytes.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
  ASSERT_TRUE(RunSavedSearchFile(port, db, catalogs, WriteText(bytes), grids, true).ok())
      << port.errors.join('\n').toStdString();
  EXPECT_EQ(Ids(), QList<int>({9}));
}

}  // namespace
