#pragma once
// The roles the advanced person search offers per record type, and the record kinds of its
// "Type akten" box: on the date page every kind of the search page, on the person pages only
// the single record types.

#include <QList>

#include "search/search_person.h"

namespace vudad {

// The roles of a record type in code order (births: 1, 2, 3, 5; marriages: 6, 7, 9, 10, 12,
// 13, 16; ...); empty for a code that is no searched record type.
QList<int> AdvRolesOfType(int type);

// Roles that may be given to more than one person of a search: "Partner/Ex-partner" and
// "Getuige".
bool RoleMayRepeat(int role);

// The items of "Type akten": for the date page those of the search page, for the person
// pages the record types of the searched families.
QList<KindItem> AdvKindItems(bool personPages, bool zoekBS, bool zoekPR, bool zoekIM);

}  // namespace vudad
