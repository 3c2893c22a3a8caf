#pragma once
// The sex column: "M", "Man", "vrouw", "meisje", "?", ...

#include <QString>

#include "import/field_status.h"

namespace vudad {

// Sex codes as the record tables store them.
inline constexpr int kSexNotGiven = 0;
inline constexpr int kSexMale = 1;
inline constexpr int kSexFemale = 2;
inline constexpr int kSexUnknown = 3;

struct ParsedSex {
  int code = kSexNotGiven;
  TFieldStatus status;
};

// Reads a sex: a word for a girl or woman ("vrouw", "meisje", "femme", "féminin", "mujer",
// or "F" alone) or a boy or man ("zoon", "jongen", "fils", "garçon", "varón") decides first;
// otherwise a text containing "m" is male, else one containing "v" female, else one
// containing "?" unknown; anything else is not given, and wrong when it has no blank.
ParsedSex ParseSex(const QString& text);

}  // namespace vudad
