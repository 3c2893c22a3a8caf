/*
 * Exercises the deletion routines on a hand-built catalog database. It covers the low-level calls
 * that remove aktes by tafel, by instantie or by an ID list, the single-row structure deletes, and
 * the workbench commands that ask for confirmation and report through the recording port. Each
 * test opens the session on the fixture's file first, because the routines work on the session's
 * database and catalogs. Checks then read rows back through that connection and compare the
 * in-memory catalogs with the file. Failure cases add SQLite triggers that abort a DELETE, to show
 * that a failed step is undone and leaves no transaction open.
 */
#include <gtest/gtest.h>

#include "session/session.h"
#include "catalog/deletions.h"
#include "catalog/deletions_structures.h"
#include "workbench/deletions_werkbank.h"
#include "model/record_type.h"
#include "workbench/overview_rows.h"
#include "support/catalog_db.h"
#include "support/status_ok.h"

using namespace vudad;
using test::Stat;

namespace {

// A small database whose right answers are computed by hand:
//   Aalst (AAL): civil registry 10 with births 9, 17 (tafel 1) and 25 (tafel 2) and marriages
//   10, 18 (tafel 3); parish 11 with baptism 12 (tafel 4).
//   Side rows: remarks on 9, 25, 10; sources on 9 (text "Jan") and 17 ("Piet"); a correction
//   of 9; a partner of 10; a person of 12; description lines of tafels 1 and 3.
//   A collection V$RBD with series 14 in the provisional municipality 7QX, without aktes.
class DeletionsTest : public ::testing::Test {
 protected:
  // The rows are written to the file before any test calls Open, so the session's catalogs are
  // loaded from this state.
  void SetUp() override {
    file.Gemeente(1, "Aalst", "AAL");
    file.Gemeente(2, "Dendermonde", "7QX");
    file.Verzameling(1, "Rouwbrieven", "V$RBD");
    // The first Stat is read back later as begJaar 300 and Aantal 3, the three births below; the
    // second covers the two marriages.
    file.Instantie(10, 1, "Aalst", "AAL", 1, {Stat{300, 316, 3}, Stat{310, 310, 2}, Stat{}});
    file.Instantie(11, 2, "Aalst: Sint-Martinus", "AAL0", 1, {Stat{305, 305, 1}, Stat{}, Stat{}});
    // Series 14 has no statistics and is the row removed with collection 1, and with municipality
    // 2, in the structure tests.
    file.Instantie(14, 5, "Rouwbrieven: Dendermonde", "V$RBD%QWE", 2, {}, "2020-01-01 00:00:00", 1);
    file.Tafel(1, 10, 1, "geb1.xlsx", 2, 2);
    file.Tafel(2, 10, 1, "geb2.xlsx", 1, 1);
    file.Tafel(3, 10, 2, "huw.xlsx", 2, 2);
    file.Tafel(4, 11, 4, "dopen.xlsx", 1, 1);
    file.Exec("INSERT INTO DBaddedEx VALUES(1,1,1,'Titel=geb'),(2,1,2,'Auteur=x'),(3,3,1,'Titel=huw')");
    Akte("BSgeboorten", "geb", 9, 1, 10);
    Akte("BSgeboorten", "geb", 17, 1, 10);
    Akte("BSgeboorten", "geb", 25, 2, 10);
    Akte("BShuwelijken", "huw", 10, 3, 10);
    Akte("BShuwelijken", "huw", 18, 3, 10);
    Akte("PRdopen", "dpn", 12, 4, 11);
    file.Exec("INSERT INTO DBopmerkingen VALUES(1,9,'opm 9'),(2,25,'opm 25'),(3,10,'opm 10')");
    file.Exec("INSERT INTO DBErkenningen VALUES(1,'Jan'),(2,'Piet')");
    // Source 1 of birth 9 refers to acknowledgement 1 and source 2 of birth 17 to acknowledgement
    // 2, so removing both births leaves neither acknowledgement with a source.
    file.Exec("INSERT INTO DBbronnen VALUES(1,9,NULL,1),(2,17,NULL,2)");
    file.Exec("INSERT INTO DBaanpassingen VALUES(1,1,7,9,9,1)");
    file.Exec("INSERT INTO DBpartners VALUES(1,'Peeters','Jan',10)");
    file.Exec("INSERT INTO DBpersonen VALUES(1,20,'Maes','Piet',12)");
    // Sets cntAdded to 4, the highest tafel ID inserted above.
    file.Counter("cntAdded", 4);
  }

