/*
 * Tests how database files are created, opened, checked and upgraded, with a RecordingPort
 * collecting the messages shown and the lines logged. NewDb makes a fresh file in the temporary
 * directory. Poke then edits that file through a separate Database to set up damaged headers,
 * older versions, odd counters or rows. Each test checks the status code, the message shown,
 * whether the Database stays open and what ended up in the file. For upgrades and widening it also
 * checks that a failure rolls the whole file back.
 */
#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "sql/akte_ids.h"
#include "model/akte_number.h"
#include "sql/counter_check.h"
#include "sql/database.h"
#include "sql/header.h"
#include "sql/new_database.h"
#include "sql/open_database.h"
#include "model/record_type.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

class DatabaseFile : public ::testing::Test {
 protected:
  QString NewDb(const QString& name = "d.mdb") {
    const QString path = dir.path(name);
    // On failure, every text the port collected is printed, so the cause shows in the test output.
    EXPECT_TRUE(CreateNewDatabase(port, path, 0).ok()) << port.texts().join('\n').toStdString();
    return path;
  }
  // Runs native SQL on a file outside the program's own session.
  void Poke(const QString& path, const QString& sql) {
    RecordingPort p;
    // A Database of its own, scoped to this call, so the change is made outside the session the
    // test opens afterwards.
    Database other;
    ASSERT_TRUE(IsOk(other.connection().Open(path, false)));
    ASSERT_TRUE(IsOk(other.connection().ExecNative(sql)));
  }
  test::TempDir dir;
  RecordingPort port;
};

TEST_F(DatabaseFile, NewDatabaseOpensWithCurrentVersionAndRefusesOverwrite) {
  const QString path = NewDb();
  // A second creation on the same path must fail and name the path in its message.
  EXPECT_FALSE(CreateNewDatabase(port, path, 0).ok());
  EXPECT_EQ(port.errors.last(), "Het bestand bestaat al: " + path);

  Database db;
  Status status = OpenDatabaseFile(port, db, path);
  ASSERT_EQ(status.code(), 0) << port.texts().join('\n').toStdString();
  EXPECT_EQ(db.dbVersion, 5);
  EXPECT_TRUE(db.correctionsTablePresent);
  // A fresh database: every counter check line is OK.
  for (const QString& line : TestCounters(port, db, false)) EXPECT_TRUE(line.startsWith("OK - ")) << line.toStdString();
  // The first check line covers DBadded, with both the highest ID and the counter at 0.
  EXPECT_EQ(TestCounters(port, db, false).first(), "OK - DBadded Max ID = 0 Teller = 0");
}

TEST_F(DatabaseFile, OpeningNeverCreatesAFile) {
  Database db;
  Status status = OpenDatabaseFile(port, db, dir.path("bestaat-niet.mdb"));
  EXPECT_EQ(status.code(), kStatusCannotOpen);
  // Besides the status, the test checks that the failed open left no empty file behind at that
  // path.
  EXPECT_FALSE(QFileInfo::exists(dir.path("bestaat-niet.mdb")));
  EXPECT_FALSE(db.IsOpen());
}

