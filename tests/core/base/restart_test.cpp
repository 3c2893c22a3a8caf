/*
 * Tests reading a process id from command-line arguments, waiting for another process to end, and
 * choosing a database file from a settings path or the program folder. The wait test starts a real
 * sleep child process, so it needs a sleep command on the path and relies on wall-clock timing.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include "base/find_database.h"
#include "base/restart.h"
#include "support/temp_db.h"

using namespace vudad;

TEST(Restart, PidFromArguments) {
  struct Case {
    QStringList args;
    qint64 pid;
  } cases[] = {
      {{"/pid:1234"}, 1234}, {{"-PID:77"}, 77},        {{"/pid", "55"}, 55},
      {{"x", "/Pid=9"}, 9},  {{"/pidx:3"}, 0},         {{"/pid:abc"}, 0},
      {{}, 0},               {{"pid:12"}, 0},          {{"/pid:-5"}, 0},
  };
  // The cases expect a /pid or -pid switch in any case, followed by ":" or "=" or by a separate
  // argument; a longer switch name, no leading slash or dash, a non-number or a negative number
  // all give 0.
  for (const Case& c : cases) EXPECT_EQ(PidFromArguments(c.args), c.pid) << c.args.join(' ').toStdString();
}

TEST(Restart, WaitsUntilTheOldProcessHasEnded) {
  QProcess sleeper;
  sleeper.start("sleep", {"0.4"});
  ASSERT_TRUE(sleeper.waitForStarted());
  const qint64 pid = sleeper.processId();
  // Reap it as soon as it ends, as the old instance's own parent would.
  QObject::connect(&sleeper, &QProcess::finished, [] {});
  QElapsedTimer t;
  t.start();
  // The reaper waits on another thread so the child is collected while this thread is blocked in
  // WaitForProcessEnd.
  std::thread reaper([&] { sleeper.waitForFinished(5000); });
  WaitForProcessEnd(pid);
  reaper.join();
  // 300 ms against a 0.4 s sleep leaves room for timer granularity.
  EXPECT_GE(t.elapsed(), 300);
  // A process that does not exist: no wait.
  t.restart();
  WaitForProcessEnd(pid);
  EXPECT_LT(t.elapsed(), 1000);
}

TEST(FindDatabase, SettingsPathThenProgramFolder) {
  test::TempDir dir;
  const QString beside = dir.path(kDefaultDatabaseName);
  // With neither the named file nor a default-named file in the folder, the result is empty.
  EXPECT_EQ(FindDatabaseFile(dir.path("weg.mdb"), dir.path("")), QString());
  QFile f(beside);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // A missing settings path falls back to the default name in the program folder.
  EXPECT_EQ(FindDatabaseFile(dir.path("weg.mdb"), dir.path("")), beside);
  const QString own = dir.path("eigen.mdb");
  QFile g(own);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.close();
  // An existing settings path wins over the file in the program folder.
  EXPECT_EQ(FindDatabaseFile(own, dir.path("")), own);
}
