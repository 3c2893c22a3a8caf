/*
 * Runs handed-over jobs on one worker thread, oldest first, and reports the first failure. Submit,
 * Finish, Failed and the worker share one mutex and one condition variable. Submit waits for room
 * or a failure. The worker runs each job without the lock and, on a failure, keeps its message and
 * drops the queue. Finish waits until the queue is empty and no job runs.
 */
#include "sql/write_behind.h"

#include <algorithm>

namespace vudad {

// A limit of zero or less becomes 1, so Submit can always queue a job. The thread starts in the
// body, after every member is initialized.
WriteBehind::WriteBehind(int maxWaiting) : maxWaiting_(std::max(1, maxWaiting)) {
  worker_ = std::thread([this] { Run(); });
}

WriteBehind::~WriteBehind() {
  // Finish first, so jobs queued before destruction still run before the worker is told to stop.
  Finish();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

bool WriteBehind::Submit(Job job) {
  std::unique_lock lock(mutex_);
  // One condition variable serves every wait, so each waiter re-checks its own condition and every
  // notify must be notify_all.
  changed_.wait(lock, [this] { return !error_.isEmpty() || int(jobs_.size()) < maxWaiting_; });
  if (!error_.isEmpty()) return false;
  jobs_.push_back(std::move(job));
  lock.unlock();
  changed_.notify_all();
  return true;
}

QString WriteBehind::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
  return error_;
}

bool WriteBehind::Failed() const {
  std::lock_guard lock(mutex_);
  return !error_.isEmpty();
}

void WriteBehind::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // The worker returns only when stopping and the queue is empty.
    if (jobs_.empty()) return;  // stopping, and nothing left
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    lock.unlock();
    changed_.notify_all();  // room for the next job
    // The job runs unlocked, so Submit can queue the next one meanwhile.
    const QString error = job();
    job = nullptr;  // whatever the job holds goes now, outside the lock
    lock.lock();
    running_ = false;
    if (!error.isEmpty()) {
      // Only the first failure is kept. Clearing the queue lets Finish return without running the
      // dropped jobs.
      if (error_.isEmpty()) error_ = error;
      jobs_.clear();
    }
    changed_.notify_all();
  }
}

}  // namespace vudad
