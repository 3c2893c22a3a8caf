/*
 * Builds the simple search page: a group of controls for one or two persons, act kind,
 * municipality, date, place and a result limit, above tabs with the new results, the kept results
 * and an overview chart. Search reads the controls into a SearchRequest, runs StartSearch into
 * grids_.search behind a busy indicator, and ShowResults then refreshes the tab captions, the
 * chart and the menu state. Both grid models are built over row lists in grids_; replacing or
 * reordering rows is bracketed by the models' BeginChange and EndChange (ChangeRows when both
 * lists may change), while mark changes only call MarksChanged. Mouse presses and keys on the
 * grids go through eventFilter, and the clicked and header signals mark and sort rows.
 */
#include "search/search_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/busy_scope.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "base/user_port.h"
#include "catalog/gemeenten.h"
#include "results/compact_results_file.h"
#include "results/saved_search.h"
#include "search/date_notation_dialog.h"
#include "search/gem_form.h"
#include "search/search_results_model.h"
#include "session/session.h"
#include "workbench/overview_chart.h"

namespace vudad {

namespace {

// Unlike FillRoles, current is used as a position in the list, not looked up by its code.
void FillOperators(QComboBox* box, int current) {
  for (int op : PageNameOperators()) box->addItem(NameOperatorName(op), op);
  box->setCurrentIndex(current);
}

void FillRoles(QComboBox* box, int current) {
  for (int role : SearchPageRoles()) box->addItem(RoleName(role), role);
  // findData gives -1 for a role the list lacks; max turns that into the first entry.
  box->setCurrentIndex(std::max(0, box->findData(current)));
}

// Returns fallback when the box has no current data, for example while it is empty.
int Code(const QComboBox* box, int fallback) {
  const QVariant v = box->currentData();
  return v.isValid() ? v.toInt() : fallback;
}

// A code the box lacks leaves the current choice as it is.
void Select(QComboBox* box, int code) {
  const int i = box->findData(code);
  if (i >= 0) box->setCurrentIndex(i);
}

// A file dialog with its title, filters and default extension.
QString ChooseFile(QWidget* parent, bool save, const QString& title, const QString& filters, const QString& suffix) {
  QFileDialog d(parent, title, QString(), filters);
  d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  d.setDefaultSuffix(suffix);
  // An empty string means the dialog was cancelled; every caller tests for it before using the
  // path.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
  return d.selectedFiles().front();
}

// Used for both saving and reading compact results; reading adds an all-files filter.
const QString kCompactFilter = QStringLiteral("Compacte zoekresulaten (*.zkQVZ)");

}  // namespace

SearchPage::SearchPage(Session& session, UserPort& port, QWidget* parent)
    : QWidget(parent), session_(session), port_(port) {
  setObjectName(QStringLiteral("SearchPage"));
  // ExportResults asks for the notation through this member, so replacing it changes how the
  // notation is asked; by default the modal dialog runs with this page as its parent.
  askDateNotation = [this](TDateFormats& notation, bool& dontAskAgain) {
    return AskDateNotation(this, notation, dontAskAgain);
  };
  // The order matters: BuildResults adds to the layout that BuildControls creates, and
  // ApplySettings uses detailedAction_ from the first and resultTabs_ and chart_ from the second.
  BuildControls();
  BuildResults();
  gemForm_ = new TGemForm(port_, this);
  ApplySettings(DefaultSettings(SettingsEnvironment()));
}

SearchPage::~SearchPage() = default;

void SearchPage::BuildControls() {
  auto* group = new QGroupBox(QStringLiteral("Personen zoeken in de databank"), this);
  auto* g = new QGridLayout(group);
  // Every control is parented to the group box, which owns them.
  auto edit = [&](const char* name) {
    auto* e = new QLineEdit(group);
    e->setObjectName(QLatin1String(name));
    return e;
  };
  auto combo = [&](const char* name) {
    auto* c = new QComboBox(group);
    c->setObjectName(QLatin1String(name));
    return c;
  };
  auto check = [&](const char* name, const QString& text) {
    auto* c = new QCheckBox(text, group);
    c->setObjectName(QLatin1String(name));
    return c;
  };
  dbSrchEdit1 = edit("dbSrchEdit1");
  dbSrchEdit2 = edit("dbSrchEdit2");
  dbSrchEdit3 = edit("dbSrchEdit3");
  dbSrchEdit4 = edit("dbSrchEdit4");
  dbSrchEdit5 = edit("dbSrchEdit5");
  dbSrchEdit6 = edit("dbSrchEdit6");
  dbSrchEdit7 = edit("dbSrchEdit7");
  dbPrefixBox1 = combo("dbPrefixBox1");
  dbPrefixBox2 = combo("dbPrefixBox2");
  dbPrefixBox3 = combo("dbPrefixBox3");
  dbPrefixBox4 = combo("dbPrefixBox4");
  dbPrefixBox5 = combo("dbPrefixBox5");
  dbFuncBox1 = combo("dbFuncBox1");
  dbFuncBox2 = combo("dbFuncBox2");
  dbTafelBox1 = combo("dbTafelBox1");
  dbGemBox1 = combo("dbGemBox1");
  dbPlaatsBox = combo("dbPlaatsBox");
  dbPers2Check = check("dbPers2Check", QStringLiteral("Een tweede persoon insluiten"));
  dbDateCheck = check("dbDateCheck", QStringLiteral("Het zoeken beperken tot een jaartal of een periode"));
  // Starts without text; ApplySettings sets it when only the birth place can be searched.
  dbPlaceCheck = check("dbPlaceCheck", QString());
  dbMaxCheck = check("dbMaxCheck", QStringLiteral("Resultaten beperken tot een max. van per type akte"));
  dbAccentloos = check("dbAccentloos", QStringLiteral("Varianten van namen met of zonder accenten zoeken "));
  dbZonderVoorvoegsel = check("dbZonderVoorvoegsel", QStringLiteral("Klinkt als zonder voorvoegsels"));
  dbZonderVoorvoegsel->setToolTip(QStringLiteral("Velde vindt ook Van de Velde en Vandevelde"));
  dbMaxEdit = edit("dbMaxEdit");
  dbSrchBtn = new QPushButton(QStringLiteral("Zoeken"), group);
  dbSrchBtn->setObjectName(QStringLiteral("dbSrchBtn"));
  dbFamSrchBtn = new QPushButton(QStringLiteral("Een koppel zoeken"), group);
  dbFamSrchBtn->setObjectName(QStringLiteral("dbFamSrchBtn"));
  dbSrchBtn->setDefault(true);
  dbSrchBtn->setAutoDefault(true);

  // Last names start at noGelijkAan and first names at noBevat for both persons, the same codes
  // ReadRequest falls back to.
  FillOperators(dbPrefixBox1, noGelijkAan);
  FillOperators(dbPrefixBox2, noBevat);
  FillOperators(dbPrefixBox3, noGelijkAan);
  FillOperators(dbPrefixBox4, noBevat);
  FillRoles(dbFuncBox1, 0);
  FillRoles(dbFuncBox2, 0);
  // The date operators are the code range doVoor to doTussen; only doTussen uses the second year
  // field (see UpdateEnabled).
  for (int op = doVoor; op <= doTussen; ++op) dbPrefixBox5->addItem(DateOperatorName(op), op);
  dbMaxCheck->setChecked(true);
  dbMaxEdit->setText(QStringLiteral("200"));

  int row = 0;
  g->addWidget(new QLabel(QStringLiteral("Familienaam"), group), row, 1);
  g->addWidget(new QLabel(QStringLiteral("Voornaam"), group), row, 3);
  g->addWidget(new QLabel(QStringLiteral("Rol in de akte"), group), row, 5);
  ++row;
  g->addWidget(new QLabel(QStringLiteral("Persoon 1"), group), row, 0);
  g->addWidget(dbPrefixBox1, row, 1);
  g->addWidget(dbSrchEdit1, row, 2);
  g->addWidget(dbPrefixBox2, row, 3);
  g->addWidget(dbSrchEdit2, row, 4);
  g->addWidget(dbFuncBox1, row, 5);
  ++row;
  g->addWidget(dbPers2Check, row, 0, 1, 3);
  ++row;
  g->addWidget(new QLabel(QStringLiteral("Persoon 2"), group), row, 0);
  g->addWidget(dbPrefixBox3, row, 1);
  g->addWidget(dbSrchEdit3, row, 2);
  g->addWidget(dbPrefixBox4, row, 3);
  g->addWidget(dbSrchEdit4, row, 4);
  g->addWidget(dbFuncBox2, row, 5);
  ++row;
  g->addWidget(new QLabel(QStringLiteral("Type akten"), group), row, 0);
  g->addWidget(dbTafelBox1, row, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Gemeente"), group), row, 3);
  g->addWidget(dbGemBox1, row, 4, 1, 2);
  ++row;
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(dbDateCheck);
  dateRow->addWidget(dbPrefixBox5);
  dateRow->addWidget(dbSrchEdit5);
  dateRow->addWidget(new QLabel(QStringLiteral("en"), group));
  dateRow->addWidget(dbSrchEdit6);
  g->addLayout(dateRow, row, 0, 1, 6);
  ++row;
  auto* placeRow = new QHBoxLayout;
  placeRow->addWidget(dbPlaceCheck);
  placeRow->addWidget(dbPlaatsBox);
  placeRow->addWidget(dbSrchEdit7, 1);
  g->addLayout(placeRow, row, 0, 1, 6);
  ++row;
  auto* maxRow = new QHBoxLayout;
  maxRow->addWidget(dbMaxCheck);
  maxRow->addWidget(dbMaxEdit);
  maxRow->addStretch(1);
  maxRow->addWidget(dbAccentloos);
  g->addLayout(maxRow, row, 0, 1, 6);
  ++row;
  // The row of the buttons has room to spare; the row above is as wide as the page may get.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(dbZonderVoorvoegsel);
  buttons->addStretch(1);
  buttons->addWidget(dbFamSrchBtn);
  buttons->addWidget(dbSrchBtn);
  g->addLayout(buttons, row, 0, 1, 6);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);

  // Toggling the action rebuilds the municipality box through SetDetailedSearch.
  detailedAction_ = new QAction(QStringLiteral("Ge&detaileerde zoekopties"), this);
  detailedAction_->setCheckable(true);
  connect(detailedAction_, &QAction::toggled, this, &SearchPage::SetDetailedSearch);
  searchAction_ = new QAction(QStringLiteral("&Zoeken"), this);
  coupleAction_ = new QAction(QStringLiteral("Een &koppel zoeken"), this);
  connect(searchAction_, &QAction::triggered, this, [this] { Search(false); });
  connect(coupleAction_, &QAction::triggered, this, [this] { Search(true); });
  connect(dbSrchBtn, &QPushButton::clicked, this, [this] { Search(false); });
  connect(dbFamSrchBtn, &QPushButton::clicked, this, [this] { Search(true); });
  // Enter in any text field runs a single-person search, not a couple search.
  for (QLineEdit* e : {dbSrchEdit1, dbSrchEdit2, dbSrchEdit3, dbSrchEdit4, dbSrchEdit5, dbSrchEdit6, dbSrchEdit7, dbMaxEdit})
    connect(e, &QLineEdit::returnPressed, this, [this] { Search(false); });
  // Each control that decides which fields apply reruns UpdateEnabled; the call at the end sets
  // the initial state.
  for (QCheckBox* c : {dbPers2Check, dbDateCheck, dbPlaceCheck, dbMaxCheck})
    connect(c, &QCheckBox::toggled, this, &SearchPage::UpdateEnabled);
  connect(dbPrefixBox5, &QComboBox::currentIndexChanged, this, &SearchPage::UpdateEnabled);
  // currentIndexChanged also fires while a box is cleared and refilled; both handlers return early
  // while filling_ is set.
  connect(dbGemBox1, &QComboBox::currentIndexChanged, this, &SearchPage::GemBoxChanged);
  connect(dbPlaatsBox, &QComboBox::currentIndexChanged, this, &SearchPage::PlaceKindChanged);
  UpdateEnabled();
}

QTableView* SearchPage::MakeGrid(SearchResultsModel* model, const char* name) {
  auto* v = new QTableView(resultTabs_);
  v->setObjectName(QLatin1String(name));
  v->setModel(model);
  // Reparented to its view, so the model is destroyed with the grid.
  model->setParent(v);
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setSortingEnabled(false);
  v->horizontalHeader()->setSectionsMovable(false);
  v->horizontalHeader()->setSectionsClickable(true);
  // The id column stays readable from the model for akteChosen, the date column can be toggled
  // from the menu or with Ctrl+D, and ShowResults shows the matched-spelling column on the
  // new-results grid when the results have such spellings.
  v->setColumnHidden(rcID, true);
  v->setColumnHidden(rcTafel, true);
  v->setColumnHidden(rcDatum, true);
  v->setColumnHidden(rcGevondenAls, true);
  v->setColumnWidth(rcSel, 20);
  v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
  v->horizontalHeader()->setSectionResizeMode(rcSel, QHeaderView::Fixed);
  // The columns from rcGemeente to rcDatum share the spare width; the tick column stays 20 pixels
  // wide.
  for (int c = rcGemeente; c <= rcDatum; ++c) v->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
  // The view itself is filtered for keys and its viewport for mouse presses.
  v->installEventFilter(this);
  v->viewport()->installEventFilter(this);
  connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this, v](int column) { HeaderClicked(v, column, QApplication::keyboardModifiers()); });
  connect(v, &QTableView::clicked, this, [this, v](const QModelIndex& index) {
    // A second click on the selected row marks or unmarks it; the tick box marks by itself.
    if (pressOnSelected_ && index.column() != rcSel) {
      ToggleMark(RowsOf(v), index.row());
      ModelOf(v)->MarksChanged();
    }
    pressOnSelected_ = false;
  });
  return v;
}

