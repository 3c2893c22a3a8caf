#pragma once
// The kind of records a sheet holds, read from words in its column names.

#include <QStringList>

#include "model/record_type.h"

namespace vudad {

struct DetectedType {
  TExcelType type = etOnbekend;
  // A column name mentions "wijziging" or "gemeente".
  bool usesCode = false;
};

// Recognises the record type from the column names (case ignored): "bore" births, with "doop"
// baptisms; "huwelijk" marriages, with "getui" church marriages; "overlijden"/"overledene"
// deaths, with "sterf"/"gra" burials; "klein"/"groot" grandparents. Sheets with top headers
// and none of these are In Memoriam: "begraaf"/"plech" mourning letters, else memorial cards.
DetectedType DetectExcelType(const QStringList& columnNames, bool hasTopHeaders);

}  // namespace vudad
