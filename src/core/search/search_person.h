#pragma once
// A searched person and the codes the search page offers for it: name operators, roles in an
// akte and the kinds of akte to search.

#include <QList>
#include <QString>

namespace vudad {

// Name operators (items of the prefix boxes carry the code). The search page offers 0..5 and
// "Klinkt als".
enum TNameOperator : int {
  noGelijkAan = 0,
  noBevat = 1,
  noBegintMet = 2,
  noEindigtOp = 3,
  noInDeLijst = 4,
  noSQL = 5,
  noBlanco = 6,
  noNietBlanco = 7,
  noIdentiekAan = 8,
  noVerschillendVan = 9,
  // The name sounds like the one typed: its name key (model/name_key.h) is the same, so that
  // "Peeters" also finds Pieters and Peters, "Van Dyck" also Van Dijck.
  noKlinktAls = 10,
};
inline constexpr int kNameOperatorCount = 11;
inline constexpr int kPageNameOperators = 6;
// "Gelijk aan" .. "Verschillend van", "Klinkt als"; empty out of range.
QString NameOperatorName(int op);
// The operators of the search page's prefix boxes, in their order: 0..5, then "Klinkt als".
QList<int> PageNameOperators();

// Role codes 0..25 ("Eender welke persoon" .. "Hoofdpersonage(s)").
inline constexpr int kRoleCount = 26;
inline constexpr int kRoleAny = 0;
inline constexpr int kRoleMother = 2;
inline constexpr int kRoleFather = 3;
inline constexpr int kRoleErkenner = 5;
inline constexpr int kRoleBride = 6;
inline constexpr int kRoleGroom = 7;
inline constexpr int kRoleMotherOfBride = 9;
inline constexpr int kRoleFatherOfBride = 10;
inline constexpr int kRoleMotherOfGroom = 12;
inline constexpr int kRoleFatherOfGroom = 13;
inline constexpr int kRoleDeceased = 15;
inline constexpr int kRolePartner = 16;
inline constexpr int kRolePeter = 17;
inline constexpr int kRoleMeter = 18;
// Used only by the couple search: the male and the female adults of an akte.
inline constexpr int kRoleMaleAdults = 90;
inline constexpr int kRoleFemaleAdults = 91;
// The name of a role code 0..25; empty otherwise.
QString RoleName(int code);
// The roles of the search page's role boxes, in their order: 0, 25, 1..19, 21, 22, 20.
QList<int> SearchPageRoles();

// Record-kind codes: the three groups and "Alle akten" before the record types 1..10.
inline constexpr int kKindAlle = -3;
inline constexpr int kKindBS = -2;
inline constexpr int kKindPR = -1;
inline constexpr int kKindIM = 0;
// Group flags handed to the builder: which families are searched.
inline constexpr int kGroupBS = 2;
inline constexpr int kGroupPR = 4;
inline constexpr int kGroupIM = 32;

struct KindItem {
  QString text;
  int code = 0;
};
// The items of "Type akten" for the searched families: "Alle akten", the groups, the types.
QList<KindItem> RecordKindItems(bool zoekBS, bool zoekPR, bool zoekIM);

// One searched person.
struct TSearchPerson {
  // Bit 2: a surname is given; bit 1: a first name is given.
  int Names = 0;
  QString LastName;
  QString FirstName;
  // The comparison texts made by NameCondition.
  QString strLastName;
  QString strFirstName;
  int LastNamePrefix = noGelijkAan;
  int FirstNamePrefix = noBevat;
  // Role code; -1 marks an absent person.
  int Func = -1;
  // Connector before this person's condition: 0 none, 1 " AND ", 2 " OR ", 3 " XOR ", 4 " NOT ".
  int LogOp = 0;
  bool DoNoAccents = false;
  // "Klinkt als" on the surname compares the keys without particles: "Velde" also finds
  // Van de Velde and Vandevelde.
  bool CoreKey = false;

  bool HasLastName() const { return Names & 2; }
  bool HasFirstName() const { return Names & 1; }
};
using TSearchPersons = QList<TSearchPerson>;

inline constexpr int kNamesLast = 2;
inline constexpr int kNamesFirst = 1;

// The text of a connector code (" AND " ...); empty for 0 and codes out of range.
QString LogOpText(int logOp);

}  // namespace vudad
