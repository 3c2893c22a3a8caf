/*
 * Maps each record-type ordinal to its stored member name, its caption and its registry kind
 * through one table indexed by that ordinal.
 */
#include "import/excel_type.h"

#include <array>

namespace vudad {

namespace {
struct TypeInfo {
  const char* name;
  const char* display;
  int instantie;
};
// The rows are in TExcelType order because the ordinal is the index. The array size makes the
// compiler reject a table with more rows than kRecordTypeCount.
constexpr std::array<TypeInfo, kRecordTypeCount> kTypes = {{
    {"etOnbekend", "<onbekend>", -1},
    {"etGeboorte", "BS Geboorten", 1},
    {"etHuwelijk", "BS Huwelijken", 1},
    {"etOverlijden", "BS Overlijden", 1},
    {"etDoop", "PR Dopen", 2},
    {"etTrouw", "PR Trouwen", 2},
    {"etBegrafenis", "PR Begraven", 2},
    {"etGrootOuders", "BS Grootouders", 1},
    {"etOvlBerichten", "Overlijdensberichten", -1},
    {"etRouwBrieven", "Rouwbrieven", -1},
    {"etBidprenten", "Bidprenten", -1},
}};

bool InRange(int type) { return type >= 0 && type < kRecordTypeCount; }
}  // namespace

QString ExcelTypeName(int type) {
  return InRange(type) ? QString::fromLatin1(kTypes[size_t(type)].name) : QString();
}

// A linear, case-sensitive search: "etgeboorte" finds nothing.
std::optional<TExcelType> ExcelTypeByName(const QString& name) {
  for (int t = 0; t < kRecordTypeCount; ++t)
    if (name == QLatin1String(kTypes[size_t(t)].name)) return TExcelType(t);
  return std::nullopt;
}

// Out of range falls back to row 0, "<onbekend>".
QString ExcelTypeDisplayName(int type) {
  return QString::fromLatin1(InRange(type) ? kTypes[size_t(type)].display : kTypes[0].display);
}

int ExcelInstantieOfType(int type) { return InRange(type) ? kTypes[size_t(type)].instantie : -1; }

}  // namespace vudad
