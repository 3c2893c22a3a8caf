/*
 * Keeps the fixed list of record tables in the order a search visits them, and answers two
 * questions about it: which entry has a given record-type code, and whether a search of some kind
 * and group mask visits an entry. The list is built once, on first use, and lives for the whole
 * run, so the pointers SearchTableOfType hands out stay valid.
 */
#include "search/search_tables.h"

#include "search/search_person.h"

namespace vudad {

const QList<SearchTable>& SearchTables() {
  static const QList<SearchTable> kTables = {
      {1, "BSgeboorten", "geb", "", "", {}, kGroupBS, "BS Geboorten: "},
      {2, "BShuwelijken", "huw", "DBpartners", "par", {16}, kGroupBS, "BS Huwelijken: "},
      {3, "BSoverlijden", "ovl", "DBpartners", "par", {16}, kGroupBS, "BS Overlijdens: "},
      {4, "PRdopen", "dpn", "DBpersonen", "prs", {5, 22, 21}, kGroupPR, "PR Dopen: "},
      {5, "PRtrouwen", "trw", "DBpersonen", "prs", {20, 16}, kGroupPR, "PR Huwelijken: "},
      {6, "PRbegraven", "beg", "DBpersonen", "prs", {16}, kGroupPR, "PR Begrafenissen: "},
      {9, "IMrouwbrieven", "rbr", "DBpersonen", "prs", {16}, kGroupIM, "IM Rouwbrieven: "},
      {10, "IMbidprenten", "bpr", "DBpersonen", "prs", {16}, kGroupIM, "IM Bidprenten: "},
  };
  return kTables;
}

const SearchTable* SearchTableOfType(int type) {
  for (const SearchTable& t : SearchTables())
    if (t.type == type) return &t;
  return nullptr;
}

// A group bit that is off excludes the table whatever the kind. Otherwise kKindAlle or the table's
// own code selects it, and any other kind selects it only when it names the table's family. For
// example, kKindPR with kGroupPR in groups selects PRdopen (type 4).
bool TableSearched(const SearchTable& t, int kind, int groups) {
  if (!(groups & t.group)) return false;
  if (kind == kKindAlle || kind == t.type) return true;
  switch (t.group) {
    case kGroupBS: return kind == kKindBS;
    case kGroupPR: return kind == kKindPR;
    default: return kind == kKindIM;
  }
}

}  // namespace vudad
