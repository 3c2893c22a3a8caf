#include "import/parse_sex.h"

#include <QStringList>

#include "import/text_scan.h"

namespace vudad {

namespace {

// Beginnings of words that name a sex outright (Dutch, French, English, Spanish). Checked
// before the letter tests, which would read "meisje", "femme" and "mujer" as male for their
// "m", and "varón" as female for its "v".
const QStringList& FemaleStems() {
  static const QStringList stems = {"vrouw", "meisje", "meiske", "dochter", "fem", "fille", "woman", "girl",
                                    "daughter", "mujer", "hembra", "nina", "hija"};
  return stems;
}
const QStringList& MaleStems() {
  static const QStringList stems = {"man", "zoon", "jongen", "fils", "garcon", "homme", "boy", "son",
                                    "varon", "hombre", "nino", "hijo", "masc"};
  return stems;
}
// Single letters that stand for a sex as a word of their own: "F" (féminin, female).
const QStringList& FemaleLetters() {
  static const QStringList letters = {"f"};
  return letters;
}

bool AnyWordStartsWith(const QString& folded, const QStringList& stems, bool whole = false) {
  qsizetype pos = 0;
  while (pos < folded.size()) {
    if (!folded[pos].isLetter()) {
      ++pos;
      continue;
    }
    const qsizetype start = pos;
    while (pos < folded.size() && folded[pos].isLetter()) ++pos;
    const QStringView word = QStringView(folded).mid(start, pos - start);
    for (const QString& s : stems)
      if (s[0] == word[0] && (whole ? word == s : word.startsWith(s))) return true;
  }
  return false;
}

}  // namespace

ParsedSex ParseSex(const QString& text) {
  ParsedSex r;
  const QString t = FoldAccents(text.trimmed());
  if (AnyWordStartsWith(t, FemaleStems()) || AnyWordStartsWith(t, FemaleLetters(), true)) {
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
