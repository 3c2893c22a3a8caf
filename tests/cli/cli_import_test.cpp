// vudad-cli import as a volunteer uses it: workbooks typed the way volunteers type them, the
// questions answered one by one, and every refusal leaving the database as it was.
#include "cli/cli_support.h"

#include <QDir>

using namespace vudad::test;

namespace {

// A database with the registry office of Aalst (from a standard births workbook), a simple
// In Memoriam collection "Kaartjes" and a series collection of births linked to Lede.
struct World {
  TempDir dir;
  QString db;
  QString aalst;     // insID of the registry office of Aalst
  QString kaartjes;  // insID of the blank series of "Kaartjes"
  QString lede;      // insID of the births series of Lede in "Eigen geboorten"

  World() {
    db = NewDatabase(dir);
    CliRun r = Cli({"import", db, Fixture("geboorten_aalst.xlsx"), "--sheet", "Geboorten", "--yes"});
    EXPECT_EQ(r.code, 0) << r.Said();
    r = Cli({"collection", "add", db, "Kaartjes", "--soort", "im", "--eenvoudig"});
    EXPECT_EQ(r.code, 0) << r.Said();
    r = Cli({"collection", "add", db, "Eigen geboorten", "--soort", "bs", "--gemeente", "Lede", "--yes"});
    EXPECT_EQ(r.code, 0) << r.Said();
    aalst = Column(db, "SELECT insID FROM DBinstanties WHERE insVerzameling<=0").value(0);
    kaartjes = Column(db, "SELECT insID FROM DBinstanties WHERE insType=5").value(0);
    lede = Column(db, "SELECT insID FROM DBinstanties WHERE insType=1 AND insVerzameling>0").value(0);
  }
};

TEST(CliImport, AStandardWorkbookLandsFromTheSheetChosenWithItsDatesBefore1900) {
  World w;
  ASSERT_FALSE(w.aalst.isEmpty());
  EXPECT_EQ(Column(w.db, "SELECT gemNaam FROM DBgemeenten ORDER BY gemID"),
            (QStringList{"Aalst", "Lede"}));
  EXPECT_EQ(Column(w.db, "SELECT gebNaam || ',' || gebVoornaam || ',' || gebDatum || ',' || gebNaamMoeder FROM "
                         "BSgeboorten ORDER BY gebID"),
            (QStringList{"Peeters,Jan,18500501,Claes", "Maes,Anna,18500502,Wouters", "Claes,Piet,18500503,Smet"}));
  // The column nobody asked for is named in the log, not stored.
  const CliRun again = Cli({"import", w.db, Fixture("geboorten_aalst.xlsx"), "--sheet", "2", "--replace"});
  ASSERT_EQ(again.code, 0) << again.Said();
  EXPECT_TRUE(again.errors.contains("Departement")) << again.Said();
  EXPECT_TRUE(again.errors.contains("BS Geboorten: 3 akten verwijderd") ||
              again.errors.contains("BS Geboorten: 3 akten toegevoegd"))
      << again.Said();
  EXPECT_EQ(Column(w.db, "SELECT count(*) FROM BSgeboorten"), QStringList{"3"});
}

// Each refusal names what is wrong and leaves every row of the database as it was.
TEST(CliImport, RefusalsSayWhyAndChangeNothing) {
  World w;
  ASSERT_FALSE(w.kaartjes.isEmpty());
  ASSERT_FALSE(w.lede.isEmpty());
  // A saved format for the workbooks with their own column names.
  const QString ini = w.dir.path("QVZ.ini");
  CliRun r = Cli({"format", "save", "Geboorten Lede", "--from", Fixture("eigen_geboorten.xlsx"), "--type",
                  "etGeboorte", "--kolom", "Nr=gtAkte", "--kolom", "Kind=gtNaam", "--kolom", "Geboren op=gtDatum",
                  "--kolom", "Papa=gtVader", "--kolom", "Mama=Naam van moeder", "--ini", ini});
  ASSERT_EQ(r.code, 0) << r.Said();

  struct Case {
    const char* what;
    QStringList args;
    QStringList said;
  };
  const Case cases[] = {
      {"a series that does not exist",
       {Fixture("bidprentjes_a.xlsx"), "--instantie", "99"},
       {"FOUT: De instantie 99 bestaat niet."}},
      {"a registry office for memorial cards",
       {Fixture("bidprentjes_a.xlsx"), "--instantie", w.aalst},
       {QString("FOUT: De instantie %1 is het registerkantoor \"Aalst\" (Burgerlijke stand, code AAL), geen reeks van "
                "een verzameling.")
            .arg(w.aalst)}},
      {"a civil series for memorial cards",
       {Fixture("bidprentjes_a.xlsx"), "--instantie", w.lede},
       {QString("FOUT: De instantie %1 is de reeks \"Eigen geboorten\" van de verzameling \"Eigen geboorten\" "
                "(Burgerlijke stand): gegevens van het type \"Bidprenten\" kunnen er niet aan worden toegevoegd.")
            .arg(w.lede)}},
      {"a series for a workbook with record numbers",
       {Fixture("geboorten_aalst_fout.xlsx"), "--instantie", w.kaartjes},
       {QString("FOUT: De instantie %1 is de reeks \"(blanco)\" van de verzameling \"Kaartjes\" (In Memoriam). Een "
                "bestand met aktenummers wordt niet in een reeks van een verzameling geplaatst")
            .arg(w.kaartjes)}},
      {"a memorial-card workbook without a series",
       {Fixture("bidprentjes_a.xlsx")},
       {"FOUT: Dit bestand hoort bij een reeks van een verzameling: geef die met --instantie ID"}},
      {"the same file again",
       {Fixture("geboorten_aalst.xlsx"), "--sheet", "Geboorten"},
       {"VRAAG: Het bestand \"geboorten_aalst.xlsx\" werd al toegevoegd op ", "als tafel 1 (3 akten in het "
        "registerkantoor \"Aalst\" (Burgerlijke stand, code AAL)). Nog eens toevoegen?", "-> Nee",
        "(Ja met --opnieuw)", "Het bestand \"geboorten_aalst.xlsx\" werd niet toegevoegd."}},
      {"a sheet the workbook does not have",
       {Fixture("geboorten_aalst.xlsx"), "--sheet", "Dopen", "--opnieuw"},
       {"FOUT: Het blad \"Dopen\" bestaat niet in dit Excel bestand. De bladen zijn: 1 \"Uitleg\", 2 \"Geboorten\"."}},
      {"the explanation sheet",
       {Fixture("geboorten_aalst.xlsx"), "--opnieuw"},
       {"FOUT: "}},
      {"a format that was never saved",
       {Fixture("eigen_geboorten.xlsx"), "--format", "Geboorten Zele", "--instantie", w.lede, "--ini", ini},
       {"FOUT: Het formaat \"Geboorten Zele\" werd niet gevonden in"}},
      // --yes adds municipalities; it does not accept a column that moved.
      {"a header that differs from the format's",
       {Fixture("eigen_geboorten_b.xlsx"), "--format", "Geboorten Lede", "--instantie", w.lede, "--ini", ini, "--yes"},
       {"VRAAG: De hoofding \"Naam kind\" van kolom 2 stemt niet overeen met de hoofding \"Kind\"", "-> Nee",
        "(Ja met --hoofding-aanvaarden)"}},
      {"an unknown municipality without --yes",
       {Fixture("geboorten_zele.csv")},
       {"VRAAG: De gemeente Zele met code ZEL bestaat nog niet. Toevoegen? -> Nee", "(Ja met --yes)"}},
      // The pre-scan adds Zele, then meets a number without code: Zele goes with the rest.
      {"a pre-scan that fails after adding a municipality",
       {Fixture("zele_fout.csv"), "--yes"},
       {"VRAAG: De gemeente Zele met code ZEL bestaat nog niet. Toevoegen? -> Ja",
        "FOUT: De code voor deze gemeente of parochie is blanco"}},
      {"record numbers of another office than the one given",
       {Fixture("geboorten_zele.csv"), "--instantie", w.aalst, "--yes"},
       {QString("FOUT: Lijn 2: het aktenummer \"ZEL-1851-1\" hoort niet bij de gegeven instantie %1").arg(w.aalst)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList before = Dump(w.db);
    const CliRun run = Cli(QStringList{"import", w.db} + c.args);
    EXPECT_EQ(run.code, 1) << run.Said();
    for (const QString& s : c.said) EXPECT_TRUE(run.errors.contains(s)) << s.toStdString() << "\n" << run.Said();
    EXPECT_EQ(Dump(w.db), before);
  }
  EXPECT_EQ(Column(w.db, "SELECT count(*) FROM DBgemeenten WHERE gemNaam='Zele'"), QStringList{"0"});
}

// Several memorial-card workbooks replacing a series: the first replaces, the others are added.
TEST(CliImport, AReplacingBatchEmptiesTheSeriesOnceAndAddsTheRest) {
  World w;
  CliRun r = Cli({"import", w.db, Fixture("bidprentjes_a.xlsx"), "--instantie", w.kaartjes});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_EQ(Column(w.db, "SELECT count(*) FROM IMbidprenten"), QStringList{"2"});

  r = Cli({"import", w.db, Fixture("bidprentjes_b.xlsx"), Fixture("bidprentjes_c.xlsx"), "--instantie", w.kaartjes,
           "--replace"});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_EQ(Column(w.db, "SELECT addFileName || ':' || addCurRecords FROM DBadded WHERE addType=10 ORDER BY addID"),
            (QStringList{"bidprentjes_a.xlsx:0", "bidprentjes_b.xlsx:1", "bidprentjes_c.xlsx:3"}));
  EXPECT_EQ(Column(w.db, "SELECT bprNaam FROM IMbidprenten ORDER BY bprNaam"),
            (QStringList{"Claes", "Jacobs", "Smet", "Wouters"}));
  EXPECT_EQ(Column(w.db, QString("SELECT DISTINCT bprInstantie FROM IMbidprenten")), QStringList{w.kaartjes});

  // Added again on purpose: the aktes are there twice.
  r = Cli({"import", w.db, Fixture("bidprentjes_b.xlsx"), "--instantie", w.kaartjes, "--opnieuw"});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_TRUE(r.errors.contains("werd al toegevoegd op") && r.errors.contains("-> Ja")) << r.Said();
  EXPECT_EQ(Column(w.db, "SELECT count(*) FROM IMbidprenten WHERE bprNaam='Claes'"), QStringList{"2"});
}

// A workbook with its own column names: the format written by `format save` lands every column
// it defines; the column left without meaning is stored nowhere.
TEST(CliImport, ASavedFormatLandsEveryColumnOfAWorkbookWithItsOwnNames) {
  World w;
  const QString ini = w.dir.path("QVZ.ini");
  CliRun r = Cli({"format", "save", "Geboorten Lede", "--from", Fixture("eigen_geboorten.xlsx"), "--type",
                  "BS Geboorten", "--kolom", "1=", "--kolom", "Kind=gtNaam", "--kolom", "geboren op=gtDatum",
                  "--kolom", "Papa=Naam van vader", "--kolom", "Mama=gtMoeder", "--kolom", "Dept.=", "--ini", ini});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_TRUE(r.out.contains("Formaat\tGeboorten Lede")) << r.Said();
  r = Cli({"format", "show", "Geboorten Lede", "--ini", ini});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_TRUE(r.out.contains("5\tMama\tgtMoeder")) << r.Said();
  EXPECT_FALSE(r.out.contains("Dept.")) << r.Said();
  r = Cli({"format", "list", "--ini", ini});
  EXPECT_TRUE(r.out.contains("Geboorten Lede\tBS Geboorten\t4")) << r.Said();

  r = Cli({"import", w.db, Fixture("eigen_geboorten.xlsx"), "--format", "Geboorten Lede", "--instantie", w.lede, "--ini",
           ini});
  ASSERT_EQ(r.code, 0) << r.Said();
  // A series holds no record numbers: the two columns without a stored meaning are named.
  EXPECT_TRUE(r.errors.contains("Kolom A 'Nr' (2 cellen) wordt niet opgeslagen.")) << r.Said();
  EXPECT_TRUE(r.errors.contains("Kolom F 'Dept.' (2 cellen) wordt niet opgeslagen.")) << r.Said();
  EXPECT_EQ(Column(w.db, QString("SELECT gebNaam || ',' || gebVoornaam || ',' || gebDatum || ',' || gebNaamVader || ',' "
                                 "|| gebVoornaamVader || ',' || gebNaamMoeder || ',' || gebVoornaamMoeder FROM "
                                 "BSgeboorten WHERE gebInstantie=%1 ORDER BY gebID")
                             .arg(w.lede)),
            (QStringList{"Verhoeven,Emma,18600304,Verhoeven,Jan,Bauwens,Marie",
                         "Bracke,Camiel,18600309,Bracke,August,Meert,Sylvie"}));
  EXPECT_EQ(Column(w.db, "SELECT addFormat FROM DBadded WHERE addFileName='eigen_geboorten.xlsx'"),
            QStringList{"Geboorten Lede"});
  EXPECT_EQ(Dump(w.db).filter("Corse").size(), 0);

  // The workbook whose second column has another name goes in only when that is accepted.
  r = Cli({"import", w.db, Fixture("eigen_geboorten_b.xlsx"), "--format", "Geboorten Lede", "--instantie", w.lede,
           "--ini", ini, "--hoofding-aanvaarden"});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_TRUE(r.errors.contains("stemt niet overeen") && r.errors.contains("-> Ja")) << r.Said();
  EXPECT_EQ(Column(w.db, QString("SELECT count(*) FROM BSgeboorten WHERE gebInstantie=%1").arg(w.lede)),
            QStringList{"4"});
}

TEST(CliImport, ADryRunReportsWhatWouldBeStoredAndWritesNothing) {
  World w;
  const QByteArray before = FileBytes(w.db);
  const CliRun r = Cli({"import", w.db, Fixture("geboorten_aalst_fout.xlsx"), "--dry-run"});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_TRUE(r.errors.contains("BS Geboorten: 2 akten toegevoegd")) << r.Said();
  EXPECT_TRUE(r.errors.contains("Lijn 3, kolom C \"Geboortedatum\": [rond Pasen 1851] de datum of leeftijd kon niet "
                                "worden gelezen"))
      << r.Said();
  EXPECT_TRUE(r.errors.contains("Lijn 3, kolom E \"Vader\": [Maes Pieter] de naam heeft geen komma")) << r.Said();
  EXPECT_TRUE(r.errors.contains("Proefrit geslaagd: er werd niets in de databank bewaard.")) << r.Said();
  EXPECT_EQ(FileBytes(w.db), before);

  // A dry run of a file that would be refused fails the same way, still writing nothing.
  const CliRun refused = Cli({"import", w.db, Fixture("geboorten_zele.csv"), "--dry-run"});
  EXPECT_EQ(refused.code, 1) << refused.Said();
  EXPECT_EQ(FileBytes(w.db), before);
}

// A complete format before a damaged one in the settings file stays usable.
TEST(CliImport, ADamagedLaterFormatDoesNotStopAnImportWithAnEarlierOne) {
  World w;
  const QString ini = w.dir.path("QVZ.ini");
  CliRun r = Cli({"format", "save", "Kaartjes", "--from", Fixture("bidprentjes_a.xlsx"), "--ini", ini});
  ASSERT_EQ(r.code, 0) << r.Said();
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("\n[Format_2]\nName=Half\nExcelType=etBidprenten\nColums=2\n[Col_2_1]\nColHeader=Naam\n");
  f.close();
  QByteArray text = FileBytes(ini);
  text.replace("LastFormat=1", "LastFormat=2");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  f.close();

  r = Cli({"import", w.db, Fixture("bidprentjes_a.xlsx"), "--format", "Kaartjes", "--instantie", w.kaartjes, "--ini",
           ini});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_TRUE(r.errors.contains("Waarschuwing: Kolom Col_2_1 van format \"Half\" werd niet gevonden.")) << r.Said();
  EXPECT_EQ(Column(w.db, "SELECT count(*) FROM IMbidprenten"), QStringList{"2"});
  r = Cli({"import", w.db, Fixture("bidprentjes_b.xlsx"), "--format", "Half", "--instantie", w.kaartjes, "--ini", ini});
  EXPECT_EQ(r.code, 1) << r.Said();
}

}  // namespace
