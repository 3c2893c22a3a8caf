/*
 * Tests that drive the import and delete commands through test::Cli against a catalog database
 * from test::CatalogDb, using workbooks written by test::MakeSheet into a temporary directory.
 * Each test checks the exit code, the messages collected in r.errors, and table contents read back
 * with Column. The steps inside a test depend on each other: later imports and deletes act on the
 * DBadded batches and records left by earlier ones, so reordering them changes every expected
 * count.
 */
#include <gtest/gtest.h>


#include "support/catalog_db.h"
#include "support/make_sheet.h"
#include "support/cli_run.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {


// Opens the catalog file with a fresh Database and returns column 0 of every result row as text.
// An open or select failure is only a non-fatal expectation, so a bad query yields an empty or
// partial list and the caller's comparison reports it.
QStringList Column(test::CatalogDb& file, const QString& sql) {
  QStringList out;
  Query q;
  RecordingPort port;
  Database db;
  EXPECT_TRUE(IsOk(db.connection().Open(file.path(), true)));
  EXPECT_TRUE(IsOk(db.connection().Select(sql, q)));
  for (int r = 0; r < q.RecordCount(); ++r) out.append(q.Row(r).value(0).toString());
  return out;
}

TEST(CmdImport, AddsReplacesAndDeletesFromTheShell) {
  test::CatalogDb file;
  file.Gemeente(1, "Aalst", "AAL");
  file.Instantie(10, 1, "Aalst", "AAL", 1);
  file.Counter("cntGemeenten", 1);
  file.Counter("cntInstanties", 10);
  test::TempDir dir;
  const QString xlsx = dir.path("geboorten.xlsx");
  ASSERT_TRUE(test::WriteFile(xlsx, test::MakeSheet({{"Aktenummer", "Gemeente", "Geboortedatum", "Naam boreling", "Vader"},
                                                     {"AAL-1850-1", "Aalst", "1 mei 1850", "Peeters, Jan", "Peeters, Karel"},
                                                     {"AAL-1850-2", "Aalst", "2 mei 1850", "Maes, Anna", ""},
                                                     {"AAL-1850-3", "Aalst", "3 mei 1850", "Claes, Piet", ""}})));

  // The first plain import adds all three rows as one DBadded batch, and dates such as "1 mei
  // 1850" are stored as codes like 18500501.
  test::CliRun r = test::Cli({"import", file.path(), xlsx});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_TRUE(r.errors.contains("BS Geboorten: 3 akten toegevoegd")) << r.errors.toStdString();
  EXPECT_EQ(Column(file, "SELECT gebNaam || ',' || gebVoornaam || ',' || gebDatum FROM BSgeboorten ORDER BY gebID"),
            (QStringList{"Peeters,Jan,18500501", "Maes,Anna,18500502", "Claes,Piet,18500503"}));
  // The "Vader" cell "Peeters, Karel" leaves only the surname Peeters in gebNaamVader for this
  // row.
  EXPECT_EQ(Column(file, "SELECT gebNaamVader FROM BSgeboorten WHERE gebID=9"), QStringList{"Peeters"});

  // --replace first removes the three records of the earlier batch and then adds them again as a
  // new batch. The first DBadded row stays but now counts 0 current records, and the new row
  // counts 3.
  r = test::Cli({"import", file.path(), xlsx, "--replace"});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_TRUE(r.errors.contains("BS Geboorten: 3 akten verwijderd")) << r.errors.toStdString();
  EXPECT_EQ(Column(file, "SELECT addCurRecords FROM DBadded ORDER BY addID"), (QStringList{"0", "3"}));

  // Batch 1 has no current records, so deleting it removes 0 acts and drops only its DBadded row,
  // leaving addID 2.
  r = test::Cli({"delete", file.path(), "--tafel", "1"});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_TRUE(r.errors.contains("Akten verwijderd: 0"));
  EXPECT_EQ(Column(file, "SELECT addID FROM DBadded"), QStringList{"2"});
  r = test::Cli({"delete", file.path(), "--tafel", "2"});
  EXPECT_EQ(Column(file, "SELECT count(*) FROM BSgeboorten"), QStringList{"0"});
  // A batch id that does not exist fails with exit code 1, while omitting --tafel is a usage error
  // with exit code 2.
  EXPECT_EQ(test::Cli({"delete", file.path(), "--tafel", "7"}).code, 1);
  EXPECT_EQ(test::Cli({"delete", file.path()}).code, 2);
}

