/*
 * Maps record-type codes to their role codes with a fixed switch, marks the roles that may repeat,
 * and narrows the "Type akten" items for the person pages.
 */
#include "advsearch/adv_roles.h"

#include "model/record_type.h"

namespace vudad {

QList<int> AdvRolesOfType(int type) {
  switch (type) {
    case 1: return {1, 2, 3, 5};
    case 2: return {6, 7, 9, 10, 12, 13, 16};
    case 3: return {2, 3, 15, 16};
    case 4: return {1, 2, 3, 5, 17, 18, 21, 22};
    case 5: return {6, 7, 16, 20};
    case 6: return {2, 3, 15, 16};
    case 9:
    // Codes 9 and 10 share the same two roles.
    case 10: return {15, 16};
    default: return {};
  }
}

// Only kRolePartner and role code 20 may repeat.
bool RoleMayRepeat(int role) { return role == kRolePartner || role == 20; }

QList<KindItem> AdvKindItems(bool personPages, bool zoekBS, bool zoekPR, bool zoekIM) {
  const QList<KindItem> all = RecordKindItems(zoekBS, zoekPR, zoekIM);
  if (!personPages) return all;
  QList<KindItem> types;
  for (const KindItem& k : all)
    if (k.code >= 1) types.append(k);
  return types;
}

}  // namespace vudad
