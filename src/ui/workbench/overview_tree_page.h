#pragma once
// The "Overzicht" tab: the group box "Statistieken" with the overview tree (TreeView1), the
// buttons "Bijwerken" and "Wissen", and the bar chart per municipality.

#include <QWidget>

#include "workbench/overview_tree.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vudad {

class Catalogs;
class Database;
class OverviewChart;
class UserPort;

class OverviewTreePage : public QWidget {
  Q_OBJECT

 public:
  OverviewTreePage(UserPort& port, Database& db, Catalogs& catalogs, QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return tree_; }
  OverviewChart* Chart() const { return chart_; }

  // Rebuilds the tree and the chart with the sections in `sections` (0 empties both).
  void FillOverviewTree(int sections);
  // The chart follows the theme.
  void SetDarkTheme(bool dark);

 Q_SIGNALS:
  // A node naming an akte was clicked: "akte", "gebakte", "huwakte" or "ovlakte" and the ID.
  void akteRequested(const QString& kind, int id);

 private:
  void AddNode(QTreeWidgetItem* parent, const TreeNode& node);
  void NodeClicked(QTreeWidgetItem* item);

  UserPort& port_;
  Database& db_;
  Catalogs& catalogs_;
  QTreeWidget* tree_ = nullptr;
  OverviewChart* chart_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* clear_ = nullptr;
};

}  // namespace vudad