TEST_F(DatabaseFile, HeaderErrorsGiveTheirStatusAndCloseTheConnection) {
  struct Case {
    const char* sql;
    int status;
    const char* message;
  } cases[] = {
      {"UPDATE DBheader SET hdrText='dbMerovald ' WHERE hdrType=0", kStatusWrongIdentification,
       "Fout met de databank. Incorrecte identificatie."},
      {"UPDATE DBheader SET hdrNumber=6 WHERE hdrType=0", kStatusWrongVersion,  // a newer program's
       "Fout met de databank. Incorrecte versie."},
      {"UPDATE DBheader SET hdrNumber=2 WHERE hdrType=0", kStatusWrongVersion,
       "Fout met de databank. Incorrecte versie."},
      {"DELETE FROM DBheader WHERE hdrType=0", kStatusNoHeader,
       "Fout met de databank. De hoofding kon niet worden gelezen."},
      {"UPDATE DBheader SET hdrType=7 WHERE hdrID=2", kStatusWrongIdentification,
       "Fout met de databank. Incorrecte identificatie."},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case damages its own file, h0 to h4, because a Poke change is permanent.
    const QString path = NewDb(QString("h%1.mdb").arg(n++));
    Poke(path, c.sql);
    Database db;
    // Left over from an earlier database; a failed open must zero it, so nothing from that
    // database survives.
    db.counters.SetInMemory(cntGeboorten, 77);  // left over from an earlier database
    Status status = OpenDatabaseFile(port, db, path);
    EXPECT_EQ(status.code(), c.status) << c.sql;
    EXPECT_EQ(port.errors.last(), c.message) << c.sql;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.counters.Get(cntGeboorten), 0);
  }
  // A database of another program.
  {
    const QString other = dir.path("other.db");
    Database o;
    ASSERT_TRUE(IsOk(o.connection().Create(other)));
    ASSERT_TRUE(IsOk(o.connection().ExecNative("CREATE TABLE t (x)")));
    o.connection().Close();
    Database db;
    Status status = OpenDatabaseFile(port, db, other);
    // A valid file of another program has no DBheader table, so it fails as a missing header and
    // logs the internal code.
    EXPECT_EQ(status.code(), kStatusNoHeader);
    EXPECT_EQ(port.errors.last(), "Fout met de databank. De hoofding kon niet worden gelezen.");
    EXPECT_TRUE(port.logged("Interne foutcode:  3. Databank herstellen sterk aanbevolen!"));
  }
  // Not a database at all.
  const QString junk = dir.path("junk.mdb");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'x'));
  f.close();
  Database db;
  Status status = OpenDatabaseFile(port, db, junk);
  // Bytes that are no database file at all fail earlier, with kStatusCannotOpen rather than
  // kStatusNoHeader.
  EXPECT_EQ(status.code(), kStatusCannotOpen);
}

TEST_F(DatabaseFile, OpeningCountsAndCountersSurviveAReopen) {
  const QString path = NewDb();
  {
    Database db;
    Status status = OpenDatabaseFile(port, db, path);
    ASSERT_EQ(status.code(), 0);
    // Worked IDs: a birth with counter 1 gets 8*1+1 = 9, and bidprenten get negative IDs, -(8*1+3)
    // = -11. LastAkteID reads the last one without advancing the counter.
    EXPECT_EQ(NewAkteID(db.counters, etGeboorte), 9);
    EXPECT_EQ(NewAkteID(db.counters, etBidprenten), -11);
    EXPECT_EQ(LastAkteID(db.counters, etGeboorte), 9);
    ASSERT_TRUE(db.counters.Write(port, db).ok());
  }
  Database db;
  Status status = OpenDatabaseFile(port, db, path);
  ASSERT_EQ(status.code(), 0);
  // Both counters were written before the first Database went out of scope, so the reopen reads 1
  // for each.
  EXPECT_EQ(db.counters.Get(cntGeboorten), 1);
  EXPECT_EQ(db.counters.Get(cntBidprente), 1);
  HeaderInfo h;
  ASSERT_TRUE(ReadHeaderInfo(db, h));
  // Two opens, two counted. Only the length of lastOpened is compared, because the moment of
  // opening differs on every run.
  EXPECT_EQ(h.openingCount, 2);
  EXPECT_EQ(h.lastOpened.size(), QString("05-mrt-1850  14:03:09").size());
}

TEST_F(DatabaseFile, CounterNearCapacityWarnsButOpens) {
  const QString path = NewDb();
  Poke(path, "UPDATE DBCounters SET cntPartners=132800001");
  Database db;
  Status status = OpenDatabaseFile(port, db, path);
  EXPECT_EQ(status.code(), 0);
  // The warning must appear exactly once, and the open still succeeds.
  EXPECT_EQ(port.errors.count("De databank nadert de maximum capaciteit. Dit is slechts een waarschuwing."), 1);
}

TEST_F(DatabaseFile, ResetCountersFromTablesFollowsTheTables) {
  const QString path = NewDb();
  // Rows added behind the counters' back. Worked: -35 is -(8*4+3), so counter 4, and 8*12+1 = 97
  // is counter 12.
  Poke(path, "INSERT INTO IMbidprenten (bprID) VALUES(-35)");
  Poke(path, "INSERT INTO BSgeboorten (gebID) VALUES(8*12+1)");
  Poke(path, "UPDATE DBCounters SET cntGemeenten=50");
  Database db;
  Status status = OpenDatabaseFile(port, db, path);
  ASSERT_EQ(status.code(), 0);
  // With true, the counters are reset from the tables. ERR marks a counter behind its table, WRN
  // one ahead of it, and both are moved to the table's value, so gemeenten drops from 50 to 0.
  const QStringList before = TestCounters(port, db, true);
  EXPECT_TRUE(before.contains("ERR - BSgeboorten Max ID = 12 Teller = 0"));
  EXPECT_TRUE(before.contains("WRN - DBgemeenten Max ID = 0 Teller = 50"));
  EXPECT_EQ(before.last(), "Waar nodig, werden de tellers aangepast");
  EXPECT_EQ(db.counters.Get(cntBidprente), 4);
  EXPECT_EQ(db.counters.Get(cntGeboorten), 12);
  EXPECT_EQ(db.counters.Get(cntGemeenten), 0);
}

