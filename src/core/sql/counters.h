#pragma once
// The 29 key counters of the database, mirrored in memory. A counter holds the last value
// issued; new keys come from NextCounter and are saved with WriteCounters once an operation
// has finished its inserts. The row is read and written by column position, never by name.

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

inline constexpr int kCounterCount = 29;
// A counter above this value makes the opening warn that the database is nearly full.
inline constexpr std::int32_t kCounterWarningLimit = 132800000;
inline constexpr int kStatusCounterNearLimit = 7;

// Positions of the counters in DBCounters.
enum CounterIndex : int {
  cntID = 0, cntAdded, cntAddedEx, cntGemeenten, cntInstanties, cntDefs, cntVerbanden,
  cntGeboorten, cntHuwelijken, cntOverlijden, cntDopen, cntTrouwen, cntBegraven, cntPartners,
  cntOpmerkingen, cntNotities, cntNamen, cntVoorNamen, cntPersonen, cntPlaatsen, cntGrootouders,
  cntGrenzen, cntAanpassingen, cntVerzamelingen, cntOvlBerichten, cntRouwbrieven, cntBidprente,
  cntBronnen, cntErkenningen
};
static_assert(cntErkenningen == 28 && cntGeboorten == 7 && cntPersonen == 18 &&
              cntGrootouders == 20 && cntBidprente == 26);

class Counters {
 public:
  using Values = std::array<std::int32_t, kCounterCount>;

  // Reads the row into memory. Status 7 (not reported: a warning for the caller to show) when
  // a counter exceeds the warning limit, a reported query status when the row could not be
  // read, else 0.
  Status Read(UserPort& port, Database& db);
  // Stores all 29 values by position; a reported failure on a database error.
  Status Write(UserPort& port, Database& db);

  // Increments counter `i` in memory and returns the new value.
  std::int32_t Next(int i) { return ++values_[std::size_t(i)]; }
  std::int32_t Get(int i) const { return values_[std::size_t(i)]; }
  // Sets a counter and writes the row.
  Status Set(UserPort& port, Database& db, int i, std::int32_t value);
  Status Clear(UserPort& port, Database& db, int i) { return Set(port, db, i, 0); }
  // Sets a counter in memory only.
  void SetInMemory(int i, std::int32_t value) { values_[std::size_t(i)] = value; }

  // For operations that roll back: the values before they started.
  const Values& Snapshot() const { return values_; }
  void Restore(const Values& v) { values_ = v; }
  void Reset() { values_.fill(0); }

 private:
  Values values_{};
};

}  // namespace vudad