void SearchPage::BuildResults() {
  auto* results = new QGroupBox(QStringLiteral("Resultaten  (klik op een rij voor meer details)"), this);
  auto* rl = new QVBoxLayout(results);
  resultTabs_ = new QTabWidget(results);
  // Built over the same row lists that RowsOf later returns for each view.
  model_ = new SearchResultsModel(grids_.search.results.rows);
  keptModel_ = new SearchResultsModel(grids_.kept);
  grid_ = MakeGrid(model_, "NewResultsGrid");
  // Only the new-results grid lets rows be resized.
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  keptGrid_ = MakeGrid(keptModel_, "KeptResultsGrid");
  // A row chosen in either grid (a click or the arrow keys) shows its akte.
  for (QTableView* v : {grid_, keptGrid_})
    connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, v](const QModelIndex& current) {
      if (!current.isValid()) return;
      // The id is read from the hidden rcID column; a row with an id of 0 or less emits nothing.
      const qint64 id = v->model()->index(current.row(), rcID).data().toLongLong();
      if (id > 0) Q_EMIT akteChosen(id);
    });
  // Only the new-results model gets the sort keys, and only it is told of key changes through
  // HeadersChanged.
  model_->SetSortKeys(&keys_);
  chart_ = new OverviewChart(resultTabs_);
  chart_->setObjectName(QStringLiteral("ResultsChart"));
  // Both captions start from a count of 0; ShowResults replaces them with the current counts.
  resultTabs_->addTab(grid_, NewResultsCaption(0));
  resultTabs_->addTab(keptGrid_, KeptCaption(0));
  resultTabs_->addTab(chart_, QStringLiteral("Grafische voorstelling"));
  rl->addWidget(resultTabs_);

  KeepBtn = new QPushButton(QStringLiteral("Selecties opbergen"), results);
  ClearSelBtn = new QPushButton(QStringLiteral("Selecties wissen"), results);
  ClearResBtn = new QPushButton(QStringLiteral("Resultaten wissen"), results);
  ExportBtn = new QPushButton(QStringLiteral("Resultaten  &opslaan"), results);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(KeepBtn);
  buttons->addWidget(ClearSelBtn);
  buttons->addWidget(ClearResBtn);
  buttons->addStretch(1);
  buttons->addWidget(ExportBtn);
  rl->addLayout(buttons);
  // Added as the second item of the page layout; stretch 1 gives the results all spare height
  // while the search group keeps its size.
  layout()->addWidget(results);
  static_cast<QVBoxLayout*>(layout())->setStretch(1, 1);

  popup_ = new QMenu(this);
  sortAction_ = popup_->addAction(QStringLiteral("Kolommen &sorteren"));
  cancelSortAction_ = popup_->addAction(QStringLiteral("Sorteerselecties &annuleren"));
  dateAction_ = popup_->addAction(QStringLiteral("Datum tonen"));
  unselectAction_ = popup_->addAction(QStringLiteral("&Selectie van akte annuleren"));
  // Only the new-results grid has a context menu.
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, &SearchPage::ShowPopup);
  connect(sortAction_, &QAction::triggered, this, &SearchPage::SortOnKeysClick);
  connect(cancelSortAction_, &QAction::triggered, this, &SearchPage::CancelSortKeysClick);
  connect(dateAction_, &QAction::triggered, this, &SearchPage::ToggleDateColumn);
  connect(unselectAction_, &QAction::triggered, grid_, &QAbstractItemView::clearSelection);

  saveSearchAction_ = new QAction(QStringLiteral("Zoekopdracht opslaa&n"), this);
  runSearchFileAction_ = new QAction(QStringLiteral("Zoekopdracht inlezen en &uitvoeren"), this);
  saveCompactAction_ = new QAction(QStringLiteral("Zoekresultaten compact opslaan"), this);
  readCompactAction_ = new QAction(QStringLiteral("Compacte zoekresultaten inlezen"), this);
  exportAction_ = new QAction(QStringLiteral("Resultaten zoekopdracht &opslaan"), this);
  connect(KeepBtn, &QPushButton::clicked, this, &SearchPage::KeepSelectionsClick);
  connect(ClearSelBtn, &QPushButton::clicked, this, &SearchPage::ClearSelectionsClick);
  connect(ClearResBtn, &QPushButton::clicked, this, &SearchPage::ClearResultsClick);
  connect(ExportBtn, &QPushButton::clicked, this, &SearchPage::ExportClick);
  connect(exportAction_, &QAction::triggered, this, &SearchPage::ExportClick);
  connect(saveCompactAction_, &QAction::triggered, this, [this] {
    // Refuses before any file dialog when there are no results to save.
    if (grids_.results().isEmpty()) {
      port_.ShowErrorMessage(QStringLiteral("Er zijn geen resultaten om op te slaan."));
      return;
    }
    const QString path = ChooseFile(this, true, QStringLiteral("De zoekresultaten in een compact bestand opslaan"),
                                    kCompactFilter, QStringLiteral("zkQVZ"));
    if (!path.isEmpty()) SaveCompactFile(path);
  });
  connect(readCompactAction_, &QAction::triggered, this, [this] {
    const QString path = ChooseFile(this, false, QStringLiteral("De zoekresultaten uit een compact bestand inlezen"),
                                    kCompactFilter + QStringLiteral(";;Alle bestanden (*.*)"), QStringLiteral("zkQVZ"));
    if (!path.isEmpty()) ReadCompactFile(path);
  });
  connect(saveSearchAction_, &QAction::triggered, this, [this] {
    const QString path = ChooseFile(this, true, QStringLiteral("De zoekopdracht opbergen"),
                                    QStringLiteral("Tekstbestand (*.txt)"), QString());
    if (!path.isEmpty()) SaveSearchFile(SavedSearchPath(path));
  });
  connect(runSearchFileAction_, &QAction::triggered, this, [this] {
    const QString path = ChooseFile(this, false, QStringLiteral("Zoekopdracht inlezen en uitvoeren"),
                                    QStringLiteral("Tekstbestand (*.txt)"), QStringLiteral("txt"));
    if (!path.isEmpty()) RunSearchFile(path);
  });
  // Starts without an exporter, which hides the export button and the export action until one is
  // set.
  SetResultsExporter(nullptr);
}

