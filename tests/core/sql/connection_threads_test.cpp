// The thread contract of a connection: it belongs to the thread that opened it; while lent it
// belongs to the borrower alone; transaction control and closing stay with the owner and wait
// for the lend to end. Refusals are fatal in the test programs (death tests below) and, with
// fatal refusals off, fail the call loudly without touching the engine.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "sql/bulk_insert.h"
#include "sql/connection.h"
#include "sql/thread_owner.h"
#include "sql/write_behind.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// A connection with one table and one row, a statement and a bulk insert prepared on it, and
// a worker thread to lend it to.
struct Lendable {
  Lendable() {
    EXPECT_TRUE(IsOk(c.Create(dir.path("t.db"))));
    EXPECT_TRUE(IsOk(c.ExecNative("CREATE TABLE t (n INTEGER)")));
    EXPECT_TRUE(IsOk(c.ExecNative("INSERT INTO t VALUES (1)")));
    count = c.Prepare("SELECT count(*) FROM t");
    insert = std::make_unique<BulkInsert>(c, "t", QStringList{"n"});
  }
  // Runs `job` on the worker and waits for it; its failure message, or empty.
  QString OnWorker(std::function<QString()> job) {
    EXPECT_TRUE(worker.Submit(std::move(job)));
    return worker.Finish();
  }
  long long Rows() {
    Statement st = c.Prepare("SELECT count(*) FROM t");
    return st.Next() == Statement::Step::Row ? st.Int(0) : -1;
  }

  test::TempDir dir;
  Connection c;
  Statement count;
  std::unique_ptr<BulkInsert> insert;
  WriteBehind worker;
};

// Switches fatal refusals off for its lifetime and collects the critical messages meanwhile.
class NonFatalRefusals {
 public:
  NonFatalRefusals() {
    SetThreadRefusalFatal(false);
    previous_ = qInstallMessageHandler(&NonFatalRefusals::Collect);
  }
  ~NonFatalRefusals() {
    qInstallMessageHandler(previous_);
    SetThreadRefusalFatal(true);
  }
  static QStringList Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
  }

 private:
  static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(mutex_);
    if (type == QtCriticalMsg) messages_.append(text);
  }
  static inline std::mutex mutex_;
  static inline QStringList messages_;
  QtMessageHandler previous_ = nullptr;
};

TEST(ConnectionThreadsDeathTest, UseFromAThreadItDoesNotBelongToStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Misuse {
    const char* name;
    bool lent;  // lent to the worker first
    std::function<void(Lendable&)> act;
    const char* message;
  };
  const Misuse cases[] = {
      // While lent, the owner is refused at every entry point.
      {"Execute", true, [](Lendable& l) { (void)l.c.Execute("DELETE * FROM t"); }, "Connection::Execute"},
      {"Select", true, [](Lendable& l) { Query q; (void)l.c.Select("SELECT n FROM t", q); }, "Connection::Execute"},
      {"ExecNative", true, [](Lendable& l) { (void)l.c.ExecNative("DELETE FROM t"); }, "Connection::ExecNative"},
      {"Prepare", true, [](Lendable& l) { l.c.Prepare("SELECT n FROM t"); }, "Connection::Prepare"},
      {"handle", true, [](Lendable& l) { (void)l.c.handle(); }, "Connection::handle"},
      {"Statement::Next", true, [](Lendable& l) { l.count.Next(); }, "Statement::Next"},
      {"Statement::Bind", true, [](Lendable& l) { l.count.Bind(1, 5); }, "Statement::Bind"},
      {"Statement::Int", true, [](Lendable& l) { (void)l.count.Int(0); }, "Statement::Int"},
      {"BulkInsert::SetText", true, [](Lendable& l) { l.insert->SetText(0, "x"); }, "BulkInsert::SetText"},
      {"BulkInsert::Insert", true, [](Lendable& l) { l.insert->Insert(); }, "Statement::Next"},
      {"Begin", true, [](Lendable& l) { (void)l.c.Begin(); }, "Connection::Begin"},
      {"Close", true, [](Lendable& l) { l.c.Close(); }, "Connection::Close"},
      // The borrower may use it, but not begin, commit or roll back.
      {"Begin on the borrower", true,
       [](Lendable& l) { l.OnWorker([&] { return l.c.Begin().ok() ? QString() : QStringLiteral("-"); }); },
       "Connection::Begin"},
      {"Commit on the borrower", true,
       [](Lendable& l) { l.OnWorker([&] { return l.c.Commit().ok() ? QString() : QStringLiteral("-"); }); },
       "Connection::Commit"},
      {"Rollback on the borrower", true,
       [](Lendable& l) {
         l.OnWorker([&] {
           l.c.Rollback();
           return QString();
         });
       },
       "Connection::Rollback"},
      // Not lent: no other thread than the owner, neither the worker nor a third one.
      {"a statement on another thread", false,
       [](Lendable& l) { l.OnWorker([&] { return l.count.Next() == Statement::Step::Row ? QString() : "-"; }); },
       "Statement::Next"},
      {"a bulk insert on another thread", false,
       [](Lendable& l) { std::thread([&] { l.insert->SetInt(0, 2); }).join(); }, "Statement::Bind"},
      {"Execute on another thread", false,
       [](Lendable& l) { std::thread([&] { (void)l.c.Execute("DELETE * FROM t"); }).join(); },
       "Connection::Execute"},
  };
  for (const Misuse& m : cases) {
    SCOPED_TRACE(m.name);
    EXPECT_DEATH(
        {
          Lendable l;
          std::optional<ConnectionLend> lend;
          if (m.lent) lend.emplace(l.c, l.worker.WorkerId());
          m.act(l);
        },
        std::string("refused ") + m.message);
  }
}

