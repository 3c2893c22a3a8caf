#pragma once
// The text builders of a name comparison: the comparison after a field name (NameCondition),
// the accent-free pattern of a name (AccentPattern) and the variants of names with optional
// characters (ExpandOptionalChars). Pure functions: no database.

#include <QHash>
#include <QString>
#include <QStringList>

namespace vudad {

// The groups of letters that an accent-free search treats as equal, one group per item
// (lower-cased and trimmed on construction). A letter belongs to the last group holding it.
class AccentClasses {
 public:
  AccentClasses() = default;
  explicit AccentClasses(const QStringList& groups);
  // The default groups: "aàáâãäåæ, eèéêëæ,  iìíîï, oðòóôõöø, uùúûü, yýÿ, cç, nñ".
  static AccentClasses Default();
  // The group of a letter, or empty when it belongs to none.
  QString ClassOf(QChar c) const { return map_.value(c); }

 private:
  QHash<QChar, QString> map_;
};

// The accent-free LIKE pattern of a text: lower-cased, every letter of a group replaced by
// "[" group "]"; text between "[" and "]" is copied unchanged.
QString AccentPattern(const QString& text, const AccentClasses& classes);

// The comparison that follows a field name for a name operator (0..9) and a text:
// "='Peeters'", " LIKE '%Jan%'", " IN ('A','B')", " IS NULL " ... With `accents` (and an
// operator other than 8 and 9) the text is first replaced by its AccentPattern. Texts are
// quoted with SqlQuote; for 8 and 9 the text is a field reference and is written as it is
// when it is a plain (qualified) name, quoted otherwise.
QString NameCondition(int op, const QString& text, bool accents, const AccentClasses& classes);

// Every "?" stands for one optional character: the condition is repeated with each "?" as
// "_" and as nothing; the variants, sorted without regard to case and without adjacent
// duplicates, are joined by " OR " inside "(" ... ")". Without "?" the text is returned.
QString ExpandOptionalChars(const QString& condition);

// The variants ExpandOptionalChars joins, in its order; the text itself without "?".
QStringList OptionalCharVariants(const QString& text);

// True when a name holds one of the SQL wildcards "%", "?", "[", "]", "_".
bool HasSqlWildcard(const QString& text);

}  // namespace vudad