void SearchPage::ApplySettings(const Settings& s, const QString& iniPath) {
  settings_ = s;
  if (!iniPath.isEmpty()) iniPath_ = iniPath;
  options_ = SearchOptionsFrom(s);
  // filling_ keeps GemBoxChanged and PlaceKindChanged from acting while the boxes are cleared and
  // refilled.
  filling_ = true;
  // The chosen act kind survives the refill if the new list still has it; otherwise the first
  // entry is chosen.
  const int kind = Code(dbTafelBox1, kKindAlle);
  dbTafelBox1->clear();
  for (const KindItem& k : RecordKindItems(s.zoekInBS, s.zoekInPR, s.zoekInIM)) dbTafelBox1->addItem(k.text, k.code);
  dbTafelBox1->setCurrentIndex(std::max(0, dbTafelBox1->findData(kind)));
  Select(dbFuncBox1, s.defRol);
  // The text typed for the current place kind is kept; with only a birth-place field the
  // kind is always the birth place.
  if (placeKind_ >= 0 && placeKind_ < 3) places_[size_t(placeKind_)] = dbSrchEdit7->text();
  if (s.gebPlaats) placeKind_ = kPlaceBirth;
  dbPlaatsBox->clear();
  for (int k = kPlaceBirth; k <= kPlaceDeath; ++k) dbPlaatsBox->addItem(PlaceKindName(k, s.lokaliteit), k);
  dbPlaatsBox->setCurrentIndex(std::max(0, dbPlaatsBox->findData(placeKind_)));
  dbPlaatsBox->setVisible(!s.gebPlaats);
  dbPlaceCheck->setText(s.gebPlaats ? QStringLiteral("De geboorteplaats insluiten") : QString());
  // With gemListBox set, the box cannot be typed in, so ReadRequest always finds the text as an
  // item.
  dbGemBox1->setEditable(!s.gemListBox);
  // The field now shows the text kept for the current kind, which was just forced to the birth
  // place when gebPlaats is set.
  dbSrchEdit7->setText(places_[size_t(placeKind_)]);
  filling_ = false;
  detailedAction_->setChecked(s.showDetail);
  // Called directly as well, because setChecked emits toggled only when the state changes;
  // RefreshGemeenten uses its own filling_ guard.
  SetDetailedSearch(s.showDetail);
  resultTabs_->setTabVisible(resultTabs_->indexOf(chart_), s.showGraph);
  // Runs after the chart tab's visibility is set, so a chart that just became visible gets its
  // data.
  ShowResults();
}

