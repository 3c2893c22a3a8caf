// vudad-cli new, compact, clear and help: whole files, as a person handles them.
#include "cli/cli_support.h"
#include "support/status_ok.h"

#include <QDir>
#include <QFileInfo>

using namespace vudad::test;

namespace {

// A database with the births of Aalst, memorial cards in a simple collection, a film row, and
// most of the births deleted again.
QString DatabaseWithDeletedAktes(const TempDir& dir) {
  const QString db = NewDatabase(dir);
  CliRun r = Cli({"import", db, Fixture("geboorten_aalst.xlsx"), "--sheet", "Geboorten", "--yes"});
  EXPECT_EQ(r.code, 0) << r.Said();
  r = Cli({"collection", "add", db, "Kaartjes", "--soort", "im", "--eenvoudig"});
  EXPECT_EQ(r.code, 0) << r.Said();
  const QString series = Column(db, "SELECT insID FROM DBinstanties WHERE insType=5").value(0);
  for (const char* f : {"bidprentjes_a.xlsx", "bidprentjes_b.xlsx", "bidprentjes_c.xlsx"}) {
    r = Cli({"import", db, Fixture(f), "--instantie", series});
    EXPECT_EQ(r.code, 0) << r.Said();
  }
  vudad::Connection c;
  EXPECT_TRUE(IsOk(c.Open(db, false)));
  EXPECT_TRUE(IsOk(c.ExecNative("INSERT INTO DBmicrofilms (micReferentie, micNummer) VALUES ('FS-123', '004')")));
  // Fill the file with pages the deletion will free.
  EXPECT_TRUE(IsOk(c.ExecNative("CREATE TABLE Ballast (x)")));
  EXPECT_TRUE(IsOk(c.ExecNative("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                           "INSERT INTO Ballast SELECT printf('%0500d', i) FROM n")));
  EXPECT_TRUE(IsOk(c.ExecNative("DROP TABLE Ballast")));
  c.Close();
  r = Cli({"delete", db, "--tafel", "2", "3"});
  EXPECT_EQ(r.code, 0) << r.Said();
  return db;
}

// Every row but the counters, which the compaction sets to the table maxima.
QStringList Rows(const QString& db) {
  QStringList rows = Dump(db);
  rows.removeIf([](const QString& r) { return r.startsWith("DBCounters|"); });
  return rows;
}

TEST(CliDatabase, CompactionShrinksTheFileAndKeepsEveryRow) {
  TempDir dir;
  const QString db = DatabaseWithDeletedAktes(dir);
  const QStringList before = Rows(db);
  const qint64 size = QFileInfo(db).size();
  const CliRun r = Cli({"compact", db});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_LT(QFileInfo(db).size(), size);
  EXPECT_EQ(Rows(db), before);
  EXPECT_GT(before.filter("IMbidprenten|").size(), 0);
  EXPECT_TRUE(r.errors.contains(" KB gerecupereerd")) << r.Said();
  EXPECT_TRUE(r.errors.contains("Waar nodig, werden de tellers aangepast")) << r.Said();
  // Nothing but the database is left in its folder.
  EXPECT_EQ(QDir(QFileInfo(db).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"stamboom.mdb"});
  // The counters equal the table maxima.
  EXPECT_EQ(Column(db, "SELECT cntAdded FROM DBCounters"), Column(db, "SELECT max(addID) FROM DBadded"));

  // A file that is no database is not compacted and stays as it was.
  const QString junk = dir.path("geen.mdb");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("geen databank");
  f.close();
  EXPECT_EQ(Cli({"compact", junk}).code, 1);
  EXPECT_EQ(FileBytes(junk), QByteArray("geen databank"));
}

TEST(CliDatabase, ClearingAsksAndLeavesAValidEmptyDatabase) {
  TempDir dir;
  const QString db = DatabaseWithDeletedAktes(dir);
  const QStringList before = Dump(db);
  CliRun r = Cli({"clear", db});
  EXPECT_EQ(r.code, 1) << r.Said();
  EXPECT_TRUE(r.errors.contains("VRAAG: Alle gegevens worden uit de databank verwijderd.")) << r.Said();
  EXPECT_TRUE(r.errors.contains("(Ja met --yes-clear)")) << r.Said();
  EXPECT_EQ(Dump(db), before);

  r = Cli({"clear", db, "--yes-clear"});
  ASSERT_EQ(r.code, 0) << r.Said();
  for (const char* table : {"BSgeboorten", "IMbidprenten", "DBadded", "DBgemeenten", "DBinstanties",
                            "DBverzamelingen", "DBpersonen", "DBbronnen"})
    EXPECT_EQ(Column(db, QString("SELECT count(*) FROM %1").arg(table)), QStringList{"0"}) << table;
  // "Ja" keeps the film information; "Ja op alle vragen" clears it too.
  EXPECT_EQ(Column(db, "SELECT micReferentie FROM DBmicrofilms"), QStringList{"FS-123"});
  const CliRun info = Cli({"info", db});
  ASSERT_EQ(info.code, 0) << info.Said();
  EXPECT_TRUE(info.out.contains("Identificatie\tdbMerovald")) << info.Said();
  // Reset by the clearing, counted again by the reopening after it (info only reads).
  EXPECT_TRUE(info.out.contains("Aantal openingen\t1")) << info.Said();
  EXPECT_TRUE(info.out.contains("1\tcntAdded\t0")) << info.Said();
  EXPECT_TRUE(info.out.contains("0\tcntID\t0")) << info.Said();

  r = Cli({"clear", db, "--yes-clear", "--alles"});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_EQ(Column(db, "SELECT count(*) FROM DBmicrofilms"), QStringList{"0"});
  // The empty database takes new aktes.
  r = Cli({"import", db, Fixture("geboorten_aalst.xlsx"), "--sheet", "Geboorten", "--yes"});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_EQ(Column(db, "SELECT count(*) FROM BSgeboorten"), QStringList{"3"});
}

// A path is a file name, never a URI; a creation never touches a file it did not make.
TEST(CliDatabase, PathsAreFileNamesAndCreationTouchesNoOtherFile) {
  TempDir dir;
  const QString folder = dir.path("");
  CliRun r = Cli({"new", "abc.mdb"}, folder);
  ASSERT_EQ(r.code, 0) << r.Said();
  // "file:abc.mdb" names a file of that name, which does not exist.
  r = Cli({"overview", "file:abc.mdb"}, folder);
  EXPECT_EQ(r.code, 1) << r.Said();
  r = Cli({"new", "file:abc.mdb"}, folder);
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_TRUE(QFileInfo(dir.path("file:abc.mdb")).isFile());
  EXPECT_EQ(Cli({"info", "file:abc.mdb"}, folder).code, 0);
  // Someone's file named like a temporary one stays as it was.
  QFile theirs(dir.path("mijn.mdb.nieuw"));
  ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
  theirs.write("van iemand anders");
  theirs.close();
  r = Cli({"new", "mijn.mdb"}, folder);
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_EQ(FileBytes(dir.path("mijn.mdb.nieuw")), QByteArray("van iemand anders"));
  EXPECT_EQ(Cli({"new", "mijn.mdb"}, folder).code, 1);
  QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  files.sort();
  EXPECT_EQ(files, (QStringList{"abc.mdb", "file:abc.mdb", "mijn.mdb", "mijn.mdb.nieuw"}));
}

TEST(CliHelp, EveryCommandDescribesEveryOptionWithAnExample) {
  const CliRun all = Cli({"help"});
  ASSERT_EQ(all.code, 0) << all.Said();
  struct Case {
    const char* command;
    QStringList options;
  };
  const Case cases[] = {
      {"import", {"--sheet", "--format", "--instantie", "--replace", "--opnieuw", "--yes", "--hoofding-aanvaarden",
                  "--dry-run", "--ini"}},
      {"collection", {"list", "add", "series-add", "--soort", "--eenvoudig", "--gemeente", "--identificatie",
                      "--zonder-voorvoegsel", "--reeks", "--zoek-geboorteplaats", "--niet-zoek-overlijdensplaats",
                      "--eigenaar", "--yes"}},
      {"format", {"list", "show", "save", "--sheet", "--type", "--kolom", "--optie", "--zonder-voorstellen",
                  "--vervangen", "--ini"}},
      {"compact", {}},
      {"clear", {"--yes-clear", "--alles"}},
      {"new", {}},
      {"info", {}},
      {"delete", {"--tafel"}},
      {"overview", {"--view", "--open", "--tafels", "--sort", "--desc", "--tree"}},
      {"parse", {"--register", "--strikt", "--codes", "--prefixen", "--ymd", "--leeftijd", "--layout", "--blanco"}},
      {"read-workbook", {"--sheet", "--debug"}},
      {"calendar", {"easter", "french", "gregorian"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_TRUE(all.out.contains(QString("  %1").arg(c.command))) << all.Said();
    const CliRun one = Cli({"help", c.command});
    ASSERT_EQ(one.code, 0) << one.Said();
    EXPECT_TRUE(one.out.contains("vb: vudad-cli " + QString(c.command))) << one.Said();
    for (const QString& o : c.options) EXPECT_TRUE(one.out.contains(o)) << o.toStdString();
    EXPECT_EQ(Cli({c.command, "--help"}).out, one.out);
  }
  // The syntax of a saved format: meanings and layouts by Dutch and internal name.
  const CliRun format = Cli({"help", "format"});
  for (const char* part : {"[Col_<n>_<m>]", "ColField=", "gtMoeder", "Naam van moeder", "fdName_qvz",
                           "SameSurname", "BladTxt1", "etBidprenten", "bpNaam"})
    EXPECT_TRUE(format.out.contains(part)) << part;
  EXPECT_EQ(Cli({"help", "bestaat-niet"}).code, 2);
}

}  // namespace
