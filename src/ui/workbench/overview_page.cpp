/*
 * Builds the overview tab from a row-selecting grid view, a one-row footer table, a label for the
 * empty grid and a pop-up menu, all fed from the grid_ member. Each user action (header click,
 * glyph click, view choice) first goes to grid_, then Refresh reloads the model and copies the
 * sort indicator, footers, empty text and action states from the same grid state. The footer
 * follows the view's column widths and horizontal scroll position so its cells stay under their
 * columns. Menu entries perform nothing here: they emit request signals for the owner, and
 * PrepareMenu must run before the menu opens so its entries match the ticked rows.
 */
#include "workbench/overview_page.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/user_port.h"
#include "workbench/overview_model.h"
#include "workbench/overview_text.h"

namespace vudad {

namespace {

// A row is selected only by the left mouse button; the right one opens the menu.
class LeftClickTableView : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  // Presses of any other button are swallowed so they never move the selection; the context menu
  // still opens through customContextMenuRequested, which comes from the context-menu event, not
  // from this handler.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) QTableView::mousePressEvent(e);
  }
};

}  // namespace

OverviewPage::OverviewPage(Catalogs& catalogs, UserPort& port, QWidget* parent)
    : QWidget(parent), grid_(catalogs), port_(port) {
  // The model keeps a reference to grid_, a member already constructed before this body runs.
  model_ = new OverviewModel(grid_, this);
  view_ = new LeftClickTableView(this);
  view_->setObjectName(QStringLiteral("dbGrid"));
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->horizontalHeader()->setSectionsClickable(true);
  view_->horizontalHeader()->setStretchLastSection(true);
  // The type column stays in the model but is never shown; the footer hides the same column so
  // both tables keep the same column indexes.
  view_->setColumnHidden(colIdType, true);
  // The image columns: the 16-pixel icons + 2, at least 20.
  const int imageWidth = std::max(20, 16 + 2);
  view_->setColumnWidth(colSel, 24);
  view_->setColumnWidth(colID, 60);
  view_->setColumnWidth(colGlyph, imageWidth);
  view_->setColumnWidth(colName, 260);
  view_->setColumnWidth(colIcon, imageWidth);
  view_->setColumnWidth(colBegin, 80);
  view_->setColumnWidth(colEnd, 80);
  view_->setColumnWidth(colCount, 150);
  // The date column holds "dd-mmm-yyyy  hh:nn:ss" whole, in the rows and in the totals.
  view_->setColumnWidth(colDate, view_->fontMetrics().horizontalAdvance(QStringLiteral("00-mmm-0000  00:00:00")) + 24);

  // One row with the grid's column count, laid out under the view; ShowFooters fills it with the
  // totals from grid_.data().
  footer_ = new QTableWidget(1, kOverviewColumnCount, this);
  footer_->setObjectName(QStringLiteral("dbGridFooter"));
  footer_->horizontalHeader()->hide();
  footer_->verticalHeader()->hide();
  footer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  footer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  footer_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  footer_->setSelectionMode(QAbstractItemView::NoSelection);
  footer_->setFocusPolicy(Qt::NoFocus);
  footer_->setWordWrap(false);
  footer_->setColumnHidden(colIdType, true);
  // Fixed to one row's height plus 2 pixels, so the layout never gives it more room than the
  // totals line.
  footer_->setFixedHeight(footer_->verticalHeader()->defaultSectionSize() + 2);
  footer_->horizontalHeader()->setStretchLastSection(true);
  // With a minimum of 0, SyncFooterWidths can copy every width of the view, even narrow ones,
  // without the footer's header raising it.
  footer_->horizontalHeader()->setMinimumSectionSize(0);
  // Items are made once here; ShowFooters only changes their text and relies on every cell already
  // holding an item.
  for (int c = 0; c < kOverviewColumnCount; ++c) footer_->setItem(0, c, new QTableWidgetItem);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_);
  layout->addWidget(footer_);
  // Placed under the footer; Refresh and SetDatabaseOpen show it only while the grid has no rows.
  empty_ = new QLabel(this);
  empty_->setObjectName(QStringLiteral("dbGridEmpty"));
  empty_->setWordWrap(true);
  empty_->setTextFormat(Qt::PlainText);
  empty_->setMargin(6);
  layout->addWidget(empty_);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("gvMenu"));
  // The group makes the three view entries exclusive, so checking one unchecks the others.
  auto* views = new QActionGroup(this);
  gv1_ = menu_->addAction(QStringLiteral("Overzicht per gemeente"));
  gv2_ = menu_->addAction(QStringLiteral("Overzicht per tafel"));
  gv3_ = menu_->addAction(QStringLiteral("Overzicht per verzameling"));
  for (QAction* a : {gv1_, gv2_, gv3_}) {
    a->setCheckable(true);
    views->addAction(a);
  }
  connect(gv1_, &QAction::triggered, this, [this] { SetView(gvGemeente); });
  connect(gv2_, &QAction::triggered, this, [this] { SetView(gvTafel); });
  connect(gv3_, &QAction::triggered, this, [this] { SetView(gvVerzameling); });
  menu_->addSeparator();
  // Left without text; PrepareMenu sets its caption from the grid's menu data each time before the
  // menu opens.
  remData_ = menu_->addAction(QString());
  remAkten_ = menu_->addAction(QStringLiteral("Gegevens verwijderen"));
  expAkten_ = menu_->addAction(QStringLiteral("Gegevens exporteren"));
  remTafels_ = menu_->addAction(QStringLiteral("Lege tafels verwijderen"));
  showProps_ = menu_->addAction(QStringLiteral("Eigenschappen"));
  remData_->setObjectName(QStringLiteral("RemDataItem"));
  remAkten_->setObjectName(QStringLiteral("RemAktenItem"));
  expAkten_->setObjectName(QStringLiteral("ExpAktenItem"));
  remTafels_->setObjectName(QStringLiteral("RemTafels"));
  showProps_->setObjectName(QStringLiteral("ShowProps"));
  // Note the pairing: remData_ emits removeStructuresRequested, while remAkten_ emits
  // removeDataRequested.
  connect(remData_, &QAction::triggered, this, &OverviewPage::removeStructuresRequested);
  connect(remAkten_, &QAction::triggered, this, &OverviewPage::removeDataRequested);
  connect(expAkten_, &QAction::triggered, this, &OverviewPage::exportDataRequested);
  connect(remTafels_, &QAction::triggered, this, &OverviewPage::removeEmptyTafelsRequested);
  connect(showProps_, &QAction::triggered, this, &OverviewPage::propertiesRequested);

  // The menu is set up for the current ticks first; pos is in viewport coordinates, hence the
  // mapping through the viewport.
  connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    PrepareMenu();
    menu_->popup(view_->viewport()->mapToGlobal(pos));
  });
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &OverviewPage::HeaderClicked);
  connect(view_, &QAbstractItemView::clicked, this, &OverviewPage::CellClicked);
  // A tick changed through the model's setData re-evaluates whether remove and export are enabled.
  connect(model_, &OverviewModel::ticksChanged, this, [this] { HandleWerkbankActions(); });
  // The footer has no scroll bars of its own, so these two connections are the only way it follows
  // the view's column sizes and horizontal scrolling.
  connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { SyncFooterWidths(); });
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_->horizontalScrollBar(),
          &QScrollBar::setValue);
  // The widths set above were applied before the connection existed, so they are copied once by
  // hand.
  SyncFooterWidths();
  // The headers and the line under the grid from the start, also before any database is open.
  FillOverviewGrid();
}

