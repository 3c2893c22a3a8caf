#pragma once
// The record tables a person search visits, in the order it visits them, with what the
// statement builder needs of each: prefix, side-table, the roles kept in the side-table, the
// family it belongs to and its log label.

#include <QList>
#include <QString>

namespace vudad {

struct SearchTable {
  int type;                 // record-type code 1..6, 9, 10
  QString table;            // "BSgeboorten"
  QString prefix;           // "geb"
  QString side;             // "DBpartners", "DBpersonen" or empty
  QString sidePrefix;       // "par", "prs" or empty
  QList<int> subtableRoles; // roles stored as rows of the side-table
  int group;                // kGroupBS, kGroupPR or kGroupIM
  QString label;            // "BS Geboorten: "

  bool births() const { return type == 1; }
  // Marriages: four name columns (groom, bride).
  bool marriage() const { return type == 2 || type == 5; }
  bool inMemoriam() const { return type == 9 || type == 10; }
  bool HasSide() const { return !side.isEmpty(); }
  bool IsSideRole(int role) const { return HasSide() && subtableRoles.contains(role); }
  // The column the date condition uses: <p>Datum, for In Memoriam <p>OvlDatum.
  QString DatePrefix() const { return inMemoriam() ? prefix + QStringLiteral("Ovl") : prefix; }
};

// Births, marriages, deaths, baptisms, church marriages, burials, mourning letters, memorial
// cards.
const QList<SearchTable>& SearchTables();
// The table of a record type, or null.
const SearchTable* SearchTableOfType(int type);

// True when a table is searched for a record kind (-3..10) and the group flags.
bool TableSearched(const SearchTable& t, int kind, int groups);

}  // namespace vudad
