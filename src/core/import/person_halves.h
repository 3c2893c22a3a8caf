#pragma once
// Persons stored as rows of their own (witnesses, partners, substitute godparents, ...) whose
// first names and surname stand in two columns: the two halves that follow each other in a
// row are one person, not two half-persons. A blank half still takes its place, so that the
// surname of the first witness never joins the first names of the second.

#include <QString>
#include <map>
#include <vector>

#include "import/excel_field.h"
#include "import/field_details.h"

namespace vudad {

class PersonHalves {
 public:
  struct Person {
    TExcelField field = exUndefined;
    QString surname, firstNames;
  };
  // True for a layout that holds one half of a name: the first names, or the surname.
  static bool IsHalf(TFieldDetails layout);

  // The next column of a person of `field` in the row, of a half layout, with its names
  // (empty for a blank cell). Appends to `out` the persons this completes.
  void Add(TExcelField field, TFieldDetails layout, const QString& surname, const QString& firstNames,
           std::vector<Person>& out);
  // At the end of the row: the halves that found no other half, as persons of their own.
  void Flush(std::vector<Person>& out);

 private:
  struct Pending {
    bool first = false;  // a first-names half (else a surname half)
    QString surname, firstNames;
  };
  std::map<int, Pending> pending_;  // by field
};

}  // namespace vudad
