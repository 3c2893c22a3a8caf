#pragma once
// Names of the record types as the import shows and stores them: the member names that
// saved formats write ("etGeboorte"), the captions of the type box, and the kind of
// registry a type's record numbers refer to.

#include <QString>
#include <optional>

#include "model/record_type.h"

namespace vudad {

// "etOnbekend" .. "etBidprenten"; empty out of range.
QString ExcelTypeName(int type);
// The type with that member name (exact spelling); nothing for an unknown name.
std::optional<TExcelType> ExcelTypeByName(const QString& name);
// The caption of the type box and the work bench: "<onbekend>", "BS Geboorten", ...,
// "Bidprenten"; "<onbekend>" out of range.
QString ExcelTypeDisplayName(int type);
// The kind of registry the record numbers refer to: 1 civil, 2 parish, -1 none.
int ExcelInstantieOfType(int type);

}  // namespace vudad