void SearchPage::SetDarkTheme(bool dark) {
  model_->SetDarkTheme(dark);
  keptModel_->SetDarkTheme(dark);
}

void SearchPage::SetDetailedSearch(bool on) {
  detailed_ = on;
  RefreshGemeenten();
}

void SearchPage::RefreshGemeenten() {
  filling_ = true;
  const QString current = dbGemBox1->currentText();
  dbGemBox1->clear();
  for (const ChooserItem& item : GemeenteChooserItems(session_.catalogs().gemeenten, detailed_))
    dbGemBox1->addItem(item.text, item.object);
  const int again = dbGemBox1->findText(current);
  // The earlier text is restored only at an index above 0 and never on the selected-municipalities
  // entry, which needs a fresh choice in the dialog; otherwise the first entry is taken, and
  // selection_ is cleared in every case.
  dbGemBox1->setCurrentIndex(again > 0 && dbGemBox1->itemData(again).toInt() != kGemSelection ? again : 0);
  dbGemBox1->setToolTip(QString());
  selection_ = GemeenteSelection();
  filling_ = false;
}

void SearchPage::GemBoxChanged(int index) {
  if (filling_ || index < 0) return;
  dbGemBox1->setToolTip(QString());
  if (dbGemBox1->itemData(index).toInt() != kGemSelection) return;
  // Choosing the selection entry opens the modal chooser at once; a cancelled or empty choice puts
  // the box back on its first item without reopening the dialog.
  selection_ = gemForm_->Choose(session_.catalogs().gemeenten);
  if (!selection_.IsValid()) {
    filling_ = true;
    dbGemBox1->setCurrentIndex(0);
    filling_ = false;
    return;
  }
  // The choice as the box's hint, shown as long as the mouse is over the box.
  dbGemBox1->setToolTip(selection_.Hint());
  // 24 hours in milliseconds, so the hint does not time out while the mouse rests on the box.
  dbGemBox1->setToolTipDuration(24 * 3600 * 1000);
}