// The model is reloaded first so the view's rows match grid_ before the sort indicator, footers
// and empty text are read from it; a negative sort column hides the indicator.
void OverviewPage::Refresh() {
  model_->Reload();
  QHeaderView* h = view_->horizontalHeader();
  h->setSortIndicatorShown(grid_.sortColumn() >= 0);
  if (grid_.sortColumn() >= 0)
    h->setSortIndicator(grid_.sortColumn(), grid_.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
  ShowFooters();
  empty_->setText(EmptyOverviewText(grid_.view(), databaseOpen_));
  empty_->setVisible(grid_.rows().empty());
  // Last, so the announced states match the rows just shown; it emits only when they changed.
  HandleWerkbankActions();
}

// Only the label follows the flag; the rows are not reloaded, so its visibility still follows the
// rows grid_ already holds.
void OverviewPage::SetDatabaseOpen(bool open) {
  databaseOpen_ = open;
  empty_->setText(EmptyOverviewText(grid_.view(), databaseOpen_));
  empty_->setVisible(grid_.rows().empty());
}

void OverviewPage::ShowOverview() {
  grid_.ShowOverview();
  Refresh();
}

void OverviewPage::FillOverviewGrid() {
  grid_.Fill();
  Refresh();
}

// The checks are taken from grid_.view() rather than from the argument, so the menu shows the view
// the grid holds; viewChanged is emitted only after the redraw.
void OverviewPage::SetView(int view) {
  grid_.SetView(view);
  gv1_->setChecked(grid_.view() == gvGemeente);
  gv2_->setChecked(grid_.view() == gvTafel);
  gv3_->setChecked(grid_.view() == gvVerzameling);
  Refresh();
  Q_EMIT viewChanged(grid_.view());
}

void OverviewPage::SetDarkTheme(bool dark) { model_->SetDarkTheme(dark); }

void OverviewPage::HeaderClicked(int column) {
  // Sorting is decided inside grid_; the page only redraws afterwards, which also updates the sort
  // indicator.
  grid_.HeaderClick(column, true, port_);
  Refresh();
}

void OverviewPage::CellClicked(const QModelIndex& index) {
  // Only clicks on the glyph column go to the grid. When CellClick reports a change, the rows are
  // rebuilt and the vertical scroll position taken before the reload is put back so the view stays
  // where it was.
  if (index.isValid() && index.column() == colGlyph) {
    const int scroll = view_->verticalScrollBar()->value();
    if (grid_.CellClick(index.row(), index.column())) {
      Refresh();
      view_->verticalScrollBar()->setValue(scroll);
      return;
    }
  }
  // Any other click, or a glyph click that changed nothing, only re-checks the action states.
  HandleWerkbankActions();
}

WerkbankActions OverviewPage::HandleWerkbankActions() {
  const WerkbankActions a = grid_.Actions();
  // Only a change is announced, as the controls change only when their state differs.
  if (!actionsAnnounced_ || a.removeEnabled != lastActions_.removeEnabled ||
      a.exportEnabled != lastActions_.exportEnabled) {
    lastActions_ = a;
    actionsAnnounced_ = true;
    Q_EMIT werkbankActionsChanged(a.removeEnabled, a.exportEnabled);
  }
  return a;
}

// Every call sets the view checks and the visibility of each entry from the grid's menu data, so
// nothing left from an earlier opening remains.
void OverviewPage::PrepareMenu() {
  const OverviewMenu m = grid_.Menu();
  gv1_->setChecked(m.checkedView == gvGemeente);
  gv2_->setChecked(m.checkedView == gvTafel);
  gv3_->setChecked(m.checkedView == gvVerzameling);
  remData_->setVisible(m.removeStructures);
  remData_->setText(m.removeStructuresCaption);
  remAkten_->setVisible(m.removeData);
  expAkten_->setVisible(m.exportData);
  remTafels_->setVisible(m.removeEmptyTafels);
  showProps_->setVisible(m.properties);
}

// The texts and hints are indexed by column, so both lists in grid_.data() must hold at least
// kOverviewColumnCount entries. Name and date are left-aligned, every other column right-aligned.
void OverviewPage::ShowFooters() {
  const OverviewRows& d = grid_.data();
  for (int c = 0; c < kOverviewColumnCount; ++c) {
    QTableWidgetItem* item = footer_->item(0, c);
    item->setText(d.footers[size_t(c)]);
    item->setToolTip(d.footerHints[size_t(c)]);
    const bool left = c == colName || c == colDate;
    item->setTextAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  }
}

// Copies every column, the hidden type column too, so the indexes of both tables stay in step.
void OverviewPage::SyncFooterWidths() {
  for (int c = 0; c < kOverviewColumnCount; ++c) footer_->setColumnWidth(c, view_->columnWidth(c));
}

}  // namespace vudad