// A version-3 file as older versions of the program left it: without the six later tables,
// the later counter columns and the locality columns.
QString MakeVersion3(test::TempDir& dir, RecordingPort& port) {
  // The file starts as a current database and is stripped back, so the upgrade has to rebuild
  // exactly what the current version adds.
  const QString path = dir.path("v3.mdb");
  EXPECT_TRUE(CreateNewDatabase(port, path, 0).ok());
  Database db;
  EXPECT_TRUE(IsOk(db.connection().Open(path, false)));
  for (const char* t : {"DBaanpassingen", "DBverzamelingen", "IMbidprenten", "IMrouwbrieven",
                        "DBbronnen", "DBErkenningen"})
    EXPECT_TRUE(IsOk(db.connection().ExecNative(QString("DROP TABLE ") + t)));
  for (const char* c : {"cntErkenningen", "cntBronnen", "cntBidprente", "cntRouwbrieven",
                        "cntOvlBerichten", "cntVerzamelingen", "cntAanpassingen"})
    EXPECT_TRUE(IsOk(db.connection().ExecNative(QString("ALTER TABLE DBCounters DROP COLUMN ") + c)));
  for (auto [t, c] : {std::pair{"DBadded", "addLokaliteit"}, {"DBadded", "addFormat"},
                      {"BSgeboorten", "gebLokaliteit"}, {"DBinstanties", "insVerzameling"},
                      {"DBinstanties", "insIndicators"}})
    EXPECT_TRUE(IsOk(db.connection().ExecNative(QString("ALTER TABLE %1 DROP COLUMN %2").arg(t, c))));
  EXPECT_TRUE(IsOk(db.connection().ExecNative("UPDATE DBheader SET hdrNumber=3 WHERE hdrType=0")));
  // The version is set to 3 and the hdrType=2 header row is removed.
  EXPECT_TRUE(IsOk(db.connection().ExecNative("DELETE FROM DBheader WHERE hdrType=2")));
  // These counter values must survive the upgrade unchanged.
  EXPECT_TRUE(IsOk(db.connection().ExecNative("UPDATE DBCounters SET cntGeboorten=41, cntGrenzen=3")));
  return path;
}

TEST_F(DatabaseFile, Version3IsUpgradedOnOpeningToTheCurrentVersion) {
  const QString path = MakeVersion3(dir, port);
  {
    Database db;
    Status status = OpenDatabaseFile(port, db, path);
    ASSERT_EQ(status.code(), 0) << port.texts().join('\n').toStdString();
    EXPECT_EQ(db.dbVersion, 5);
    for (const char* t : {"DBaanpassingen", "DBverzamelingen", "IMbidprenten", "IMrouwbrieven",
                          "DBbronnen", "DBErkenningen"})
      EXPECT_TRUE(db.TableExists(t)) << t;
    EXPECT_TRUE(db.ColumnExists("cntBidprenten", "DBCounters"));
    EXPECT_TRUE(db.ColumnExists("gebLokaliteit", "BSgeboorten"));
    EXPECT_TRUE(db.ColumnExists("brnErkenning", "DBbronnen"));
    EXPECT_TRUE(db.IndexExists("brnRef", "DBbronnen"));
    EXPECT_TRUE(db.correctionsTablePresent);
    EXPECT_EQ(db.counters.Get(cntGeboorten), 41);
    EXPECT_EQ(db.counters.Get(cntGrenzen), 3);
    HeaderInfo h;
    ASSERT_TRUE(ReadHeaderInfo(db, h));
    EXPECT_EQ(h.version, 5);
  }
  // The second opening changes nothing but the count: the schema is the same.
  port.lines.clear();
  Database db;
  db.switches().showSql = true;
  Status status = OpenDatabaseFile(port, db, path);
  ASSERT_EQ(status.code(), 0);
  QStringList commands;
  for (int i = 0; i + 1 < port.lines.size(); ++i)
    if (port.lines[i].text.endsWith("Running command")) commands.append(port.lines[i + 1].text);
  // On an already upgraded file, the only command an opening runs is the header update.
  ASSERT_EQ(commands.size(), 1) << commands.join('\n').toStdString();
  EXPECT_TRUE(commands[0].startsWith("UPDATE DBheader SET hdrText="));
}

