/*
 * Cursor helpers for the cell parsers. Each reader takes the text and a position that it moves
 * forward, so a parser can chain SkipBlanks, ReadNumber, SkipSeparators and ReadLetters over one
 * cell. FoldAccents gives a comparable form of a word.
 */
#include "import/text_scan.h"

namespace vudad {

QString FoldAccents(const QString& text) {
  // Plain ASCII has no accents: lower-casing is all (the import folds millions of words).
  bool ascii = true;
  for (const QChar c : text)
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return text.toLower();
  // Lower-casing and then decomposing splits an accented letter into its base letter and combining
  // marks, and dropping the non-spacing marks keeps only the base. For example, "É" becomes "é",
  // which becomes "e" plus U+0301, which becomes "e".
  const QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(decomposed.size());
  for (QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out;
}

std::optional<int> ReadNumber(const QString& text, qsizetype& pos) {
  const qsizetype start = pos;
  long long value = 0;
  while (IsDigitAt(text, pos)) {
    // Only the first ten digits are added in, so value stays far below the long long limit however
    // long the run is. Such a run is rejected below anyway.
    if (pos - start < 10) value = value * 10 + (text[pos].unicode() - u'0');
    ++pos;
  }
  const qsizetype len = pos - start;
  // With nine digits the value is at most 999999999, which fits in int. "007" gives 7, and
  // "1234567890" gives nothing, with pos past all ten digits.
  if (len == 0 || len > 9) return std::nullopt;
  return int(value);
}

QString ReadLetters(const QString& text, qsizetype& pos) {
  const qsizetype start = pos;
  while (IsLetterAt(text, pos)) ++pos;
  return text.mid(start, pos - start);
}

void SkipBlanks(const QString& text, qsizetype& pos) {
  while (pos < text.size() && text[pos].isSpace()) ++pos;
}

// Any Unicode letter or digit stops this, so it also skips blanks. A non-ASCII digit stops it even
// though ReadNumber reads only ASCII digits.
void SkipSeparators(const QString& text, qsizetype& pos) {
  while (pos < text.size() && !text[pos].isLetterOrNumber()) ++pos;
}

}  // namespace vudad
