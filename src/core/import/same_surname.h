#pragma once
// The same-surname option of a column definition: when a main person (child, deceased,
// groom, bride) or the father has only first names defined, the surname comes from the
// other one, or from the mother.

#include <QHash>
#include <QList>
#include <QString>

#include "import/excel_field.h"

namespace vudad {

struct PersonName {
  QString surname;
  QString firstNames;
};

// A main person, the father and the mother that the option links: child of births and
// baptisms, deceased of deaths and burials, groom and bride of civil marriages, each with
// their own father and mother. These are the pairs the definition check accepts.
struct SameSurnamePair {
  TExcelField main;
  TExcelField father;
  TExcelField mother;
};
const QList<SameSurnamePair>& SameSurnamePairs();

// For one main person and the father: an empty surname of the main person becomes the
// father's when the father's first names are given, else the mother's; an empty surname
// of a father whose first names are given becomes the main person's.
void ApplySameSurname(PersonName& main, PersonName& father, const PersonName& mother);

// Applies the option to every pair whose main person or father the row holds; `names` maps
// the person fields of a row to the names read.
void ApplySameSurnameRule(QHash<TExcelField, PersonName>& names);

}  // namespace vudad
