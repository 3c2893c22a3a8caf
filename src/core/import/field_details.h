#pragma once
// The layout of a column's content beside its field: how a name is written (surname, comma,
// first names; first names then surname in capitals; ...), which parts a date column holds,
// or which part of a page number or remark it is. Stored by name in saved formats.

#include <QString>
#include <cstdint>
#include <optional>

namespace vudad {

enum TFieldDetails : std::uint8_t {
  fdUndefined = 0,
  fdName_f = 1,     // first name(s) only
  fdName_s = 2,     // full surname, prefix in front
  fdName_p = 3,     // surname prefix only
  fdName_fs = 4,    // first names then surname, no separator
  fdName_fcs = 5,   // the same, surname in capitals
  fdName_sf = 6,    // surname then first names, no separator
  fdName_csf = 7,   // the same, surname in capitals
  fdName_qvz = 8,   // surname, comma, first names (the standard layout)
  fdName_snp = 9,   // surname without prefix (goes with a prefix column)
  fdName_stp = 10,  // surname, comma, prefix
  fdName_sbp = 11,  // surname, blank, prefix
  fdDate_d = 12,
  fdDate_m = 13,
  fdDate_y = 14,
  fdDate_dmy = 15,
  fdDate_ymd = 16,
  fdDate_mdy = 17,
  fdDate_age = 18,
  fdBlad_1 = 19,
  fdBlad_2 = 20,
  fdBlad_3 = 21,
  fdOpm_1 = 22,
  fdOpm_2 = 23,
  fdOpm_3 = 24,
};
inline constexpr int kFieldDetailsCount = 25;
static_assert(fdName_qvz == 8 && fdName_sbp == 11 && fdDate_age == 18 && fdOpm_3 == 24,
              "detail ordinals are stored in saved formats and must not move");

// The member name ("fdName_qvz"), used in the settings file.
QString FieldDetailsName(TFieldDetails d);
// The detail with that member name (exact spelling); nothing for an unknown name.
std::optional<TFieldDetails> FieldDetailsByName(const QString& name);
// The suffix shown after the field name in the definition grid ("(achternaam)").
QString FieldDetailsSuffix(TFieldDetails d);

// Name layouts 1..11.
constexpr bool IsNameDetail(int d) { return d >= fdName_f && d <= fdName_sbp; }
// Layouts that hold both surname and first names in one column (4..8).
constexpr bool IsCombinedNameDetail(int d) { return d >= fdName_fs && d <= fdName_qvz; }
// Layouts that hold only the surname (2, 9, 10, 11).
constexpr bool IsSurnameDetail(int d) {
  return d == fdName_s || d == fdName_snp || d == fdName_stp || d == fdName_sbp;
}

}  // namespace vudad
