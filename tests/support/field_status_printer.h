#pragma once
// Shows status sets by their code names in test failures.

#include <ostream>

#include "import/field_status.h"

namespace vudad {
inline void PrintTo(const TFieldStatus& s, std::ostream* os) {
  *os << "{" << FieldStatusText(s).toStdString() << "}";
}
}  // namespace vudad