  // Every akte is filed under gemeente 1 with akte number id*8, for example 72 for birth 9.
  void Akte(const QString& table, const QString& p, int id, int tafel, int ins) {
    file.Exec(QStringLiteral("INSERT INTO %1 (%2ID, %2Tafel, %2Gemeente, %2Instantie, %2AkteNr) VALUES(%3,%4,1,%5,%6)")
                  .arg(table, p)
                  .arg(id)
                  .arg(tafel)
                  .arg(ins)
                  .arg(id * 8));
  }

  void Open() {
    Status status = session.OpenDatabase(port, file.path());
    // ASSERT in a void helper only returns from Open, so a test whose open fails keeps running and
    // its later checks fail on their own.
    ASSERT_EQ(status.code(), 0);
  }

  // The IDs a query yields, in order.
  QList<int> Ids(const QString& sql) {
    QList<int> ids;
    Query q;
    // A failed select is reported together with its SQL and yields an empty list instead of ending
    // the test.
    EXPECT_TRUE(IsOk(session.db().connection().Select(sql, q))) << sql.toStdString();
    for (int r = 0; r < q.RecordCount(); ++r) ids.append(q.Row(r).value(0).toInt());
    return ids;
  }
  // QList::value gives 0 for an empty list, so a count whose select failed reads as 0 after Ids
  // has reported the failure.
  int Count(const QString& table) { return Ids("SELECT COUNT(*) FROM " + table).value(0); }
  // Both helpers turn an ID into a catalog position before indexing, so they show the in-memory
  // catalogs, not the file.
  const TInstantie& Ins(int id) { return session.catalogs().instanties.At(session.catalogs().instanties.Position(id)); }
  const TTafel& Tafel(int id) { return session.catalogs().tafels.Tafel[session.catalogs().tafels.Position(id)]; }

  test::CatalogDb file;
  // Replies to confirmation questions from answers and records the questions, errors and logged
  // texts for the checks.
  RecordingPort port;
  Session session;
  // Fixed stamp passed to every deletion, so insDatum and tflUpdate can be compared exactly.
  const QDateTime when{QDate(2024, 2, 3), QTime(4, 5, 6)};
};

TEST_F(DeletionsTest, DeletingTheAktesOfATafelTakesTheirSideRowsAndKeepsTheBooks) {
  Open();
  Status status;
  int n = 0;
  // Tafel 1 holds births 9 and 17, so n is 2, while birth 25 in tafel 2 and both marriages stay.
  status = DeleteAktenOfTafel(port, session.db(), session.catalogs(), 1, etGeboorte, when, n);
  EXPECT_EQ(status.code(), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Ids("SELECT gebID FROM BSgeboorten"), QList<int>{25});
  // The remarks on 9 are gone, but those on 25 and on marriage 10 remain; both sources and the
  // correction belonged to 9 or 17, and the partner belongs to marriage 10.
  EXPECT_EQ(Ids("SELECT opmRef FROM DBopmerkingen ORDER BY opmID"), (QList<int>{25, 10}));
  EXPECT_EQ(Count("DBbronnen"), 0);
  EXPECT_EQ(Count("DBaanpassingen"), 0);
  EXPECT_EQ(Count("DBpartners"), 1);
  EXPECT_EQ(Count("BShuwelijken"), 2);
  // The catalogs: one birth of instantie 10 left, tafel 1 empty; both stamped.
  EXPECT_EQ(Ins(10).insAkten[0].Aantal, 1);
  // begJaar stays 300 after its births are gone: the count drops but the year range is not
  // recomputed by this call.
  EXPECT_EQ(Ins(10).insAkten[0].begJaar, 300);
  EXPECT_EQ(Ins(10).insDatum, when);
  EXPECT_EQ(Tafel(1).tflCurRecords, 0);
  EXPECT_EQ(Tafel(1).tflUpdate, when);
  EXPECT_EQ(Tafel(2).tflCurRecords, 1);
}

TEST_F(DeletionsTest, DeletingAllTypesOfAnInstantieEmptiesItsKinds) {
  Open();
  Status status;
  int count = -1;
  // With DeleteBy::Instantie and kAllRecordTypes, 3 births plus 2 marriages give count 5; the true
  // argument asks for the catalog bookkeeping.
  status = DeleteAkten(port, session.db(), session.catalogs(), DeleteBy::Instantie, kAllRecordTypes, 10, count, true, when);
  EXPECT_EQ(status.code(), 0);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(Count("BSgeboorten") + Count("BShuwelijken"), 0);
  EXPECT_EQ(Ids("SELECT dpnID FROM PRdopen"), QList<int>{12});
  EXPECT_EQ(Ids("SELECT prsRef FROM DBpersonen"), QList<int>{12});
  EXPECT_EQ(Count("DBopmerkingen") + Count("DBpartners"), 0);
  // Emptied kinds go back to Aantal 0 with the inverted range 9999 to -9999.
  for (int k : {0, 1}) {
    EXPECT_EQ(Ins(10).insAkten[size_t(k)].Aantal, 0);
    EXPECT_EQ(Ins(10).insAkten[size_t(k)].begJaar, 9999);
    EXPECT_EQ(Ins(10).insAkten[size_t(k)].endJaar, -9999);
  }
  EXPECT_EQ(Ins(11).insAkten[0].Aantal, 1);

  // Without the bookkeeping nothing is counted and the catalogs stay.
  status = DeleteAkten(port, session.db(), session.catalogs(), DeleteBy::Tafel, etDoop, 4, count, false, when);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Count("PRdopen") + Count("DBpersonen"), 0);
  EXPECT_EQ(Ins(11).insAkten[0].Aantal, 1);
}

