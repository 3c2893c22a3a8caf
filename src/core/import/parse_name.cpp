/*
 * Splits name texts into surname and first names, either by the standard rule of a comma or
 * semicolon (SplitName) or by the layout a column is given (ParseNameLayout), and joins a separate
 * prefix and bare surname of one row (PrefixSurnamePair). ParseNameLayout trims the text and lets
 * SplitLayout cut it, then adds fcQuestion, clears parts the format marks blank and sets fcLast
 * and fcFirst for the parts left non-empty. For fdName_qvz, SplitName sets all of these flags
 * itself. The word-based layouts work on NameWords, which keeps each word's place so that a split
 * cuts the original text and keeps what lies between words.
 */
#include "import/parse_name.h"

#include <QList>
#include <QSet>

namespace vudad {

namespace {

// Built once, on the first call; lookups lower-case the word, so every entry is written in lower
// case.
const QSet<QString>& PrefixWords() {
  static const QSet<QString> words = {
      "auf", "aus",  "aan",   "aande",  "by",     "bij",   "de",   "den",   "der",    "del",
      "des", "das",  "du",    "di",     "d'",     "el",    "in",   "int",   "in't",   "la",
      "las", "le",   "les",   "l'",     "'l",     "onder", "over", "overt", "over't", "op",
      "opt", "op't", "opde",  "'s",     "s'",     "'t",    "t'",   "te",    "ten",    "ter",
      "tot", "van",  "vande", "vander", "vanden", "ver",   "voor", "uit",   "uyt",    "uijt"};
  return words;
}

// Digits, blanks and commas end a word, while ' - . ? do not, so "d'", "in't", "Jan-Pieter" and
// "J." each stay one word.
bool IsNameChar(QChar c) {
  return c.isLetter() || c == u'\'' || c == u'-' || c == u'.' || c == u'?';
}

// A name word: a maximal run of letters and ' - . ? with its place in the text.
struct Word {
  qsizetype start;
  qsizetype end;
  QString text;
};

QList<Word> NameWords(const QString& t) {
  QList<Word> words;
  qsizetype i = 0;
  while (i < t.size()) {
    if (!IsNameChar(t[i])) {
      ++i;
      continue;
    }
    const qsizetype start = i;
    while (i < t.size() && IsNameChar(t[i])) ++i;
    // end is exclusive: "Jan van Dijk" gives (0,3,"Jan"), (4,7,"van"), (8,12,"Dijk").
    words.append({start, i, t.mid(start, i - start)});
  }
  return words;
}

// Every letter upper case, and at least one letter.
bool IsAllCapitals(const QString& word) {
  bool letter = false;
  for (QChar c : word) {
    if (!c.isLetter()) continue;
    letter = true;
    if (c.isLower()) return false;
  }
  // A word without letters, such as "?" or "-", is not taken as capitals, so the capital layouts
  // never start a surname there.
  return letter;
}

// Splits the text at the start of word k: first names before, surname from there on.
ParsedName SplitAt(const QString& t, const QList<Word>& w, int k) {
  ParsedName r;
  r.firstNames = t.left(w[k].start).trimmed();
  r.surname = t.mid(w[k].start).trimmed();
  return r;
}

// Splits after word k: surname up to and including it, first names after.
ParsedName SplitAfter(const QString& t, const QList<Word>& w, int k) {
  ParsedName r;
  r.surname = t.left(w[k].end).trimmed();
  r.firstNames = t.mid(w[k].end).trimmed();
  return r;
}

// First names followed by the surname, which starts at the first prefix word or else at
// the last word.
ParsedName FirstThenSurname(const QString& t, const QList<Word>& w) {
  ParsedName r;
  // With zero or one word the whole text, even an empty one, is first names.
  if (w.size() <= 1) {
    r.firstNames = t;
    return r;
  }
  if (IsPrefixWord(w[0].text)) {
    r.surname = t;
    return r;
  }
  // "Jan Pieter van Dijk" stops at "van" (k=2), giving "Jan Pieter" and "van Dijk"; "Jan Pieter
  // Dijk" finds no prefix and keeps the last word, "Dijk".
  int k = int(w.size()) - 1;
  for (int i = 1; i < int(w.size()); ++i) {
    if (IsPrefixWord(w[i].text)) {
      k = i;
      break;
    }
  }
  return SplitAt(t, w, k);
}

// The surname followed by first names: leading prefix words and the word after them.
ParsedName SurnameThenFirst(const QString& t, const QList<Word>& w) {
  ParsedName r;
  if (w.size() <= 1) {
    r.surname = t;
    return r;
  }
  int k = 0;
  while (k < int(w.size()) - 1 && IsPrefixWord(w[k].text)) ++k;
  return SplitAfter(t, w, k);
}

QString JoinPrefix(const QString& prefix, const QString& surname) {
  // An empty side drops the blank, so no stray space is left at either end.
  if (prefix.isEmpty()) return surname;
  if (surname.isEmpty()) return prefix;
  return prefix + u' ' + surname;
}

ParsedName SplitLayout(const QString& t, TFieldDetails layout) {
  ParsedName r;
  const QList<Word> w = NameWords(t);
  switch (layout) {
    case fdName_f:
      r.firstNames = t;
      break;
    case fdName_s:
    case fdName_p:
    case fdName_snp:
      r.surname = t;
      break;
    case fdName_fs:
      r = FirstThenSurname(t, w);
      break;
    case fdName_fcs: {
      int k = -1;
      for (int i = 0; i < int(w.size()); ++i) {
        // "Jan Pieter VAN DIJK" gives k=2 and surname "VAN DIJK".
        if (IsAllCapitals(w[i].text)) {
          k = i;
          break;
        }
      }
      // Without a word in capitals the surname is found as for the layout without capitals.
      r = k < 0 ? FirstThenSurname(t, w) : SplitAt(t, w, k);
      break;
    }
    case fdName_sf:
      r = SurnameThenFirst(t, w);
      break;
    case fdName_csf: {
      int k = -1;
      while (k + 1 < int(w.size()) && IsAllCapitals(w[k + 1].text)) ++k;
      r = k < 0 ? SurnameThenFirst(t, w) : SplitAfter(t, w, k);
      break;
    }
    case fdName_qvz:
      r = SplitName(t);
      break;
    case fdName_stp: {
      const qsizetype comma = t.indexOf(u',');
      // "Dijk, van" becomes "van Dijk"; without a comma the whole text is the surname.
      r.surname = comma < 0 ? t : JoinPrefix(t.mid(comma + 1).trimmed(), t.left(comma).trimmed());
      break;
    }
    case fdName_sbp:
      // The first word is the bare surname and the rest the prefix: "Dijk van den" gives "van den
      // Dijk".
      r.surname = w.size() <= 1 ? t : JoinPrefix(t.mid(w[0].end).trimmed(), w[0].text);
      break;
    default:
      break;
  }
  return r;
}

}  // namespace

bool IsPrefixWord(const QString& word) { return PrefixWords().contains(word.toLower()); }

ParsedName SplitName(const QString& text) {
  ParsedName r;
  const QString t = text.trimmed();
  if (t.contains(u'?')) r.status.Include(fcQuestion);
  qsizetype sep = -1;
  // The first comma or semicolon wins: in "Dijk; Jan, Piet" the first names are "Jan, Piet".
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == u',' || t[i] == u';') {
      sep = i;
      break;
    }
  }
  if (sep >= 0) {
    r.surname = t.left(sep).trimmed();
    r.firstNames = t.mid(sep + 1).trimmed();
    r.status.Include(fcLast);
    r.status.Include(fcFirst);
    return r;
  }
  // An empty text also takes this path and gets these flags and kProblemNoSep.
  r.surname = t;
  r.status.Include(fcError);
  r.status.Include(fcNoSep);
  bool blank = false;
  for (QChar c : t) blank |= c.isSpace();
  if (!blank) r.status.Include(fcNoBlanks);
  r.problemKind = kProblemNoSep;
  return r;
}

