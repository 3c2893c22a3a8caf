#pragma once
// Lets a long write run behind the work that prepares it: the caller converts the next rows
// while one worker thread stores the last ones, so that both processor cores work on a large
// import. Jobs run on the worker one at a time and in the order they were handed over. While
// jobs may run, the caller leaves what they use alone (a connection is lent to the worker with
// Connection::LendTo) until Finish().
// After the first failed job the rest are dropped; the caller sees the failure at its next
// Submit or at Finish and rolls back as it would after a failed insert of its own.

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vudad {

class WriteBehind {
 public:
  // A job returns an empty string when it succeeded, else the engine's message.
  using Job = std::function<QString()>;

  // At most `maxWaiting` jobs wait for the worker; Submit blocks beyond that, which bounds the
  // memory the waiting rows take.
  explicit WriteBehind(int maxWaiting = 4);
  // Waits for the jobs handed over.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Hands a job over. False, without queueing it, once a job has failed.
  bool Submit(Job job);
  // Waits until every job has run or been dropped. Returns the first failure's message, or
  // an empty string. Whatever the jobs used is the caller's again afterwards.
  QString Finish();
  // Whether a job failed so far (without waiting).
  bool Failed() const;
  // The thread the jobs run on (to lend it the connection).
  std::thread::id WorkerId() const { return worker_.get_id(); }

 private:
  void Run();

  const int maxWaiting_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  bool running_ = false;  // a job is being run
  bool stopping_ = false;
  QString error_;
  std::thread worker_;
};

}  // namespace vudad