void SearchPage::PlaceKindChanged(int index) {
  if (filling_ || index < 0) return;
  // Each place kind keeps its own text in places_: the text of the kind being left is saved, then
  // the new kind's text is shown. Switching from one kind to another and back restores what was
  // typed for the first.
  if (placeKind_ >= 0 && placeKind_ < 3) places_[size_t(placeKind_)] = dbSrchEdit7->text();
  placeKind_ = dbPlaatsBox->itemData(index).toInt();
  if (placeKind_ >= 0 && placeKind_ < 3) dbSrchEdit7->setText(places_[size_t(placeKind_)]);
}

void SearchPage::UpdateEnabled() {
  const bool two = dbPers2Check->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{dbSrchEdit3, dbSrchEdit4, dbPrefixBox3, dbPrefixBox4, dbFuncBox2})
    w->setEnabled(two);
  const bool date = dbDateCheck->isChecked();
  dbPrefixBox5->setEnabled(date);
  dbSrchEdit5->setEnabled(date);
  // The second year field is enabled only for doTussen, and only while dates are enabled.
  dbSrchEdit6->setEnabled(date && Code(dbPrefixBox5, doVoor) == doTussen);
  dbSrchEdit7->setEnabled(dbPlaceCheck->isChecked());
  dbPlaatsBox->setEnabled(dbPlaceCheck->isChecked());
  dbMaxEdit->setEnabled(dbMaxCheck->isChecked());
}

