#pragma once
// One unit of writes: what an operation changes in the database file and the state in memory
// that goes with it land whole or not at all. The unit begins a transaction (a savepoint when
// one is open already) and keeps the key counters; an operation names whatever else it changes
// in memory (the catalogs, a tafel list) with Keep. When the unit is not committed — a failed
// statement, an early return, an exception — the transaction rolls back and every kept state,
// counters included, is put back as it was when the unit began.
// A unit belongs to the thread that made it, like its connection.

#include <QString>
#include <functional>
#include <vector>

#include "base/status.h"
#include "sql/counters.h"

namespace vudad {

class Database;
class UserPort;

class WriteUnit {
 public:
  // Begins the unit. When that fails, ok() is false and status() says why: "BEGIN" and the
  // engine's text are logged, and `failureText` (the standard database failure by default) is
  // the message the person will read.
  WriteUnit(UserPort& port, Database& db, QString failureText = {});
  // Rolls back and restores unless committed.
  ~WriteUnit();
  WriteUnit(const WriteUnit&) = delete;
  WriteUnit& operator=(const WriteUnit&) = delete;

  bool ok() const { return status_.ok(); }
  const Status& status() const { return status_; }

  // Keeps `state` as it is now, to put back when the unit does not land. The object must
  // outlive the unit.
  template <class T>
  void Keep(T& state) {
    restores_.push_back([&state, copy = state]() mutable { state = std::move(copy); });
  }

  // Writes the key counters with the rows (when `withCounters`) and commits. On failure the
  // unit rolls back and restores; "COMMIT" and the engine's text are logged and the status
  // carries the failure text, not yet shown.
  Status Commit(bool withCounters = true);
  // Gives the unit up now: rolls back and restores. Returns `why`, so that a failing
  // operation can write `return unit.Abandon(status);`.
  Status Abandon(Status why = {});

 private:
  void Restore();

  UserPort& port_;
  Database& db_;
  QString failureText_;
  Counters::Values counters_;
  std::vector<std::function<void()>> restores_;
  Status status_;
  bool open_ = false;
};

}  // namespace vudad
