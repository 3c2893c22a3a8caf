#include "import/definition_check.h"

#include <QMap>

#include "import/same_surname.h"

namespace vudad {

namespace {

const char* const kNotOfType =
    "De definitie van één of meerdere velden is niet consistent met het gekozen Excel type.";
const char* const kTwice = "Meerdere Excel velden hebben onterecht dezelfde definitie. ";
const char* const kIncompleteName =
    "Voor één of meerdere personen werd geen achternaam of voornaam gedefinieerd. Mogelijk is "
    "de optie om de naam automatisch in te vullen niet aangevinkt.";
const char* const kPrefixWithoutSurname =
    "Voor één of meerdere personen werd een voorvoegsel van een achternaam gedefinieerd, maar "
    "de achternaam zelf niet.";
const char* const kSplitPrefixRefused =
    "Een afzonderlijk veld voor het voorvoegsel van de achternaam voor de rol van \"%1\" kan "
    "niet correct gehanteerd worden. Dit is een limitatie van het programma.";

// The name columns of one person (role).
struct RoleNames {
  bool first = false;     // first names only (fdName_f)
  bool surname = false;   // a surname only (fdName_s, _snp, _stp, _sbp)
  bool combined = false;  // surname and first names in one column
  bool prefix = false;    // fdName_p
  bool bare = false;      // fdName_snp

  bool Complete() const { return combined || (first && surname); }
};

Status Refuse(UserPort& port, const QString& message) {
  port.ShowErrorMessage(message);
  return Status::Reported();
}

// The role that the same-surname option pairs with `role`, or exUndefined.
TExcelField SameSurnamePartner(TExcelField role) {
  for (const SameSurnamePair& p : SameSurnamePairs()) {
    if (p.main == role) return p.father;
    if (p.father == role) return p.main;
  }
  return exUndefined;
}

}  // namespace

Status CheckExcelDefinition(int excelType, const QList<TExcelExtField>& columns, UserPort& port,
                         bool sameSurname) {
  QList<TExcelExtField> defined;
  for (const TExcelExtField& c : columns)
    if (c.Field != exUndefined) defined.append(c);

  // 1. Every field belongs to the record type.
  if (const std::optional<FieldRange> range = DefinableFields(excelType)) {
    for (const TExcelExtField& c : defined)
      if (c.Field < range->first || c.Field > range->last)
        return Refuse(port, QString::fromUtf8(kNotOfType));
  }

  // 2. No meaning twice, except for the fields that may repeat.
  for (qsizetype i = 0; i < defined.size(); ++i)
    for (qsizetype j = i + 1; j < defined.size(); ++j)
      if (defined[i] == defined[j] && !MayRepeat(defined[i].Field))
        return Refuse(port, QString::fromUtf8(kTwice));

  QMap<int, RoleNames> roles;
  for (const TExcelExtField& c : defined) {
    if (!IsNameDetail(c.Details)) continue;
    RoleNames& r = roles[c.Field];
    if (c.Details == fdName_f) r.first = true;
    if (IsSurnameDetail(c.Details)) r.surname = true;
    if (IsCombinedNameDetail(c.Details)) r.combined = true;
    if (c.Details == fdName_p) r.prefix = true;
    if (c.Details == fdName_snp) r.bare = true;
  }

  // 3. A person's name is either in one column or in separate parts, not both.
  for (const RoleNames& r : roles)
    if (r.combined && (r.first || r.surname)) return Refuse(port, QString::fromUtf8(kTwice));

  // 4. Separate parts are complete: first names with a surname and the other way round.
  //    A person with first names only passes when the same-surname option takes the surname
  //    from its partner of the pair (main person and father) whose name is complete.
  for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
    const RoleNames& r = it.value();
    if (r.combined || (!r.first && !r.surname) || r.Complete()) continue;
    bool rescued = false;
    if (r.first && !r.surname && sameSurname) {
      const TExcelField partner = SameSurnamePartner(TExcelField(it.key()));
      rescued = partner != exUndefined && roles.value(partner).Complete();
    }
    if (!rescued) return Refuse(port, QString::fromUtf8(kIncompleteName));
  }

  // 5. A prefix column goes with a surname-without-prefix column, and the other way round.
  for (const RoleNames& r : roles)
    if (r.prefix != r.bare) return Refuse(port, QString::fromUtf8(kPrefixWithoutSurname));

  // 6. Persons stored as extra rows cannot have their prefix apart.
  for (const TExcelExtField& c : defined)
    if ((c.Details == fdName_p || c.Details == fdName_snp) && RefusesSplitPrefix(c.Field))
      return Refuse(port,
                    QString::fromUtf8(kSplitPrefixRefused).arg(ExcelFieldDisplayName(c.Field)));

  return Status::Ok();
}

}  // namespace vudad