TEST(ConnectionThreads, ALentConnectionWaitsForItsOwnerWithEverythingItHolds) {
  NonFatalRefusals nonFatal;
  Lendable l;
  ASSERT_TRUE(IsOk(l.c.Begin()));
  ASSERT_TRUE(IsOk(l.c.ExecNative("INSERT INTO t VALUES (2)")));
  {
    ConnectionLend lend(l.c, l.worker.WorkerId());
    ASSERT_TRUE(lend.ok());
    EXPECT_TRUE(l.c.IsLent());
    // The owner is refused without touching the engine.
    Query q;
    for (const Status& refused : {l.c.Execute("INSERT INTO t VALUES (3)"), l.c.Select("SELECT n FROM t", q),
                                  l.c.ExecNative("INSERT INTO t VALUES (3)")}) {
      EXPECT_FALSE(refused.ok());
      EXPECT_FALSE(refused.shown());
      EXPECT_EQ(refused.message(), ThreadRefusedMessage());
    }
    EXPECT_FALSE(l.c.Prepare("SELECT n FROM t").ok());
    EXPECT_EQ(l.c.handle(), nullptr);
    EXPECT_EQ(l.count.Next(), Statement::Step::Error);
    EXPECT_EQ(l.count.error(), ThreadRefusedMessage());
    l.insert->SetInt(0, 3);
    EXPECT_FALSE(l.insert->Insert());
    EXPECT_EQ(l.insert->Count(), 0);
    EXPECT_EQ(l.insert->error(), "t: " + ThreadRefusedMessage());
    // Transaction control and closing are refused: the transaction stays open and whole.
    EXPECT_FALSE(l.c.Begin().ok());
    EXPECT_FALSE(l.c.Commit().ok());
    l.c.Rollback();
    EXPECT_EQ(l.c.TransactionDepth(), 1);
    l.c.Close();
    EXPECT_TRUE(l.c.IsOpen());
    // Lent once at a time.
    WriteBehind other;
    EXPECT_FALSE(ConnectionLend(l.c, other.WorkerId()).ok());
    // Each refusal is reported once (Insert runs and resets its statement: two).
    const QStringList refusedOwner = NonFatalRefusals::Take();
    EXPECT_EQ(refusedOwner.size(), 14) << refusedOwner.join("\n").toStdString();

    // The borrower works inside the owner's transaction, with what was prepared before, but
    // cannot end it.
    EXPECT_EQ(l.OnWorker([&] {
      l.insert->SetInt(0, 4);
      if (!l.insert->Insert()) return l.insert->error();
      l.count.Reset();
      if (l.count.Next() != Statement::Step::Row || l.count.Int(0) != 3) return QStringLiteral("count");
      l.count.Reset();
      if (l.c.Begin().ok() || l.c.Commit().ok()) return QStringLiteral("transaction control");
      l.c.Rollback();
      return l.c.TransactionDepth() == 1 ? QString() : QStringLiteral("depth");
    }),
              QString());
    EXPECT_EQ(NonFatalRefusals::Take().size(), 3) << "Begin, Commit and Rollback on the borrower";
  }
  // Back with the owner: nothing of the refused calls happened, the borrower's row is there.
  EXPECT_FALSE(l.c.IsLent());
  EXPECT_EQ(l.c.TransactionDepth(), 1);
  EXPECT_EQ(l.Rows(), 3);
  ASSERT_TRUE(IsOk(l.c.Commit()));
  EXPECT_EQ(l.Rows(), 3);
  EXPECT_EQ(l.insert->Count(), 1);

  // Not lent, another thread is refused just the same.
  bool used = true;
  std::thread([&] { used = l.c.ExecNative("INSERT INTO t VALUES (5)").ok(); }).join();
  EXPECT_FALSE(used);
  EXPECT_EQ(l.Rows(), 3);
  const QStringList refused = NonFatalRefusals::Take();
  ASSERT_EQ(refused.size(), 1);
  EXPECT_TRUE(refused[0].contains("refused Connection::ExecNative")) << refused[0].toStdString();
}

}  // namespace
