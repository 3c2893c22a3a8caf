#pragma once
// The work bench's overview: the grid of the open database in one of its views (per
// municipality, per tafel, per collection) with footers and the pop-up menu. It shows what
// the core's OverviewGrid computes and tells its owner when the person asks for an operation
// on the ticked rows; the owner (the main window) performs it.

#include <QWidget>

#include "workbench/overview_grid.h"

class QAction;
class QLabel;
class QMenu;
class QTableView;
class QTableWidget;

namespace vudad {

class Catalogs;
class OverviewModel;
class UserPort;

class OverviewPage : public QWidget {
  Q_OBJECT

 public:
  OverviewPage(Catalogs& catalogs, UserPort& port, QWidget* parent = nullptr);

  OverviewGrid& Grid() { return grid_; }
  QTableView* GridView() const { return view_; }
  QTableWidget* Footer() const { return footer_; }
  QMenu* PopupMenu() const { return menu_; }

  // After every change of the database: refill and sort the names ascending.
  void ShowOverview();
  // Refills the rows of the current view (after the catalogs were re-read).
  void FillOverviewGrid();
  // Chooses the view (1 gemeente, 2 tafel, 4 verzameling) and shows it.
  void SetView(int view);
  void SetDarkTheme(bool dark);
  // Whether a database is open (what the line under an empty grid says).
  void SetDatabaseOpen(bool open);
  // The line that says why the grid is empty (hidden while it has rows).
  QLabel* EmptyText() const { return empty_; }

  // The ticked units for export and removal.
  TGridSelections GetGridSelections(bool expandTypes) const { return grid_.Selections(expandTypes); }
  // Works out the action states for the ticked rows and announces them.
  WerkbankActions HandleWerkbankActions();
  // Sets up the pop-up menu for the ticked rows (before it opens).
  void PrepareMenu();

 Q_SIGNALS:
  void viewChanged(int view);
  void werkbankActionsChanged(bool removeEnabled, bool exportEnabled);
  // The pop-up menu's operations on the ticked rows.
  void removeStructuresRequested();
  void removeDataRequested();
  void exportDataRequested();
  void removeEmptyTafelsRequested();
  void propertiesRequested();

 private:
  void HeaderClicked(int column);
  void CellClicked(const QModelIndex& index);
  void Refresh();
  void ShowFooters();
  void SyncFooterWidths();

  OverviewGrid grid_;
  UserPort& port_;
  OverviewModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  QTableWidget* footer_ = nullptr;
  QLabel* empty_ = nullptr;
  bool databaseOpen_ = false;
  QMenu* menu_ = nullptr;
  QAction* gv1_ = nullptr;
  QAction* gv2_ = nullptr;
  QAction* gv3_ = nullptr;
  QAction* remData_ = nullptr;
  QAction* remAkten_ = nullptr;
  QAction* expAkten_ = nullptr;
  QAction* remTafels_ = nullptr;
  QAction* showProps_ = nullptr;
  WerkbankActions lastActions_{};
  bool actionsAnnounced_ = false;
};

}  // namespace vudad
