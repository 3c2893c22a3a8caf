/*
 * Exercises the catalog layer against a test database file. Loading fills the municipality,
 * instantie, collection, tafel and prefix catalogs with their code and name look-ups. Adding
 * instanties, series, prefixes, acknowledgement texts and tafels writes rows and steps the
 * matching DBCounters field, and the tests check that failures leave counters, file and catalogs
 * as they were. CatalogsTest writes the file through test::CatalogDb, and Open loads it into db
 * and catalogs. Tests that change the file afterwards reload explicitly, because the catalogs are
 * in-memory copies. RecordingPort captures errors, logged lines and questions for exact
 * comparison.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "model/akte_number.h"
#include "debug/catalog_debug.h"
#include "catalog/erkenningen.h"
#include "catalog/gemeenten_code.h"
#include "catalog/instanties_add.h"
#include "catalog/instanties_stats.h"
#include "catalog/prefixes.h"
#include "model/record_type.h"
#include "support/catalog_db.h"
#include "support/status_ok.h"

using namespace vudad;
using test::Stat;

namespace {

// Fixture for the TEST_F cases. The file is written first and Open turns it into db and catalogs.
// status keeps the result of the last AddSeries call, so a test can check both the returned insID
// and the status code.
class CatalogsTest : public ::testing::Test {
 protected:
  // Three municipalities inserted out of ID order, a civil registry and a parish of Aalst, an
  // instantie whose municipality does not exist, a collection with one series, two tafels.
  void FillSmall() {
    file.Gemeente(3, "Zele", "ZEL");
    file.Gemeente(1, "aalst", "AAL");
    file.Gemeente(2, "Érps", "ERP");
    file.Verzameling(1, "Rouwbrieven Dendermonde", "V$RBD");
    // Each Stat is begin year code, end year code and count, per kind in the order births,
    // marriages, deaths, as the insAkten indices read back later show. Instantie 10 thus holds 50
    // births between codes 10 and 300, and 7 marriages.
    file.Instantie(10, 1, "Aalst", "AAL0BS", 1, {Stat{10, 300, 50}, Stat{20, 200, 7}, Stat{}});
    file.Instantie(11, 2, "Aalst: Sint-Martinus", "AAL_P", 1, {Stat{5, 6, 2}, Stat{}, Stat{}},
                   "2022-03-04 05:06:07", 0);
    file.Instantie(12, 1, "Zele: $blanco$", "ZEL", 3, {Stat{}, Stat{}, Stat{100, 110, 4}});
    file.Instantie(13, 1, "Weg", "WEG", 77);
    // Instantie 14 has no municipality (-1) and belongs to collection 1. The part of its name
    // after the colon is the series name.
    file.Instantie(14, 5, "Rouwbrieven: Dendermonde", "V$RBD%QWE", -1, {Stat{}, Stat{1, 2, 3}, Stat{}},
                   "2020-01-01 00:00:00", 1);
    // Tafel 2 ends with a count of 0 and tafel 5 with 50, which is why CountWithAktes finds no
    // tafel for instantie 14 and one for instantie 10.
    file.Tafel(5, 10, 1, "aalst.xlsx", 50, 50);
    file.Tafel(2, 14, 9, "rouw.xlsx", 3, 0);
    file.Exec("INSERT INTO DBdefs VALUES(1,'b'),(2,'Bis')");
    file.Counter("cntGemeenten", 3);
    file.Counter("cntInstanties", 14);
    file.Counter("cntVerzamelingen", 1);
    file.Counter("cntAdded", 5);
    file.Counter("cntDefs", 2);
  }
  void Open() { file.Open(port, db, catalogs); }
  // AddCollectionInstantie with its status kept in `status`; the series' insID, or 0.
  int AddSeries(int vzmID, const QString& series, const QString& gemeente, bool linked, int indicators,
                int insType, bool autoAdd) {
    int insID = 0;
    status = AddCollectionInstantie(port, db, catalogs, vzmID, series, gemeente, linked, indicators, insType,
                                    autoAdd, insID);
    return insID;
  }
  Status status;

  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
};

TEST_F(CatalogsTest, LoadingFillsEveryCatalogAndItsLookUps) {
  FillSmall();
  Open();
  const TGemeenten& g = catalogs.gemeenten;
  ASSERT_EQ(g.Count(), 3);
  // Catalog order is gemID order; the name order ignores case and puts É next to E.
  EXPECT_EQ(g.Lijst[0].gemNaam, "aalst");
  // Seq is the place in name order: Zele comes after aalst and Érps, so 2.
  EXPECT_EQ(g.Lijst[2].Seq, 2);
  EXPECT_EQ(g.GemIDSortedByName, (QVector<int>{1, 2, 3}));
  EXPECT_EQ(g.Naam(2), "Érps");
  EXPECT_EQ(g.Naam(4), "Onbekend");
  EXPECT_EQ(g.Code(3), "ZEL");
  EXPECT_EQ(g.Code(0), "???");
  EXPECT_EQ(g.IDOfCode("zel"), 3);
  EXPECT_EQ(g.IDOfCode("XXX"), 0);
  // Name look-up ignores case but not accents, so Erps does not find Érps. IDOfNameExact trims
  // blanks but compares case.
  EXPECT_EQ(g.IDOfName("AALST"), 1);
  EXPECT_EQ(g.IDOfName("érps"), 2);
  EXPECT_EQ(g.IDOfName("Erps"), -1);
  EXPECT_EQ(g.IDOfNameExact(" aalst "), 1);
  EXPECT_EQ(g.IDOfNameExact("Aalst"), -1);
  // Copying an unknown ID gives an empty entry with gemID 0.
  EXPECT_EQ(g.Copy(9).gemID, 0);
  QStringList chooser;
  // Each item is rendered as text=object, so order and object IDs are compared at once. With true,
  // two entries with objects -1 and -2 precede the municipalities in name order; with false, one
  // fewer item comes back.
  for (const ChooserItem& item : GemeenteChooserItems(g, true)) chooser.append(QString("%1=%2").arg(item.text).arg(item.object));
  EXPECT_EQ(chooser, (QStringList{"Alle gemeenten=-1", "Geselecteerde gemeenten=-2", "aalst=1", "Érps=2", "Zele=3"}));
  EXPECT_EQ(GemeenteChooserItems(g, false).size(), 4);

  const TInstanties& ins = catalogs.instanties;
  ASSERT_EQ(ins.Count(), 5);
  // Inst lists hold positions in insID order; the instantie of a missing municipality is in
  // the catalog but in no list.
  EXPECT_EQ(g.Lijst[g.Position(1)].Inst, (QVector<int>{0, 1}));
  EXPECT_EQ(g.Lijst[g.Position(3)].Inst, (QVector<int>{2}));
  EXPECT_EQ(ins.Position(13), 3);
  EXPECT_EQ(ins.Gem(13), 77);
  // ParNaam is the part of the name after the colon, trimmed, and empty when there is none.
  EXPECT_EQ(ins.ParNaam(11), "Sint-Martinus");
  EXPECT_EQ(ins.ParNaam(10), "");
  EXPECT_EQ(ins.Verzameling(11), -1);  // 0 in the file reads as "none"
  EXPECT_EQ(ins.Verzameling(14), 1);
  // NaamBlanco shows the stored $blanco$ marker as (blanco).
  EXPECT_EQ(ins.NaamBlanco(12), "Zele: (blanco)");
  EXPECT_EQ(ins.Naam(99), "Onbekend");
  EXPECT_EQ(ins.Code(99), "???");
  // For an unknown instantie Type and Gem give -1, while IDOfCode gives 0 for an unknown code.
  EXPECT_EQ(ins.Type(99), -1);
  EXPECT_EQ(ins.Gem(-5), -1);
  EXPECT_EQ(ins.IDOfCode("aal_p"), 11);
  EXPECT_EQ(ins.IDOfCode("nope"), 0);
  EXPECT_EQ(ins.IDOfName("AALST: SINT-MARTINUS"), 11);
  // With the same first two arguments, the series name matches without case or blanks when the
  // third is 1, but not when it is 2.
  EXPECT_EQ(ins.Find(5, -1, 1, " dendermonde"), 14);
  EXPECT_EQ(ins.Find(5, -1, 2, "Dendermonde"), -1);
  EXPECT_EQ(ins.Copy(11).insDatum, QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7)));
  EXPECT_EQ(ins.Copy(11).insAkten[0].Aantal, 2);
  // The overload with a port also reports the miss as an error.
  EXPECT_EQ(ins.Position(99, port), -1);
  EXPECT_EQ(port.errors.last(), "Fout met de databank. De instantie met ID = 99 kon niet worden gelocaliseerd.");

  EXPECT_EQ(catalogs.InstantieGemeenteNaam(11), "aalst");
  // Municipality 77 of instantie 13 does not exist, so the name is empty, not Onbekend.
  EXPECT_EQ(catalogs.InstantieGemeenteNaam(13), "");
  EXPECT_EQ(catalogs.InstantieVerzamelingNaam(14), "Rouwbrieven Dendermonde");
  // The series name of instantie 14 is the part after the colon; instantie 11 has no collection
  // and so no series name.
  EXPECT_EQ(catalogs.InstantieReeksNaam(14), "Dendermonde");
  EXPECT_EQ(catalogs.InstantieReeksNaam(11), "");
  // Counts instanties 10 to 13, all carrying a municipality number, 13 included although 77 is
  // missing. Only 14, with -1, is left out.
  EXPECT_EQ(catalogs.LinkedInstantieCount(), 4);

  const TVerzamelingen& v = catalogs.verzamelingen;
  ASSERT_EQ(v.Count(), 1);
  EXPECT_EQ(v.Lijst[0].Inst, (QVector<int>{4}));
  EXPECT_EQ(v.IDOfCode("v$rbd"), 1);
  // Collections answer -1 for an unknown code, where municipalities and instanties answer 0.
  EXPECT_EQ(v.IDOfCode("V$XXX"), -1);
  EXPECT_EQ(v.IDOfName(" Rouwbrieven Dendermonde "), 1);
  EXPECT_EQ(v.Eigenaar(1), "eigenaar");
  EXPECT_EQ(v.Description(1), "beschrijving");
  EXPECT_EQ(v.Naam(5), "");

  const TTafels& t = catalogs.tafels;
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t.Tafel[0].tflID, 2);  // addID order
  EXPECT_EQ(t.FileName(5), "aalst.xlsx");
  EXPECT_EQ(t.Instantie(2), 14);
  EXPECT_EQ(t.Type(5), 1);
  EXPECT_EQ(t.Type(6), -1);
  EXPECT_EQ(t.Lokaliteit(5), "Plaats");
  EXPECT_EQ(t.Tafel[1].tflDate, QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9)));
  EXPECT_EQ(t.CountWithAktes(14), 0);
  EXPECT_EQ(t.CountWithAktes(10), 1);
  EXPECT_EQ(t.SumCurRecords(10), 50);

  // Prefixes come from DBdefs upper-cased, in defID order.
  EXPECT_EQ(catalogs.prefixes, (QStringList{"B", "BIS"}));
  // Year code 316 reads as 1850, prefix 2 is BIS, then the number 12 and the trailing 1 as A, all
  // after the instantie code. Prefix 0 and letter 0 add nothing.
  EXPECT_EQ(catalogs.AkteNrText(11, EncodeAkteNr(316, 2, 12, 1)), "AAL_P-1850-BIS12A");
  EXPECT_EQ(catalogs.AkteNrText(10, EncodeAkteNr(316, 0, 3, 0)), "AAL-1850-3");
  EXPECT_EQ(catalogs.AkteNrText(0, EncodeAkteNr(316, 0, 3, 0)), "?\?\?-1850-3");

  // Aktes of a municipality per record type: Geb, Huw, Ovl or all kinds.
  EXPECT_EQ(catalogs.GemeenteAkten(1, etGeboorte), 52);
  // Baptisms count with births: 50 of instantie 10 plus 2 of instantie 11 make 52. All kinds (-3)
  // add the 7 marriages, for 59.
  EXPECT_EQ(catalogs.GemeenteAkten(1, etDoop), 52);
  EXPECT_EQ(catalogs.GemeenteAkten(1, etTrouw), 7);
  EXPECT_EQ(catalogs.GemeenteAkten(1, -3), 59);
  EXPECT_EQ(catalogs.GemeenteAkten(3, etOverlijden), 4);
  EXPECT_EQ(catalogs.GemeenteAkten(8, -3), 0);
  const YearRange births = catalogs.BSYearRange(1);
  // Instantie 11's births, codes 5 and 6, do not widen this range. Instantie 10's codes 10 and 300
  // come back as 1544 and 1834, the code plus 1534, the same value BSYearRange(0).first gives.
  EXPECT_EQ(births.first, 1544);
  EXPECT_EQ(births.last, 1834);
  EXPECT_EQ(births.aantal, 50);
  const YearRange none = catalogs.BSYearRange(2 + 1);
  EXPECT_EQ(none.aantal, 4);
  EXPECT_EQ(catalogs.BSYearRange(0).first, 1534);
  // The counters set in FillSmall match the highest IDs, so the load logs no correction.
  EXPECT_FALSE(port.logged("Fout met tellers"));
}

TEST_F(CatalogsTest, LaggingCountersAreRaisedAndLogged) {
  file.Gemeente(50, "Gent", "GEN");
  file.Instantie(20, 1, "Gent", "GEN", 50);
  file.Tafel(9, 20, 1, "g.xls", 1, 1);
  file.Counter("cntGemeenten", 40);
  file.Counter("cntInstanties", 3);
  Open();
  // Counters below the highest ID in use are raised to it and logged. The tafel counter, never set
  // here, goes from 0 to 9 as a red line.
  EXPECT_TRUE(port.logged("Fout met tellers. Gemeenten aangepast van 40 naar 50"));
  EXPECT_TRUE(port.logged("Fout met tellers. Instanties aangepast van 3 naar 20"));
  const auto red = std::find_if(port.lines.begin(), port.lines.end(), [](const RecordingPort::Line& l) {
    return l.text == "Fout in tafel ID. Teller aangepast van 0 naar 9.";
  });
  ASSERT_NE(red, port.lines.end());
  EXPECT_EQ(red->kind, RecordingPort::LineKind::Red);
  // The raised value is written back to the file, not only kept in memory.
  EXPECT_EQ(file.Value("SELECT cntGemeenten FROM DBCounters").toInt(), 50);

  // The next new municipality gets 51.
  const int insID = OkValue(AddImportInstantie(port, db, catalogs, "Lede", "LED01", 1), -1);
  // The raised counters give the next IDs: instantie 21, and municipality 51 because Lede is
  // unknown.
  EXPECT_EQ(insID, 21);
  EXPECT_EQ(catalogs.instanties.Gem(insID), 51);
  EXPECT_EQ(file.Value("SELECT gemNaam FROM DBgemeenten WHERE gemID=51").toString(), "Lede");
}

TEST_F(CatalogsTest, LoadingAnotherDatabaseLeavesNothingOfThePrevious) {
  FillSmall();
  Open();
  ASSERT_EQ(catalogs.gemeenten.Count(), 3);
  test::CatalogDb empty("leeg.mdb");
  Database db2;
  empty.Open(port, db2, catalogs);
  // Loading an empty file clears every catalog, the hash look-ups and the name order too, so no
  // code from the first file can be found.
  EXPECT_EQ(catalogs.gemeenten.Count(), 0);
  EXPECT_EQ(catalogs.instanties.Count(), 0);
  EXPECT_EQ(catalogs.verzamelingen.Count(), 0);
  EXPECT_EQ(catalogs.tafels.Count(), 0);
  EXPECT_TRUE(catalogs.prefixes.isEmpty());
  EXPECT_EQ(catalogs.gemeenten.IDOfCode("AAL"), 0);
  EXPECT_EQ(catalogs.instanties.IDOfCode("AAL_P"), 0);
  EXPECT_TRUE(catalogs.gemeenten.GemIDSortedByName.isEmpty());

  // A load that fails half-way does not keep the old entries either.
  Open();
  test::CatalogDb broken("kapot.mdb");
  broken.Gemeente(1, "Ninove", "NIN");
  broken.Exec("DROP TABLE DBinstanties");
  Database db3;
  status = OpenDatabaseFile(port, db3, broken.path());
  ASSERT_EQ(status.code(), 0);
  status = LoadCatalogs(port, db3, catalogs);
  // With DBinstanties dropped, the load fails as a query error, and instanties, tafels and the AAL
  // code from the earlier load are all gone.
  EXPECT_EQ(status.code(), kStatusQueryFailed);
  EXPECT_EQ(port.errors.last(), "Er was een fout tijdens het zoeken in de databank.");
  EXPECT_EQ(catalogs.instanties.Count(), 0);
  EXPECT_EQ(catalogs.tafels.Count(), 0);
  EXPECT_EQ(catalogs.gemeenten.IDOfCode("AAL"), 0);
}

TEST(ProvisionalCode, FirstCharacterDigitMarksAProvisionalCode) {
  struct Case {
    const char* code;
    bool provisional;
  } cases[] = {{"7QX", true}, {"0AA", true}, {"ABC", false}, {"A1B", false}, {"", false}, {" 7Q", false}};
  // Only the first character decides: a leading blank or an empty code is not provisional, and a
  // digit further on does not count.
  for (const Case& c : cases) EXPECT_EQ(IsProvisionalGemCode(c.code), c.provisional) << c.code;
}

TEST_F(CatalogsTest, ImportCodeReplacesTheProvisionalCodeOfAMunicipalityWithThatName) {
  file.Gemeente(1, "abc", "7QX");
  file.Gemeente(2, "Andere", "AND");
  file.Instantie(1, 2, "abc:Parochie", "7QX_PAAA%V$KLM", 1);
  file.Instantie(2, 5, "abc:Brieven", "7QX_IBBB%V$KLM", 1);
  file.Instantie(3, 1, "Andere", "AND", 2);
  file.Counter("cntGemeenten", 2);
  file.Counter("cntInstanties", 3);
  Open();

  // The part before the colon matches municipality abc, whose code 7QX is provisional. The
  // municipality takes the first three characters of the import code, upper-cased, and every
  // instantie code that starts with 7QX is rewritten to match.
  const int insID = OkValue(AddImportInstantie(port, db, catalogs, "Abc:  Sint-Jan ", "abc12", 1), -1);
  ASSERT_EQ(insID, 4);
  EXPECT_EQ(file.Value("SELECT gemCode FROM DBgemeenten WHERE gemID=1").toString(), "ABC");
  EXPECT_EQ(file.Value("SELECT insCode FROM DBinstanties WHERE insID=1").toString(), "ABC_PAAA%V$KLM");
  EXPECT_EQ(file.Value("SELECT insCode FROM DBinstanties WHERE insID=2").toString(), "ABC_IBBB%V$KLM");
  EXPECT_EQ(file.Value("SELECT insCode FROM DBinstanties WHERE insID=3").toString(), "AND");
  // The name is trimmed and the double blank after the colon collapsed; the code is upper-cased.
  EXPECT_EQ(file.Value("SELECT insNaam FROM DBinstanties WHERE insID=4").toString(), "Abc: Sint-Jan");
  EXPECT_EQ(file.Value("SELECT insCode FROM DBinstanties WHERE insID=4").toString(), "ABC12");
  EXPECT_EQ(file.Value("SELECT insGem FROM DBinstanties WHERE insID=4").toInt(), 1);
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBgemeenten").toInt(), 2);
  EXPECT_TRUE(port.logged("Gemeente abc. Code veranderd van \"7QX\" naar \"ABC\""));
  EXPECT_EQ(file.Value("SELECT cntInstanties FROM DBCounters").toInt(), 4);

  // The catalogs follow without a reload.
  EXPECT_EQ(catalogs.gemeenten.IDOfCode("ABC"), 1);
  EXPECT_EQ(catalogs.gemeenten.IDOfCode("7QX"), 0);
  EXPECT_EQ(catalogs.instanties.IDOfCode("abc12"), 4);
  EXPECT_EQ(catalogs.instanties.IDOfCode("ABC_PAAA%V$KLM"), 1);
  // Municipality 1 now lists instanties 1, 2 and the new 4.
  EXPECT_EQ(catalogs.gemeenten.Lijst[0].Inst.size(), 3);

  // A municipality of that name whose code is real: refused, nothing written.
  const int before = file.Value("SELECT COUNT(*) FROM DBinstanties").toInt();
  // Andere already has the real code AND, which differs from ZZZ, so the import is refused and the
  // name and code are logged.
  EXPECT_TRUE(IsReportedFailure(AddImportInstantie(port, db, catalogs, "Andere: X", "ZZZ01", 1).status()));
  EXPECT_EQ(port.errors.last(),
            "Fout met de databank. Er bestaan meerdere gemeenten met dezelfde naam, of dezelfde code "
            "is meermaals in gebruik.");
  EXPECT_TRUE(port.logged("Gemeente = Andere code = ZZZ"));
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBinstanties").toInt(), before);

  // An unknown code and name: a new municipality with the code's first three characters.
  const int nieuw = OkValue(AddImportInstantie(port, db, catalogs, "Nieuwkerke", "nwk", 2), -1);
  ASSERT_GT(nieuw, 0);
  EXPECT_EQ(catalogs.gemeenten.Code(catalogs.instanties.Gem(nieuw)), "NWK");
  EXPECT_EQ(catalogs.gemeenten.GemIDSortedByName.size(), 3);
}

TEST_F(CatalogsTest, CodeChangeThatFailsLeavesNothingHalfWritten) {
  file.Gemeente(1, "abc", "7QX");
  file.Instantie(1, 2, "abc:A", "7QX_PAAA", 1);
  file.Instantie(2, 2, "abc:B", "8ZZ_PBBB", 1);  // does not start with the old code
  Open();
  status = ChangeGemeenteCode(port, db, catalogs, 1, "7qx", "ABC");
  // The check comes before any write: status 1, with the file and codes unchanged.
  EXPECT_EQ(status.code(), 1);
  EXPECT_EQ(port.errors.last(), "Fout met de databank. De gemeente kan niet worden toegevoegd. ");
  EXPECT_EQ(file.Value("SELECT gemCode FROM DBgemeenten").toString(), "7QX");
  EXPECT_EQ(file.Value("SELECT insCode FROM DBinstanties WHERE insID=1").toString(), "7QX_PAAA");

  // A statement that fails after others succeeded: everything is rolled back.
  file.Exec("UPDATE DBinstanties SET insCode='7QX_PBBB' WHERE insID=2");
  // The trigger aborts only the update of instantie 2, so other statements of the change can
  // succeed before that one fails.
  file.Exec("CREATE TRIGGER weiger BEFORE UPDATE ON DBinstanties WHEN NEW.insID=2 "
            "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
  // The file was changed behind the catalogs, so they are reloaded to see instantie 2's new code.
  status = LoadCatalogs(port, db, catalogs);
  ASSERT_EQ(status.code(), 0);
  status = ChangeGemeenteCode(port, db, catalogs, 1, "7QX", "ABC");
  EXPECT_EQ(status.code(), kStatusCommandFailed);
  EXPECT_EQ(file.Value("SELECT gemCode FROM DBgemeenten").toString(), "7QX");
  EXPECT_EQ(file.Value("SELECT insCode FROM DBinstanties WHERE insID=1").toString(), "7QX_PAAA");
  // The in-memory catalogs stay as they were, matching the rolled-back file.
  EXPECT_EQ(catalogs.gemeenten.Code(1), "7QX");
  EXPECT_EQ(catalogs.instanties.Code(1), "7QX_PAAA");

  // Through the import: the failed change gives −1 and no instantie, no counter step.
  const int counter = db.counters.Get(cntInstanties);
  EXPECT_TRUE(IsReportedFailure(AddImportInstantie(port, db, catalogs, "abc", "ABC01", 1).status()));
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBinstanties").toInt(), 2);
  EXPECT_EQ(db.counters.Get(cntInstanties), counter);

  file.Exec("DROP TRIGGER weiger");
  status = ChangeGemeenteCode(port, db, catalogs, 1, "7QX", "ABC");
  EXPECT_EQ(status.code(), 0);
  // Without the trigger the same change goes through and rewrites instantie 2's prefix as well.
  EXPECT_EQ(file.Value("SELECT insCode FROM DBinstanties WHERE insID=2").toString(), "ABC_PBBB");
}

TEST_F(CatalogsTest, PrefixesAreQuotedUpperCasedAndLimitedTo63) {
  Open();
  // IDs follow cntDefs from 1. The quote in d'x is stored as typed, upper-cased to D'X.
  EXPECT_EQ(OkValue(AddPrefix(port, db, catalogs.prefixes, "d'x"), -1), 1);
  EXPECT_EQ(OkValue(AddPrefix(port, db, catalogs.prefixes, "bis"), -1), 2);
  EXPECT_EQ(file.Value("SELECT defKey FROM DBdefs WHERE defID=1").toString(), "D'X");
  EXPECT_EQ(file.Value("SELECT cntDefs FROM DBCounters").toInt(), 2);
  for (int i = 3; i <= 63; ++i) ASSERT_EQ(OkValue(AddPrefix(port, db, catalogs.prefixes, QString("p%1").arg(i)), -1), i);
  // Sixty-three prefixes fit; the 64th is refused with an error and the list stays at 63.
  EXPECT_TRUE(IsReportedFailure(AddPrefix(port, db, catalogs.prefixes, "p64").status()));
  EXPECT_EQ(port.errors.last(), "Fout met de databank. De prefix kan niet worden toegevoegd.");
  EXPECT_EQ(catalogs.prefixes.size(), 63);

  QStringList reread;
  status = LoadPrefixes(port, db, reread);
  EXPECT_EQ(status.code(), 0);
  // Reading back from the file gives the same list in the same order.
  EXPECT_EQ(reread, catalogs.prefixes);
}

TEST_F(CatalogsTest, AcknowledgementTextsLoadGrowAndSave) {
  file.Exec("INSERT INTO DBErkenningen VALUES(1,'Familie Peeters'),(2,'familie peeters')");
  file.Counter("cntErkenningen", 2);
  Open();
  status = LoadErkenningen(port, db, catalogs.erkenningen);
  ASSERT_EQ(status.code(), 0);
  // The two texts differ only in case and both load, so duplicates are compared with case.
  EXPECT_EQ(catalogs.erkenningen.Count(), 2);
  EXPECT_FALSE(catalogs.erkenningen.Used());
  EXPECT_EQ(ErkenningID(db.counters, catalogs.erkenningen, "Familie Peeters"), 1);
  // An unknown text gets the next counter value, 3. A second request returns the same ID instead
  // of taking 4.
  EXPECT_EQ(ErkenningID(db.counters, catalogs.erkenningen, "Kring 't Land"), 3);
  EXPECT_EQ(ErkenningID(db.counters, catalogs.erkenningen, "Kring 't Land"), 3);
  EXPECT_EQ(catalogs.erkenningen.Entry("Kring 't Land").DataType, etNew);
  // Used turns true after the look-ups above added a new text.
  EXPECT_TRUE(catalogs.erkenningen.Used());
  status = SaveNewErkenningen(port, db, catalogs.erkenningen);
  ASSERT_EQ(status.code(), 0);
  // Saving writes the new text and the counter, and marks the catalog as not loaded.
  EXPECT_FALSE(catalogs.erkenningen.IsLoaded());
  EXPECT_EQ(file.Value("SELECT erkDetails FROM DBErkenningen WHERE erkID=3").toString(), "Kring 't Land");
  EXPECT_EQ(file.Value("SELECT cntErkenningen FROM DBCounters").toInt(), 3);
  QHash<int, QString> texts;
  EXPECT_TRUE(LoadErkenningTexts(port, db, texts).ok());
  EXPECT_EQ(texts.value(3), "Kring 't Land");

  // Unused texts are purged.
  file.Exec("INSERT INTO DBbronnen VALUES(1, 9, '', 3)");
  // With the one source row added above, the purge leaves one of the three texts.
  status = PurgeErkenningen(port, db);
  EXPECT_EQ(status.code(), 0);
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBErkenningen").toInt(), 1);
}

TEST_F(CatalogsTest, DuplicateAcknowledgementTextsFailTheLoad) {
  file.Exec("INSERT INTO DBErkenningen VALUES(1,'Kring'),(2,'Andere'),(3,'Kring')");
  Open();
  status = LoadErkenningen(port, db, catalogs.erkenningen);
  EXPECT_NE(status.code(), 0);
  EXPECT_EQ(port.errors.last(),
            "Fout met de databank. De tabel met erkenningen bevat duplicaten van dezelfde tekst. ");
  // A failed load leaves the catalog empty and not loaded, not half filled.
  EXPECT_FALSE(catalogs.erkenningen.IsLoaded());
  EXPECT_EQ(catalogs.erkenningen.Count(), 0);
}

TEST_F(CatalogsTest, InstantieStatisticsFollowAddedAndRemovedAktes) {
  file.Gemeente(1, "Aalst", "AAL");
  file.Instantie(1, 1, "Aalst", "AAL", 1);
  file.Instantie(2, 2, "Aalst: Kerk", "AAL_P", 1, {Stat{10, 20, 3}, Stat{}, Stat{}});
  file.Tafel(1, 1, 3, "ovl.xls", 3, 3);
  Open();
  const QDateTime t1(QDate(2024, 2, 3), QTime(10, 0, 0));
  // Deaths of 1850, 1840 and one without a year (code 0) and one out of range (511).
  for (int code : {316, 306, 0, 511}) EXPECT_TRUE(UpdateInstantieStats(catalogs.instanties, etOverlijden, 1, code, t1));
  // A marriage on instantie 2 raises its marriage count from 0 without touching its 3 births.
  EXPECT_TRUE(UpdateInstantieStats(catalogs.instanties, etTrouw, 2, 50, t1));
  // An unknown instantie and a kind without statistics are refused with false.
  EXPECT_FALSE(UpdateInstantieStats(catalogs.instanties, etOverlijden, 99, 50, t1));
  EXPECT_FALSE(UpdateInstantieStats(catalogs.instanties, etGrootOuders, 1, 50, t1));
  status = SaveInstantieStats(port, db, catalogs.instanties);
  ASSERT_EQ(status.code(), 0);

  Catalogs reread;
  status = LoadCatalogs(port, db, reread);
  ASSERT_EQ(status.code(), 0);
  TInstantie a = reread.instanties.Copy(1);
  // Aantal counts all four deaths, yet the bounds come only from codes 306 and 316.
  EXPECT_EQ(a.insAkten[2].begJaar, 306);
  EXPECT_EQ(a.insAkten[2].endJaar, 316);
  EXPECT_EQ(a.insAkten[2].Aantal, 4);
  // Births were never touched, so their begin stays at 9999, the empty value.
  EXPECT_EQ(a.insAkten[0].begJaar, 9999);
  EXPECT_EQ(a.insDatum, t1);
  EXPECT_EQ(reread.instanties.Copy(2).insAkten[1].Aantal, 1);
  EXPECT_EQ(reread.instanties.Copy(2).insAkten[0].Aantal, 3);

  // Removing every death again empties the kind and gives the empty bounds back.
  const QDateTime t2 = t1.addDays(1);
  // Each removal also takes one from tafel 1: 3 records minus 4 removals leaves -1, and the update
  // time is stamped.
  for (int i = 0; i < 4; ++i) RemoveAkteFromStats(catalogs.instanties, catalogs.tafels, etOverlijden, 1, 1, t2);
  EXPECT_EQ(catalogs.tafels.Tafel[0].tflCurRecords, -1);
  EXPECT_EQ(catalogs.tafels.Tafel[0].tflUpdate, t2);
  status = SaveInstantieStats(port, db, catalogs.instanties);
  ASSERT_EQ(status.code(), 0);
  file.Exec("UPDATE DBinstanties SET insOvlAantal=777 WHERE insID=1");
  status = ReloadInstantieStats(port, db, catalogs.instanties);
  // Reloading takes the counts from the file over those in memory, as the 777 written directly to
  // the file shows.
  EXPECT_EQ(catalogs.instanties.Copy(1).insAkten[2].Aantal, 777);
  file.Exec("UPDATE DBinstanties SET insOvlAantal=0 WHERE insID=1");
  status = ReloadInstantieStats(port, db, catalogs.instanties);
  a = catalogs.instanties.Copy(1);
  // A count of 0 read back gives the empty bounds 9999 and -9999, which the earlier save also
  // wrote to the file.
  EXPECT_EQ(a.insAkten[2].begJaar, 9999);
  EXPECT_EQ(a.insAkten[2].endJaar, -9999);
  EXPECT_EQ(a.insAkten[2].Aantal, 0);
  EXPECT_EQ(file.Value("SELECT insOvlMin FROM DBinstanties WHERE insID=1").toInt(), 9999);
  EXPECT_EQ(file.Value("SELECT insOvlMax FROM DBinstanties WHERE insID=1").toInt(), -9999);
}

TEST_F(CatalogsTest, CollectionSeriesGetCodesAndAskBeforeAddingAMunicipality) {
  file.Gemeente(1, "Geel", "GEE");
  file.Verzameling(1, "Kerkboeken", "V$KLM");
  file.Verzameling(2, "Streng", "V$STR", 1);
  file.Counter("cntGemeenten", 1);
  file.Counter("cntVerzamelingen", 2);
  Open();
  // A fixed seed makes the random capitals in new codes the same on every run.
  catalogs.random.seed(7);

  // Type 2 gives the _P part, followed by three random capitals, a percent sign and the collection
  // code.
  const QString code = MakeInstantieCode(catalogs, 2, "V$KLM", "GEE");
  EXPECT_TRUE(QRegularExpression("^GEE_P[A-Z]{3}%V\\$KLM$").match(code).hasMatch()) << code.toStdString();

  // A parish of an existing municipality, added without a question.
  const int parish = AddSeries(1, "Sint-Dimpna", "geel", true, 0, 2, true);
  // geel matches Geel without case, so no question is asked.
  ASSERT_GT(parish, 0);
  EXPECT_TRUE(port.questions.isEmpty());
  // The name uses the stored spelling Geel and has no blank after the colon.
  EXPECT_EQ(catalogs.instanties.Naam(parish), "Geel:Sint-Dimpna");
  EXPECT_TRUE(catalogs.instanties.Code(parish).startsWith("GEE_P"));
  EXPECT_EQ(catalogs.instanties.Verzameling(parish), 1);
  EXPECT_EQ(file.Value(QString("SELECT insVerzameling FROM DBinstanties WHERE insID=%1").arg(parish)).toInt(), 1);
  // Asked again for the same series: the same instantie, nothing new.
  EXPECT_EQ(AddSeries(1, "sint-dimpna", "Geel", true, 0, 2, false), parish);
  // The repeat, in another case and with autoAdd off, finds the existing instantie, so no question
  // arises.
  EXPECT_TRUE(port.questions.isEmpty());

  // An unknown municipality: the person is asked; declining writes nothing.
  port.answers = {Button::No};
  // Mol is unknown and autoAdd is false, so the port is asked. The scripted No ends the call with
  // status 1, with no municipality row and no counter step.
  const int counter = db.counters.Get(cntGemeenten);
  EXPECT_EQ(AddSeries(1, "Reeks", "Mol", true, 0, 1, false), 0);
  EXPECT_EQ(status.code(), 1);
  ASSERT_EQ(port.questions.size(), 1);
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBgemeenten").toInt(), 1);
  EXPECT_EQ(db.counters.Get(cntGemeenten), counter);
  port.answers = {Button::Yes};
  // With Yes the municipality is added under a provisional code, a digit and two capitals, the
  // same code that the question quotes.
  const int mol = AddSeries(1, "Reeks", "Mol", true, 4, 1, false);
  ASSERT_GT(mol, 0);
  EXPECT_EQ(status.code(), 0);
  const QString molCode = catalogs.gemeenten.Code(catalogs.instanties.Gem(mol));
  EXPECT_TRUE(IsProvisionalGemCode(molCode));
  EXPECT_TRUE(QRegularExpression("^[0-9][A-Z]{2}$").match(molCode).hasMatch());
  EXPECT_EQ(port.questions.last(), QString("De gemeente Mol met code %1 bestaat nog niet. Toevoegen?").arg(molCode));
  // The indicators passed in, 4, are kept on the instantie.
  EXPECT_EQ(catalogs.instanties.Indicators(mol), 4);
  EXPECT_EQ(file.Value(QString("SELECT gemNaam FROM DBgemeenten WHERE gemCode='%1'").arg(molCode)).toString(), "Mol");

  // Not linked to a municipality: the collection code, "%" and three capitals.
  const int los = AddSeries(1, "Doos 4", "Mechelen", false, 0, 5, true);
  // An unlinked series takes the name series:municipality and no municipality (-1).
  ASSERT_GT(los, 0);
  EXPECT_EQ(catalogs.instanties.Naam(los), "Doos 4:Mechelen");
  EXPECT_EQ(catalogs.instanties.Gem(los), -1);
  EXPECT_TRUE(QRegularExpression("^V\\$KLM%[A-Z]{3}$").match(catalogs.instanties.Code(los)).hasMatch());
  // The same unlinked series again returns the existing ID.
  EXPECT_EQ(AddSeries(1, "Doos 4", "Mechelen", false, 0, 5, true), los);
  // A blank municipality name becomes "$Blanco$" unless the collection wants every series named.
  const int blanco = AddSeries(1, "Doos 5", " ", false, 0, 5, true);
  EXPECT_EQ(catalogs.instanties.NaamBlanco(blanco), "Doos 5:(blanco)");

  // Collection 2 was made with the extra flag, so it refuses a blank municipality name that
  // collection 1 turns into $Blanco$. A linked series refuses a blank name in either collection. A
  // type of -1 and the name <onbekend>, even with blanks around it, are refused as well.
  struct Refusal {
    int vzm;
    const char* series;
    const char* gemeente;
    bool linked;
    int insType;
    const char* message;
  } refusals[] = {
      {1, "X", "Geel", true, -1, "Fout met de databank. De verzameling kan dit type gegevens niet hanteren."},
      {1, " <onbekend> ", "Geel", true, 1, "De instantie kan niet worden toegevoegd.  De naam is <onbekend>"},
      {1, "X", "<onbekend>", false, 1, "De instantie kan niet worden toegevoegd.  De naam is <onbekend>"},
      {2, "X", "", false, 1, "De instantie kan niet worden toegevoegd. De naam is blanco. "},
      {1, "X", "", true, 1, "De instantie kan niet worden toegevoegd. De naam is blanco. "},
  };
  for (const Refusal& r : refusals) {
    port.errors.clear();
    EXPECT_EQ(AddSeries(r.vzm, r.series, r.gemeente, r.linked, 0, r.insType, true), 0)
        << r.message;
    // Each refusal returns 0 and reports exactly one error, with the text the table gives.
    ASSERT_EQ(port.errors.size(), 1) << r.message;
    EXPECT_EQ(port.errors.first(), r.message);
  }
}

TEST_F(CatalogsTest, FailedInsertGivesMinusOneAndKeepsTheCounter) {
  Open();
  // The trigger makes every insert into DBverzamelingen fail.
  file.Exec("CREATE TRIGGER weiger BEFORE INSERT ON DBverzamelingen BEGIN SELECT RAISE(ABORT, 'nee'); END");
  const int before = db.counters.Get(cntVerzamelingen);
  EXPECT_TRUE(IsReportedFailure(AddVerzameling(port, db, catalogs.verzamelingen, "V", "V$AAA", "", "", "", 0, 0, 0).status()));
  // The failed insert leaves both the counter and the catalog as they were.
  EXPECT_EQ(db.counters.Get(cntVerzamelingen), before);
  EXPECT_TRUE(port.logged("De verzameling kan niet worden toegevoegd. "));
  EXPECT_EQ(catalogs.verzamelingen.Count(), 0);
  file.Exec("DROP TRIGGER weiger");
  const int id = OkValue(AddVerzameling(port, db, catalogs.verzamelingen, "V", "V$AAA", "e", "a", "d", 1, 2, 3), -1);
  // Without the trigger, the next ID is one above the unchanged counter, and the file's counter is
  // written to match.
  EXPECT_EQ(id, before + 1);
  EXPECT_EQ(catalogs.verzamelingen.IDOfCode("V$AAA"), id);
  EXPECT_EQ(file.Value("SELECT cntVerzamelingen FROM DBCounters").toInt(), id);
}

TEST_F(CatalogsTest, TafelRegistrationAndCountsRoundTrip) {
  FillSmall();
  Open();
  TafelRegistration w;
  w.recordType = etGeboorte;
  w.filePath = "/home/x";
  w.fileName = "geb 1850.xlsx";
  w.records = 12;
  w.format = "Standaard";
  w.lokaliteit = "Plaats";
  w.replace = true;
  w.sameSex = true;
  w.importStart = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
  w.fileInfo = {"grootte 10 kB"};
  w.userInfo = {"door Jan", "nagekeken"};
  const int id = OkValue(AddTafel(port, db, w, 10), -1);
  // cntAdded was 5 in FillSmall, so the new tafel gets 6.
  ASSERT_EQ(id, 6);
  // With replace and sameSex both set, the stored indicators are 3.
  EXPECT_EQ(file.Value("SELECT addIndicators FROM DBadded WHERE addID=6").toInt(), 3);
  EXPECT_EQ(file.Value("SELECT addCurRecords FROM DBadded WHERE addID=6").toInt(), 12);
  // The two userInfo texts are stored as two rows of type 3. With the one fileInfo text,
  // cntAddedEx reaches 3.
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBaddedEx WHERE aexTafel=6 AND aexType=3").toInt(), 2);
  EXPECT_EQ(file.Value("SELECT cntAddedEx FROM DBCounters").toInt(), 3);

  // The catalog is reloaded so it holds the new tafel before its counts are changed in memory.
  status = LoadTafels(port, db, catalogs.tafels);
  ASSERT_EQ(catalogs.tafels.Count(), 3);
  const QDateTime later(QDate(2024, 6, 1), QTime(0, 0, 0));
  catalogs.tafels.Tafel[catalogs.tafels.Position(6)].tflCurRecords = 11;
  catalogs.tafels.Tafel[catalogs.tafels.Position(6)].tflUpdate = later;
  status = SaveTafelCounts(port, db, catalogs.tafels);
  ASSERT_EQ(status.code(), 0);
  // Zeroing the count in memory and then reloading shows that the saved counts come back from the
  // file. Tafel 5, never changed, keeps 50.
  catalogs.tafels.Tafel[catalogs.tafels.Position(6)].tflCurRecords = 0;
  status = ReloadTafelCounts(port, db, catalogs.tafels);
  EXPECT_EQ(catalogs.tafels.Tafel[catalogs.tafels.Position(6)].tflCurRecords, 11);
  EXPECT_EQ(catalogs.tafels.Tafel[catalogs.tafels.Position(6)].tflUpdate, later);
  EXPECT_EQ(catalogs.tafels.Tafel[catalogs.tafels.Position(5)].tflCurRecords, 50);
}

TEST_F(CatalogsTest, DebugListingsShowEveryCatalogAndItsErrors) {
  FillSmall();
  // The debug flags make the load log each hash entry and each instantie as it is read.
  catalogs.debug.gemeenten = true;
  catalogs.debug.instanties = true;
  Open();
  // Seq 1 for Érps is its place in name order.
  EXPECT_TRUE(port.logged("Hash code n = 1 gemID = 2 gemNaam = Érps gemCode = ERP Seq = 1"));
  EXPECT_TRUE(port.logged("In Instanties[n] insID = 11 insCode = AAL_P insType = 2 insNaam = Aalst: Sint-Martinus  insGem = 1 "));
  QStringList g = GemeentenListing(catalogs);
  EXPECT_EQ(g.first(), "Er zijn 3 gemeenten");
  EXPECT_TRUE(g.contains("  0 ID =    1 Instanties: 2 AAL  aalst"));
  EXPECT_TRUE(g.contains("    Instantie 1 Nr =   1 ID =   11 Type = 2 (PR) Aalst: Sint-Martinus"));
  EXPECT_EQ(g.last(), "--- Er werden geen fouten gevonden");
  // A list entry that points at an instantie of another municipality is an error.
  catalogs.gemeenten.Lijst[2].Inst.append(0);
  // Position 0 is instantie 10 of municipality 1, appended to Zele's list so that the listing has
  // a mismatch to flag.
  g = GemeentenListing(catalogs);
  EXPECT_TRUE(g.contains(">>> FOUT: de instantie heeft een verkeerde gemeente ID"));
  EXPECT_EQ(g.last(), ">>> Er zijn fouten");

  const QStringList i = InstantiesListing(catalogs);
  EXPECT_EQ(i.first(), "Er zijn 5 instanties");
  EXPECT_TRUE(i.contains("    Niet gekoppeld aan een gemeente"));
  // The line shows instantie 10's births with the raw codes 10 and 300, not the years.
  EXPECT_TRUE(i.contains("    Type akten = 1 Begin = 10 Einde = 300 Aantal = 50"));
  const QStringList v = VerzamelingenListing(catalogs);
  EXPECT_EQ(v.first(), "Er zijn 1 verzamelingen");
  EXPECT_EQ(v.last(), "--- Er werden geen fouten gevonden");
}

TEST_F(CatalogsTest, CatalogSizesChangeWhenMunicipalitiesOrLinkedInstantiesAreAdded) {
  FillSmall();
  Open();
  // Right after loading, the remembered sizes match the current ones.
  EXPECT_FALSE(catalogs.CatalogSizesChanged());
  AddSeries(1, "Los", "Ergens", false, 0, 5, true);
  EXPECT_FALSE(catalogs.CatalogSizesChanged());  // not linked to a municipality
  (void)AddImportInstantie(port, db, catalogs, "Aalst: Kapel", "AAL77", 2);
  // Aalst: Kapel is linked to Aalst, so the sizes now differ.
  EXPECT_TRUE(catalogs.CatalogSizesChanged());
  // Remembering the current sizes makes them the new baseline.
  catalogs.RememberCatalogSizes();
  EXPECT_FALSE(catalogs.CatalogSizesChanged());
}

}  // namespace