SearchRequest SearchPage::ReadRequest() const {
  SearchRequest r;
  r.person1 = {dbSrchEdit1->text(), dbSrchEdit2->text(), Code(dbPrefixBox1, noGelijkAan), Code(dbPrefixBox2, noBevat),
               Code(dbFuncBox1, 0)};
  r.person2Enabled = dbPers2Check->isChecked();
  r.person2 = {dbSrchEdit3->text(), dbSrchEdit4->text(), Code(dbPrefixBox3, noGelijkAan), Code(dbPrefixBox4, noBevat),
               Code(dbFuncBox2, 0)};
  r.kind = Code(dbTafelBox1, kKindAlle);
  // A typed municipality that is no item of the box is looked up by its text.
  const int index = dbGemBox1->currentIndex();
  // A typed text counts as the item only if it equals that item's text exactly; otherwise
  // gemeenteCode is kGemNotFound and only gemeenteText holds the choice.
  const bool item = index >= 0 && dbGemBox1->itemText(index) == dbGemBox1->currentText();
  r.gemeenteCode = item ? dbGemBox1->itemData(index).toInt() : kGemNotFound;
  r.gemeenteText = dbGemBox1->currentText();
  r.selection = selection_;
  r.dateEnabled = dbDateCheck->isChecked();
  r.dateOp = Code(dbPrefixBox5, doVoor);
  r.year1 = dbSrchEdit5->text();
  r.year2 = dbSrchEdit6->text();
  r.placeEnabled = dbPlaceCheck->isChecked();
  // places_ is not yet up to date for the current kind, so the field's own text is set on top with
  // SetPlaceText.
  r.places = places_;
  r.placeKind = settings_.gebPlaats ? kPlaceBirth : placeKind_;
  r.SetPlaceText(dbSrchEdit7->text());
  r.limitEnabled = dbMaxCheck->isChecked();
  r.limitText = dbMaxEdit->text();
  r.accentloos = dbAccentloos->isChecked();
  r.zonderVoorvoegsel = dbZonderVoorvoegsel->isChecked();
  return r;
}

void SearchPage::ShowRequest(const SearchRequest& r) {
  // Only persons, act kind, date, limit and options are written back; the municipality and place
  // controls keep what they show.
  dbSrchEdit1->setText(r.person1.lastName);
  dbSrchEdit2->setText(r.person1.firstName);
  Select(dbPrefixBox1, r.person1.lastOp);
  Select(dbPrefixBox2, r.person1.firstOp);
  Select(dbFuncBox1, r.person1.role);
  dbPers2Check->setChecked(r.person2Enabled);
  dbSrchEdit3->setText(r.person2.lastName);
  dbSrchEdit4->setText(r.person2.firstName);
  Select(dbPrefixBox3, r.person2.lastOp);
  Select(dbPrefixBox4, r.person2.firstOp);
  Select(dbFuncBox2, r.person2.role);
  Select(dbTafelBox1, r.kind);
  dbDateCheck->setChecked(r.dateEnabled);
  Select(dbPrefixBox5, r.dateOp);
  dbSrchEdit5->setText(r.year1);
  dbSrchEdit6->setText(r.year2);
  dbPlaceCheck->setChecked(r.placeEnabled);
  dbMaxCheck->setChecked(r.limitEnabled);
  dbMaxEdit->setText(r.limitText);
  dbAccentloos->setChecked(r.accentloos);
  dbZonderVoorvoegsel->setChecked(r.zonderVoorvoegsel);
  // Enables the fields to match the restored check states.
  UpdateEnabled();
}

void SearchPage::SwapPersons() {
  // The round trip through SearchRequest leaves the municipality and place controls as they are,
  // since ShowRequest does not write them.
  SearchRequest r = ReadRequest();
  r.SwapPersons();
  ShowRequest(r);
}

void SearchPage::ChangeRows(const std::function<void()>& change) {
  model_->BeginChange();
  keptModel_->BeginChange();
  change();
  // Ends in reverse order of beginning, so the two changes nest.
  keptModel_->EndChange();
  model_->EndChange();
}

void SearchPage::ShowResults() {
  resultTabs_->setTabText(resultTabs_->indexOf(grid_), grids_.search.results.TabCaption());
  grid_->setColumnHidden(rcGevondenAls, !grids_.search.results.HasMatchedSpellings());
  resultTabs_->setTabText(resultTabs_->indexOf(keptGrid_), KeptCaption(int(grids_.kept.size())));
  // Only recomputed while the chart tab is enabled in the settings.
  if (settings_.showGraph) {
    QVector<ChartGroup> groups;
    for (const ResultBar& b : ResultChartBars(grids_.search.results, session_.catalogs().gemeenten))
      groups.append({b.gemeente, {b.births, b.marriages, b.deaths}});
    chart_->SetData(groups);
  }
  UpdateMenuStates();
  Q_EMIT resultsShown(int(grids_.search.results.rows.size()));
}

void SearchPage::UpdateMenuStates() {
  saveSearchAction_->setEnabled(!grids_.search.statements.Statements().isEmpty());
}

void SearchPage::Search(bool couple) {
  // A search already in progress makes the call do nothing.
  if (grids_.search.searching) return;
  if (!session_.DatabaseOpen()) {
    port_.ShowErrorMessage(msg::DatabaseNotOpen());
    return;
  }
  SearchRequest r = ReadRequest();
  // When verzRestriction is set, it supplies the collection restriction; otherwise r.verzamelingen
  // stays as ReadRequest left it.
  if (verzRestriction) r.verzamelingen = verzRestriction();
  std::unique_ptr<BusyScope> busy;
  // The busy indicator exists only when the page sits in a TMainForm; it ends before the operator
  // boxes and results are refreshed.
  if (auto* main = qobject_cast<TMainForm*>(window())) busy = std::make_unique<BusyScope>(main);
  model_->BeginChange();
  const SearchOutcome out =
      StartSearch(port_, session_.db(), session_.catalogs(), r, couple, options_, grids_.search);
  model_->EndChange();
  busy.reset();
  // The start checks may have turned operators into "SQL".
  Select(dbPrefixBox1, r.person1.lastOp);
  Select(dbPrefixBox2, r.person1.firstOp);
  Select(dbPrefixBox3, r.person2.lastOp);
  Select(dbPrefixBox4, r.person2.firstOp);
  // Only a search that started resets the new-results sort state; column -1 makes the next header
  // click sort ascending.
  if (out.started) {
    sortColumn_[0] = -1;
    grid_->horizontalHeader()->setSortIndicatorShown(false);
    ShowResults();
  }
}

