#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "session/session.h"
#include "sql/new_database.h"
#include "support/temp_db.h"

using namespace vudad;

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
  s.db().counters.SetInMemory(cntGeboorten, 5);
  s.catalogs().prefixes << "B";  // something of this database in the catalogs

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
  EXPECT_EQ(loads, 1);
  // The path of the last good opening is kept.
  EXPECT_EQ(s.databasePath(), good);
}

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
  EXPECT_TRUE(port.texts().last().endsWith(
      QString("Grootte van het bestand van de databank voor: %1 bytes (%2 KB)")
          .arg(ThousandsText(size))
          .arg(size / 1024)));
}
