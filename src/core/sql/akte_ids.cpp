/*
 * Maps per-type key counter values to akte IDs through CounterIndexOfType and AkteIDFromCounter.
 */
#include "sql/akte_ids.h"

#include <QtGlobal>

#include "model/record_type.h"

namespace vudad {

int NewAkteID(Counters& counters, int type) {
  const int index = CounterIndexOfType(type);
  Q_ASSERT(index >= 0);
  // With assertions off, an unknown type returns 0 and advances no counter.
  if (index < 0) return 0;
  return AkteIDFromCounter(type, counters.Next(index));
}

int LastAkteID(const Counters& counters, int type) {
  const int index = CounterIndexOfType(type);
  if (index < 0) return -1;
  return AkteIDFromCounter(type, counters.Get(index));
}

}  // namespace vudad
