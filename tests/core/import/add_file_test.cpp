/*
 * Drives AddFileToDB end to end. Each test builds a catalog database file, opens it through a
 * Session with a RecordingPort, and feeds an in-memory ImportWorkbook or a file read from disk as
 * an ImportSource. It then compares table rows, counters, in-memory catalogs and the port's texts,
 * questions and errors. The fixture seeds municipalities, instanties and counters so that new IDs
 * are predictable. Failure tests take Dump and a counter snapshot first and expect both back
 * unchanged, with no transaction left open. Open must come before Add; replace tests import a
 * first workbook, then set options.replace before the second.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "session/session.h"
#include "model/akte_number.h"
#include "import/add_file.h"
#include "import/import_options.h"
#include "import/excel.h"
#include "import/record_conversion.h"
#include "import/unstored_columns.h"
#include "support/catalog_db.h"
#include "support/import_workbook.h"
#include "support/status_ok.h"

using namespace vudad;
using test::Fields;
using test::ImportWorkbook;
using test::Stat;

namespace {

// The packed record number of registry year `year`, number `n`, letter `letter` (1 = a).
QString Nr(int year, int n, int letter = 0, int book = 0) {
  // Returns the encoded number as decimal text, ready to splice into expected rows. Book defaults
  // to 0; the pre-scan test passes book 1 for a number that carries the prefix letter B.
  return QString::number(EncodeAkteNr(CodeOfYear(year), book, n, letter));
}

// Aalst (AAL) with its civil registry 10 (AAL) and parish 11 (AAL0), Erpe (ERP) with its
// registry 12, and a collection with an In Memoriam series 14 that belongs to no municipality.
class AddFileTest : public ::testing::Test {
 protected:
  // Counters are set to the highest seeded IDs, so the next municipality gets 3 and the next
  // instantie 15, as the pre-scan test expects.
  void SetUp() override {
    file.Gemeente(1, "Aalst", "AAL");
    file.Gemeente(2, "Erpe", "ERP");
    file.Verzameling(1, "Bidprentjes", "V$BID");
    file.Instantie(10, 1, "Aalst", "AAL", 1);
    file.Instantie(11, 2, "Aalst: Sint-Martinus", "AAL0", 1);
    file.Instantie(12, 1, "Erpe", "ERP", 2);
    file.Instantie(14, 5, "Bidprentjes: Aalst", "V$BID%QWE", -1, {}, "2020-01-01 00:00:00", 1);
    file.Counter("cntGemeenten", 2);
    file.Counter("cntInstanties", 14);
    file.Counter("cntVerzamelingen", 1);
    // A fixed import start makes every add date and instantie date in the expectations the same on
    // each run.
    options.importStart = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
  }
  // A fatal failure here returns only from Open; the calling test goes on.
  void Open() {
    Status status = session.OpenDatabase(port, file.path());
    ASSERT_EQ(status.code(), 0);
  }
  // Reduces the status to 0 or 1 for short expectations. The indexed tests leave instantie at 0,
  // and the instantie then follows from each record number's code; the other tests name it.
  int Add(const ImportSource& source, int instantie = 0) {
    return AddFileToDB(port, session.db(), session.catalogs(), source, instantie, options).ok() ? 0 : 1;
  }

  // Every row of a query, its values joined by "|" (NULL for a null value).
  QStringList Rows(const QString& sql) {
    // Values are joined with |, and a null shows as NULL, so a null is told apart from an empty
    // text.
    QStringList out;
    Query q;
    EXPECT_TRUE(IsOk(session.db().connection().Select(sql, q))) << sql.toStdString();
    for (int r = 0; r < q.RecordCount(); ++r) {
      QStringList values;
      for (const QVariant& v : q.Row(r)) values.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
      out.append(values.join(u'|'));
    }
    return out;
  }
  // All rows of all tables: what the file holds.
  QStringList Dump() {
    QStringList out;
    // A full-text index is read through the tables that keep its data.
    for (const QString& table : Rows("SELECT name FROM sqlite_master WHERE type='table' AND sql NOT LIKE "
                                     "'CREATE VIRTUAL TABLE%' ORDER BY name"))
      out << table << Rows("SELECT * FROM " + table + " ORDER BY 1");
    return out;
  }
  // Reads the in-memory catalogs, not the file, so checks on it catch catalogs left out of step
  // with the database.
  const TInstantie& Ins(int id) { return session.catalogs().instanties.At(session.catalogs().instanties.Position(id)); }

  test::CatalogDb file;
  RecordingPort port;
  Session session;
  ImportOptions options;
};

// Header names and meanings line up by position: kBirthFields gives each column of kBirthNames its
// meaning.
const QStringList kBirthNames = {"Akte", "Gemeente", "Datum", "Naam", "Geslacht", "Vader",
                                 "Moeder", "Opmerking", "Geïndexeerd door", "Woonplaats", "Blad"};
const QList<TExcelExtField> kBirthFields = Fields({gtAkte, gtGemeente, gtDatum, gtNaam, gtSex, gtVader, gtMoeder,
                                                   gtOpmerking, gtBron, gtLokaliteit, gtBlad});

// Every workbook row takes a record ID, blank rows too. The IDs step by 8, so the rows get 9 and
// 17, the blank row uses 25, and the last row gets 33. The out-of-range year leaves that number
// NULL, and the age is kept as a negative date value.
TEST_F(AddFileTest, ABirthsWorkbookLandsRowByRow) {
  Open();
  // Row 2 has a red name cell; row 3 is blank; row 4's record year lies outside the range
  // and its date is an age; a blue fill on an empty cell marks nothing.
  ImportWorkbook wb({kBirthNames,
                     {"AAL-1850-1", "Aalst", "12 mei 1850", "Peeters, Jan", "M", "Peeters, Karel", "Maes, Anna",
                      "eerste", "Lisa", "Erembodegem", "3"},
                     {"AAL-1850-2a", "Aalst", "1850", "Jan Janssens", "V", "", "Claes, Mie", "", "Lisa", "", ""},
                     {"", "", "", "", "", "", "", "", "", "", ""},
                     {"AAL-1533-3", "Aalst", "3 maanden", "Wouters, Piet", "?", "", "", "", "", "", ""}},
                    {{{1, 3}, 0xFF2010}, {{3, 9}, 0x0000FF}});
  // Colour positions count from the first data row: {1, 3} is the name cell of the second akte,
  // which the DBaanpassingen row refers to as 17.
  ASSERT_EQ(Add(wb.Source(etGeboorte, kBirthFields, true)), 0);

  EXPECT_EQ(Rows("SELECT * FROM BSgeboorten ORDER BY gebID"),
            (QStringList{"9|1|1|10|" + Nr(1850, 1) +
                             "|3|18500512|Peeters|Jan|1|Peeters|Karel|Maes|Anna|NULL|NULL|512|Erembodegem",
                         "17|1|1|10|" + Nr(1850, 2, 1) +
                             "|NULL|18500000|Jan Janssens|NULL|2|NULL|NULL|Claes|Mie|NULL|NULL|784|NULL",
                         "33|1|1|10|NULL|NULL|-30000|Wouters|Piet|3|NULL|NULL|NULL|NULL|NULL|NULL|3|NULL"}));
  // Only the first akte has a remark, and it points at ID 9.
  EXPECT_EQ(Rows("SELECT * FROM DBopmerkingen"), QStringList{"1|9|eerste"});
  // Both indexer cells named Lisa share one DBErkenningen row, while each akte with an indexer
  // gets its own DBbronnen row.
  EXPECT_EQ(Rows("SELECT * FROM DBbronnen ORDER BY brnID"), (QStringList{"1|9|NULL|1", "2|17|NULL|1"}));
  EXPECT_EQ(Rows("SELECT * FROM DBErkenningen"), QStringList{"1|Lisa"});
  EXPECT_EQ(Rows("SELECT * FROM DBaanpassingen"), QStringList{"1|1|7|17|17|1"});
  // The tafel read four rows and holds three aktes; the instantie counts them.
  EXPECT_EQ(Rows("SELECT addID, addInstantie, addType, addFilePath, addFileName, addRecords, addCurRecords, "
                 "addLastID, addIndicators, addDate FROM DBadded"),
            QStringList{"1|10|1|/data/werk|etGeboorte.xlsx|4|3|1|0|2024-05-06 07:08:09"});
  // Min and max hold the single year code shared by all three aktes. Aantal counts the three aktes
  // stored, not the four rows read.
  EXPECT_EQ(Rows("SELECT insGebMin, insGebMax, insGebAantal, insDatum FROM DBinstanties WHERE insID=10"),
            QStringList{"316|316|3|2024-05-06 07:08:09"});
  // cntGeboorten moves by four, one per row read, matching the ID steps. The other counters each
  // move by the number of rows their table gained.
  EXPECT_EQ(Rows("SELECT cntAdded, cntGeboorten, cntOpmerkingen, cntBronnen, cntErkenningen, cntAanpassingen "
                 "FROM DBCounters"),
            QStringList{"1|4|1|2|1|1"});
  // The in-memory instantie and tafel agree with the file.
  EXPECT_EQ(Ins(10).insAkten[0].Aantal, 3);
  EXPECT_EQ(session.catalogs().tafels.Tafel.value(0).tflCurRecords, 3);
  EXPECT_TRUE(port.texts().contains("BS Geboorten: 3 akten toegevoegd"));
  EXPECT_TRUE(port.logged("Excel bestand toevoegen aan de databank"));
  EXPECT_TRUE(port.errors.isEmpty());
  // No transaction is left open after a successful add.
  EXPECT_EQ(session.db().connection().TransactionDepth(), 0);
}

// Marriage partners, a former partner, and then a baptism with a proxy godfather and a recogniser.
// These land in DBpartners or DBpersonen with a type and the ID of their akte.
TEST_F(AddFileTest, MarriagesAndBaptismsCarryTheirPartnersPersonsAndMarks) {
  Open();
  ImportWorkbook huw({{"Akte", "Gemeente", "Datum huwelijk", "Bruidegom", "Geboortedatum", "Bruid", "Vorige"},
                      {"AAL-1851-7", "Aalst", "3 jan 1851", "Peeters, Jan", "25 j", "Maes, Anna", "Claes, Piet"}},
                     {{{0, 6}, 0x0000FF}});
  ASSERT_EQ(Add(huw.Source(etHuwelijk, Fields({htAkte, htGemeente, htDatum, htMan, htGebDatumMan, htVrouw, htExPartner}),
                           true)),
            0);
  // The age in the groom's birth-date column is kept as a negative value, like the age in the
  // births test.
  EXPECT_EQ(Rows("SELECT * FROM BShuwelijken"),
            QStringList{"10|1|1|10|" + Nr(1851, 7) +
                        "|NULL|18510103|Peeters|Jan|-25000000|NULL|NULL|NULL|NULL|NULL|Maes|Anna|NULL|NULL|NULL|NULL|"
                        "NULL|NULL|256|NULL"});
  EXPECT_EQ(Rows("SELECT * FROM DBpartners"), QStringList{"1|Claes|Piet|10"});
  // The blue cell of the former partner is marked on the partner row.
  EXPECT_EQ(Rows("SELECT * FROM DBaanpassingen"), QStringList{"1|11|0|10|1|2"});
  EXPECT_EQ(Rows("SELECT insHuwMin, insHuwMax, insHuwAantal FROM DBinstanties WHERE insID=10"),
            QStringList{"317|317|1"});

  // The record number uses spaces as separators, and the Parochie column names the parish, so the
  // baptism lands in parish instantie 11.
  ImportWorkbook doop({{"Akte", "Parochie", "Doopdatum", "Naam", "Geslacht", "Peter", "Plaatsvervanger peter",
                        "Erkend door", "Gehucht"},
                       {"AAL 1780 5", "Aalst", "1 feb 1780", "Maes, Piet", "m", "Claes, Jan", "Wouters, Karel",
                        "Goossens, Frans", "Kerkstraat"}},
                      {{{0, 7}, 0xC00000}});
  // The fill 0xC00000 at the recogniser's cell counts as red by ColourMark's thresholds, so the
  // recogniser's person row gets a mark.
  ASSERT_EQ(Add(doop.Source(etDoop, Fields({dtAkte, dtParochie, dtDatum, dtNaam, dtSex, dtPeter, dtLocoPeter, dtErkend,
                                            dtGehucht}),
                            true)),
            0);
  EXPECT_EQ(Rows("SELECT * FROM PRdopen"),
            QStringList{"12|2|1|11|" + Nr(1780, 5) +
                        "|NULL|Kerkstraat|NULL|17800201|Maes|Piet|1|NULL|NULL|NULL|NULL|NULL|NULL|Claes|Jan|NULL|NULL|256"});
  // The proxy godfather and the recogniser both refer to baptism 12; the godfather himself stays
  // in the baptism row.
  EXPECT_EQ(Rows("SELECT * FROM DBpersonen ORDER BY prsID"),
            (QStringList{"1|21|Wouters|Karel|12", "2|5|Goossens|Frans|12"}));
  EXPECT_EQ(Rows("SELECT * FROM DBaanpassingen ORDER BY aanID"), (QStringList{"1|11|0|10|1|2", "2|15|5|12|2|1"}));
  // A parish counts its baptisms in the Geb columns.
  EXPECT_EQ(Rows("SELECT insGebMin, insGebAantal FROM DBinstanties WHERE insID=11"), QStringList{"246|1"});
  EXPECT_TRUE(port.texts().contains("PR Dopen: 1 akten toegevoegd"));
}

// An In Memoriam series has no municipality, so the instantie is passed as 14. The records get the
// negative IDs -11 and -19.
TEST_F(AddFileTest, AnInMemoriamWorkbookGoesIntoItsSeries) {
  Open();
  ImportWorkbook wb({{"Naam", "Voornamen", "Dag", "Maand", "Jaar", "Plaats", "Dag", "Maand", "Jaar", "Status", "Naam",
                      "Voornamen", "Families", "Notities", "Blad"},
                     {"Peeters", "Jan", "5", "maart", "1880", "Gent", "7", "8", "1950", "Echtgenoot", "Maes", "Anna",
                      "Peeters|Maes", "**", "12"},
                     {"Claes", "Marie", "", "", "1890", "**", "1", "1", "1960", "O", "", "", "", "zuster", ""}});
  ImportSource s = wb.Source(etBidprenten,
                             Fields({bpNaam, bpVoornaam, bpGebDag, bpGebMaand, bpGebJaar, bpGebPlaats, bpOvlDag,
                                     bpOvlMaand, bpOvlJaar, bpParStatus, bpParNaam, bpParVoornaam, bpFamilies,
                                     bpNotities, bpBlad}),
                             false);
  // With InMemoriamBlankRule, ** counts as empty: Claes's birthplace comes back NULL, and
  // Peeters's ** notes make no remark.
  s.formatDef = InMemoriamBlankRule();
  ASSERT_EQ(Add(s, 14), 0);
  // Day, month and year columns combine into one date, with zeros for missing parts as in
  // 18900000; the month may be a name or a number. The partner goes to DBpersonen, and the
  // Families cell is split on |.
  EXPECT_EQ(Rows("SELECT * FROM IMbidprenten ORDER BY bprID DESC"),
            (QStringList{"-11|1|-1|14|12|Peeters|Jan|NULL|NULL|18800305|Gent|19500807|NULL|NULL|NULL|Peeters|Maes|0",
                         "-19|1|-1|14|NULL|Claes|Marie|NULL|NULL|18900000|NULL|19600101|NULL|NULL|NULL|NULL|1024"}));
  EXPECT_EQ(Rows("SELECT * FROM DBpersonen"), QStringList{"1|23|Maes|Anna|-11"});
  EXPECT_EQ(Rows("SELECT * FROM DBopmerkingen"), QStringList{"1|-19|zuster"});
  // Aantal is 2, and min and max are the codes of the two death years.
  EXPECT_EQ(Rows("SELECT insOvlMin, insOvlMax, insOvlAantal FROM DBinstanties WHERE insID=14"),
            QStringList{"416|426|2"});
  EXPECT_EQ(Rows("SELECT addInstantie, addType, addRecords, addCurRecords FROM DBadded"), QStringList{"14|10|2|2"});
  EXPECT_TRUE(port.texts().contains("Bidprenten: 2 documenten toegevoegd"));
}

// A non-indexed add into instantie 10, where each field pairs a meaning with a format code. The
// three date columns combine into one date. The akte column has no format, so its number stays
// NULL.
TEST_F(AddFileTest, AUserDefinedWorkbookFollowsItsLayoutsAndReplacesTheWholeSeries) {
  Open();
  ImportWorkbook wb({{"Voornaam", "Vader", "Moeder", "Dag", "Maand", "Jaar", "Blz", "Volg", "Opm", "Akte"},
                     {"Jan", "Peeters, Karel", "Anna MAES", "5", "6", "1870", "12", "3", "opm", "AAL-1870-1"}});
  ImportSource s = wb.Source(etGeboorte, {}, false);
  // fdName_qvz reads "Peeters, Karel" as surname, comma, first names. fdName_fcs reads "Anna MAES"
  // as first names followed by a capitalised surname, stored as MAES and Anna.
  s.fields = {{gtNaam, fdName_f},   {gtVader, fdName_qvz}, {gtMoeder, fdName_fcs}, {gtDatum, fdDate_d},
              {gtDatum, fdDate_m},  {gtDatum, fdDate_y},   {gtBlad, fdBlad_1},    {gtBlad, fdBlad_2},
              {gtOpmerking, fdOpm_1}, {gtAkte, fdUndefined}};
  // The child's column holds only a first name, so the surname Peeters comes from the father.
  s.sameSurname = true;
  // Prefix f, separator - and no suffix, so Blz 12 and Volg 3 become f12-3.
  s.modBladText = {"f", "-", ""};
  ASSERT_EQ(Add(s, 10), 0);
  const QString expected =
      "9|1|1|10|NULL|f12-3|18700605|Peeters|Jan|NULL|Peeters|Karel|MAES|Anna|NULL|NULL|0|NULL";
  EXPECT_EQ(Rows("SELECT * FROM BSgeboorten"), QStringList{expected});
  EXPECT_EQ(Rows("SELECT * FROM DBopmerkingen"), QStringList{"1|9|opm"});
  EXPECT_EQ(Rows("SELECT insGebMin, insGebAantal FROM DBinstanties WHERE insID=10"), QStringList{"336|1"});

  // Again with replacing: the series' births go first, with their remarks.
  options.replace = true;
  ASSERT_EQ(Add(s, 10), 0);
  EXPECT_EQ(Rows("SELECT gebID, gebTafel FROM BSgeboorten"), QStringList{"17|2"});
  EXPECT_EQ(Rows("SELECT opmRef FROM DBopmerkingen"), QStringList{"17"});
  EXPECT_EQ(Rows("SELECT addID, addCurRecords, addIndicators FROM DBadded ORDER BY addID"),
            (QStringList{"1|0|0", "2|1|1"}));
  EXPECT_EQ(Rows("SELECT insGebAantal FROM DBinstanties WHERE insID=10"), QStringList{"1"});
  EXPECT_TRUE(port.texts().contains("BS Geboorten: 1 akten verwijderd"));
}

class ReplaceTest : public AddFileTest {
 protected:
  // Imports five births: Aalst 1 to 3, a 1533 row whose number cannot be stored, and Erpe 2, with
  // one remark on Aalst 2. The second workbook renews Aalst 2 and 3, adds 4 and has a numberless
  // row of its own.
  void ImportFirst() {
    Open();
    ImportWorkbook a({{"Akte", "Gemeente", "Naam", "Opmerking"},
                      {"AAL-1850-1", "Aalst", "A, Een", ""},
                      {"AAL-1850-2", "Aalst", "A, Twee", "weg"},
                      {"AAL-1850-3", "Aalst", "A, Drie", ""},
                      {"AAL-1533-9", "Aalst", "A, Nul", ""},
                      {"ERP-1850-2", "Erpe", "E, Twee", ""}});
    ASSERT_EQ(Add(a.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam, gtOpmerking}), true)), 0);
  }
  ImportWorkbook second{{{"Akte", "Gemeente", "Naam"},
                         {"AAL-1850-2", "Aalst", "B, Twee"},
                         {"AAL-1850-3", "Aalst", "B, Drie"},
                         {"AAL-1850-4", "Aalst", "B, Vier"},
                         {"AAL-1533-8", "Aalst", "B, Nul"}}};
  ImportSource Second() { return second.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true); }
};

// Aalst holds four births after the first workbook. Two are replaced and four added, so
// insGebAantal is 4 − 2 + 4 = 6. Numberless rows never match, so both stay. The first add, with
// rows of Aalst and Erpe, records instantie 0; the second, all Aalst, records 10.
TEST_F(ReplaceTest, ReplacingTakesExactlyTheAktesWithEqualInstantieAndNumber) {
  ImportFirst();
  options.replace = true;
  ASSERT_EQ(Add(Second()), 0);
  // A's aktes 2 and 3 of Aalst went with their remark; the one without number, Erpe's
  // number 2 and number 1 stayed.
  EXPECT_EQ(Rows("SELECT gebNaam || gebVoornaam FROM BSgeboorten ORDER BY gebID"),
            (QStringList{"AEen", "ANul", "ETwee", "BTwee", "BDrie", "BVier", "BNul"}));
  // The only remark belonged to Aalst 2 and went with it.
  EXPECT_EQ(Rows("SELECT count(*) FROM DBopmerkingen"), QStringList{"0"});
  EXPECT_EQ(Rows("SELECT addID, addInstantie, addRecords, addCurRecords FROM DBadded ORDER BY addID"),
            (QStringList{"1|0|5|3", "2|10|4|4"}));
  EXPECT_EQ(Rows("SELECT insGebAantal FROM DBinstanties WHERE insID=10"), QStringList{"6"});
  EXPECT_EQ(Ins(10).insAkten[0].Aantal, 6);
  EXPECT_TRUE(port.texts().contains("BS Geboorten: 4 akten toegevoegd"));
  EXPECT_TRUE(port.texts().contains("BS Geboorten: 2 akten verwijderd"));
}

TEST_F(ReplaceTest, AFailedInsertLeavesTheDatabaseAndCountersAsBefore) {
  ImportFirst();
  // The third insert of the new tafel fails.
  file.Exec("CREATE TRIGGER derde BEFORE INSERT ON BSgeboorten WHEN NEW.gebTafel = 2 AND "
            "(SELECT count(*) FROM BSgeboorten WHERE gebTafel = 2) >= 2 BEGIN SELECT RAISE(ABORT, 'derde'); END");
  // The dump is taken with the trigger in place, so it has to match the state the failed add
  // started from.
  const QStringList before = Dump();
  const Counters::Values counters = session.db().counters.Snapshot();
  const TInstantie ins = Ins(10);
  const int tafels = session.catalogs().tafels.Count();
  // Cleared so that logged() only sees the lines of the failing add.
  port.lines.clear();
  options.replace = true;
  EXPECT_EQ(Add(Second()), 1);
  EXPECT_EQ(Dump(), before);
  // Counters, the instantie's count and date, and the tafel list are restored in memory as well as
  // in the file.
  EXPECT_EQ(session.db().counters.Snapshot(), counters);
  EXPECT_EQ(Ins(10).insAkten[0].Aantal, ins.insAkten[0].Aantal);
  EXPECT_EQ(Ins(10).insDatum, ins.insDatum);
  EXPECT_EQ(session.catalogs().tafels.Count(), tafels);
  EXPECT_FALSE(port.logged("akten toegevoegd"));
  EXPECT_FALSE(port.logged("akten verwijderd"));
  // The database's own abort message reaches the log, but neither summary line does.
  EXPECT_TRUE(port.logged("derde"));
  EXPECT_EQ(session.db().connection().TransactionDepth(), 0);

  // Without the trap the same workbook lands.
  file.Exec("DROP TRIGGER derde");
  // options.replace is still on, so the result is the three kept births of the first workbook plus
  // four new ones: 7.
  EXPECT_EQ(Add(Second()), 0);
  EXPECT_EQ(Rows("SELECT count(*) FROM BSgeboorten"), QStringList{"7"});
}

// Stopping at the first question to the port rolls back the same way as a failure does, and
// reports that the file was not added.
TEST_F(ReplaceTest, StoppingPartWayLeavesNothingOfTheWorkbook) {
  ImportFirst();
  const QStringList before = Dump();
  const Counters::Values counters = session.db().counters.Snapshot();
  port.abortAtCall = 1;  // the next question whether to stop says yes
  options.replace = true;
  EXPECT_EQ(Add(Second()), 1);
  EXPECT_TRUE(port.texts().contains("Excel bestand niet toegevoegd: de operatie werd afgebroken."));
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(session.db().counters.Snapshot(), counters);
  // Only the first workbook's tafel remains.
  EXPECT_EQ(session.catalogs().tafels.Count(), 1);
}

// Births of Aalst numbered from row `from` up to `to` (a thousand numbers a year), with a
// remark on every seventh: enough rows for several batches of the writer.
QList<QStringList> ManyBirths(int from, int to, const QString& surname) {
  QList<QStringList> rows;
  // Row r is number r % 1000 + 1 of year 1850 + r / 1000, so r = 0 is AAL-1850-1 and r = 5499 is
  // AAL-1855-500. The first-name column holds r itself so that queries can cast it back, and each
  // r divisible by 7 gets a remark.
  for (int r = from; r < to; ++r)
    rows.append({QStringLiteral("AAL-%1-%2").arg(1850 + r / 1000).arg(r % 1000 + 1), "Aalst",
                 surname + ", " + QString::number(r), r % 7 == 0 ? QStringLiteral("opm %1").arg(r) : QString()});
  return rows;
}

class LargeReplaceTest : public AddFileTest {
 protected:
  // Each test starts from 6000 old births in one tafel with 6000 distinct numbers, with replacing
  // switched on.
  void SetUp() override {
    AddFileTest::SetUp();
    Open();
    ASSERT_EQ(Add(first.Source(etGeboorte, fields, true)), 0);
    ASSERT_EQ(Rows("SELECT count(*), count(DISTINCT gebAkteNr) FROM BSgeboorten"), QStringList{"6000|6000"});
    options.replace = true;
  }
  const QList<TExcelExtField> fields = Fields({gtAkte, gtGemeente, gtNaam, gtOpmerking});
  const QStringList names = {"Akte", "Gemeente", "Naam", "Opmerking"};
  ImportWorkbook first{QList<QStringList>{names} + ManyBirths(0, 6000, "Oud")};
  // Renews numbers 500..5499 and adds 6000..6099.
  ImportWorkbook second{QList<QStringList>{names} + ManyBirths(500, 5500, "Nieuw") + ManyBirths(6000, 6100, "Nieuw")};
};

// 5000 renewed plus 100 added give 5100 new births. The 1000 old ones left are 0..499 and
// 5500..5999, so Aantal is 1000 + 5100 = 6100.
TEST_F(LargeReplaceTest, ReplacingAcrossManyBatchesTakesExactlyTheRenewedAktes) {
  ASSERT_EQ(Add(second.Source(etGeboorte, fields, true)), 0);
  EXPECT_EQ(Rows("SELECT gebNaam, count(*), count(DISTINCT gebAkteNr), min(CAST(gebVoornaam AS INTEGER)), "
                 "max(CAST(gebVoornaam AS INTEGER)) FROM BSgeboorten GROUP BY gebNaam ORDER BY gebNaam"),
            (QStringList{"Nieuw|5100|5100|500|6099", "Oud|1000|1000|0|5999"}));
  // No number twice, no old akte between 500 and 5499, no side row left without its akte.
  EXPECT_EQ(Rows("SELECT count(*) FROM BSgeboorten WHERE gebNaam = 'Oud' AND CAST(gebVoornaam AS INTEGER) "
                 "BETWEEN 500 AND 5499"),
            QStringList{"0"});
  // A number held twice would mean an old akte escaped its replacement in some batch.
  EXPECT_EQ(Rows("SELECT count(*) FROM BSgeboorten GROUP BY gebAkteNr HAVING count(*) > 1"), QStringList{});
  // A remark whose akte is gone would mean the deletions left side rows behind.
  EXPECT_EQ(Rows("SELECT count(*) FROM DBopmerkingen WHERE opmRef NOT IN (SELECT gebID FROM BSgeboorten)"),
            QStringList{"0"});
  // Remarks on every seventh row: 72 + 72 old ones kept, 714 + 14 new ones.
  EXPECT_EQ(Rows("SELECT count(*) FROM DBopmerkingen"), QStringList{"872"});
  // The first tafel keeps 1000 current records, and the second holds all 5100.
  EXPECT_EQ(Rows("SELECT addID, addCurRecords FROM DBadded ORDER BY addID"), (QStringList{"1|1000", "2|5100"}));
  EXPECT_EQ(Rows("SELECT insGebAantal FROM DBinstanties WHERE insID=10"), QStringList{"6100"});
  EXPECT_EQ(Ins(10).insAkten[0].Aantal, 6100);
  EXPECT_TRUE(port.texts().contains("BS Geboorten: 5100 akten toegevoegd"));
  EXPECT_TRUE(port.texts().contains("BS Geboorten: 5000 akten verwijderd"));
  EXPECT_EQ(session.db().connection().TransactionDepth(), 0);
}

// Two traps, one per run: the 3001st insert into the new tafel, once 3000 are in, and any deletion
// of a remark. Each run must leave the file as it was with the trap installed, with counters and
// catalogs unchanged. The database message must be logged, with one generic error for the user.
TEST_F(LargeReplaceTest, AFailureInALaterBatchOrInTheDeletionsLeavesEverythingAsBefore) {
  const QStringList before = Dump();
  const Counters::Values counters = session.db().counters.Snapshot();
  struct Trap {
    const char* create;
    const char* drop;
    const char* message;
  };
  const Trap traps[] = {
      // The 3001st record of the new tafel, in its third batch.
      {"CREATE TRIGGER trap BEFORE INSERT ON BSgeboorten WHEN NEW.gebTafel = 2 AND "
       "(SELECT count(*) FROM BSgeboorten WHERE gebTafel = 2) >= 3000 BEGIN SELECT RAISE(ABORT, 'record 3001'); END",
       "DROP TRIGGER trap", "record 3001"},
      // The remarks of the replaced aktes cannot go.
      {"CREATE TRIGGER trap BEFORE DELETE ON DBopmerkingen BEGIN SELECT RAISE(ABORT, 'opmerking blijft'); END",
       "DROP TRIGGER trap", "opmerking blijft"},
  };
  for (const Trap& t : traps) {
    SCOPED_TRACE(t.message);
    file.Exec(t.create);
    // The dump is taken with the trap installed, because its trigger is part of the file.
    const QStringList trapped = Dump();
    port.lines.clear();
    EXPECT_EQ(Add(second.Source(etGeboorte, fields, true)), 1);
    EXPECT_EQ(Dump(), trapped);
    EXPECT_EQ(session.db().counters.Snapshot(), counters);
    EXPECT_EQ(Ins(10).insAkten[0].Aantal, 6000);
    EXPECT_EQ(session.catalogs().tafels.Count(), 1);
    EXPECT_TRUE(port.logged(t.message));
    EXPECT_FALSE(port.logged("akten toegevoegd"));
    EXPECT_EQ(port.errors, QStringList{"Fout met de databank. De opdracht kon niet worden uitgevoerd."});
    EXPECT_EQ(session.db().connection().TransactionDepth(), 0);
    // Dropping the trap and clearing the errors lets the next run's error list compare exactly.
    file.Exec(t.drop);
    port.errors.clear();
  }
  // With both traps gone, the file is the same as before either run.
  EXPECT_EQ(Dump(), before);
  // The connection is this thread's again: the same workbook lands.
  EXPECT_EQ(Add(second.Source(etGeboorte, fields, true)), 0);
}

// The unknown code ZEL raises one question, and No refuses the whole add with the file unchanged.
// Yes adds municipality 3 and instantie 15 from the counters. The book letter B of ZEL-1850-B-3
// becomes prefix 1, which the stored number carries as book 1.
TEST_F(AddFileTest, ThePreScanAsksBeforeAddingAMunicipalityAndAddsPrefixes) {
  Open();
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam"}, {"ZEL-1850-B-3", "Zele", "Z, Een"}, {"ZEL-1850-4", "Zele", "Z, Twee"}});
  const ImportSource s = wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true);
  const QStringList before = Dump();
  port.answers = {Button::No};
  EXPECT_EQ(Add(s), 1);
  EXPECT_EQ(port.questions, QStringList{"De gemeente Zele met code ZEL bestaat nog niet. Toevoegen?"});
  EXPECT_EQ(Dump(), before);

  port.answers = {Button::Yes};
  EXPECT_EQ(Add(s), 0);
  EXPECT_EQ(Rows("SELECT gemID, gemNaam, gemCode FROM DBgemeenten WHERE gemCode='ZEL'"), QStringList{"3|Zele|ZEL"});
  EXPECT_EQ(Rows("SELECT insID, insType, insNaam, insCode, insGem FROM DBinstanties WHERE insCode='ZEL'"),
            QStringList{"15|1|Zele|ZEL|3"});
  EXPECT_EQ(Rows("SELECT defID, defKey FROM DBdefs"), QStringList{"1|B"});
  EXPECT_EQ(Rows("SELECT gebInstantie, gebGemeente, gebAkteNr FROM BSgeboorten ORDER BY gebID"),
            (QStringList{"15|3|" + Nr(1850, 3, 0, 1), "15|3|" + Nr(1850, 4)}));
  EXPECT_EQ(Rows("SELECT insGebAantal FROM DBinstanties WHERE insID=15"), QStringList{"2"});

  // With "Gemeente automatisch toevoegen" nothing is asked.
  port.questions.clear();
  // The next instantie, 16, is added for Lede without a question.
  options.addGemeenteAutomatisch = true;
  ImportWorkbook lede({{"Akte", "Gemeente", "Naam"}, {"LED-1850-1", "Lede", "L, Een"}});
  EXPECT_EQ(Add(lede.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true)), 0);
  EXPECT_TRUE(port.questions.isEmpty());
  EXPECT_EQ(Rows("SELECT insCode FROM DBinstanties WHERE insID=16"), QStringList{"LED"});
}

// A pre-scan that added a municipality and then fails takes the municipality, its instantie and
// the prefix it added back with it, in the file and in the catalogs; the message that nothing
// could be added is then true.
TEST_F(AddFileTest, AFailingPreScanLeavesNothingItAddedBehind) {
  // The third row, 1850-5, has no code, so the pre-scan fails after Zele was accepted.
  Open();
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam"},
                     {"ZEL-1850-B-3", "Zele", "Z, Een"},
                     {"ZEL-1850-4", "Zele", "Z, Twee"},
                     {"1850-5", "Zele", "Z, Drie"}});
  const QStringList before = Dump();
  const int gemeenten = session.catalogs().gemeenten.Count();
  const int instanties = session.catalogs().instanties.Count();
  const Counters::Values counters = session.db().counters.Snapshot();
  port.answers = {Button::Yes};
  EXPECT_EQ(Add(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true)), 1);
  EXPECT_TRUE(port.errors.last().startsWith("De code voor deze gemeente of parochie is blanco"));
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(session.catalogs().gemeenten.Count(), gemeenten);
  EXPECT_EQ(session.catalogs().instanties.Count(), instanties);
  EXPECT_TRUE(session.catalogs().prefixes.isEmpty());
  EXPECT_EQ(session.db().counters.Snapshot(), counters);

  // The same rows without the bad one land, with the municipality added anew.
  ImportWorkbook good({{"Akte", "Gemeente", "Naam"}, {"ZEL-1850-B-3", "Zele", "Z, Een"}});
  port.answers = {Button::Yes};
  EXPECT_EQ(Add(good.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true)), 0);
  // Zele gets ID 3 again, which shows the counters were rolled back in memory.
  EXPECT_EQ(Rows("SELECT gemID, gemNaam FROM DBgemeenten WHERE gemCode='ZEL'"), QStringList{"3|Zele"});
}

// With "show_hash" the statistics of the replace index are logged, also when the index was
// loaded on the look-up thread while the pre-scan ran.
TEST_F(AddFileTest, ShowHashLogsTheReplaceIndexLoadedAlongsideThePreScan) {
  Open();
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam"}, {"AAL-1850-1", "Aalst", "A, Een"}, {"AAL-1850-2", "Aalst", "A, Twee"}});
  const ImportSource s = wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true);
  // The first add gives the replace index two aktes to load.
  ASSERT_EQ(Add(s), 0);
  options.replace = true;
  options.showHash = true;
  port.lines.clear();
  ASSERT_EQ(Add(s), 0);
  EXPECT_TRUE(port.texts().contains("Index aangemaakt: 2 akten")) << port.texts().join('\n').toStdString();
  // The slot statistics appear once, although the index was built while the pre-scan ran.
  EXPECT_EQ(port.texts().filter("Slots(bezet, leeg)").size(), 1);
  EXPECT_TRUE(port.texts().contains("BS Geboorten: 2 akten verwijderd"));
}

// A registry office named beforehand: every record number must name it.
TEST_F(AddFileTest, ARequiredInstantieRefusesRowsOfAnotherOffice) {
  Open();
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam"}, {"AAL-1850-1", "Aalst", "A, Een"}, {"ERP-1850-2", "Erpe", "E, Twee"}});
  const ImportSource s = wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true);
  const QStringList before = Dump();
  options.requiredInstantie = 10;
  EXPECT_EQ(Add(s), 1);
  EXPECT_EQ(port.errors.last(),
            "Lijn 3: het aktenummer \"ERP-1850-2\" hoort niet bij de gegeven instantie 10 (het registerkantoor "
            "\"Aalst\" (Burgerlijke stand, code AAL)).");
  EXPECT_EQ(Dump(), before);
  options.requiredInstantie = 0;
  EXPECT_EQ(Add(s), 0);
}

// A trial run lists every flagged cell with its line, column and what is wrong.
TEST_F(AddFileTest, ListingProblemCellsNamesLineColumnAndProblem) {
  Open();
  ImportWorkbook wb({{"Akte", "Gemeente", "Datum", "Naam"},
                     {"AAL-1850-1", "Aalst", "32 mei 1850", "Peeters Jan"},
                     {"AAL-2099-2", "Aalst", "1/1/1850", "Maes, An"}});
  options.listProblemCells = true;
  ASSERT_EQ(Add(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtDatum, gtNaam}), true)), 0);
  const QStringList listed = port.texts().filter(QRegularExpression("^Lijn \\d+, kolom"));
  EXPECT_EQ(listed, (QStringList{
                        "Lijn 2, kolom C \"Datum\": [32 mei 1850] de datum of leeftijd kon niet worden gelezen",
                        "Lijn 2, kolom D \"Naam\": [Peeters Jan] de naam heeft geen komma of puntkomma en wordt "
                        "helemaal als familienaam bewaard",
                        "Lijn 3, kolom A \"Akte\": [AAL-2099-2] het aktenummer kon niet worden ontcijferd; het jaar van het "
                        "aktenummer ligt buiten 1534-2045"}));
}

TEST_F(AddFileTest, RowsWithoutRecordNumber) {
  Open();
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam", "Opmerking"},
                     {"AAL-1850-1", "Aalst", "A, Een", ""},
                     {"", "Aalst", "A, Zonder", "blijft niet achter"},
                     {"AAL-1850-3", "Aalst", "A, Drie", ""}});
  const ImportSource s = wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam, gtOpmerking}), true);
  // A blank number refuses the whole add unless negeerBlancoAkteNr is on; a source without an akte
  // column is refused either way.
  EXPECT_EQ(Add(s), 1);
  EXPECT_TRUE(port.texts().contains("Lijn 3 AkteNr is blanco"));
  EXPECT_EQ(port.errors.last(),
            "De code voor deze gemeente of parochie is blanco, of het aktenummer kon niet worden ontcijferd. De "
            "gemeente kan niet worden toegevoegd. Een aktenummer wordt verwacht in de vorm \"GEN-1850-12\": de "
            "code van de gemeente, het jaar en het nummer van de akte.");
  EXPECT_EQ(Rows("SELECT count(*) FROM DBadded"), QStringList{"0"});

  // Ignored: the row is skipped in both passes but still uses its ID, and its remark is not
  // left behind.
  options.negeerBlancoAkteNr = true;
  EXPECT_EQ(Add(s), 0);
  EXPECT_TRUE(port.texts().contains("Lijn 3 AkteNr is blanco. Genegeerd."));
  // The skipped row used ID 17, so the third row gets 25; addRecords counts all three rows read.
  EXPECT_EQ(Rows("SELECT gebID FROM BSgeboorten ORDER BY gebID"), (QStringList{"9", "25"}));
  EXPECT_EQ(Rows("SELECT count(*) FROM DBopmerkingen"), QStringList{"0"});
  EXPECT_EQ(Rows("SELECT addRecords, addCurRecords FROM DBadded"), QStringList{"3|2"});

  ImportWorkbook noNumbers({{"Gemeente", "Naam"}, {"Aalst", "A, Een"}});
  // Without an akte meaning, the indexed add stops.
  EXPECT_EQ(Add(noNumbers.Source(etGeboorte, Fields({gtGemeente, gtNaam}), true)), 1);
  EXPECT_TRUE(port.texts().contains("Akte veld niet gevonden."));
}

TEST_F(AddFileTest, TypesWithoutARoutineAreRefusedBeforeAnythingIsWritten) {
  Open();
  ImportWorkbook wb({{"Akte", "Gemeente", "Kleinkind"}, {"AAL-1850-1", "Aalst", "K, Een"}});
  const QStringList before = Dump();
  // Grandparents, obituaries and the unknown type are all refused before any write. The first two
  // get an internal error with a logged code; the unknown type gets its own message.
  EXPECT_EQ(Add(wb.Source(etGrootOuders, Fields({ptAkte, ptGemeente, ptKleinKind}), true)), 1);
  EXPECT_EQ(Add(wb.Source(etOvlBerichten, Fields({exUndefined, exUndefined, exUndefined}), false), 14), 1);
  EXPECT_EQ(Add(wb.Source(etOnbekend, Fields({exUndefined, exUndefined, exUndefined}), false), 14), 1);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(port.errors,
            (QStringList{"Interne fout. De opdracht kan niet worden uitgevoerd.",
                         "Interne fout. De opdracht kan niet worden uitgevoerd.",
                         "De inhoud van het Excel bestand werd niet bepaald en is dus onbekend. De gegevens kunnen "
                         "niet worden toegevoegd."}));
  EXPECT_TRUE(port.logged("Interne foutcode:"));
}

TEST_F(AddFileTest, TextsAreCutComposedAndKeptWhole) {
  Open();
  // A 300-character surname is cut to 255. The father's name uses combining accents and is stored
  // composed as José and Élise. Quotes and a semicolon in a remark stay as they are.
  const QString longName = QString(300, u'X') + ", Jan";
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam", "Vader", "Opmerking"},
                     {"AAL-1850-1", "Aalst", longName, QStringLiteral("Jose\u0301, E\u0301lise"), "a;b \"c\" 'd'"}});
  ASSERT_EQ(Add(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam, gtVader, gtOpmerking}), true)), 0);
  EXPECT_EQ(Rows("SELECT length(gebNaam), gebNaamVader, gebVoornaamVader FROM BSgeboorten"),
            QStringList{QStringLiteral("255|José|Élise")});
  EXPECT_EQ(Rows("SELECT opmOpmerking FROM DBopmerkingen"), QStringList{"a;b \"c\" 'd'"});
}

TEST_F(AddFileTest, AColumnMeaningOfAnotherTypeIsNotStored) {
  Open();
  // A marriage column in a births workbook names a column the births table does not have.
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam", "Bruidegom", "Bruid"},
                     {"AAL-1850-1", "Aalst", "Peeters, Jan", "Maes, Piet", "Claes, Mie"}});
  // Marriage meanings in a births source are dropped. This holds in the non-indexed add into
  // instantie 10 as well, where the record gets ID 17.
  ImportSource s = wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam, htMan, htVrouw}), true);
  ASSERT_EQ(Add(s), 0);
  EXPECT_EQ(Rows("SELECT * FROM BSgeboorten"),
            QStringList{"9|1|1|10|" + Nr(1850, 1) + "|NULL|NULL|Peeters|Jan|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL"});
  s.indexed = false;
  ASSERT_EQ(Add(s, 10), 0);
  EXPECT_EQ(Rows("SELECT gebNaam, gebNaamVader, gebLokaliteit FROM BSgeboorten WHERE gebID=17"),
            QStringList{"Peeters|NULL|NULL"});
}

// Red needs red above 128 and blue below 0.7 × red; blue is the mirror, with red below 0.7 × blue.
// Green is not compared, so yellow 0xFFFF00 is red. White fails because blue 255 is not below 178.
TEST(ColourMark, RedAndBlueFollowTheirThresholds) {
  struct Case {
    unsigned rgb;
    int mark;
  };
  // 0.7 x 129 = 90.3, truncated to 90: the other component must stay below 90.
  const Case cases[] = {{0xFF0000, 1}, {0x810059, 1}, {0x81005A, 0}, {0x800000, 0}, {0x0000FF, 2},
                        {0x590081, 2}, {0x5A0081, 0}, {0xFFFF00, 1}, {0xFFFFFF, 0}, {0x000000, 0}};
  for (const Case& c : cases) EXPECT_EQ(ColourMark(c.rgb), c.mark) << std::hex << c.rgb;
}

// --- what real workbooks hold ------------------------------------------------------------------

TEST_F(AddFileTest, WitnessesInFirstNameAndSurnameColumnsAreOnePersonEach) {
  // A first-names column and a surname column next to each other make one person, whichever comes
  // first. An empty first-names cell gives NULL, and the second marriage's only witness is Karel
  // Willems. Both marriages go into parish instantie 11.
  Open();
  // Two witnesses, each in a first-names and a surname column; the first witness has no first
  // names, the second's columns come surname first.
  ImportWorkbook wb({{"Datum", "Bruidegom", "Bruid", "Getuige 1 voornaam", "Getuige 1 naam", "Getuige 2 naam",
                      "Getuige 2 voornaam", "Vorige partner voornaam", "Vorige partner naam"},
                     {"3 mei 1790", "Peeters, Jan", "Maes, Anna", "", "Wouters", "Claes", "Jozef", "Piet", "Goossens"},
                     {"4 mei 1790", "Jacobs, Frans", "Mertens, Lies", "Karel", "Willems", "", "", "", ""}});
  const QList<TExcelExtField> fields = {{ttDatum, fdDate_dmy},  {ttMan, fdName_qvz},    {ttVrouw, fdName_qvz},
                                        {ttGetuige, fdName_f},  {ttGetuige, fdName_s},  {ttGetuige, fdName_s},
                                        {ttGetuige, fdName_f},  {ttExPartner, fdName_f}, {ttExPartner, fdName_s}};
  ASSERT_EQ(Add(wb.Source(etTrouw, fields, false), 11), 0) << port.texts().join('\n').toStdString();
  // The witnesses and the former partner refer to marriages 13 and 21, one ID step of 8 apart.
  EXPECT_EQ(Rows("SELECT prsType, prsNaam, prsVoornaam, prsRef FROM DBpersonen ORDER BY prsID"),
            (QStringList{"20|Wouters|NULL|13", "20|Claes|Jozef|13", "16|Goossens|Piet|13", "20|Willems|Karel|21"}));
}

TEST_F(AddFileTest, ALaterColumnWithTheSameMeaningNeitherOverwritesNorIsDroppedSilently) {
  Open();
  // The standard layout recognised from the names: "Beroep vader" would be the father too.
  const test::TempDir dir;
  const QString path = dir.path("geboorten.csv");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Aktenummer;Gemeente;Naam van kind;Vader;Beroep vader;Geboortedatum;Beroep;Nota\n"
            "AAL-1850-1;Aalst;Peeters, Jan;Peeters, Karel;landbouwer;12 mei 1850;smid;\n"
            "AAL-1850-2;Aalst;Maes, Piet;Maes, Jef;wever;13 mei 1850;;x;extra\n");
  }
  TExcel excel;
  ASSERT_TRUE(excel.ReadFromFile(path, port).ok()) << port.errors.join('\n').toStdString();
  excel.SetExcelType(etGeboorte);
  excel.SetIndexed(true);
  excel.UpdateValueList();
  // From the header names, the standard layout would give Beroep vader the father's meaning too.
  // Only column D keeps it, and E is left without meaning.
  EXPECT_EQ(excel.FieldContent(3), gtVader);
  EXPECT_EQ(excel.FieldContent(4), exUndefined);
  EXPECT_EQ(excel.DuplicateMeaningLines(),
            QStringList{"Kolom E 'Beroep vader' krijgt geen betekenis: 'Naam van vader' is al de betekenis van "
                        "kolom D 'Vader'."});
  // Proposed again when the standard layout is accepted: the log says it once.
  EXPECT_EQ(excel.TakeDuplicateMeaningLines().size(), 1);
  // Take returned the lines and cleared them. UpdateValueList finds the same duplicate again, but
  // Take now returns nothing, so the log names it once.
  excel.UpdateValueList();
  EXPECT_EQ(excel.DuplicateMeaningLines().size(), 1);
  EXPECT_TRUE(excel.TakeDuplicateMeaningLines().isEmpty());
  ASSERT_EQ(Add(ImportSourceOf(excel)), 0) << port.texts().join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT gebNaamVader, gebVoornaamVader FROM BSgeboorten ORDER BY gebID"),
            (QStringList{"Peeters|Karel", "Maes|Jef"}));
  // The columns that are not stored are named before the add, with their cells.
  const QStringList log = port.texts();
  for (const QString& line : {QStringLiteral("Kolom E 'Beroep vader' (2 cellen) wordt niet opgeslagen."),
                              QStringLiteral("Kolom G 'Beroep' (1 cel) wordt niet opgeslagen."),
                              QStringLiteral("Kolom H 'Nota' (1 cel) wordt niet opgeslagen."),
                              QStringLiteral("Kolom I zonder naam (1 cel) wordt niet opgeslagen.")})
    EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.join('\n').toStdString();
  // The unstored columns are named before the add's summary line.
  EXPECT_LT(log.indexOf("Kolom E 'Beroep vader' (2 cellen) wordt niet opgeslagen."),
            log.indexOf("BS Geboorten: 2 akten toegevoegd"));
}

TEST_F(AddFileTest, UnstoredColumnCountsUseAThousandsPoint) {
  QList<QStringList> rows = {{"Akte", "Gemeente", "Beroep"}};
  for (int i = 1; i <= 1204; ++i) rows.append({QString("AAL-1850-%1").arg(i), "Aalst", "smid"});
  ImportWorkbook wb(rows);
  // Counts take a thousands point, as in 1.204, and a count of one is singular. A non-indexed
  // source reads no record number or municipality, so those columns are listed as unstored while
  // Opmerking is stored.
  EXPECT_EQ(UnstoredColumnLines(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, exUndefined}), true)),
            QStringList{"Kolom C 'Beroep' (1.204 cellen) wordt niet opgeslagen."});
  // The collection routine reads no record numbers or municipality names.
  EXPECT_EQ(UnstoredColumnLines(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtOpmerking}), false)),
            (QStringList{"Kolom A 'Akte' (1.204 cellen) wordt niet opgeslagen.",
                         "Kolom B 'Gemeente' (1.204 cellen) wordt niet opgeslagen."}));
}

TEST_F(AddFileTest, RemarksLandWholeAndCutNamesAreLogged) {
  Open();
  QString remark;
  while (remark.size() < 955) remark += QStringLiteral("Vader afwezig, aangifte door de vroedvrouw. ");
  remark.truncate(955);
  const QString longName = QString(300, u'X') + ", Jan";
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam", "Opmerking"},
                     {"AAL-1850-1", "Aalst", longName, remark},
                     {"AAL-1850-2", "Aalst", "Maes, Piet", QStringLiteral("e\u0301") + remark}});
  ASSERT_EQ(Add(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam, gtOpmerking}), true)), 0);
  // A 955-character remark is kept whole, unlike names, which are cut to 255. The second remark
  // starts with a decomposed é that is composed to one character, so it is 956 long.
  EXPECT_EQ(Rows("SELECT length(opmOpmerking) FROM DBopmerkingen ORDER BY opmID"), (QStringList{"955", "956"}));
  EXPECT_EQ(Rows("SELECT opmOpmerking FROM DBopmerkingen ORDER BY opmID").value(0), remark);
  EXPECT_EQ(Rows("SELECT substr(opmOpmerking, 1, 1) FROM DBopmerkingen ORDER BY opmID").value(1),
            QStringLiteral("\u00E9"));  // composed, and still whole
  EXPECT_EQ(Rows("SELECT length(gebNaam) FROM BSgeboorten ORDER BY gebID"), (QStringList{"255", "4"}));
  // One line per column says how many of its texts were cut.
  EXPECT_TRUE(port.texts().contains("Kolom C 'Naam': 1 tekst was langer dan 255 tekens en werd ingekort."))
      << port.texts().join('\n').toStdString();
}

TEST_F(AddFileTest, NumbersOfBigCityRegistersAndRowsWithoutAkteLand) {
  Open();
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam"},
                     {"AAL-1870-8123", "Aalst", "Peeters, Jan"},
                     {"geen akte", "Aalst", "Maes, Piet"},
                     {"AAL-1870-99999b", "Aalst", "Claes, Mie"}});
  // Numbers of four and five digits, and one with a letter suffix, are stored; the suffix b is
  // letter 2. The row whose number is plain text lands with number 0, not NULL, and still counts
  // in Aantal.
  ASSERT_EQ(Add(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true)), 0)
      << port.errors.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT gebInstantie, gebGemeente, gebAkteNr, gebIndicators, gebNaam FROM BSgeboorten ORDER BY gebID"),
            (QStringList{"10|1|" + Nr(1870, 8123) + "|0|Peeters", "10|1|0|0|Maes",
                         "10|1|" + Nr(1870, 99999, 2) + "|0|Claes"}));
  // AkteNrText turns the stored number back into its text with the instantie's code.
  EXPECT_EQ(session.catalogs().AkteNrText(10, Nr(1870, 8123).toLongLong()), "AAL-1870-8123");
  EXPECT_EQ(Rows("SELECT insGebAantal FROM DBinstanties WHERE insID=10"), QStringList{"3"});
  EXPECT_TRUE(port.errors.isEmpty());
}

TEST_F(AddFileTest, ASkippedRowLeavesNoIndexerBehind) {
  Open();
  options.negeerBlancoAkteNr = true;
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam", "Geïndexeerd door"},
                     {"AAL-1850-1", "Aalst", "A, Een", "Lisa"},
                     {"", "Aalst", "A, Zonder", "Mia"}});
  // The row skipped for its blank number leaves no indexer: only Lisa is stored, and the single
  // source row points at ID 9.
  ASSERT_EQ(Add(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam, gtBron}), true)), 0);
  EXPECT_EQ(Rows("SELECT erkDetails FROM DBErkenningen"), QStringList{"Lisa"});
  EXPECT_EQ(Rows("SELECT brnRef, brnErkenning FROM DBbronnen"), QStringList{"9|1"});
}

TEST_F(AddFileTest, AnUnreadableRecordNumberIsShownWithAnExample) {
  Open();
  ImportWorkbook wb({{"Akte", "Gemeente", "Naam"}, {"12", "Aalst", "A, Een"}});
  // 12 is a number without a code, so the add is refused with the example form in the error.
  EXPECT_EQ(Add(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true)), 1);
  ASSERT_FALSE(port.errors.isEmpty());
  EXPECT_TRUE(port.errors.last().contains("\"GEN-1850-12\"")) << port.errors.last().toStdString();
  EXPECT_TRUE(port.texts().contains("Lijn 2 instantie code is blanco. AkteNr = [12]"));
  // How the number was taken apart is logged only with the debug switch on.
  EXPECT_FALSE(port.logged("dbFieldkAkteNr geeft [12]"));
  EXPECT_FALSE(port.logged("cell["));
  EXPECT_FALSE(port.logged("exNumber = "));

  // A fresh port, so the debug run's log holds only its own lines.
  port = RecordingPort();
  options.debug = true;
  EXPECT_EQ(Add(wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true)), 1);
  EXPECT_TRUE(port.logged("dbFieldkAkteNr geeft [12]"));
  EXPECT_TRUE(port.logged("Het aktenummer werd verwacht in cell[2, "));
  EXPECT_TRUE(port.logged("exNumber = "));
}

}  // namespace
