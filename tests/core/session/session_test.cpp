/*
 * Tests how a Session opens, reopens and reports on database files that CreateNewDatabase builds
 * in a temporary directory, judged by what a RecordingPort collects as texts, errors, infos and
 * logged lines. The tests cover five areas: a failed opening wiping the previous database, the
 * file size report, refusal of Access files, read-only opening with its effect on the header
 * opening count, and the welcome text. A last table-driven test checks which database
 * FindDatabaseAtStart picks from the settings file, the configured path and a copy beside the
 * program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/recording_port.h"
#include "base/find_database.h"
#include "session/session.h"
#include "session/welcome_text.h"
#include "sql/access_file.h"
#include "sql/new_database.h"
#include "sql/statement.h"
#include "support/overview_fixture.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

// After a good opening and then a failed one, the session must hold no database, counters or
// catalogs from the first, yet still keep the good path. The two hooks count how often loading and
// closing run.
TEST(Session, AFailedOpeningLeavesNothingOfThePreviousDatabase) {
  test::TempDir dir;
  RecordingPort port;
  const QString good = dir.path("goed.mdb");
  ASSERT_TRUE(CreateNewDatabase(port, good, 0).ok());
  Session s;
  int loads = 0, closes = 0;
  s.afterOpen = [&](Session&) {
    ++loads;
    return Status::Ok();
  };
  s.afterClose = [&](Session&) { ++closes; };
  Status status = s.OpenDatabase(port, good);
  ASSERT_EQ(status.code(), 0);
  EXPECT_TRUE(s.DatabaseOpen());
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(port.texts().last().endsWith("De databank is open..."));
  // Planting a counter value and a catalog prefix gives the later checks something that the failed
  // opening must wipe.
  s.db().counters.SetInMemory(cntGeboorten, 5);
  s.catalogs().prefixes << "B";  // something of this database in the catalogs

  // A file holding plain text cannot be opened as a database, so this forces the failure path.
  QFile junk(dir.path("kapot.mdb"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("geen databank");
  junk.close();
  status = s.OpenDatabase(port, junk.fileName());
  EXPECT_NE(status.code(), 0);
  EXPECT_FALSE(s.DatabaseOpen());
  EXPECT_FALSE(s.db().IsOpen());
  EXPECT_EQ(s.db().counters.Get(cntGeboorten), 0);
  EXPECT_TRUE(s.catalogs().prefixes.isEmpty());
  EXPECT_GE(closes, 2);  // closed before the new opening and after its failure
  // afterOpen runs only for a successful opening, so the count stays at 1.
  EXPECT_EQ(loads, 1);
  // The path of the last good opening is kept.
  EXPECT_EQ(s.databasePath(), good);
}

// ThousandsText groups digits by three with dots and leaves numbers below 1000 alone, as 999
// against 1.234.567 shows.
TEST(Session, ReportDBFileSizeUsesThousandsSeparators) {
  EXPECT_EQ(ThousandsText(0), "0");
  EXPECT_EQ(ThousandsText(999), "999");
  EXPECT_EQ(ThousandsText(1234567), "1.234.567");
  test::TempDir dir;
  RecordingPort port;
  const QString path = dir.path("d.mdb");
  ASSERT_TRUE(CreateNewDatabase(port, path, 0).ok());
  Session s;
  Status status = s.OpenDatabase(port, path);
  ASSERT_EQ(status.code(), 0);
  const qint64 size = s.ReportDBFileSize(port, "voor");
  EXPECT_EQ(size, QFileInfo(path).size());
  // The report gives the byte size grouped by ThousandsText and the KB value by integer division,
  // e.g. 5000 bytes gives "5.000 bytes (4 KB)".
  EXPECT_TRUE(port.texts().last().endsWith(
      QString("Grootte van het bestand van de databank voor: %1 bytes (%2 KB)")
          .arg(ThousandsText(size))
          .arg(size / 1024)));
}

namespace {

// The first page of an Access file: a page header, then the engine's name.
void WriteAccessHead(const QString& path, const char* engine) {
  // The page is 4096 zero bytes, with bytes 0 and 1 set and the engine name copied in from offset
  // 4 without its terminating zero.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray page(4096, '\0');
  page[0] = 0;
  page[1] = 1;
  page.replace(4, int(qstrlen(engine)), engine);
  // engine[9] is the first letter after "Standard ": 'A' for "Standard ACE DB", 'J' for "Standard
  // Jet DB".
  page[0x14] = engine[9] == 'A' ? 2 : 1;  // the engine's version: Access 2007, Jet 4
  f.write(page);
}

// Reads hdrNumber of the hdrType=1 header row over a read-only connection; -1 on an opening
// failure or a missing row never equals a real count.
int HeaderOpenings(const QString& path) {
  Database db;
  if (!db.connection().Open(path, true).ok()) return -1;
  Statement st = db.connection().Prepare(QStringLiteral("SELECT hdrNumber FROM DBheader WHERE hdrType=1"));
  return st.Next() == Statement::Step::Row ? int(st.Int(0)) : -1;
}

}  // namespace

// Each fake Access header must be recognized by IsAccessDatabaseFile and refused by both the main
// and the secondary opening, with exactly one error naming the file and the conversion command.
TEST(Session, AnAccessFileIsNamedForWhatItIsAndNotRead) {
  test::TempDir dir;
  for (const char* engine : {"Standard Jet DB", "Standard ACE DB"}) {
    // engine[9] gives the two rounds separate files, "toegang J.mdb" and "toegang A.mdb".
    const QString path = dir.path(QStringLiteral("toegang %1.mdb").arg(engine[9]));
    WriteAccessHead(path, engine);
    EXPECT_TRUE(IsAccessDatabaseFile(path)) << engine;
    RecordingPort port;
    Session s;
    Status status = s.OpenDatabase(port, path);
    EXPECT_EQ(status.code(), kStatusCannotOpen);
    EXPECT_FALSE(s.DatabaseOpen());
    ASSERT_EQ(port.errors.size(), 1);
    EXPECT_TRUE(port.errors[0].contains("is een Microsoft Access databank")) << port.errors[0].toStdString();
    // It says how to go on.
    EXPECT_TRUE(port.errors[0].contains("vudad-cli convert")) << port.errors[0].toStdString();
    EXPECT_TRUE(port.errors[0].contains(QFileInfo(path).fileName()));
    // Not a header error: the file was never handed to the engine.
    EXPECT_FALSE(port.logged("hoofding"));
    // The secondary database refuses it the same way.
    port = RecordingPort();
    // The port was reset just before, so the error count of the secondary opening starts at zero.
    EXPECT_EQ(s.OpenSecondaryDatabase(port, path).code(), kStatusCannotOpen);
    EXPECT_FALSE(s.SecondaryOpen());
    ASSERT_EQ(port.errors.size(), 1);
    EXPECT_TRUE(port.errors[0].contains("Microsoft Access"));
  }
  // Our own files, empty files and missing files are no Access files.
  RecordingPort port;
  // The negative cases: a file this program created, a path that does not exist, and a zero-byte
  // file.
  ASSERT_TRUE(CreateNewDatabase(port, dir.path("eigen.mdb"), 0).ok());
  EXPECT_FALSE(IsAccessDatabaseFile(dir.path("eigen.mdb")));
  EXPECT_FALSE(IsAccessDatabaseFile(dir.path("weg.mdb")));
  // Opening the temporary QFile for writing creates the empty file, and destroying the temporary
  // closes it.
  QFile(dir.path("leeg.mdb")).open(QIODevice::WriteOnly);
  EXPECT_FALSE(IsAccessDatabaseFile(dir.path("leeg.mdb")));
}

// A read-only opening announces itself with one info and no error, allows reads, refuses writes
// and leaves the header opening count alone; a later writable opening raises it by one.
TEST(Session, AFileThatCannotBeWrittenIsOpenedForReadingAfterSayingSo) {
  test::TempDir dir;
  RecordingPort port;
  const QString path = dir.path("alleen lezen.mdb");
  ASSERT_TRUE(CreateNewDatabase(port, path, 0).ok());
  // Taken after creation, so whatever CreateNewDatabase did to the count is already in the
  // baseline.
  const int openings = HeaderOpenings(path);
  Session s;
  // A fresh port keeps the creation messages out of the info and error counts below.
  port = RecordingPort();
  ASSERT_TRUE(s.OpenDatabase(port, path, OpenMode::ReadOnly).ok()) << port.texts().join('\n').toStdString();
  EXPECT_TRUE(s.DatabaseOpen());
  EXPECT_TRUE(s.ReadOnly());
  EXPECT_TRUE(port.errors.isEmpty());
  ASSERT_EQ(port.infos.size(), 1);
  EXPECT_TRUE(port.infos[0].contains("alleen lezen")) << port.infos[0].toStdString();
  EXPECT_TRUE(port.logged("De databank is open..."));
  // Reading works, a write is refused by the engine and reported as a failed command.
  EXPECT_EQ(s.catalogs().gemeenten.Count(), 0);
  EXPECT_FALSE(s.db().ExecCommand(port, QStringLiteral("DELETE FROM DBgemeenten")).ok());
  s.CloseConnection();
  EXPECT_EQ(HeaderOpenings(path), openings);  // the opening was not counted in the file

  // Opened for writing, the count goes up as usual and the flag is off.
  ASSERT_TRUE(s.OpenDatabase(port, path).ok());
  EXPECT_FALSE(s.ReadOnly());
  s.CloseConnection();
  EXPECT_EQ(HeaderOpenings(path), openings + 1);
}

// Rewriting the hdrType=0 row to 4 gives the older file this test needs; a read-only opening
// cannot bring it up to date, so it must fail with kStatusCannotOpen and one error.
TEST(Session, AnOlderFileThatCannotBeWrittenIsRefused) {
  test::TempDir dir;
  RecordingPort port;
  const QString path = dir.path("oud.mdb");
  ASSERT_TRUE(CreateNewDatabase(port, path, 0).ok());
  {
    // The inner scope ends this Database before the session opens the same file.
    Database db;
    ASSERT_TRUE(IsOk(db.connection().Open(path, false)));
    ASSERT_TRUE(IsOk(db.connection().ExecNative("UPDATE DBheader SET hdrNumber=4 WHERE hdrType=0")));
  }
  Session s;
  port = RecordingPort();
  EXPECT_EQ(s.OpenDatabase(port, path, OpenMode::ReadOnly).code(), kStatusCannotOpen);
  EXPECT_FALSE(s.DatabaseOpen());
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(port.errors[0].contains("moet eerst worden bijgewerkt"));
}

// Without a database only the no-database text appears; with the fixture the text has exactly
// three lines, the first naming the file and the third giving the counts the fixture filled in.
TEST(Session, TheWelcomeTextTellsWhatTheOpenDatabaseHolds) {
  Session s;
  EXPECT_TRUE(WelcomeDatabaseText(s).startsWith("Er is geen databank geopend."));

  test::CatalogDb fixture;
  test::FillOverviewFixture(fixture);
  RecordingPort port;
  ASSERT_TRUE(s.OpenDatabase(port, fixture.path()).ok());
  const QStringList lines = WelcomeDatabaseText(s).split('\n');
  // Only the first and third lines are compared; the middle one is left free.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "Geopende databank: " + QFileInfo(fixture.path()).fileName());
  EXPECT_EQ(lines[2], "De databank bevat 97 akten uit 6 tafels, in 5 gemeenten en 2 verzamelingen.");

  test::TempDir dir;
  ASSERT_TRUE(CreateNewDatabase(port, dir.path("leeg.mdb"), 0).ok());
  // A read-only opening of an empty database adds "(alleen lezen)" after the file name and uses
  // the sentence for a database without records.
  ASSERT_TRUE(s.OpenDatabase(port, dir.path("leeg.mdb"), OpenMode::ReadOnly).ok());
  const QString text = WelcomeDatabaseText(s);
  EXPECT_TRUE(text.startsWith("Geopende databank: leeg.mdb (alleen lezen)\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("De databank bevat nog geen akten."));
}

// Each case pairs a start situation with the expected choice. A configured file that is missing
// falls back to Merovald.mdb when a copy sits beside the program, and gives NotFound with an empty
// path when none does; no settings file and nothing beside the program gives FirstStart.
TEST(FindDatabase, WhatTheStartDoesAboutTheDatabase) {
  test::TempDir dir;
  RecordingPort port;
  ASSERT_TRUE(CreateNewDatabase(port, dir.path("eigen.mdb"), 0).ok());
  const QString program = dir.path("programma");
  ASSERT_TRUE(QDir().mkpath(program));
  struct Case {
    bool settingsFile;
    QString configured;
    bool besideProgram;
    StartDatabase what;
    QString path;
  };
  const QString beside = QDir(program).filePath("Merovald.mdb");
  const Case cases[] = {
      {true, dir.path("eigen.mdb"), false, StartDatabase::Open, dir.path("eigen.mdb")},
      {true, dir.path("weg.mdb"), false, StartDatabase::NotFound, ""},
      {true, dir.path("weg.mdb"), true, StartDatabase::Open, beside},
      {false, "", false, StartDatabase::FirstStart, ""},
      {false, "", true, StartDatabase::Open, beside},
  };
  for (const Case& c : cases) {
    // Removed in every round so that a copy from an earlier case cannot decide a later one.
    QFile::remove(beside);
    if (c.besideProgram) {
      ASSERT_TRUE(QFile::copy(dir.path("eigen.mdb"), beside));
    }
    const DatabaseAtStart start = FindDatabaseAtStart(c.settingsFile, c.configured, program);
    EXPECT_EQ(start.what, c.what) << c.configured.toStdString();
    EXPECT_EQ(start.path, c.path);
  }
}
