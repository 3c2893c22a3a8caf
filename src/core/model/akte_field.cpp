/*
 * Gives the text name of a TAkteField member and finds members by name, ignoring case. The name
 * table is built from the VUDAD_AKTE_FIELDS list, and the static_asserts pin the first member of
 * each group and the total count, so an added or removed member shifts a pinned value and stops
 * the build.
 */
#include "model/akte_field.h"

#include <QHash>
#include <array>

namespace vudad {

static_assert(gebID == 0);
static_assert(huwID == 21);
static_assert(ovlID == 49);
static_assert(dpnID == 70);
static_assert(trwID == 96);
static_assert(begID == 114);
static_assert(grtID == 136);
static_assert(bprID == 147);
static_assert(rbrID == 166);
static_assert(parID == 186);
static_assert(colID == 191);
static_assert(gemID == 197);
static_assert(insID == 200);
static_assert(addID == 217);
static_assert(opmID == 230);
static_assert(brnID == 233);
static_assert(erkID == 237);
static_assert(notID == 239);
static_assert(vrbID == 243);
static_assert(namID == 249);
static_assert(vrnID == 251);
static_assert(prsID == 254);
static_assert(pltID == 260);
static_assert(aanID == 262);
static_assert(vzmID == 269);
static_assert(micHoofd == 278);
static_assert(errUnknown == 279);
static_assert(kAkteFieldCount == 280);

namespace {

// Each member's identifier becomes its name.
#define VUDAD_AKTE_FIELD_NAME(name) #name,
constexpr std::array<const char*, kAkteFieldCount> kAkteFieldNames = {
    VUDAD_AKTE_FIELDS(VUDAD_AKTE_FIELD_NAME)};
#undef VUDAD_AKTE_FIELD_NAME

// Lower-cased name → member, built once.
const QHash<QString, TAkteField>& NameIndex() {
  // A function-local static, built once on the first call.
  static const QHash<QString, TAkteField> index = [] {
    QHash<QString, TAkteField> h;
    h.reserve(kAkteFieldCount);
    for (int i = 0; i < kAkteFieldCount; ++i)
      h.insert(QString::fromLatin1(kAkteFieldNames[i]).toLower(), TAkteField(i));
    return h;
  }();
  return index;
}

}  // namespace

QString AkteFieldName(TAkteField field) {
  // An out-of-range value gives the name of errUnknown rather than reading past the table.
  if (field < 0 || field >= kAkteFieldCount) field = errUnknown;
  return QString::fromLatin1(kAkteFieldNames[field]);
}

TAkteField AkteFieldByName(const QString& name) {
  // Unknown names give errUnknown.
  return NameIndex().value(name.toLower(), errUnknown);
}

}  // namespace vudad
