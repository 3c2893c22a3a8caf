/*
 * Checks WriteBehind, which runs submitted jobs one at a time on its own worker thread, and
 * ConnectionLend, which hands a Connection to that worker for the life of the lend. Finish waits
 * for the queue and returns the first failing job's text, or an empty text when every job
 * succeeded. After a failure the queued jobs are dropped, Submit refuses new ones and Finish keeps
 * returning that error.
 */
#include "sql/write_behind.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <thread>

#include "sql/connection.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

TEST(WriteBehind, JobsRunInOrderOnTheWorkerAndStopAtTheFirstFailure) {
  WriteBehind behind(2);
  QStringList ran;  // only touched by the worker until Finish
  // Stays true unless some job runs on the submitting thread.
  std::atomic<bool> otherThread = true;
  const std::thread::id caller = std::this_thread::get_id();
  for (int i = 1; i <= 20; ++i)
    ASSERT_TRUE(behind.Submit([&, i] {
      ran << QString::number(i);
      if (std::this_thread::get_id() == caller) otherThread = false;
      return QString();
    }));
  EXPECT_EQ(behind.Finish(), QString());
  QStringList expected;
  for (int i = 1; i <= 20; ++i) expected << QString::number(i);
  EXPECT_EQ(ran, expected);
  EXPECT_TRUE(otherThread);

  // A failing job: what was queued behind it is dropped, and so is all that follows.
  ran.clear();
  std::atomic<bool> release = false;
  // This job spins until release is set, so the next job is surely queued behind it before it
  // fails.
  ASSERT_TRUE(behind.Submit([&] {
    while (!release) std::this_thread::yield();
    return QStringLiteral("mislukt");
  }));
  ASSERT_TRUE(behind.Submit([&] {
    ran << "na";
    return QString();
  }));
  release = true;
  EXPECT_EQ(behind.Finish(), QStringLiteral("mislukt"));
  EXPECT_TRUE(behind.Failed());
  // Refused at once: this job never runs, so ran stays empty.
  EXPECT_FALSE(behind.Submit([&] {
    ran << "later";
    return QString();
  }));
  EXPECT_EQ(behind.Finish(), QStringLiteral("mislukt"));
  EXPECT_TRUE(ran.isEmpty());
}

TEST(WriteBehind, ALentConnectionServesOnlyItsWorker) {
  test::TempDir dir;
  Connection c;
  ASSERT_TRUE(IsOk(c.Create(dir.path("w.db"))));
  ASSERT_TRUE(IsOk(c.ExecNative("CREATE TABLE t (n INTEGER)")));
  WriteBehind behind;
  {
    ConnectionLend lend(c, behind.WorkerId());
    ASSERT_TRUE(lend.ok());
    ASSERT_TRUE(behind.Submit([&] {
      return c.ExecNative("INSERT INTO t VALUES (1)").message();
    }));
    EXPECT_EQ(behind.Finish(), QString());
    // Still lent: this thread is refused without touching the handle (with fatal refusals
    // off; in the tests a refusal stops the program).
    SetThreadRefusalFatal(false);
    EXPECT_FALSE(c.ExecNative("INSERT INTO t VALUES (2)").ok());
    Query q;
    const Status refused = c.Select("SELECT n FROM t", q);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(), ThreadRefusedMessage());
    EXPECT_FALSE(c.Prepare("SELECT n FROM t").ok());
    SetThreadRefusalFatal(true);
  }
  // The lend ended at the closing brace, so this thread may use the connection again and reads the
  // row the worker inserted.
  Query q;
  ASSERT_TRUE(IsOk(c.Select("SELECT n FROM t", q)));
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.Row(0).value(0).toInt(), 1);
}
