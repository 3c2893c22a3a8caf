#include "search/search_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/busy_scope.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "catalog/gemeenten.h"
#include "search/gem_form.h"
#include "search/search_results_model.h"
#include "session/session.h"

namespace vudad {

namespace {

void FillOperators(QComboBox* box, int current) {
  for (int op : PageNameOperators()) box->addItem(NameOperatorName(op), op);
  box->setCurrentIndex(current);
}

void FillRoles(QComboBox* box, int current) {
  for (int role : SearchPageRoles()) box->addItem(RoleName(role), role);
  box->setCurrentIndex(std::max(0, box->findData(current)));
}

int Code(const QComboBox* box, int fallback) {
  const QVariant v = box->currentData();
  return v.isValid() ? v.toInt() : fallback;
}

void Select(QComboBox* box, int code) {
  const int i = box->findData(code);
  if (i >= 0) box->setCurrentIndex(i);
}

}  // namespace

SearchPage::SearchPage(Session& session, UserPort& port, QWidget* parent)
    : QWidget(parent), session_(session), port_(port) {
  setObjectName(QStringLiteral("SearchPage"));
  BuildControls();
  gemForm_ = new TGemForm(port_, this);
  ApplySettings(DefaultSettings(SettingsEnvironment()));
}

SearchPage::~SearchPage() = default;

void SearchPage::BuildControls() {
  auto* group = new QGroupBox(QStringLiteral("Personen zoeken in de databank"), this);
  auto* g = new QGridLayout(group);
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

  FillOperators(dbPrefixBox1, noGelijkAan);
  FillOperators(dbPrefixBox2, noBevat);
  FillOperators(dbPrefixBox3, noGelijkAan);
  FillOperators(dbPrefixBox4, noBevat);
  FillRoles(dbFuncBox1, 0);
  FillRoles(dbFuncBox2, 0);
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

  auto* results = new QGroupBox(QStringLiteral("Resultaten  (klik op een rij voor meer details)"), this);
  auto* rl = new QVBoxLayout(results);
  resultTabs_ = new QTabWidget(results);
  grid_ = new QTableView(resultTabs_);
  grid_->setObjectName(QStringLiteral("NewResultsGrid"));
  model_ = new SearchResultsModel(state_.results, grid_);
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSortingEnabled(false);
  grid_->horizontalHeader()->setSectionsMovable(false);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->setColumnHidden(rcID, true);
  grid_->setColumnHidden(rcTafel, true);
  grid_->setColumnHidden(rcDatum, true);
  grid_->setColumnHidden(rcGevondenAls, true);
  grid_->setColumnWidth(rcSel, 20);
  grid_->horizontalHeader()->setSectionResizeMode(rcSel, QHeaderView::Fixed);
  for (int c = rcGemeente; c <= rcVoornaam2; ++c) grid_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            const qint64 id = model_->index(current.row(), rcID).data().toLongLong();
            if (id > 0) Q_EMIT akteChosen(id);
          });
  resultTabs_->addTab(grid_, NewResultsCaption(0));
  rl->addWidget(resultTabs_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(results, 1);

  detailedAction_ = new QAction(QStringLiteral("Ge&detaileerde zoekopties"), this);
  detailedAction_->setCheckable(true);
  connect(detailedAction_, &QAction::toggled, this, &SearchPage::SetDetailedSearch);
  searchAction_ = new QAction(QStringLiteral("&Zoeken"), this);
  coupleAction_ = new QAction(QStringLiteral("Een &koppel zoeken"), this);
  connect(searchAction_, &QAction::triggered, this, [this] { Search(false); });
  connect(coupleAction_, &QAction::triggered, this, [this] { Search(true); });
  connect(dbSrchBtn, &QPushButton::clicked, this, [this] { Search(false); });
  connect(dbFamSrchBtn, &QPushButton::clicked, this, [this] { Search(true); });
  for (QLineEdit* e : {dbSrchEdit1, dbSrchEdit2, dbSrchEdit3, dbSrchEdit4, dbSrchEdit5, dbSrchEdit6, dbSrchEdit7, dbMaxEdit})
    connect(e, &QLineEdit::returnPressed, this, [this] { Search(false); });
  for (QCheckBox* c : {dbPers2Check, dbDateCheck, dbPlaceCheck, dbMaxCheck})
    connect(c, &QCheckBox::toggled, this, &SearchPage::UpdateEnabled);
  connect(dbPrefixBox5, &QComboBox::currentIndexChanged, this, &SearchPage::UpdateEnabled);
  connect(dbGemBox1, &QComboBox::currentIndexChanged, this, &SearchPage::GemBoxChanged);
  connect(dbPlaatsBox, &QComboBox::currentIndexChanged, this, &SearchPage::PlaceKindChanged);
  UpdateEnabled();
}

