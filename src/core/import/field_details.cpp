/*
 * Maps each TFieldDetails ordinal to its member name and its grid suffix through one table indexed
 * by that ordinal, so the table's row order must follow the enum. Lookup by name walks the same
 * table from the start.
 */
#include "import/field_details.h"

#include <array>

namespace vudad {

namespace {
struct DetailInfo {
  const char* name;
  const char* suffix;
};
// Row d belongs to detail d, which is why the array has kFieldDetailsCount rows and both getters
// index it directly with the ordinal.
constexpr std::array<DetailInfo, kFieldDetailsCount> kDetails = {{
    {"fdUndefined", "(onbekend)"},
    {"fdName_f", "(voornamen)"},
    {"fdName_s", "(achternaam)"},
    {"fdName_p", "(voorvoegsel)"},
    {"fdName_fs", "(voornamen achternaam)"},
    {"fdName_fcs", "(voornamen ACHTERNAAM)"},
    {"fdName_sf", "(achternaam voornamen)"},
    {"fdName_csf", "(ACHTERNAAM voornamen)"},
    {"fdName_qvz", "(achternaam -komma- voornamen)"},
    {"fdName_snp", "(achternaam zonder voorvoegsel)"},
    {"fdName_stp", "(naam -komma- voorvoegsel)"},
    {"fdName_sbp", "(naam voorvoegsel)"},
    {"fdDate_d", "(dag)"},
    {"fdDate_m", "(maand)"},
    {"fdDate_y", "(jaar)"},
    {"fdDate_dmy", "(dd mm jjjj)"},
    {"fdDate_ymd", "(jjjj mm dd)"},
    {"fdDate_mdy", "(mm dd jjjj)"},
    {"fdDate_age", "(leeftijd)"},
    {"fdBlad_1", "(deel 1)"},
    {"fdBlad_2", "(deel 2)"},
    {"fdBlad_3", "(deel 3)"},
    {"fdOpm_1", "(deel 1)"},
    {"fdOpm_2", "(deel 2)"},
    {"fdOpm_3", "(deel 3)"},
}};
}  // namespace

QString FieldDetailsName(TFieldDetails d) {
  // An ordinal of 25 or more, for example one cast from a stored number, gives an empty string
  // instead of reading past the table.
  return int(d) < kFieldDetailsCount ? QString::fromLatin1(kDetails[d].name) : QString();
}

std::optional<TFieldDetails> FieldDetailsByName(const QString& name) {
  // Exact, case-sensitive comparison with every row, fdUndefined included: "fdName_qvz" gives 8,
  // "fdname_qvz" gives nothing.
  for (int i = 0; i < kFieldDetailsCount; ++i)
    if (name == QLatin1String(kDetails[size_t(i)].name)) return TFieldDetails(i);
  return std::nullopt;
}

QString FieldDetailsSuffix(TFieldDetails d) {
  // Same bounds rule as the name. fdBlad_1 and fdOpm_1 share "(deel 1)", so a suffix alone does
  // not identify a detail.
  return int(d) < kFieldDetailsCount ? QString::fromUtf8(kDetails[d].suffix) : QString();
}

}  // namespace vudad