// A code as versions 3 and 4 packed it: year code in bits 21..29, prefix 15..20, number
// 3..14, letter 0..2.
qint64 Narrow(int yearCode, int prefix, int number, int letter) {
  // Worked: Narrow(316, 0, 12, 0) is 316<<21 | 12<<3 = 662700032 + 96 = 662700128.
  return qint64(yearCode) << 21 | prefix << 15 | number << 3 | letter;
}

TEST_F(DatabaseFile, AkteNumbersOfAnOlderFileAreWidenedOnceInTheUpgrade) {
  const QString path = NewDb();
  struct Old {
    int year, prefix, number, letter;
  };
  // The cases include extremes: number 4095 and letter 7 fill their fields, and year code 511 with
  // prefix 63 fills theirs.
  const Old olds[] = {{316, 0, 12, 0}, {316, 2, 4095, 7}, {511, 63, 1, 1}, {1, 0, 0, 0}, {316, 0, 13, 0}};
  Poke(path, "UPDATE DBheader SET hdrNumber=4 WHERE hdrType=0");
  int id = 1;
  for (const Old& o : olds) {
    const qint64 code = Narrow(o.year, o.prefix, o.number, o.letter);
    // IDs alternate between births (8*id+1) and dopen (8*id+4), so each old code lands once in
    // each table, in row order.
    Poke(path, QString("INSERT INTO BSgeboorten (gebID, gebAkteNr) VALUES(%1, %2)").arg(8 * id++ + 1).arg(code));
    Poke(path, QString("INSERT INTO PRdopen (dpnID, dpnAkteNr) VALUES(%1, %2)").arg(8 * id++ + 4).arg(code));
  }
  // A zero code and a NULL code in births check that a missing number stays missing.
  Poke(path, QString("INSERT INTO BSgeboorten (gebID, gebAkteNr) VALUES(%1, 0)").arg(8 * id++ + 1));
  Poke(path, QString("INSERT INTO BSgeboorten (gebID) VALUES(%1)").arg(8 * id++ + 1));
  Poke(path, QString("INSERT INTO DBnotities (notID, notAktePx, notAkteNr) VALUES(1, 7, %1)").arg(Narrow(316, 2, 4095, 7)));
  Poke(path, QString("INSERT INTO DBverbanden (vrbID, vrbType, vrbAkteNr1, vrbAkteNr2) VALUES(1, 1, %1, %2)")
                 .arg(Narrow(316, 0, 12, 0))
                 .arg(Narrow(311, 1, 77, 2)));
  // The second open must find the codes already widened and leave them alone; widening twice would
  // break the checks below.
  for (int opening = 0; opening < 2; ++opening) {
    Database db;
    Status status = OpenDatabaseFile(port, db, path);
    ASSERT_EQ(status.code(), 0) << port.texts().join('\n').toStdString();
    EXPECT_EQ(db.dbVersion, kCurrentDBVersion);
    HeaderInfo h;
    ASSERT_TRUE(ReadHeaderInfo(db, h));
    EXPECT_EQ(h.version, kCurrentDBVersion);
    // Every code decodes to the parts it had; no code was changed twice.
    for (const char* table : {"BSgeboorten", "PRdopen"}) {
      const QString p = QString(table) == "BSgeboorten" ? "geb" : "dpn";
      Statement st = db.connection().Prepare(QString("SELECT %1AkteNr FROM %2 ORDER BY %1ID").arg(p, table));
      QList<qint64> codes;
      while (st.Next() == Statement::Step::Row) codes.append(st.Int(0));
      // Births also hold the zero and NULL rows, so only the first five rows are checked against
      // olds.
      ASSERT_GE(codes.size(), 5) << table;
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(AkteNrYearCode(codes[i]), olds[i].year) << table << i;
        EXPECT_EQ(AkteNrPrefixIndex(codes[i]), olds[i].prefix) << table << i;
        EXPECT_EQ(AkteNrNumber(codes[i]), olds[i].number) << table << i;
        EXPECT_EQ(AkteNrLetter(codes[i]), olds[i].letter) << table << i;
        // Each widened code must equal what AkteNrFromNarrow gives for the old code.
        EXPECT_EQ(codes[i], AkteNrFromNarrow(Narrow(olds[i].year, olds[i].prefix, olds[i].number, olds[i].letter)));
      }
      if (QString(table) == "BSgeboorten") {
        EXPECT_EQ(codes[5], 0);  // no number stays no number
      }
    }
    Statement note = db.connection().Prepare("SELECT notAkteNr FROM DBnotities");
    ASSERT_EQ(note.Next(), Statement::Step::Row);
    // Notes and links are widened as well, not only the record tables.
    EXPECT_EQ(note.Int(0), EncodeAkteNr(316, 2, 4095, 7));
    Statement link = db.connection().Prepare("SELECT vrbAkteNr1, vrbAkteNr2 FROM DBverbanden");
    ASSERT_EQ(link.Next(), Statement::Step::Row);
    EXPECT_EQ(link.Int(0), EncodeAkteNr(316, 0, 12, 0));
    EXPECT_EQ(link.Int(1), EncodeAkteNr(311, 1, 77, 2));
    // The register order holds: by year, book, number, letter.
    Statement ordered = db.connection().Prepare("SELECT gebAkteNr FROM BSgeboorten WHERE gebAkteNr <> 0 ORDER BY gebAkteNr");
    QList<qint64> sorted;
    while (ordered.Next() == Statement::Step::Row) sorted.append(ordered.Int(0));
    ASSERT_EQ(sorted.size(), 5);
    // Sorted codes go year 1, then 316/0/12, 316/0/13, 316/2/4095, then year 511: the year weighs
    // most, then the prefix, then the number.
    EXPECT_EQ(AkteNrYearCode(sorted.first()), 1);
    EXPECT_EQ(AkteNrNumber(sorted[1]), 12);
    EXPECT_EQ(AkteNrNumber(sorted[2]), 13);
    EXPECT_EQ(AkteNrPrefixIndex(sorted[3]), 2);
    EXPECT_EQ(AkteNrYearCode(sorted.last()), 511);
  }
}

