#pragma once
// Which thread may use a database connection, and the statements prepared on it, at this
// moment: the thread that opened it, or, while it is lent (ConnectionLend), the one thread it
// is lent to and no other, not even the owner. The engine's own per-call lock is off (a
// connection is opened without it), so every entry point of Connection, Statement and
// BulkInsert asks here before it touches the engine.
//
// A use from any other thread is a programming error and is refused loudly: with fatal
// refusals (debug builds, the test programs, or VUDAD_STRICT_THREADS set in the environment)
// the program stops with a message that names the call; otherwise the message goes to the
// error output and the call fails as a failed statement does, without touching the engine.
//
// Thread contract: Permits, Check, CheckOwner and IsLent may be called from any thread;
// LendTo and TakeBack only from the owner (ConnectionLend does).

#include <QString>
#include <atomic>
#include <thread>

namespace vudad {

// The engine's message of a refused call, as a failed statement carries it.
QString ThreadRefusedMessage();

// Whether a refused use stops the program (true) or only fails the call (false).
void SetThreadRefusalFatal(bool fatal);
bool ThreadRefusalFatal();

class ThreadOwner {
 public:
  // Owned by the calling thread.
  ThreadOwner() : owner_(std::this_thread::get_id()) {}
  ThreadOwner(const ThreadOwner&) = delete;
  ThreadOwner& operator=(const ThreadOwner&) = delete;

  // Whether the calling thread may use the connection now.
  bool Permits() const {
    const std::thread::id me = std::this_thread::get_id();
    const std::thread::id lent = lentTo_.load(std::memory_order_acquire);
    return lent == std::thread::id() ? me == owner_ : me == lent;
  }
  // Permits(); else reports the refused `what` (a call's name) and returns false.
  bool Check(const char* what) const { return Permits() || Refuse(what, false); }
  // Whether the calling thread is the owner and the connection is not lent: what starting,
  // ending or undoing a transaction, closing and lending need. Else as Check.
  bool CheckOwner(const char* what) const {
    return (std::this_thread::get_id() == owner_ && !IsLent()) || Refuse(what, true);
  }
  bool IsLent() const { return lentTo_.load(std::memory_order_acquire) != std::thread::id(); }

  // Lends to `thread` (not the owner itself); false, reported, when that is refused.
  bool LendTo(std::thread::id thread);
  // Ends the lend; false, reported, when called from another thread than the owner.
  bool TakeBack();

 private:
  // Reports a refusal: fatal, or a critical message; returns false.
  bool Refuse(const char* what, bool ownerOnly) const;

  const std::thread::id owner_;
  std::atomic<std::thread::id> lentTo_{};
};

}  // namespace vudad
