#include "import/parse_sex.h"

#include <QStringList>

#include "import/text_scan.h"

namespace vudad {

namespace {

// Beginnings of words that name a sex outright. Checked before the letter tests, which
// would read "meisje" and "femme" as male for their "m".
const QStringList& FemaleStems() {
  static const QStringList stems = {"vrouw", "meisje", "meiske", "dochter", "fem", "fille"};
  return stems;
}
const QStringList& MaleStems() {
  static const QStringList stems = {"man", "zoon", "jongen", "fils", "garcon", "homme"};
  return stems;
}

bool AnyWordStartsWith(const QString& folded, const QStringList& stems) {
  qsizetype pos = 0;
  while (pos < folded.size()) {
    if (!folded[pos].isLetter()) {
      ++pos;
      continue;
    }
    const QString word = ReadLetters(folded, pos);
    for (const QString& s : stems)
      if (word.startsWith(s)) return true;
  }
  return false;
}

}  // namespace

ParsedSex ParseSex(const QString& text) {
  ParsedSex r;
  const QString t = FoldAccents(text.trimmed());
  if (AnyWordStartsWith(t, FemaleStems())) {
    r.code = kSexFemale;
  } else if (AnyWordStartsWith(t, MaleStems()) || t.contains(u'm')) {
    r.code = kSexMale;
  } else if (t.contains(u'v')) {
    r.code = kSexFemale;
  } else if (t.contains(u'?')) {
    r.code = kSexUnknown;
    return r;
  } else {
    bool blank = false;
    for (QChar c : t) blank |= c.isSpace();
    if (!blank) r.status.Include(fcError);
    return r;
  }
  r.status.Include(fcSex);
  return r;
}

}  // namespace vudad