TEST(CmdImport, AnUnknownMunicipalityIsOnlyAddedWithYes) {
  test::CatalogDb file;
  test::TempDir dir;
  const QString xlsx = dir.path("zele.xlsx");
  ASSERT_TRUE(test::WriteFile(xlsx, test::MakeSheet({{"Aktenummer", "Gemeente", "Geboortedatum", "Naam boreling"},
                                                     {"ZEL-1850-1", "Zele", "1 mei 1850", "Peeters, Jan"}})));
  // Without --yes the question about the new municipality is answered "Nee", the import ends with
  // code 1 and DBgemeenten stays empty.
  test::CliRun r = test::Cli({"import", file.path(), xlsx});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.errors.contains("VRAAG: De gemeente Zele met code ZEL bestaat nog niet. Toevoegen? -> Nee"))
      << r.errors.toStdString();
  EXPECT_EQ(Column(file, "SELECT count(*) FROM DBgemeenten"), QStringList{"0"});

  r = test::Cli({"import", file.path(), xlsx, "--yes"});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_EQ(Column(file, "SELECT gemNaam FROM DBgemeenten"), QStringList{"Zele"});
  EXPECT_EQ(Column(file, "SELECT count(*) FROM BSgeboorten"), QStringList{"1"});
}

// Memorial cards: surname, first names, day, month and year of death; one row per name.
QString Bidprenten(test::TempDir& dir, const QString& name, const QStringList& names) {
  // Row 1 holds the top headers, merged over A1:B1 and C1:E1, and row 2 holds the field names.
  // Each surname then gives one data row with the same first name and the date 3/4/1925.
  std::vector<QStringList> rows = {{"Overledene", "", "Overlijden", "", ""},
                                   {"Naam", "Voornamen", "Dag", "Maand", "Jaar"}};
  for (const QString& n : names) rows.push_back({n, "Maria", "3", "4", "1925"});
  const QString path = dir.path(name);
  EXPECT_TRUE(test::WriteFile(path, test::MakeSheet(rows, {"A1:B1", "C1:E1"})));
  return path;
}

// Series 20 belongs to collection "Kaartjes", while instance 10 is an ordinary register office. A
// workbook of memorial cards must name a series of a collection with --instantie before anything
// is stored.
TEST(CmdImport, WorkbooksOfACollectionGoIntoTheSeriesGiven) {
  test::CatalogDb file;
  file.Verzameling(1, "Kaartjes", "KRT");
  file.Instantie(20, 5, "Kaartjes:$Blanco$", "KRT", 0, {}, "2020-01-02 03:04:05", 1, 1);
  file.Gemeente(1, "Aalst", "AAL");
  file.Instantie(10, 1, "Aalst", "AAL", 1);
  file.Counter("cntVerzamelingen", 1);
  file.Counter("cntGemeenten", 1);
  file.Counter("cntInstanties", 20);
  test::TempDir dir;
  const QString a = Bidprenten(dir, "a.xlsx", {"Peeters", "Maes"});

  // Without a series, or with one that is no series of a collection: refused, nothing added.
  test::CliRun r = test::Cli({"import", file.path(), a});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.errors.contains("FOUT: Dit bestand hoort bij een reeks van een verzameling: geef die met --instantie ID"))
      << r.errors.toStdString();
  const std::pair<const char*, const char*> refused[] = {
      {"10", "FOUT: De instantie 10 is het registerkantoor \"Aalst\" (Burgerlijke stand, code AAL), geen reeks van "
             "een verzameling."},
      {"99", "FOUT: De instantie 99 bestaat niet."}};
  // Each refused id must exit with 1 and print its own message. The count check that follows then
  // shows that none of these attempts added any rows.
  for (const auto& [id, said] : refused) {
    r = test::Cli({"import", file.path(), a, "--instantie", id});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.errors.contains(said)) << r.errors.toStdString();
  }
  EXPECT_EQ(Column(file, "SELECT count(*) FROM IMbidprenten"), QStringList{"0"});

  // With the valid series, both names of a.xlsx are stored, and every row points to instance 20.
  r = test::Cli({"import", file.path(), a, "--instantie", "20"});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_EQ(Column(file, "SELECT DISTINCT bprInstantie FROM IMbidprenten"), QStringList{"20"});
  EXPECT_EQ(Column(file, "SELECT count(*) FROM IMbidprenten"), QStringList{"2"});

  // Replacing with two workbooks: the first empties the series, the second is added to it.
  const QString b = Bidprenten(dir, "b.xlsx", {"Claes"});
  const QString c = Bidprenten(dir, "c.xlsx", {"Wouters", "Jacobs", "Smet"});
  // With --replace, b.xlsx empties series 20, so a.xlsx's batch drops to 0, and then adds its 1
  // record. c.xlsx is added on top with 3 records, giving 1 + 3 = 4 rows.
  r = test::Cli({"import", file.path(), b, c, "--instantie", "20", "--replace"});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_TRUE(r.errors.contains("Er werden 2 Excel bestanden geselecteerd")) << r.errors.toStdString();
  EXPECT_EQ(Column(file, "SELECT addFileName || ':' || addCurRecords FROM DBadded ORDER BY addID"),
            (QStringList{"a.xlsx:0", "b.xlsx:1", "c.xlsx:3"}));
  EXPECT_EQ(Column(file, "SELECT count(*) FROM IMbidprenten"), QStringList{"4"});
}

}  // namespace
