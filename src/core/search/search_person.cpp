/*
 * Turns the search page's numeric codes into the Dutch texts and item lists its boxes show: name
 * operators, roles, record kinds and connectors between persons. Each name function indexes a
 * fixed table by the code and returns an empty string outside the table's range, so callers can
 * pass codes unchecked. The list functions fix the order in which the boxes present their items,
 * and this order need not follow the codes.
 */
#include "search/search_person.h"

#include "model/record_type.h"

namespace vudad {

QString NameOperatorName(int op) {
  static const char* const kNames[kNameOperatorCount] = {
      "Gelijk aan", "Bevat", "Begint met", "Eindigt op", "In de lijst",
      "SQL",        "Blanco", "Niet blanco", "Identiek aan", "Verschillend van", "Klinkt als"};
  return op >= 0 && op < kNameOperatorCount ? QString::fromUtf8(kNames[op]) : QString();
}

// Only codes 0 to kPageNameOperators - 1 (0..5) are offered, then "Klinkt als" (10) is appended
// out of numeric order, so codes 6..9 never appear in the page's boxes.
QList<int> PageNameOperators() {
  QList<int> ops;
  for (int op = 0; op < kPageNameOperators; ++op) ops.append(op);
  ops.append(noKlinktAls);
  return ops;
}

QString RoleName(int code) {
  static const char* const kNames[kRoleCount] = {"Eender welke persoon",
                                                 "Kind",
                                                 "Moeder",
                                                 "Vader",
                                                 "Ouder",
                                                 "Erkenner",
                                                 "Bruid",
                                                 "Bruidegom",
                                                 "Bruid of Bruidegom",
                                                 "Moeder van de bruid",
                                                 "Vader van de bruid",
                                                 "Ouder van de bruid",
                                                 "Moeder van de bruidegom",
                                                 "Vader van de bruidegom",
                                                 "Ouder van de bruidegom",
                                                 "Overledene",
                                                 "Partner/Ex-partner",
                                                 "Peter",
                                                 "Meter",
                                                 "Peetouder",
                                                 "Getuige",
                                                 "Plaatsvervanger van peter",
                                                 "Plaatsvervanger van meter",
                                                 "Huwelijkspartner",
                                                 "Huwelijkspartner (ovl)",
                                                 "Hoofdpersonage(s)"};
  return code >= 0 && code < kRoleCount ? QString::fromUtf8(kNames[code]) : QString();
}

QList<int> SearchPageRoles() {
  // Any person (0) and the main persons (25) come first, then 1..19, then 21 and 22 before 20.
  // That gives 24 entries, and roles 23 and 24 are not offered.
  QList<int> roles = {0, 25};
  for (int r = 1; r <= 19; ++r) roles.append(r);
  roles << 21 << 22 << 20;
  return roles;
}

QList<KindItem> RecordKindItems(bool zoekBS, bool zoekPR, bool zoekIM) {
  QList<KindItem> items;
  // Each item pairs the record type's name with its code. The order is "Alle akten", the enabled
  // group entries, then the types of each enabled family, so a family that is off contributes
  // neither its group nor its types.
  auto add = [&](int code) { items.append({AkteTypeName(code), code}); };
  add(kKindAlle);
  if (zoekBS) add(kKindBS);
  if (zoekPR) add(kKindPR);
  if (zoekIM) add(kKindIM);
  if (zoekBS)
    for (int t : {1, 2, 3}) add(t);
  if (zoekPR)
    for (int t : {4, 5, 6}) add(t);
  if (zoekIM)
    for (int t : {9, 10}) add(t);
  return items;
}

// Code 0, which person 1 carries, and any code outside 1..4 give an empty connector.
QString LogOpText(int logOp) {
  switch (logOp) {
    case 1: return QStringLiteral(" AND ");
    case 2: return QStringLiteral(" OR ");
    case 3: return QStringLiteral(" XOR ");
    case 4: return QStringLiteral(" NOT ");
    default: return QString();
  }
}

}  // namespace vudad
