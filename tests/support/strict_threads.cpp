// Every test program runs with fatal thread refusals: a database connection, statement or
// bulk insert used from a thread it does not belong to stops the test with a message, in
// whatever build type, instead of only failing the call.
#include "sql/thread_owner.h"

namespace {
const bool kStrict = [] {
  vudad::SetThreadRefusalFatal(true);
  return true;
}();
}  // namespace