TEST_F(DeletionsTest, AFailedDeletionLeavesEverythingAsItWas) {
  // The births' remarks go first; the births themselves cannot be deleted.
  file.Exec("CREATE TRIGGER nee BEFORE DELETE ON BSgeboorten BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
  Open();
  Status status;
  int count = -1;
  status = DeleteAkten(port, session.db(), session.catalogs(), DeleteBy::Instantie, kAllRecordTypes, 10, count, true, when);
  EXPECT_EQ(status.code(), kStatusCommandFailed);
  EXPECT_EQ(count, 0);
  // All three remarks and both sources are back even though they were deleted before the births,
  // so the whole call was undone; the catalog count also stays 3.
  EXPECT_EQ(Count("DBopmerkingen"), 3);
  EXPECT_EQ(Count("DBbronnen"), 2);
  EXPECT_EQ(Count("BSgeboorten"), 3);
  EXPECT_EQ(Ins(10).insAkten[0].Aantal, 3);
  // Depth 0 shows that the failed call closed its transaction instead of leaving it open.
  EXPECT_EQ(session.db().connection().TransactionDepth(), 0);
  EXPECT_TRUE(port.logged("geweigerd"));

  // Each triple is (akte ID, tafel, instantie), here birth 9 of tafel 1 in instantie 10.
  const QVector<TNumTriple> list{{9, 1, 10}};
  status = DeleteAktenByIDs(port, session.db(), session.catalogs(), etGeboorte, list, when);
  EXPECT_EQ(status.code(), kStatusCommandFailed);
  EXPECT_EQ(Count("BSgeboorten"), 3);
  EXPECT_EQ(Tafel(1).tflCurRecords, 2);
  EXPECT_EQ(session.db().connection().TransactionDepth(), 0);
}

TEST_F(DeletionsTest, DeletingByIDsTakesExactlyTheListedAktes) {
  Open();
  // Birth 9 is in tafel 1 and 25 in tafel 2, so the tafel counts fall from 2 to 1 and from 1 to 0.
  Status status = DeleteAktenByIDs(port, session.db(), session.catalogs(), etGeboorte, {{9, 1, 10}, {25, 2, 10}}, when);
  EXPECT_EQ(status.code(), 0);
  EXPECT_EQ(Ids("SELECT gebID FROM BSgeboorten"), QList<int>{17});
  EXPECT_EQ(Ids("SELECT opmRef FROM DBopmerkingen"), QList<int>{10});
  EXPECT_EQ(Ids("SELECT brnRef FROM DBbronnen"), QList<int>{17});
  EXPECT_EQ(Count("DBaanpassingen"), 0);
  EXPECT_EQ(Ins(10).insAkten[0].Aantal, 1);
  EXPECT_EQ(Tafel(1).tflCurRecords, 1);
  EXPECT_EQ(Tafel(2).tflCurRecords, 0);
  // The scratch table is gone; an empty list does nothing.
  EXPECT_TRUE(Ids("SELECT count(*) FROM sqlite_temp_master WHERE name='tmpTABLE'") == QList<int>{0});
  // An empty list returns success and leaves the remaining birth 17 alone.
  status = DeleteAktenByIDs(port, session.db(), session.catalogs(), etGeboorte, {}, when);
  EXPECT_EQ(status.code(), 0);
  EXPECT_EQ(Count("BSgeboorten"), 1);
}

TEST_F(DeletionsTest, StructureRowsAreDeletedWithTheirOwnStatus) {
  Open();
  Database& db = session.db();
  Status status = DeleteTafelRow(port, db, 1);
  EXPECT_EQ(status.code(), 0);
  EXPECT_EQ(Ids("SELECT aexID FROM DBaddedEx"), QList<int>{3});
  EXPECT_EQ(Ids("SELECT addID FROM DBadded"), (QList<int>{2, 3, 4}));
  status = DeleteTafelsOfInstantieType(port, db, 10, etHuwelijk);
  EXPECT_EQ(Ids("SELECT addID FROM DBadded"), (QList<int>{2, 4}));
  EXPECT_EQ(Count("DBaddedEx"), 0);

  // The trigger blocks only municipality rows, so removing instanties 10 and 11 of municipality 1
  // still succeeds, and series 14 of municipality 2 stays.
  file.Exec("CREATE TRIGGER nee BEFORE DELETE ON DBgemeenten BEGIN SELECT RAISE(ABORT, 'nee'); END");
  status = DeleteInstantiesOfGemeente(port, db, 1);
  EXPECT_EQ(status.code(), 0);
  EXPECT_EQ(Ids("SELECT insID FROM DBinstanties"), QList<int>{14});
  status = DeleteGemeente(port, db, 1);
  EXPECT_EQ(status.code(), kStatusGemeenteNotDeleted);
  file.Exec("CREATE TRIGGER nee2 BEFORE DELETE ON DBaddedEx BEGIN SELECT RAISE(ABORT, 'nee'); END");
  file.Exec("INSERT INTO DBaddedEx VALUES(9,2,1,'x')");
  // A description line that cannot be removed yields kStatusTafelExNotDeleted, and the tafel row
  // stays as well, leaving tafels 2 and 4.
  status = DeleteTafelRow(port, db, 2);
  EXPECT_EQ(status.code(), kStatusTafelExNotDeleted);
  EXPECT_EQ(Count("DBadded"), 2);
}

TEST_F(DeletionsTest, RemovingAnInstantieTypeFromTheWorkBench) {
  Open();
  port.answers = {Button::Yes};
  // One item selects all births of instantie 10 in the municipality view; the single Yes answers
  // the one confirmation question.
  const Status status = RemoveSelectedAkten(port, session, {{gvGemeente, kIdInstantie, 10, etGeboorte}});
  EXPECT_EQ(status.code(), 0);
  EXPECT_EQ(port.questions, QStringList{"De geselecteerde gegevens uit de databank verwijderen?"});
  EXPECT_TRUE(port.texts().contains("Akten verwijderd: 3"));
  // Births, their side rows, their tafels and description lines are gone; the rest stays.
  EXPECT_EQ(Count("BSgeboorten"), 0);
  EXPECT_EQ(Ids("SELECT addID FROM DBadded"), (QList<int>{3, 4}));
  EXPECT_EQ(Ids("SELECT aexID FROM DBaddedEx"), QList<int>{3});
  EXPECT_EQ(Ids("SELECT opmRef FROM DBopmerkingen"), QList<int>{10});
  EXPECT_EQ(Count("BShuwelijken"), 2);
  EXPECT_EQ(Ids("SELECT insID FROM DBinstanties"), (QList<int>{10, 11, 14}));
  // The acknowledgement texts lost their last source; the statistics are in the file.
  EXPECT_EQ(Count("DBErkenningen"), 0);
  // The file holds the reset birth statistics, with minimum 9999, count 0 and maximum -9999.
  EXPECT_EQ(Ids("SELECT insGebMin FROM DBinstanties WHERE insID=10"), QList<int>{9999});
  EXPECT_EQ(Ids("SELECT insGebAantal FROM DBinstanties WHERE insID=10"), QList<int>{0});
  EXPECT_EQ(Ids("SELECT insGebMax FROM DBinstanties WHERE insID=10"), QList<int>{-9999});
  EXPECT_EQ(Ids("SELECT insHuwAantal FROM DBinstanties WHERE insID=10"), QList<int>{2});
  EXPECT_EQ(session.catalogs().tafels.Count(), 2);
  EXPECT_EQ(session.db().connection().TransactionDepth(), 0);
  EXPECT_TRUE(port.errors.isEmpty());
}

TEST_F(DeletionsTest, RemovingATafelInTheTafelViewAndTheRefusals) {
  Open();
  // "No" removes nothing; without a selection or database the errors come first.
  port.answers = {Button::No};
  // With No the call still reports success and deletes nothing.
  EXPECT_TRUE(RemoveSelectedAkten(port, session, {{gvTafel, kIdTafel, 1, etGeboorte}}).ok());
  EXPECT_EQ(Count("BSgeboorten"), 3);
  (void)RemoveSelectedAkten(port, session, {});
  EXPECT_EQ(port.errors.last(), "Er werden geen gegevens in de databank geselecteerd.");

  port.answers = {Button::Yes};
  // The collection item is refused with a logged error, yet the tafel item after it is still
  // processed, so births 9 and 17 and tafel 1 go.
  EXPECT_TRUE(RemoveSelectedAkten(port, session,
                                  {{gvVerzameling, kIdVerzameling, 1, etRouwBrieven}, {gvTafel, kIdTafel, 1, etGeboorte}})
                  .ok());
  EXPECT_TRUE(port.texts().contains("Fout: rechtstreeks verzameling verwijderen kan niet!"));
  EXPECT_EQ(Ids("SELECT gebID FROM BSgeboorten"), QList<int>{25});
  EXPECT_EQ(Ids("SELECT addID FROM DBadded"), (QList<int>{2, 3, 4}));
  EXPECT_EQ(Ids("SELECT aexTafel FROM DBaddedEx"), QList<int>{3});
  // The birth count of instantie 10 in the file drops from 3 to 1.
  EXPECT_EQ(Ids("SELECT insGebAantal FROM DBinstanties WHERE insID=10"), QList<int>{1});
  // Erkenning 1 and 2 lost their sources too.
  EXPECT_EQ(Count("DBErkenningen"), 0);

  session.CloseConnection();
  (void)RemoveSelectedAkten(port, session, {{gvTafel, kIdTafel, 2, etGeboorte}});
  // After CloseConnection the command stops at the open-database check.
  EXPECT_EQ(port.errors.last(), "De databank is niet open. ");
}

TEST_F(DeletionsTest, AUnitThatFailsIsUndoneAndTheUnitsBeforeItStay) {
  file.Exec("CREATE TRIGGER nee BEFORE DELETE ON DBpersonen BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
  Open();
  port.answers = {Button::Yes};
  // Units run in list order: the marriages of 10 succeed, the baptism of 11 fails on the person
  // trigger, and the births of 10 are never attempted.
  const Status status = RemoveSelectedAkten(port, session, {{gvGemeente, kIdInstantie, 10, etHuwelijk},
                                                   {gvGemeente, kIdInstantie, 11, etDoop},
                                                   {gvGemeente, kIdInstantie, 10, etGeboorte}});
  EXPECT_EQ(status.code(), kStatusCommandFailed);
  EXPECT_EQ(port.errors, QStringList{"Fout met de databank. De gegevens konden niet worden verwijderd"});
  EXPECT_TRUE(port.texts().contains("Foutcode = 9"));
  // Only the two marriages of the unit that succeeded are counted.
  EXPECT_TRUE(port.texts().contains("Akten verwijderd: 2"));
  // The marriages went; the baptism and its tafel stayed whole; the births were not reached.
  EXPECT_EQ(Count("BShuwelijken"), 0);
  EXPECT_EQ(Count("PRdopen"), 1);
  EXPECT_EQ(Count("BSgeboorten"), 3);
  // Tafel 3 went with the marriages, while tafel 4 survived its undone unit.
  EXPECT_EQ(Ids("SELECT addID FROM DBadded"), (QList<int>{1, 2, 4}));
  EXPECT_EQ(Ids("SELECT insHuwAantal FROM DBinstanties WHERE insID=10"), QList<int>{0});
  EXPECT_EQ(Ids("SELECT insGebAantal FROM DBinstanties WHERE insID=11"), QList<int>{1});
  EXPECT_EQ(Ins(11).insAkten[0].Aantal, 1);
  EXPECT_EQ(session.db().connection().TransactionDepth(), 0);
}

TEST_F(DeletionsTest, RemovingACollectionTakesItsSeriesAndItsProvisionalMunicipality) {
  Open();
  port.answers = {Button::Yes};
  // Removing collection 1 takes series 14 and then municipality 2, which the log names as
  // Dendermonde; both catalogs shrink to match.
  EXPECT_TRUE(RemoveSelectedStructures(port, session, {{gvVerzameling, kIdVerzameling, 1, -3}}).ok());
  EXPECT_EQ(port.questions, QStringList{"De geselecteerde structuren uit de databank verwijderen?"});
  EXPECT_EQ(Count("DBverzamelingen"), 0);
  EXPECT_EQ(Ids("SELECT insID FROM DBinstanties"), (QList<int>{10, 11}));
  EXPECT_EQ(Ids("SELECT gemID FROM DBgemeenten"), QList<int>{1});
  EXPECT_TRUE(port.texts().contains("Gemeente Dendermonde werd verwijderd"));
  EXPECT_EQ(session.catalogs().gemeenten.Count(), 1);
  EXPECT_EQ(session.catalogs().instanties.Count(), 2);

  // In the municipality view a municipality goes with its instanties; other selections
  // (expanded types) are skipped.
  port.answers = {Button::Yes};
  // The instantie item with a record type is skipped; municipality 1 takes instanties 10 and 11,
  // and since municipality 2 is already gone both tables end empty.
  EXPECT_TRUE(RemoveSelectedStructures(port, session,
                                       {{gvGemeente, kIdInstantie, 10, etGeboorte}, {gvGemeente, kIdGemeente, 1, -3}})
                  .ok());
  EXPECT_EQ(Count("DBgemeenten") + Count("DBinstanties"), 0);
}

TEST_F(DeletionsTest, EmptyTafelsAreCountedOnlyWhenRemoved) {
  file.Tafel(5, 10, 1, "leeg.xlsx", 4, 0);
  file.Tafel(6, 10, 1, "leeg2.xlsx", 4, 0);
  file.Exec("INSERT INTO DBaddedEx VALUES(7,6,1,'x')");
  // Tafels 5 and 6 have no records; only tafel 6 has a description line, and this trigger refuses
  // to delete it.
  file.Exec("CREATE TRIGGER nee BEFORE DELETE ON DBaddedEx WHEN old.aexTafel=6 BEGIN SELECT RAISE(ABORT, 'nee'); END");
  Open();
  // Only tafels actually removed are counted: tafel 5 goes, while tafel 6 fails on its line and
  // stays in both file and catalogs, with no question asked.
  EXPECT_EQ(RemoveEmptyTafels(port, session), 1);
  EXPECT_EQ(port.texts().last(), "Er werden 1 lege tafels verwijderd");
  EXPECT_EQ(Ids("SELECT addID FROM DBadded"), (QList<int>{1, 2, 3, 4, 6}));
  EXPECT_EQ(session.catalogs().tafels.Count(), 5);
  EXPECT_TRUE(port.questions.isEmpty());
}

TEST_F(DeletionsTest, NoEmptyTafelsLogsZero) {
  Open();
  // With no empty tafel the result is 0 and the log still gets its summary line.
  EXPECT_EQ(RemoveEmptyTafels(port, session), 0);
  EXPECT_EQ(port.texts().last(), "Er werden 0 lege tafels verwijderd");
}

}  // namespace
