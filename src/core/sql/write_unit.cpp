/*
 * Wraps one transaction with a snapshot of the key counters taken before Begin. Keep adds closures
 * that copy states back. Commit optionally writes the counters, then commits. Abandon, or the
 * destructor while still open, rolls back. Every path that does not land calls Restore: first the
 * counters, then the kept states in reverse order.
 */
#include "sql/write_unit.h"

#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"

namespace vudad {

WriteUnit::WriteUnit(UserPort& port, Database& db, QString failureText)
    : port_(port),
      db_(db),
      failureText_(failureText.isEmpty() ? msg::CommandFailed() : std::move(failureText)),
      counters_(db.counters.Snapshot()) {
  const Status e = db_.connection().Begin();
  if (e.ok()) {
    open_ = true;
    return;
  }
  port_.Info(QStringLiteral("BEGIN"));
  if (!e.message().isEmpty()) port_.Info(e.message());
  // open_ stays false, so the destructor skips the rollback and Commit returns this status.
  status_ = Status::Error(kStatusCommandFailed, failureText_).WithEngineCode(e.engineCode());
}

WriteUnit::~WriteUnit() {
  if (open_) (void)Abandon();
}

void WriteUnit::Restore() {
  db_.counters.Restore(counters_);
  // Put back in the reverse order of keeping, so that overlapping states end as they began.
  for (auto it = restores_.rbegin(); it != restores_.rend(); ++it) (*it)();
  restores_.clear();
}

Status WriteUnit::Commit(bool withCounters) {
  // This covers a unit that never began or has already ended. A second Commit after a success has
  // an ok status_, so it gets the plain failure text.
  if (!open_) return status_.ok() ? Status::Error(kStatusCommandFailed, failureText_) : status_;
  if (withCounters) {
    // Abandon(s) rolls back, restores and returns s, so the counter write's own status reaches the
    // caller.
    if (Status s = db_.counters.Write(port_, db_); !s.ok()) return Abandon(s);
  }
  if (const Status e = db_.connection().Commit(); !e.ok()) {
    // A failed commit has rolled the transaction back already.
    open_ = false;
    Restore();
    port_.Info(QStringLiteral("COMMIT"));
    if (!e.message().isEmpty()) port_.Info(e.message());
    status_ = Status::Error(kStatusCommandFailed, failureText_).WithEngineCode(e.engineCode());
    return status_;
  }
  open_ = false;
  // After a success the kept states are dropped, so nothing is copied back later.
  restores_.clear();
  return Status::Ok();
}

Status WriteUnit::Abandon(Status why) {
  if (open_) {
    db_.connection().Rollback();
    open_ = false;
  }
  Restore();
  // The default ok `why` leaves an earlier failure in status_.
  if (!why.ok()) status_ = why;
  return why;
}

}  // namespace vudad