void SearchPage::ApplySettings(const Settings& s) {
  settings_ = s;
  options_ = SearchOptionsFrom(s);
  filling_ = true;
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
  dbGemBox1->setEditable(!s.gemListBox);
  dbSrchEdit7->setText(places_[size_t(placeKind_)]);
  filling_ = false;
  detailedAction_->setChecked(s.showDetail);
  SetDetailedSearch(s.showDetail);
}

void SearchPage::SetDarkTheme(bool dark) { model_->SetDarkTheme(dark); }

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
  dbGemBox1->setCurrentIndex(again > 0 && dbGemBox1->itemData(again).toInt() != kGemSelection ? again : 0);
  dbGemBox1->setToolTip(QString());
  selection_ = GemeenteSelection();
  filling_ = false;
}

void SearchPage::GemBoxChanged(int index) {
  if (filling_ || index < 0) return;
  dbGemBox1->setToolTip(QString());
  if (dbGemBox1->itemData(index).toInt() != kGemSelection) return;
  selection_ = gemForm_->Choose(session_.catalogs().gemeenten);
  if (!selection_.IsValid()) {
    filling_ = true;
    dbGemBox1->setCurrentIndex(0);
    filling_ = false;
    return;
  }
  // The choice as the box's hint, shown as long as the mouse is over the box.
  dbGemBox1->setToolTip(selection_.Hint());
  dbGemBox1->setToolTipDuration(24 * 3600 * 1000);
}

void SearchPage::PlaceKindChanged(int index) {
  if (filling_ || index < 0) return;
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
  const bool item = index >= 0 && dbGemBox1->itemText(index) == dbGemBox1->currentText();
  r.gemeenteCode = item ? dbGemBox1->itemData(index).toInt() : kGemNotFound;
  r.gemeenteText = dbGemBox1->currentText();
  r.selection = selection_;
  r.dateEnabled = dbDateCheck->isChecked();
  r.dateOp = Code(dbPrefixBox5, doVoor);
  r.year1 = dbSrchEdit5->text();
  r.year2 = dbSrchEdit6->text();
  r.placeEnabled = dbPlaceCheck->isChecked();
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
  UpdateEnabled();
}

void SearchPage::ShowCaption() {
  resultTabs_->setTabText(resultTabs_->indexOf(grid_), state_.results.TabCaption());
  grid_->setColumnHidden(rcGevondenAls, !state_.results.HasMatchedSpellings());
  Q_EMIT resultsShown(int(state_.results.rows.size()));
}

void SearchPage::Search(bool couple) {
  if (state_.searching) return;
  if (!session_.DatabaseOpen()) {
    port_.ShowErrorMessage(msg::DatabaseNotOpen());
    return;
  }
  SearchRequest r = ReadRequest();
  if (verzRestriction) r.verzamelingen = verzRestriction();
  std::unique_ptr<BusyScope> busy;
  if (auto* main = qobject_cast<TMainForm*>(window())) busy = std::make_unique<BusyScope>(main);
  model_->BeginChange();
  const SearchOutcome out = StartSearch(port_, session_.db(), session_.catalogs(), r, couple, options_, state_);
  model_->EndChange();
  busy.reset();
  // The start checks may have turned operators into "SQL".
  Select(dbPrefixBox1, r.person1.lastOp);
  Select(dbPrefixBox2, r.person1.firstOp);
  Select(dbPrefixBox3, r.person2.lastOp);
  Select(dbPrefixBox4, r.person2.firstOp);
  if (out.started) ShowCaption();
}

SearchOutcome SearchPage::RunInResults(const std::function<SearchOutcome(SearchState&)>& search) {
  if (state_.searching) return {};
  std::unique_ptr<BusyScope> busy;
  if (auto* main = qobject_cast<TMainForm*>(window())) busy = std::make_unique<BusyScope>(main);
  model_->BeginChange();
  const SearchOutcome out = search(state_);
  model_->EndChange();
  busy.reset();
  if (out.started) ShowCaption();
  return out;
}

int SearchPage::SearchForBenchmark() {
  if (!session_.DatabaseOpen()) {
    port_.ShowErrorMessage(msg::DatabaseNotOpen());
    return -1;
  }
  state_.statements.Clear();
  model_->BeginChange();
  const SearchOutcome out =
      SimpleSearch(port_, session_.db(), session_.catalogs(), ReadRequest(), false, options_, state_, {-1});
  model_->EndChange();
  if (!out.started || !out.status.ok()) return -1;
  ShowCaption();
  return int(state_.results.rows.size());
}

}  // namespace vudad
