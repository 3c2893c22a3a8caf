// The whole-file operations: compaction, clearing and a new database with its options. Each
// lands whole or leaves the old file as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>

#include "base/recording_port.h"
#include "session/clear_database.h"
#include "session/compact_database.h"
#include "session/new_database_options.h"
#include "session/session.h"
#include "sql/compact_file.h"
#include "sql/counter_check.h"
#include "sql/database.h"
#include "sql/new_database.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing export shows up
// as mismatched lines rather than a crash.
QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh database with one municipality, one institution, one import record, 400
// births and one microfilm row, counters set to match, and the session holding it open.
class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.path("stamboom.mdb");
    ASSERT_TRUE(CreateNewDatabase(port, path, 0).ok());
    Exec("INSERT INTO DBgemeenten VALUES(1,'Aalst','AAL')");
    Exec("INSERT INTO DBinstanties (insID, insType, insNaam, insCode, insGem, insVerzameling) "
         "VALUES(10,1,'Aalst','AAL',1,-1)");
    Exec("INSERT INTO DBadded (addID, addInstantie, addType, addFileName, addRecords, addCurRecords) "
         "VALUES(1,10,1,'a.xlsx',400,400)");
    // The recursive CTE makes 400 births with gebID = i*8+1, from 9 up to 3201, each with a
    // 200-digit zero-padded name, so the rows take enough pages for compaction to shrink the file
    // measurably.
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400) "
         "INSERT INTO BSgeboorten (gebID, gebTafel, gebGemeente, gebInstantie, gebNaam) "
         "SELECT i*8+1, 1, 1, 10, printf('Naam%0200d', i) FROM n");
    Exec("INSERT INTO DBmicrofilms (micReferentie, micNummer, micBegin) VALUES ('FS-1', '004', 1850)");
    Exec("UPDATE DBCounters SET cntAdded=1, cntGemeenten=1, cntInstanties=10, cntGeboorten=400");
    ASSERT_TRUE(session.OpenDatabase(port, path).ok());
  }
  // Each call opens its own writable connection and asserts success, so setup steps run apart from
  // the session's connection.
  void Exec(const QString& sql) {
    Connection c;
    ASSERT_TRUE(IsOk(c.Open(path, false)));
    ASSERT_TRUE(IsOk(c.ExecNative(sql)));
  }
  // Reads the first column of the first row over a read-only connection; "?" marks a failed
  // prepare or no row and never equals an expected value.
  QString Value(const QString& sql) {
    Connection c;
    EXPECT_TRUE(IsOk(c.Open(path, true)));
    Statement st = c.Prepare(sql);
    return st.ok() && st.Next() == Statement::Step::Row ? st.Text(0) : QStringLiteral("?");
  }

  test::TempDir dir;
  QString path;
  RecordingPort port;
  Session session;
};

TEST_F(WholeFileTest, CompactionFreesTheSpaceOfDeletedRowsAndOpensTheDatabaseAgain) {
  // Only rows with gebID <= 81 remain, i from 1 to 10, hence the count of 10 checked below.
  ASSERT_TRUE(session.db().ExecCommand(port, "DELETE FROM BSgeboorten WHERE gebID > 81").ok());
  const qint64 before = QFileInfo(path).size();
  ASSERT_TRUE(CompactDatabase(port, session).ok()) << port.texts().join('\n').toStdString();
  EXPECT_LT(QFileInfo(path).size(), before);
  EXPECT_TRUE(session.DatabaseOpen());
  EXPECT_EQ(session.catalogs().instanties.Count(), 1);
  EXPECT_EQ(Value("SELECT count(*) FROM BSgeboorten"), "10");
  // The counter follows the rows left after compaction, not the 400 set in SetUp.
  EXPECT_EQ(Value("SELECT cntGeboorten FROM DBCounters"), "10");
  EXPECT_TRUE(port.logged(" KB gerecupereerd"));
  // Hidden files are listed too, so a leftover copy or journal beside the database would fail the
  // check.
  const QStringList files = QDir(dir.path("")).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(files, QStringList{"stamboom.mdb"});
}

// Compacting a file of 4096 'x' bytes must fail, log the error, keep the file at its size and
// leave no working copy in the directory.
TEST_F(WholeFileTest, AFailedCompactionLeavesTheFileAndRemovesTheCopy) {
  session.CloseConnection();
  const QString junk = dir.path("geen.mdb");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'x'));
  f.close();
  EXPECT_FALSE(CompactDatabaseFile(port, junk).ok());
  EXPECT_TRUE(port.logged("Fout tijdens het compacteren"));
  EXPECT_EQ(QFileInfo(junk).size(), 4096);
  QStringList files = QDir(dir.path("")).entryList(QDir::Files | QDir::Hidden);
  files.sort();
  EXPECT_EQ(files, (QStringList{"geen.mdb", "stamboom.mdb"}));
}