SearchOutcome SearchPage::RunInResults(const std::function<SearchOutcome(SearchState&)>& search) {
  // Same steps as Search, but runs the caller's function over grids_.search; returns an empty
  // outcome while a search is in progress.
  if (grids_.search.searching) return {};
  std::unique_ptr<BusyScope> busy;
  if (auto* main = qobject_cast<TMainForm*>(window())) busy = std::make_unique<BusyScope>(main);
  model_->BeginChange();
  const SearchOutcome out = search(grids_.search);
  model_->EndChange();
  busy.reset();
  if (out.started) {
    sortColumn_[0] = -1;
    grid_->horizontalHeader()->setSortIndicatorShown(false);
    ShowResults();
  }
  return out;
}

int SearchPage::SearchForBenchmark() {
  if (!session_.DatabaseOpen()) {
    port_.ShowErrorMessage(msg::DatabaseNotOpen());
    return -1;
  }
  // Clears the stored statements, runs without a busy indicator and returns the number of new
  // results, or -1 when no database is open or the search did not start or failed.
  grids_.search.statements.Clear();
  model_->BeginChange();
  const SearchOutcome out =
      SimpleSearch(port_, session_.db(), session_.catalogs(), ReadRequest(), false, options_, grids_.search, {-1});
  model_->EndChange();
  if (!out.started || !out.status.ok()) return -1;
  ShowResults();
  return int(grids_.results().size());
}

void SearchPage::KeepSelectionsClick() {
  // KeepSelections gets all of grids_, so both models are bracketed.
  ChangeRows([this] { KeepSelections(port_, grids_); });
  ShowResults();
}

void SearchPage::ClearSelectionsClick() {
  ChangeRows([this] { ClearSelections(grids_); });
  ShowResults();
}

void SearchPage::ClearResultsClick() {
  ChangeRows([this] { ClearResults(grids_); });
  ShowResults();
}

void SearchPage::SaveCompactFile(const QString& path) {
  (void)WriteCompactResultsFile(port_, path, grids_.results());
}

void SearchPage::ReadCompactFile(const QString& path) {
  int added = 0;
  Status s;
  ChangeRows([&] { s = ReadCompactResultsFile(port_, path, grids_, added); });
  // A failed read still went through ChangeRows but emits neither showPage nor a refresh of the
  // captions.
  if (!s.ok()) return;
  ShowResults();
  Q_EMIT showPage();
}

void SearchPage::SaveSearchFile(const QString& path) {
  (void)WriteSavedSearchFile(port_, path, grids_.search.statements);
}

void SearchPage::RunSearchFile(const QString& path) {
  if (!session_.DatabaseOpen()) {
    port_.ShowErrorMessage(msg::DatabaseNotOpen());
    return;
  }
  std::unique_ptr<BusyScope> busy;
  if (auto* main = qobject_cast<TMainForm*>(window())) busy = std::make_unique<BusyScope>(main);
  model_->BeginChange();
  const Status s = RunSavedSearchFile(port_, session_.db(), session_.catalogs(), path, grids_, options_.counting);
  model_->EndChange();
  busy.reset();
  // ShowResults runs whatever the status.
  ShowResults();
  // A file that could not be read or checked leaves the grid as it was.
  if (s.ok() || !grids_.results().isEmpty()) Q_EMIT showPage();
}

void SearchPage::SetResultsExporter(ResultsExporter exporter) {
  exporter_ = std::move(exporter);
  // The button and the menu action are visible only while an exporter is set.
  const bool on = bool(exporter_);
  exportAction_->setVisible(on);
  ExportBtn->setVisible(on);
}

void SearchPage::ExportClick() {
  if (!exporter_) return;
  // Refuses only when both the new and the kept lists are empty.
  if (grids_.results().isEmpty() && grids_.kept.isEmpty()) {
    port_.ShowErrorMessage(QStringLiteral("Er zijn geen resultaten om op te slaan."));
    return;
  }
  const QString path = ChooseFile(this, true, QStringLiteral("Kies een formaat voor het opslaan van de zoekresultaten"),
                                  QStringLiteral("MS 2007 Excel formaat met meerdere bladen (*.xlsx);;"
                                                 "MS 97-2003 Excel formaat met meerdere bladen (*.xls)"),
                                  QStringLiteral("xlsx"));
  if (!path.isEmpty()) ExportResults(path);
}

