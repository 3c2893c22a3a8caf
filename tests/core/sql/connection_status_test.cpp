// What a failed statement hands back: the status code its callers pass on, the engine's code
// they test (some let one kind pass silently) and the engine's reason they log.
#include <gtest/gtest.h>

#include <functional>

#include "base/messages.h"
#include "base/recording_port.h"
#include "sql/connection.h"
#include "sql/database.h"
#include "support/status_ok.h"
#include "support/temp_db.h"

namespace vudad {
namespace {

class ConnectionStatus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(IsOk(db.connection().Create(dir.path("s.mdb"))));
    ASSERT_TRUE(IsOk(c().ExecNative("CREATE TABLE T (tID INTEGER PRIMARY KEY, tNaam TEXT)")));
    ASSERT_TRUE(IsOk(c().ExecNative("CREATE INDEX tNaamIdx ON T(tNaam)")));
  }
  Connection& c() { return db.connection(); }

  test::TempDir dir;
  Database db;
  RecordingPort port;
};

TEST_F(ConnectionStatus, AFailedStatementCarriesItsCodesAndTheEnginesReason) {
  Query q;
  struct Case {
    const char* what;
    std::function<Status(Connection&)> run;
    int code;
    unsigned engineCode;
    QString reason;  // a part of the message
  } cases[] = {
      {"Execute, no such table", [](Connection& c) { return c.Execute("DELETE * FROM Nergens"); }, kStatusCommandFailed,
       kE_FAIL, "Nergens"},
      {"Execute, a broken row", [](Connection& c) { return c.Execute("INSERT INTO T (tID) VALUES (1), (1)"); },
       kStatusCommandFailed, kE_FAIL, "UNIQUE"},
      {"Execute, removing a missing index", [](Connection& c) { return c.Execute("DROP INDEX geenIdx ON T"); },
       kStatusCommandFailed, kDB_E_ERRORSOCCURRED, "geenIdx"},
      {"Execute, two statements", [](Connection& c) { return c.Execute("DELETE FROM T; DELETE FROM T"); },
       kStatusCommandFailed, kE_FAIL, "Er is slechts één SQL opdracht toegelaten."},
      {"Select, no such column", [&q](Connection& c) { return c.Select("SELECT tNergens FROM T", q); },
       kStatusQueryFailed, kE_FAIL, "tNergens"},
      {"Select, two statements", [&q](Connection& c) { return c.Select("SELECT 1; SELECT 2", q); },
       kStatusQueryFailed, kE_FAIL, "Er is slechts één SQL opdracht toegelaten."},
      {"ExecNative, syntax", [](Connection& c) { return c.ExecNative("CREATE TABEL X (a)"); }, kStatusCommandFailed,
       kE_FAIL, "syntax"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Status s = k.run(c());
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.shown());
    EXPECT_EQ(s.code(), k.code);
    EXPECT_EQ(s.engineCode(), k.engineCode);
    EXPECT_TRUE(s.message().contains(k.reason)) << s.message().toStdString();
  }
  // A file another connection holds locked is a storage failure, not a failed statement.
  Connection other;
  ASSERT_TRUE(IsOk(other.Open(dir.path("s.mdb"), false)));
  ASSERT_TRUE(IsOk(other.ExecNative("BEGIN EXCLUSIVE")));
  ASSERT_TRUE(IsOk(c().ExecNative("PRAGMA busy_timeout = 0")));
  const Status locked = c().ExecNative("INSERT INTO T (tNaam) VALUES ('x')");
  EXPECT_EQ(locked.code(), kStatusCommandFailed);
  EXPECT_EQ(locked.engineCode(), kE_STORAGE);
  EXPECT_FALSE(locked.message().isEmpty());
  const Status begin = c().Begin();
  EXPECT_FALSE(begin.ok());
  EXPECT_EQ(begin.engineCode(), kE_STORAGE);
  EXPECT_EQ(c().TransactionDepth(), 0);
  ASSERT_TRUE(IsOk(other.ExecNative("ROLLBACK")));

  // Transaction control: a commit without a transaction fails without a reason.
  const Status commit = c().Commit();
  EXPECT_FALSE(commit.ok());
  EXPECT_TRUE(commit.message().isEmpty());
  ASSERT_TRUE(IsOk(c().Begin()));
  EXPECT_TRUE(IsOk(c().Commit()));
  EXPECT_EQ(c().TransactionDepth(), 0);

  // Closed, nothing runs and the person is told why.
  c().Close();
  const Status closed = c().Execute("DELETE FROM T");
  EXPECT_EQ(closed.code(), kStatusCommandFailed);
  EXPECT_EQ(closed.engineCode(), kE_FAIL);
  EXPECT_EQ(closed.message(), "De databank is niet geopend.");
}

// The wrappers log the engine's reason, show their own text and pass the engine's code on.
TEST_F(ConnectionStatus, TheWrappersLogTheReasonAndKeepTheEngineCode) {
  const Status command = db.ExecCommand(port, "DELETE * FROM Nergens");
  EXPECT_TRUE(command.shown());
  EXPECT_EQ(command.code(), kStatusCommandFailed);
  EXPECT_EQ(command.engineCode(), kE_FAIL);
  EXPECT_TRUE(port.logged("Nergens"));
  EXPECT_EQ(port.errors, QStringList{msg::CommandFailed()});

  port.errors.clear();
  const Status query = db.OpenQuery(port, "SELECT tNergens FROM T");
  EXPECT_TRUE(query.shown());
  EXPECT_EQ(query.code(), kStatusQueryFailed);
  EXPECT_EQ(query.engineCode(), kE_FAIL);
  EXPECT_TRUE(port.logged("tNergens"));
  EXPECT_EQ(port.errors, QStringList{msg::QueryFailed()});

  // The kind of failure the caller expects passes without a box; any other shows one.
  port.errors.clear();
  const Status ignored = db.ExecCommandIgnoring(port, "DROP INDEX geenIdx ON T", kDB_E_ERRORSOCCURRED);
  EXPECT_FALSE(ignored.ok());
  EXPECT_EQ(ignored.engineCode(), kDB_E_ERRORSOCCURRED);
  EXPECT_TRUE(port.errors.isEmpty());
  EXPECT_FALSE(db.ExecCommandIgnoring(port, "DROP INDEX geenIdx ON T", kE_FAIL).ok());
  EXPECT_EQ(port.errors, QStringList{msg::CommandFailed()});
}

}  // namespace
}  // namespace vudad
