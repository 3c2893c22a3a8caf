#pragma once
// The explicit-blank rule of a column definition: marker texts such as "NN" or "**" that
// stand for an empty cell.

#include <QString>
#include <QStringList>

namespace vudad {

struct TFormatDef {
  bool DoCase = false;  // stored with a format, never used
  // -1 no rule, 0 "Gelijk aan", 1 "Bevat", 2 "Begint met", 3 "Eindigt op".
  int TestType = -1;
  QString TestString;

  // True when `text` is such a marker, ignoring case: it equals the test string (0),
  // contains it (1), begins with it (2) or ends with it (3). An empty test string marks
  // nothing.
  bool IsExplicitBlank(const QString& text) const;

  friend bool operator==(const TFormatDef&, const TFormatDef&) = default;
};

// The items of the blank-rule box, in TestType order.
QStringList BlankRuleItems();
// The text the blank-rule edit field starts with.
inline QString DefaultBlankText() { return QStringLiteral("NN"); }
// The rule of In-Memoriam workbooks: a cell beginning with "**" is blank.
TFormatDef InMemoriamBlankRule();

}  // namespace vudad
