/*
 * Turns status code numbers into their member names for display and problem texts, using one table
 * whose entry n names code n.
 */
#include "import/field_status.h"

#include <QStringList>
#include <array>

namespace vudad {

namespace {
// The 29 entries run from fcError to fcStrange in TFieldCodes order.
constexpr std::array<const char*, 29> kCodeNames = {
    "fcError",  "fcAbort", "fcDBY",        "fcDBL",         "fcDBA",    "fcGemCode",
    "fcPrefix", "fcValue", "fcIncomplete", "fcNonStandard", "fcNoSep",  "fcNoBlanks",
    "fcDay",    "fcMonth", "fcYear",       "fcHours",       "fcDays",   "fcWeeks",
    "fcMonths", "fcYears", "fcFirst",      "fcLast",        "fcListed", "fcQuestion",
    "fcAge",    "fcSex",   "fcNumber",     "fcLetter",      "fcStrange"};
}  // namespace

QString FieldCodeName(int code) {
  // Negative numbers and numbers of 29 or more give an empty string.
  if (code < 0 || code >= int(kCodeNames.size())) return {};
  return QString::fromLatin1(kCodeNames[size_t(code)]);
}

QString FieldStatusText(TFieldStatus status) {
  QStringList names;
  // Tests every code in bit order: {fcYear, fcDay} gives "fcDay, fcYear", and an empty status
  // gives an empty string.
  for (int c = 0; c < int(kCodeNames.size()); ++c)
    if (status.Has(TFieldCodes(c))) names << FieldCodeName(c);
  return names.join(", ");
}

}  // namespace vudad
