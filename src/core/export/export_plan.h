#pragma once
// What an export writes: per record type the instanties, tafels and akte IDs whose aktes go
// onto that type's sheet. The work bench's ticked rows and the results' akte IDs both become
// such a plan, so that both exports share the sheet writers.

#include <QVector>
#include <array>

#include "base/status.h"
#include "workbench/grid_selection.h"

namespace vudad {

class Catalogs;
class UserPort;

// The aktes of one type: of these instanties, of these tafels, or with these IDs.
struct AkteFilter {
  QVector<int> instanties;
  QVector<int> tafels;
  QVector<int> aktes;
  bool Empty() const { return instanties.isEmpty() && tafels.isEmpty() && aktes.isEmpty(); }
};

struct ExportPlan {
  std::array<AkteFilter, 11> types;  // indexed by record-type code 0..10
  // The types with a sheet writer (1..6, 9, 10) whose filter is not empty, in sheet order.
  QVector<int> SheetTypes() const;
  // Every type 1..10 that the selections named, also one without IDs.
  QVector<int> typesNamed;
};

// The plan of ticked units. An instantie (of any view) adds its ID to the filter of its
// type, a tafel its ID; a municipality or collection that was not expanded adds its
// instanties. A unit of every type (−3) adds to each type of its instantie. Empty slots
// (−99) are skipped; a unit of any other type is an error: "Fout met de databank. Het type
// akten (%d) is onbekend" (not shown yet).
Status PlanOfSelections(const Catalogs& catalogs, const TGridSelections& selections, ExportPlan& plan);

// The plan of a list of akte IDs, grouped by the type each ID carries; IDs of no type are
// left out.
ExportPlan PlanOfAkteIDs(const QVector<int>& ids);

}  // namespace vudad
