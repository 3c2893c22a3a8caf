/*
 * Fills in missing surnames between each linked main person and the father, falling back to the
 * mother. SameSurnamePairs gives the field triples, ApplySameSurname settles one triple, and
 * ApplySameSurnameRule runs it over the name map of a row.
 */
#include "import/same_surname.h"

namespace vudad {

const QList<SameSurnamePair>& SameSurnamePairs() {
  static const QList<SameSurnamePair> pairs = {
      {gtNaam, gtVader, gtMoeder},      {otNaam, otVader, otMoeder},
      {htMan, htVaderMan, htMoederMan}, {htVrouw, htVaderVrouw, htMoederVrouw},
      {dtNaam, dtVader, dtMoeder},      {btNaam, btVader, btMoeder},
  };
  return pairs;
}

void ApplySameSurname(PersonName& main, PersonName& father, const PersonName& mother) {
  // The main person's surname is filled first, so the father's check below sees the main person's
  // own surname. For example, main {"", "Karel"} with father {"X", "Jan"} gives the main person
  // "X", and main {"X", "Karel"} with father {"", "Jan"} gives the father "X".
  if (main.surname.isEmpty())
    main.surname = father.firstNames.isEmpty() ? mother.surname : father.surname;
  if (father.surname.isEmpty() && !father.firstNames.isEmpty()) father.surname = main.surname;
}

void ApplySameSurnameRule(QHash<TExcelField, PersonName>& names) {
  for (const SameSurnamePair& p : SameSurnamePairs()) {
    const bool haveMain = names.contains(p.main);
    const bool haveFather = names.contains(p.father);
    if (!haveMain && !haveFather) continue;
    PersonName main = names.value(p.main);
    PersonName father = names.value(p.father);
    ApplySameSurname(main, father, names.value(p.mother));
    // A person the row did not hold is inserted only when it gained a surname, so empty entries
    // are never added to the map.
    if (haveMain || !main.surname.isEmpty()) names.insert(p.main, main);
    if (haveFather || !father.surname.isEmpty()) names.insert(p.father, father);
  }
}

}  // namespace vudad