TEST_F(DatabaseFile, FailingUpgradeLeavesNothingHalfWritten) {
  const QString path = MakeVersion3(dir, port);
  // An index named like the last table to create makes the upgrade fail near its end.
  Poke(path, "CREATE INDEX DBErkenningen ON DBadded(addID)");
  Database db;
  Status status = OpenDatabaseFile(port, db, path);
  EXPECT_EQ(status.code(), kStatusCommandFailed);
  EXPECT_EQ(port.errors.last(), "Fout met de databank. De databank kon niet worden gewijzigd.");
  EXPECT_FALSE(db.IsOpen());
  // None of the earlier steps of the upgrade landed.
  Database check;
  ASSERT_TRUE(IsOk(check.connection().Open(path, true)));
  EXPECT_FALSE(check.TableExists("DBaanpassingen"));
  EXPECT_FALSE(check.ColumnExists("cntBidprenten", "DBCounters"));
  HeaderInfo h;
  ASSERT_TRUE(ReadHeaderInfo(check, h));
  // The header still says 3, so the next open tries the whole upgrade again.
  EXPECT_EQ(h.version, 3);
}

TEST_F(DatabaseFile, AFailingWideningLeavesTheNarrowCodes) {
  const QString path = NewDb();
  const qint64 narrow = Narrow(316, 0, 12, 0);
  Poke(path, "UPDATE DBheader SET hdrNumber=4 WHERE hdrType=0");
  Poke(path, QString("INSERT INTO BSgeboorten (gebID, gebAkteNr) VALUES(9, %1)").arg(narrow));
  // A trigger that refuses changes of the links' numbers makes the widening fail half way.
  Poke(path, "INSERT INTO DBverbanden (vrbID, vrbAkteNr1) VALUES(1, 8)");
  // The trigger aborts any change to vrbAkteNr1, so the widening fails on the links after the
  // birth codes could already have changed.
  Poke(path, "CREATE TRIGGER weiger BEFORE UPDATE OF vrbAkteNr1 ON DBverbanden BEGIN SELECT RAISE(ABORT, 'nee'); END");
  Database db;
  Status status = OpenDatabaseFile(port, db, path);
  EXPECT_NE(status.code(), 0);
  EXPECT_FALSE(db.IsOpen());
  Database check;
  ASSERT_TRUE(IsOk(check.connection().Open(path, true)));
  Statement st = check.connection().Prepare("SELECT gebAkteNr FROM BSgeboorten");
  ASSERT_EQ(st.Next(), Statement::Step::Row);
  // The birth code is still the narrow one, and the version stays 4.
  EXPECT_EQ(st.Int(0), narrow);
  HeaderInfo h;
  ASSERT_TRUE(ReadHeaderInfo(check, h));
  EXPECT_EQ(h.version, 4);
}

