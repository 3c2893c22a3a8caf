#include "import/row_problems.h"

namespace vudad {

void RowProblems::Add(int kind, TFieldStatus status, const QString& text) {
  if (kind == 0) return;
  problems_.append({status, text, kind});
  indicators_ |= kind;
  ++total_;
}

void RowProblems::NewRow() {
  problems_.clear();
  indicators_ = 0;
}

}  // namespace vudad