// The answer decides the outcome. No clears nothing, a statement failing part-way rolls everything
// back, Yes empties the data but keeps DBmicrofilms, and YesToAll clears that table too.
TEST_F(WholeFileTest, ClearingAsksAndEmptiesEverythingOrNothing) {
  port.answers = {Button::No};
  EXPECT_FALSE(ClearDatabase(port, session).ok());
  EXPECT_EQ(port.questions.last(), ClearQuestion());
  EXPECT_EQ(Value("SELECT count(*) FROM BSgeboorten"), "400");

  // A statement that fails half-way leaves every table as it was.
  Exec("CREATE TRIGGER geen BEFORE DELETE ON DBpersonen BEGIN SELECT RAISE(ABORT, 'nee'); END");
  Exec("INSERT INTO DBpersonen (prsID, prsRef, prsType) VALUES (1, 9, 5)");
  EXPECT_FALSE(ClearAllData(port, session.db(), true).ok());
  EXPECT_EQ(Value("SELECT count(*) FROM BSgeboorten"), "400");
  EXPECT_EQ(Value("SELECT count(*) FROM DBgemeenten"), "1");
  EXPECT_EQ(Value("SELECT cntGeboorten FROM DBCounters"), "400");
  Exec("DROP TRIGGER geen");

  port.answers = {Button::Yes};
  ASSERT_TRUE(ClearDatabase(port, session).ok()) << port.errors.join('\n').toStdString();
  for (const char* t : {"BSgeboorten", "DBgemeenten", "DBinstanties", "DBadded", "DBpersonen"})
    EXPECT_EQ(Value(QString("SELECT count(*) FROM %1").arg(t)), "0") << t;
  EXPECT_EQ(Value("SELECT count(*) FROM DBmicrofilms"), "1");
  // Concatenating the three counters gives "000" only when all three are zero.
  EXPECT_EQ(Value("SELECT cntID || cntGeboorten || cntInstanties FROM DBCounters"), "000");
  EXPECT_EQ(Value("SELECT hdrNumber FROM DBheader WHERE hdrID=2"), "1");  // reset, then the reopening
  EXPECT_TRUE(session.DatabaseOpen());
  EXPECT_EQ(session.catalogs().instanties.Count(), 0);

  port.answers = {Button::YesToAll};
  ASSERT_TRUE(ClearDatabase(port, session).ok());
  EXPECT_EQ(Value("SELECT count(*) FROM DBmicrofilms"), "0");
}

// A database without DBgrenzen: the repair leaves that counter alone and says so.
TEST_F(WholeFileTest, CounterRepairLeavesTheCounterOfAMissingTableAlone) {
  session.CloseConnection();
  Exec("DROP TABLE DBgrenzen");
  // cntGeboorten at 3 lies below the 400 births, so the repair must report and raise it, while
  // cntGrenzen stays 5 because its table is gone.
  Exec("UPDATE DBCounters SET cntGrenzen=5, cntGeboorten=3");
  ASSERT_TRUE(session.OpenDatabase(port, path).ok());
  const QStringList lines = TestCounters(port, session.db(), true);
  EXPECT_TRUE(lines.contains("Tabel DBgrenzen bestaat niet: teller 21 blijft 5")) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("ERR - BSgeboorten Max ID = 400 Teller = 3"));
  EXPECT_EQ(lines.last(), "Waar nodig, werden de tellers aangepast");
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
  // Both counters in one value: cntGrenzen untouched at 5, cntGeboorten raised to 400.
  EXPECT_EQ(Value("SELECT cntGrenzen || ',' || cntGeboorten FROM DBCounters"), "5,400");
}

// Boundaries blob: parts, a second header value, then per part its points as float pairs.
QByteArray Blob(const QList<QList<QPair<float, float>>>& parts, qint32 second) {
  // Every integer and every float bit pattern goes out as four little-endian bytes; one part of
  // two points gives 4 + 4 + 4 + 2*8 = 28 bytes.
  QByteArray b;
  auto put = [&b](qint32 v) {
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
  };
  auto putFloat = [&](float f) {
    qint32 bits;
    // memcpy moves the float's bits into an integer so that the same little-endian writer serves
    // both.
    std::memcpy(&bits, &f, 4);
    put(bits);
  };
  put(qint32(parts.size()));
  put(second);
  for (const auto& part : parts) {
    put(qint32(part.size()));
    for (const auto& p : part) {
      putFloat(p.first);
      putFloat(p.second);
    }
  }
  return b;
}

