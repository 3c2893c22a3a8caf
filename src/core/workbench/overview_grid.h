#pragma once
// The work bench's overview grid as a whole: the current view and its flags, the rows, the
// header and cell clicks (opening rows, sorting), the ticked rows and what they enable. The
// grid widget shows `rows()` and forwards the person's clicks here.

#include "workbench/grid_selection.h"
#include "workbench/overview_rows.h"

namespace vudad {

class Catalogs;
class UserPort;

// What the grid's pop-up menu offers for the ticked rows.
struct OverviewMenu {
  int checkedView = gvGemeente;  // gv1 / gv2 / gv3
  bool removeStructures = false;  // RemDataItem, with this caption
  QString removeStructuresCaption;
  bool removeData = false;        // "Gegevens verwijderen"
  bool exportData = false;        // "Gegevens exporteren"
  bool removeEmptyTafels = false; // "Lege tafels verwijderen"
  bool properties = false;        // "Eigenschappen"
};

// The work-bench actions that depend on the grid.
struct WerkbankActions {
  bool removeEnabled = false;  // "Tafel &verwijderen"
  bool exportEnabled = false;  // "Tafel &exporteren naar Excel"
};

class OverviewGrid {
 public:
  explicit OverviewGrid(Catalogs& catalogs);

  int view() const { return view_; }
  const OverviewRows& data() const { return data_; }
  const QVector<OverviewRow>& rows() const { return data_.rows; }
  // The current view's all-expanded flag, and the collection view's show-tables flag.
  bool allExpanded() const;
  bool showTables() const { return showTables_; }
  // The sort the grid applies on top of the display order: column, or −1 for none.
  int sortColumn() const { return sortColumn_; }
  bool sortDescending() const { return sortDescending_; }

  // Refills the rows for the current view (the ticks are cleared).
  void Fill();
  // Fill, then the ascending name order; after every change of the database.
  void ShowOverview();
  // Chooses view 1, 2 or 4 and shows it.
  void SetView(int view);

  // A click on the header of `column`; `fromUser` is false for the program's own calls. May
  // tell the person that opened rows are closed first. Nothing happens on an empty grid.
  void HeaderClick(int column, bool fromUser, UserPort& port);
  // A click on a cell: in column 2 of a municipality or collection row it opens or closes the
  // row and refills (returns true). Other cells change nothing.
  bool CellClick(int row, int column);

  void SetTicked(int row, bool ticked);
  int TickedCount() const;
  // The ticked units. With `expandTypes` a municipality, collection or instantie becomes one
  // entry per record type of each of its instanties.
  TGridSelections Selections(bool expandTypes) const;
  OverviewMenu Menu() const;
  WerkbankActions Actions() const;

 private:
  void NameSort(bool fromUser);
  void CloseAll();
  void ApplySort();

  Catalogs& catalogs_;
  int view_ = gvGemeente;
  bool allExpandedGem_ = false;
  bool allExpandedVzm_ = false;
  bool showTables_ = false;
  bool nameSortMark_ = false;
  int sortColumn_ = -1;
  bool sortDescending_ = false;
  OverviewRows data_;
};

}  // namespace vudad
