#pragma once
// Small text helpers shared by the cell parsers.

#include <QString>
#include <optional>

namespace vudad {

// The text lower-cased with accents removed ("Février" -> "fevrier").
QString FoldAccents(const QString& text);

// Reads the run of ASCII digits that starts at `pos` and moves `pos` past it. Returns the
// number, or nothing when the run is empty or too long to be a number (more than nine
// digits; `pos` still moves past the run).
std::optional<int> ReadNumber(const QString& text, qsizetype& pos);

// Moves `pos` past the run of letters that starts there; returns the run.
QString ReadLetters(const QString& text, qsizetype& pos);

// Moves `pos` past blanks (spaces and other white space).
void SkipBlanks(const QString& text, qsizetype& pos);

// Moves `pos` past characters that are neither letters nor digits.
void SkipSeparators(const QString& text, qsizetype& pos);

inline bool IsDigitAt(const QString& text, qsizetype pos) {
  return pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9';
}
inline bool IsLetterAt(const QString& text, qsizetype pos) {
  return pos < text.size() && text[pos].isLetter();
}

}  // namespace vudad