void SearchPage::ExportResults(const QString& path) {
  if (!exporter_) return;
  ExportGrid which = ExportGrid::None;
  // SelectSearchGrid decides which list to export and gets all of grids_, hence ChangeRows;
  // ExportGrid::None ends the export.
  ChangeRows([&] { which = SelectSearchGrid(port_, grids_); });
  ShowResults();
  if (which == ExportGrid::None) return;
  ResultsExportRequest request;
  request.path = path;
  // An undefined notation in the settings exports in the long notation.
  request.notation = settings_.datumFormaat == TDateFormats::dtUndefined ? TDateFormats::dtNBNlang : settings_.datumFormaat;
  // With formaatVragen set, Annuleren stops the export, while a failure to store the choice is
  // only reported and the export goes on.
  if (settings_.formaatVragen) {
    bool dontAsk = false;
    if (!askDateNotation(request.notation, dontAsk)) return;
    if (const Status s = StoreDateNotation(settings_, request.notation, dontAsk, iniPath_); !s.ok())
      port_.Info(s.message());
  }
  const QList<SearchResultRow>& rows = which == ExportGrid::Kept ? grids_.kept : grids_.results();
  if (!ExportIds(port_, rows, request.ids)) return;
  const QString kind = dbTafelBox1->currentText();
  const QString gemeente = dbGemBox1->currentText();
  // The properties come from the controls as they are now, not from the request that produced the
  // results, so edits made after the search appear in the export.
  request.properties = ResultsExportProperties(ReadRequest(), kind, gemeente);
  (void)exporter_(port_, request);
}

// Any view other than keptGrid_ maps to the new results, in both helpers.
SearchResultsModel* SearchPage::ModelOf(QTableView* view) const { return view == keptGrid_ ? keptModel_ : model_; }

QList<SearchResultRow>& SearchPage::RowsOf(QTableView* view) {
  return view == keptGrid_ ? grids_.kept : grids_.search.results.rows;
}

void SearchPage::HeaderClicked(QTableView* view, int column, Qt::KeyboardModifiers modifiers) {
  SearchResultsModel* model = ModelOf(view);
  // The tick column's header never sorts; it changes the marks of the whole list through
  // MarkAllLikeFirst.
  if (column == rcSel) {
    MarkAllLikeFirst(RowsOf(view));
    model->MarksChanged();
    return;
  }
  const bool ranked = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
  // Sort keys exist only for the new-results grid; in the kept grid a Shift or Ctrl click sorts as
  // a plain click does.
  if (view == grid_ && ranked) {
    if (keys_.Add(column)) model->HeadersChanged();
    return;
  }
  // A column ranked for "Kolommen sorteren" has no sorting of its own meanwhile.
  if (view == grid_ && keys_.Rank(column) > 0) return;
  // Index 0 holds the new-results grid's sort state and 1 the kept grid's. Clicking column 3 twice
  // sorts it ascending, then descending; a click on column 5 then sorts that column ascending.
  const int g = view == keptGrid_ ? 1 : 0;
  sortAscending_[g] = sortColumn_[g] == column ? !sortAscending_[g] : true;
  sortColumn_[g] = column;
  model->BeginChange();
  SortOnColumn(RowsOf(view), column, sortAscending_[g], view == grid_);
  model->EndChange();
  view->horizontalHeader()->setSortIndicatorShown(true);
  view->horizontalHeader()->setSortIndicator(column, sortAscending_[g] ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void SearchPage::SortOnKeysClick() {
  model_->BeginChange();
  SortOnKeys(grids_.search.results.rows, keys_);
  model_->EndChange();
  // Hides the single-column indicator, since the order now follows the keys.
  grid_->horizontalHeader()->setSortIndicatorShown(false);
}

void SearchPage::CancelSortKeysClick() {
  keys_.Clear();
  model_->HeadersChanged();
}

void SearchPage::ToggleDateColumn() { grid_->setColumnHidden(rcDatum, !grid_->isColumnHidden(rcDatum)); }

void SearchPage::ShowPopup(const QPoint& pos) {
  // The two sort actions show only while keys are ranked, and the unselect action only while a row
  // is selected.
  const bool keys = keys_.Count() > 0;
  sortAction_->setVisible(keys);
  cancelSortAction_->setVisible(keys);
  dateAction_->setText(grid_->isColumnHidden(rcDatum) ? QStringLiteral("Datum tonen") : QStringLiteral("Datum verbergen"));
  unselectAction_->setVisible(grid_->selectionModel()->hasSelection());
  // For a table view the requested position is in viewport coordinates, hence the mapping from the
  // viewport.
  popup_->popup(grid_->viewport()->mapToGlobal(pos));
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
  for (QTableView* view : {grid_, keptGrid_}) {
    if (!view) continue;
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonPress) {
      const auto* e = static_cast<QMouseEvent*>(event);
      const QModelIndex index = view->indexAt(e->position().toPoint());
      // Recorded before the view handles the press, so a click on a row that was already selected
      // can be told from the click that selects it; presses with Shift or Ctrl never count.
      pressOnSelected_ = e->button() == Qt::LeftButton && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
                         index.isValid() && view->selectionModel()->isRowSelected(index.row(), QModelIndex());
      // Only left clicks select rows.
      if (e->button() != Qt::LeftButton) return true;
    }
    if (watched == view && event->type() == QEvent::KeyPress) {
      const auto* e = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      // Enter marks or unmarks the current row in either grid.
      if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && view->currentIndex().isValid()) {
        ToggleMark(RowsOf(view), view->currentIndex().row());
        ModelOf(view)->MarksChanged();
        return true;
      }
      // Ctrl+Alt+S swaps persons 1 and 2 in the controls while a grid has focus.
      if (e->key() == Qt::Key_S && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        SwapPersons();
        return true;
      }
      // Ctrl+D sorts the new results on the date column as a plain header click would, even while
      // that column is hidden, and does nothing while the date is ranked as a sort key.
      if (e->key() == Qt::Key_D && mods == Qt::ControlModifier && view == grid_) {
        HeaderClicked(grid_, rcDatum, Qt::NoModifier);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vudad