// The open database gets boundaries, a microfilm row, an extra table with an index and a view. The
// new database must have no births but carry the extra objects, while boundaries and microfilms go
// to export files beside it.
TEST_F(WholeFileTest, ANewDatabaseTakesTheOptionsExportsAndExtraObjectsAlong) {
  // Boundaries, an extra table and a stored query of the open database.
  {
    Statement st = session.db().connection().Prepare("INSERT INTO DBgrenzen (grsID, grsGemeente, grsNIScode, grsData) "
                                                     "VALUES (1, 'Aalst', '41002', ?1)");
    // One part with two points and second header value 7; 100000.125 fits a float exactly, so the
    // export can show it to five decimals.
    st.Bind(1, Blob({{{1.5f, 2.25f}, {-3.0f, 100000.125f}}}, 7));
    ASSERT_TRUE(st.Run()) << st.error().toStdString();
  }
  for (const char* sql : {"CREATE TABLE Extra (a, b)", "INSERT INTO Extra VALUES (1, 'x')", "CREATE INDEX ExtraA ON Extra(a)",
                          "CREATE VIEW Aalstenaars AS SELECT gebNaam FROM BSgeboorten"})
    ASSERT_TRUE(IsOk(session.db().connection().ExecNative(sql))) << sql;
  const NewDatabaseOffer offer = OfferOfOpenDatabase(port, session);
  EXPECT_TRUE(offer.exportGrenzen && offer.exportMicro && offer.copyObjects);

  // The doubled extension shows how the export name is formed: "nieuw.mdb.mdb" leads to
  // "nieuw_Grenzen.txt".
  const QString target = dir.path("nieuw.mdb.mdb");
  NewDatabaseOptions o;
  o.comSysText = true;
  o.exportGrenzen = o.exportMicro = o.copyObjects = true;
  // For this combination of flags the option word is pinned at 3.
  EXPECT_EQ(o.Word(), 3);
  // The ';' given here is the field separator of the BeeldInfo CSV and starts the first line of
  // the boundaries file.
  ASSERT_TRUE(CreateDatabaseWithOptions(port, session, target, o, QChar(';')).ok()) << port.errors.join('\n').toStdString();
  EXPECT_TRUE(QFileInfo(target).isFile());
  EXPECT_EQ(session.databasePath(), path);  // the open database stays open
  EXPECT_EQ(GrenzenExportPath(target), dir.path("nieuw_Grenzen.txt"));
  EXPECT_TRUE(port.logged("Grenzen staan in " + dir.path("nieuw_Grenzen.txt")));

  const QStringList grenzen = QString::fromUtf8(FileBytes(dir.path("nieuw_Grenzen.txt"))).split("\r\n");
  ASSERT_GE(grenzen.size(), 16);
  EXPECT_TRUE(grenzen[0].startsWith("; Export gemeentegrenzen DAVez 4i6 "));
  // From index 7, nine entries follow in order: the heading, the NIS code and the name, then 1,
  // the header value 7 and the point count 2. After them come the two points, each as two
  // right-aligned numbers with five decimals, and an empty entry.
  EXPECT_EQ(grenzen.mid(7, 9), (QStringList{"Gemeente", "41002", "Aalst", "1", "7", "2",
                                            "        1.50000          2.25000",
                                            "       -3.00000     100000.12500", ""}));
  const QStringList films = QString::fromUtf8(FileBytes(dir.path("nieuw_BeeldInfo.csv"))).split("\r\n");
  // The empty fields are the microfilm columns that SetUp left unset.
  EXPECT_EQ(films.value(0), "micReferentie;micNummer;micBegin;micEinde;micBladzijden;micTitel;micUrl");
  EXPECT_EQ(films.value(1), "FS-1;004;1850;;;;");

  // The new database: empty, with the extra table, its rows and index, and the stored query.
  Database made;
  // The new file is checked read-only through its own Database, apart from the session.
  ASSERT_TRUE(IsOk(made.connection().Open(target, true)));
  EXPECT_TRUE(made.TableExists("Extra"));
  EXPECT_TRUE(made.ProcedureNames().contains("Aalstenaars"));
  Query q;
  ASSERT_TRUE(IsOk(made.connection().Select("SELECT count(*) AS CNT FROM BSgeboorten", q)));
  EXPECT_EQ(q.FieldInt(QStringLiteral("CNT")), 0);
  ASSERT_TRUE(IsOk(made.connection().Select("SELECT b FROM Extra", q)));
  EXPECT_EQ(q.Field(0).toString(), "x");
  EXPECT_TRUE(made.IndexExists("a", "Extra"));
}

// A path is a file name: "file:x.mdb" is the file of that name, not x.mdb.
TEST(ConnectionPaths, APathThatLooksLikeAUriIsAFileName) {
  // The working directory is switched to the temporary directory so that relative names resolve
  // there, and it is restored at the end.
  test::TempDir dir;
  RecordingPort port;
  ASSERT_TRUE(CreateNewDatabase(port, dir.path("abc.mdb"), 0).ok());
  const QString old = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path("")));
  Connection c;
  // No file is literally named "file:abc.mdb", so the opening fails even though abc.mdb exists.
  EXPECT_FALSE(c.Open("file:abc.mdb", true).ok());
  ASSERT_TRUE(CreateNewDatabase(port, "file:abc.mdb?mode=memory", 0).ok());
  // The whole string, query part included, became the file name in the temporary directory.
  EXPECT_TRUE(QFileInfo(dir.path("file:abc.mdb?mode=memory")).isFile());
  EXPECT_TRUE(IsOk(c.Open("file:abc.mdb?mode=memory", true)));
  EXPECT_TRUE(QDir::setCurrent(old));
}

}  // namespace
