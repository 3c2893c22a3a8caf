/*
 * Implements the explicit-blank test of a column rule and builds the fixed rule used for
 * In-Memoriam workbooks.
 */
#include "import/format_def.h"

namespace vudad {

bool TFormatDef::IsExplicitBlank(const QString& text) const {
  // Checked first because contains and startsWith with an empty string match every text, which
  // would blank every cell.
  if (TestString.isEmpty()) return false;
  switch (TestType) {
    case 0:
      return text.compare(TestString, Qt::CaseInsensitive) == 0;
    case 1:
      return text.contains(TestString, Qt::CaseInsensitive);
    case 2:
      return text.startsWith(TestString, Qt::CaseInsensitive);
    case 3:
      return text.endsWith(TestString, Qt::CaseInsensitive);
    default:
      return false;
  }
}

QStringList BlankRuleItems() {
  return {QStringLiteral("Gelijk aan"), QStringLiteral("Bevat"), QStringLiteral("Begint met"),
          QStringLiteral("Eindigt op")};
}

TFormatDef InMemoriamBlankRule() {
  TFormatDef def;
  // Type 2 is "Begint met", so a cell "** onbekend" counts as blank.
  def.TestType = 2;
  def.TestString = QStringLiteral("**");
  return def;
}

}  // namespace vudad
