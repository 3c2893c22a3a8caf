/*
 * Implements lending and refusal reporting for ThreadOwner. A lend stores the borrowing thread
 * atomically, and taking it back clears it. Every refusal logs the calling, owner and borrowing
 * threads as numbers, and it stops the program when refusals are fatal. The fatal switch is one
 * process-wide atomic, set on first use.
 */
#include "sql/thread_owner.h"

#include <QtGlobal>
#include <functional>

namespace vudad {

namespace {

bool DefaultFatal() {
#ifndef NDEBUG
  // Debug builds always start fatal; release builds only when the variable is set and non-empty.
  return true;
#else
  return !qEnvironmentVariableIsEmpty("VUDAD_STRICT_THREADS");
#endif
}

std::atomic<bool>& Fatal() {
  static std::atomic<bool> fatal{DefaultFatal()};
  return fatal;
}

unsigned long long Number(std::thread::id id) {
  // The empty id prints as 0, and other ids as their hash, which tells threads apart only within
  // one run.
  return id == std::thread::id() ? 0 : std::hash<std::thread::id>{}(id);
}

}  // namespace

QString ThreadRefusedMessage() {
  return QStringLiteral("De databank is in gebruik door een andere draad.");
}

void SetThreadRefusalFatal(bool fatal) { Fatal().store(fatal); }
bool ThreadRefusalFatal() { return Fatal().load(); }

bool ThreadOwner::LendTo(std::thread::id thread) {
  // Only the owner, while not lent, may lend, so a borrower cannot pass the lend on.
  if (thread == std::thread::id() || thread == owner_) return Refuse("Lend to no thread or to its owner", true);
  if (!CheckOwner("Lend")) return false;
  lentTo_.store(thread, std::memory_order_release);
  return true;
}

bool ThreadOwner::TakeBack() {
  if (std::this_thread::get_id() != owner_) return Refuse("TakeBack", true);
  lentTo_.store(std::thread::id(), std::memory_order_release);
  return true;
}

bool ThreadOwner::Refuse(const char* what, bool ownerOnly) const {
  const unsigned long long me = Number(std::this_thread::get_id());
  const unsigned long long owner = Number(owner_);
  const unsigned long long lent = Number(lentTo_.load());
  const char* rule = ownerOnly ? "only its owner, while not lent, may do this"
                               : "it belongs to one thread at a time";
  if (ThreadRefusalFatal())
    qFatal("database connection refused %s on thread %llx: %s (owner %llx, lent to %llx)", what, me, rule, owner,
           lent);
  qCritical("database connection refused %s on thread %llx: %s (owner %llx, lent to %llx)", what, me, rule, owner,
            lent);
  return false;
}

}  // namespace vudad
