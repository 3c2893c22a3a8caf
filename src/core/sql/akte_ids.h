#pragma once
// New akte IDs from the key counters.

#include "sql/counters.h"

namespace vudad {

// Advances the type's counter and returns the akte ID it issues (types 1..10).
int NewAkteID(Counters& counters, int type);
// The akte ID the type's counter issued last, without advancing it; −1 for other types.
int LastAkteID(const Counters& counters, int type);

}  // namespace vudad