ParsedName ParseNameLayout(const QString& text, TFieldDetails layout, const TFormatDef& blank) {
  const QString t = text.trimmed();
  ParsedName r = SplitLayout(t, layout);
  // For fdName_qvz, SplitName has already set fcQuestion.
  if (layout != fdName_qvz) {
    if (t.contains(u'?')) r.status.Include(fcQuestion);
  }
  // Checked after the split, so each part is compared on its own.
  if (blank.IsExplicitBlank(r.surname)) r.surname.clear();
  if (blank.IsExplicitBlank(r.firstNames)) r.firstNames.clear();
  if (layout != fdName_qvz) {
    if (!r.surname.isEmpty()) r.status.Include(fcLast);
    if (!r.firstNames.isEmpty()) r.status.Include(fcFirst);
  }
  return r;
}

void PrefixSurnamePair::SetPrefix(const QString& prefix) {
  const QString p = prefix.trimmed();
  // A prefix starting with "*" is stored empty but still counts as given for Complete.
  prefix_ = p.startsWith(u'*') ? QString() : p;
  havePrefix_ = true;
}

void PrefixSurnamePair::SetSurname(const QString& surname) {
  const QString s = surname.trimmed();
  surname_ = s.startsWith(u'*') ? QString() : s;
  haveSurname_ = true;
}

QString PrefixSurnamePair::Surname() const { return JoinPrefix(prefix_, surname_); }

// Assigning a fresh object clears both texts and both flags.
void PrefixSurnamePair::Reset() { *this = PrefixSurnamePair(); }

}  // namespace vudad