TEST_F(DatabaseFile, RolledBackTransactionLeavesNoRows) {
  const QString path = NewDb();
  Database db;
  Status status = OpenDatabaseFile(port, db, path);
  ASSERT_EQ(status.code(), 0);
  const Counters::Values before = db.counters.Snapshot();
  {
    // The transaction is never committed, so leaving the scope must discard both inserts.
    Transaction tx(db.connection());
    const int id = NewAkteID(db.counters, etGeboorte);
    db.RunCommand(port, QString("INSERT INTO BSgeboorten (gebID, gebNaam) VALUES(%1, 'Peeters')").arg(id));
    // A text value for the integer key is refused. RunCommand's result is not checked, so the test
    // continues.
    db.RunCommand(port, "INSERT INTO BSgeboorten (gebID) VALUES('x')");  // not a key: fails
    // The in-memory counters sit outside the database transaction and are rolled back by hand from
    // the snapshot.
    db.counters.Restore(before);
  }
  EXPECT_EQ(db.CountRows(port, "BSgeboorten"), 0);
  EXPECT_EQ(db.counters.Get(cntGeboorten), 0);
}

}  // namespace

namespace {

// One text runs as one statement: a second statement after the first is refused, not run
// and not silently dropped; blanks, a closing ";" and comments may follow.
TEST_F(DatabaseFile, ATextWithASecondStatementIsRefused) {
  const QString path = NewDb();
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Open(path, false)));
  ASSERT_TRUE(IsOk(db.connection().ExecNative("INSERT INTO DBgemeenten VALUES(1,'Aalst','AAL')")));
  const struct {
    const char* sql;
    bool ok;
  } cases[] = {
      {"SELECT gemNaam FROM DBgemeenten", true},
      {"SELECT gemNaam FROM DBgemeenten;", true},
      {"SELECT gemNaam FROM DBgemeenten ;  \n", true},
      {"SELECT gemNaam FROM DBgemeenten; -- een opmerking", true},
      {"SELECT gemNaam FROM DBgemeenten; DELETE FROM DBgemeenten", false},
      {"SELECT gemNaam FROM DBgemeenten;DROP TABLE DBgemeenten;", false},
      {"SELECT gemNaam FROM DBgemeenten; ; ;DELETE FROM DBgemeenten", false},
      {"SELECT gemNaam FROM DBgemeenten; /* x */ -- y\n DELETE FROM DBgemeenten", false},
      {"SELECT gemNaam FROM DBgemeenten; onzin", false},
  };
  // Separators, blanks and comments after the first statement are accepted. Anything that parses
  // as a further statement, even garbage, refuses the whole text with kStatusQueryFailed and
  // kE_FAIL.
  for (const auto& c : cases) {
    Query q;
    const Status s = db.connection().Select(c.sql, q);
    EXPECT_EQ(s.ok(), c.ok) << c.sql;
    if (c.ok) {
      EXPECT_EQ(q.RecordCount(), 1) << c.sql;
    } else {
      EXPECT_EQ(s.message(), "Er is slechts één SQL opdracht toegelaten.") << c.sql;
      EXPECT_EQ(s.code(), kStatusQueryFailed) << c.sql;
      EXPECT_EQ(s.engineCode(), kE_FAIL) << c.sql;
    }
    // The accepted cases get a second statement appended, so every Execute here must fail.
    EXPECT_FALSE(db.connection().Execute(QString(c.sql) + (c.ok ? "\n; DELETE FROM DBgemeenten" : "")).ok()) << c.sql;
  }
  Query q;
  ASSERT_TRUE(IsOk(db.connection().Select("SELECT COUNT(*) FROM DBgemeenten", q)));
  // The one row is still there, so neither a DELETE nor the DROP ran in any case.
  EXPECT_EQ(q.FieldInt(0), 1);
}

}  // namespace
