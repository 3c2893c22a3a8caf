/*
 * Builds the statistics tab: a tree in a group box beside a chart, split side by side with the
 * chart given the larger stretch. FillOverviewTree asks the core's function of the same name for
 * an OverviewTree of the chosen sections, copies its nodes into the tree widget recursively and
 * hands its chart data to the chart. Clicking a node whose text starts with an akte kind and a
 * number emits akteRequested for the owner.
 */
#include "workbench/overview_tree_page.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "sql/database.h"
#include "workbench/overview_chart.h"
#include "workbench/overview_icons.h"

namespace vudad {

OverviewTreePage::OverviewTreePage(UserPort& port, Database& db, Catalogs& catalogs, QWidget* parent)
    : QWidget(parent), port_(port), db_(db), catalogs_(catalogs) {
  auto* box = new QGroupBox(QStringLiteral("Statistieken"), this);
  tree_ = new QTreeWidget(box);
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  // Long entries are not cut off: the column is as wide as its text, with a scroll bar.
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tree_->header()->setStretchLastSection(false);
  tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  update_ = new QPushButton(QStringLiteral("Bijwerken"), box);
  update_->setObjectName(QStringLiteral("BijwerkenBtn"));
  clear_ = new QPushButton(QStringLiteral("Wissen"), box);
  clear_->setObjectName(QStringLiteral("WissenBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(update_);
  buttons->addWidget(clear_);
  buttons->addStretch();
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->addWidget(tree_);
  boxLayout->addLayout(buttons);

  chart_ = new OverviewChart(this);
  auto* split = new QSplitter(this);
  split->setObjectName(QStringLiteral("OverzichtSplit"));
  split->addWidget(box);
  split->addWidget(chart_);
  // Index 1 is the chart, so extra width goes mostly to it rather than to the tree.
  split->setStretchFactor(1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(split);

  connect(update_, &QPushButton::clicked, this, [this] { FillOverviewTree(kTreeAll); });
  connect(clear_, &QPushButton::clicked, this, [this] { FillOverviewTree(0); });
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { NodeClicked(item); });
}

// Depth first; a null parent puts the item at the top level of tree_, and the tree widget owns
// every item made here.
void OverviewTreePage::AddNode(QTreeWidgetItem* parent, const TreeNode& node) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
  item->setText(0, node.text);
  item->setIcon(0, OverviewIcon(node.icon));
  if (!node.hint.isEmpty()) item->setToolTip(0, node.hint);
  for (const TreeNode& child : node.children) AddNode(item, child);
}

void OverviewTreePage::FillOverviewTree(int sections) {
  // The wait cursor and disabled painting span the whole rebuild; nothing returns between here and
  // the restore at the end, so they always pair up.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  tree_->setUpdatesEnabled(false);
  tree_->clear();
  OverviewTree tree;
  (void)vudad::FillOverviewTree(port_, db_, catalogs_, sections, tree);
  for (const TreeNode& root : tree.roots) AddNode(nullptr, root);
  tree_->setUpdatesEnabled(true);
  chart_->SetData(tree.chart);
  QApplication::restoreOverrideCursor();
}

void OverviewTreePage::SetDarkTheme(bool dark) { chart_->SetDarkTheme(dark); }

// simplified() folds runs of spaces, so "Huwakte   123 x" gives the words "Huwakte", "123", "x"
// and emits ("huwakte", 123). A single word returns early, another first word is ignored, and
// "akte abc" fails toInt and emits nothing.
void OverviewTreePage::NodeClicked(QTreeWidgetItem* item) {
  if (!item) return;
  const QStringList words = item->text(0).simplified().split(QLatin1Char(' '));
  if (words.size() < 2) return;
  const QString kind = words[0].toLower();
  if (kind != QLatin1String("akte") && kind != QLatin1String("gebakte") && kind != QLatin1String("huwakte") &&
      kind != QLatin1String("ovlakte"))
    return;
  bool ok = false;
  const int id = words[1].toInt(&ok);
  if (ok) Q_EMIT akteRequested(kind, id);
}

}  // namespace vudad
