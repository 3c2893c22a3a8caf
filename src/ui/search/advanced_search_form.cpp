/*
 * Runs the advanced-search window, whose tab pages and side panel all edit one request, r_, that
 * the core functions read and change. ReadControls copies every control into r_ before each core
 * call (adding or removing persons, starting the search). ShowPersons and FillKinds write r_ back
 * into the persons tree, the SQL controls and the record-type box. The filling_ flag keeps the
 * combo-box handlers idle while boxes are refilled, and ShowPage is the one path by which a page
 * change updates the request and the side panel. The search page reads the collection restriction
 * through the verzRestriction callback set in the constructor.
 */
#include "search/advanced_search_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "advsearch/adv_roles.h"
#include "advsearch/adv_search.h"
#include "app/main_window.h"
#include "app/place_window.h"
#include "catalog/catalogs.h"
#include "search/advanced_persons_tree.h"
#include "search/gem_form.h"
#include "search/search_page.h"
#include "session/session.h"

namespace vudad {

namespace {

// Gives the current item's data, or `fallback` when the box is empty or the item has no data;
// FillKinds relies on this to keep r_.kind when no kind is offered.
int Code(const QComboBox* box, int fallback) {
  const QVariant v = box->currentData();
  return v.isValid() ? v.toInt() : fallback;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text) {
  auto* c = new QCheckBox(text, parent);
  c->setObjectName(QLatin1String(name));
  return c;
}

QPushButton* PushButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

QComboBox* Combo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  return c;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  return e;
}

}  // namespace

TAdvSearchForm::TAdvSearchForm(Session& session, UserPort& port, SearchPage* searchPage, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), port_(port), searchPage_(searchPage) {
  setObjectName(QStringLiteral("AdvSearchForm"));
  setWindowTitle(QStringLiteral("Geavanceerd zoeken"));
  BuildControls();
  // The municipality chooser is created after the controls; GemBoxChanged opens it.
  gemForm_ = new TGemForm(port_, this);
  openAction_ = new QAction(QStringLiteral("Ge&avanceerd zoeken"), this);
  connect(openAction_, &QAction::triggered, this, [this] {
    // A new window opens over the main window, wholly on the screen.
    if (!isVisible() && parentWidget()) PlaceOver(*this, *parentWidget()->window());
    show();
    raise();
    activateWindow();
    // Showing the current page again brings the request in line with the tab the window reopens
    // on.
    ShowPage(Pages->currentIndex());
  });
  // The lambda calls Restriction each time, so the search page always gets the list's current
  // ticks.
  if (searchPage_) searchPage_->verzRestriction = [this] { return Restriction(); };
  // Settings come before the first ShowPage, because filling the record types needs settings_.
  ApplySettings(DefaultSettings(SettingsEnvironment()));
  ShowPage(apDatum);
  resize(1000, 620);
}

void TAdvSearchForm::BuildControls() {
  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  // The tab indices must match the constants apDatum, apAktenummer, apPersonen, apSQL and
  // apVerzamelingen, since the code switches tabs and tests them by those values.
  Pages->addTab(BuildDatePage(), AdvPageCaption(apDatum));
  Pages->addTab(BuildAktePage(), AdvPageCaption(apAktenummer));
  Pages->addTab(BuildPersonsPage(), QStringLiteral("Personen"));
  Pages->addTab(BuildSqlPage(), AdvPageCaption(apSQL));
  Pages->addTab(BuildVerzPage(), AdvPageCaption(apVerzamelingen));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Pages, 1);
  layout->addWidget(BuildSidePanel());
  // Connected after the tabs exist, so adding the first tab does not run PageChanged.
  connect(Pages, &QTabWidget::currentChanged, this, &TAdvSearchForm::PageChanged);

  // Ctrl+P: to the persons list, its first item selected.
  auto* toPersons = new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this);
  connect(toPersons, &QShortcut::activated, this, [this] {
    Pages->setCurrentIndex(apPersonen);
    PersonenLijst->setFocus();
    // The first top-level item is the header of Persoon 1.
    if (PersonenLijst->topLevelItemCount() > 0) PersonenLijst->setCurrentItem(PersonenLijst->topLevelItem(0));
  });
}

QWidget* TAdvSearchForm::BuildDatePage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  dbDatumBox = Combo(page, "dbDatumBox");
  // The loop assumes the date kinds run contiguously from dsGebeurtenis to dsBegrafenis; each
  // item's data is its code.
  for (int s = dsGebeurtenis; s <= dsBegrafenis; ++s) dbDatumBox->addItem(DatumSoortName(s), s);
  dbPeriode = Combo(page, "dbPeriode");
  for (int p = pdOp; p <= pdVanTot; ++p) dbPeriode->addItem(PeriodeName(p), p);
  dbDatum1Edit = Edit(page, "dbDatum1Edit");
  dbDatum2Edit = Edit(page, "dbDatum2Edit");
  dbDatum1Edit->setPlaceholderText(QStringLiteral("5 maart 1850"));
  form->addRow(QStringLiteral("Datum"), dbDatumBox);
  form->addRow(QString(), dbPeriode);
  form->addRow(QString(), dbDatum1Edit);
  form->addRow(QString(), dbDatum2Edit);
  // Choosing a period re-evaluates whether the second date applies.
  connect(dbPeriode, &QComboBox::currentIndexChanged, this, &TAdvSearchForm::UpdateEnabled);
  return page;
}

QWidget* TAdvSearchForm::BuildAktePage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* group = new QGroupBox(QStringLiteral("Een Merovald aktenummer zoeken"), page);
  auto* form = new QFormLayout(group);
  dbAkteEdit = Edit(group, "dbAkteEdit");
  dbAkteEdit->setPlaceholderText(QStringLiteral("ABC-1850-123"));
  form->addRow(QStringLiteral("Aktenummer"), dbAkteEdit);
  layout->addWidget(group);
  layout->addStretch(1);
  return page;
}

QWidget* TAdvSearchForm::BuildPersonsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  PersonenLijst = new AdvPersonsTree(page);
  layout->addWidget(PersonenLijst);
  return page;
}

QWidget* TAdvSearchForm::BuildSqlPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  mySQL = Check(page, "mySQL", QStringLiteral("De onderstaande opdracht gebruiken"));
  SQLMemo = new QPlainTextEdit(page);
  SQLMemo->setObjectName(QStringLiteral("SQLMemo"));
  ShowSQLBtn = PushButton(page, "ShowSQLBtn", QStringLiteral("S&tandaardopdracht tonen"));
  ClearSQLBtn = PushButton(page, "ClearSQLBtn", QStringLiteral("&Wissen"));
  mySQLCond = Check(page, "mySQLCond", QStringLiteral("De onderstaande SQL instructies letterlijk toevoegen"));
  SQLCondMemo = new QPlainTextEdit(page);
  SQLCondMemo->setObjectName(QStringLiteral("SQLCondMemo"));
  ClearCondBtn = PushButton(page, "ClearCondBtn", QStringLiteral("&Wissen"));
  ThisSQLonly = Check(page, "ThisSQLonly", QStringLiteral("Slechts de toegevoegde opdracht uitvoeren"));
  layout->addWidget(mySQL);
  layout->addWidget(SQLMemo, 1);
  auto* row1 = new QHBoxLayout;
  row1->addWidget(ShowSQLBtn);
  row1->addStretch(1);
  row1->addWidget(ClearSQLBtn);
  layout->addLayout(row1);
  layout->addWidget(mySQLCond);
  layout->addWidget(SQLCondMemo, 1);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(ThisSQLonly);
  row2->addStretch(1);
  row2->addWidget(ClearCondBtn);
  layout->addLayout(row2);
  connect(ShowSQLBtn, &QPushButton::clicked, this,
          [this] { SQLMemo->setPlainText(StandardCondition(int(r_.persons.size()))); });
  connect(ClearSQLBtn, &QPushButton::clicked, SQLMemo, &QPlainTextEdit::clear);
  connect(ClearCondBtn, &QPushButton::clicked, SQLCondMemo, &QPlainTextEdit::clear);
  // ThisSQLonly depends on the literal SQL, so its enabling follows this box.
  connect(mySQLCond, &QCheckBox::toggled, this, &TAdvSearchForm::UpdateEnabled);
  return page;
}

QWidget* TAdvSearchForm::BuildVerzPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  LimitVerzBox = Check(page, "LimitVerzBox",
                       QStringLiteral("Het zoeken beperken tot geselecteerde verzamelingen of verzamelingen uitsluiten"));
  InclVerz = new QRadioButton(QStringLiteral("Slechts zoeken in de geselecteerde verzamelingen "), page);
  InclVerz->setObjectName(QStringLiteral("InclVerz"));
  ExclVerz = new QRadioButton(QStringLiteral("De geselecteerde verzamelingen uitsluiten"), page);
  ExclVerz->setObjectName(QStringLiteral("ExclVerz"));
  InclVerz->setChecked(true);
  auto* group = new QButtonGroup(page);
  group->addButton(InclVerz);
  group->addButton(ExclVerz);
  SelVerzBox = new QListWidget(page);
  SelVerzBox->setObjectName(QStringLiteral("SelVerzBox"));
  SelectAllBtn = PushButton(page, "SelectAllBtn", QStringLiteral("Alles deselecteren"));
  layout->addWidget(LimitVerzBox);
  layout->addWidget(InclVerz);
  layout->addWidget(ExclVerz);
  layout->addWidget(SelVerzBox, 1);
  layout->addWidget(SelectAllBtn, 0, Qt::AlignLeft);
  connect(LimitVerzBox, &QCheckBox::toggled, this, &TAdvSearchForm::UpdateLimitText);
  connect(InclVerz, &QRadioButton::toggled, this, &TAdvSearchForm::UpdateLimitText);
  connect(SelectAllBtn, &QPushButton::clicked, this, [this] {
    // Toggles between unticking and ticking all. With selectAll_ false (the state after
    // RefreshCatalogs), a click unticks every item, sets selectAll_ to true and relabels the
    // button "Alles selecteren"; the next click ticks them all again.
    for (int i = 0; i < SelVerzBox->count(); ++i)
      SelVerzBox->item(i)->setCheckState(selectAll_ ? Qt::Checked : Qt::Unchecked);
    selectAll_ = !selectAll_;
    SelectAllBtn->setText(selectAll_ ? QStringLiteral("Alles selecteren") : QStringLiteral("Alles deselecteren"));
  });
  return page;
}

QWidget* TAdvSearchForm::BuildSidePanel() {
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  dbTafelBox = Combo(panel, "dbTafelBox");
  dbGemBox = Combo(panel, "dbGemBox");
  dbMaxCheck = Check(panel, "dbMaxCheck", QStringLiteral("Resultaten beperken tot een max. van per type akte"));
  // Limiting starts switched on, with 200 per record type.
  dbMaxCheck->setChecked(true);
  dbMaxEdit = Edit(panel, "dbMaxEdit");
  dbMaxEdit->setText(QStringLiteral("200"));
  dbAccentloos = Check(panel, "dbAccentloos", QStringLiteral("Varianten van namen met of zonder accenten zoeken "));
  dbZonderVoorvoegsel = Check(panel, "dbZonderVoorvoegsel", QStringLiteral("Klinkt als zonder voorvoegsels"));
  dbZonderVoorvoegsel->setToolTip(QStringLiteral("Velde vindt ook Van de Velde en Vandevelde"));
  AddPersonBtn = PushButton(panel, "AddPersonBtn", QStringLiteral("Persoon &toevoegen"));
  DelPersonBtn = PushButton(panel, "DelPersonBtn", QStringLiteral("Persoon &verwijderen"));
  DelPersonsBtn = PushButton(panel, "DelPersonsBtn", QStringLiteral("&Iedereen verwijderen"));
  SearchBtn = PushButton(panel, "SearchBtn", QStringLiteral("&Zoeken"));
  MustCloseBtn = Check(panel, "MustCloseBtn", QStringLiteral("... en sluiten"));
  MustCloseBtn->setChecked(true);
  CloseBtn = PushButton(panel, "CloseBtn", QStringLiteral("&Sluiten"));
  HelpBtn = PushButton(panel, "HelpBtn", QStringLiteral("&Help"));
  // There is no manual to open yet.
  HelpBtn->setEnabled(false);
  HelpTxt = new QLabel(QStringLiteral("Het tabblad \"Verzamelingen\" is zichtbaar. De zoekknop activeert de zoekopdracht "
                                      "in het hoofdzoekpaneel."),
                       panel);
  HelpTxt->setObjectName(QStringLiteral("HelpTxt"));
  HelpTxt->setWordWrap(true);
  HelpTxt->hide();
  LimitTxt = new QLabel(panel);
  LimitTxt->setObjectName(QStringLiteral("LimitTxt"));
  LimitTxt->setWordWrap(true);
  LimitTxt->hide();

  kindLabel_ = new QLabel(QStringLiteral("Type akten"), panel);
  gemLabel_ = new QLabel(QStringLiteral("Gemeente"), panel);
  layout->addWidget(kindLabel_);
  layout->addWidget(dbTafelBox);
  layout->addWidget(gemLabel_);
  layout->addWidget(dbGemBox);
  layout->addWidget(dbMaxCheck);
  layout->addWidget(dbMaxEdit);
  layout->addWidget(dbAccentloos);
  layout->addWidget(dbZonderVoorvoegsel);
  layout->addSpacing(8);
  layout->addWidget(AddPersonBtn);
  layout->addWidget(DelPersonBtn);
  layout->addWidget(DelPersonsBtn);
  layout->addWidget(HelpTxt);
  layout->addWidget(LimitTxt);
  layout->addStretch(1);
  layout->addWidget(SearchBtn);
  layout->addWidget(MustCloseBtn);
  layout->addWidget(CloseBtn);
  layout->addWidget(HelpBtn);
  // The minimum width is fixed from the size hint once all controls are in, so the panel does not
  // shrink below it.
  panel->setMinimumWidth(panel->sizeHint().width());

  // Both handlers return at once while filling_ is set.
  connect(dbTafelBox, &QComboBox::currentIndexChanged, this, &TAdvSearchForm::TafelBoxChanged);
  connect(dbGemBox, &QComboBox::currentIndexChanged, this, &TAdvSearchForm::GemBoxChanged);
  connect(dbMaxCheck, &QCheckBox::toggled, this, &TAdvSearchForm::UpdateEnabled);
  connect(AddPersonBtn, &QPushButton::clicked, this, &TAdvSearchForm::AddPersonClick);
  connect(DelPersonBtn, &QPushButton::clicked, this, &TAdvSearchForm::DelPersonClick);
  connect(DelPersonsBtn, &QPushButton::clicked, this, &TAdvSearchForm::DelPersonsClick);
  connect(SearchBtn, &QPushButton::clicked, this, &TAdvSearchForm::SearchBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
  return panel;
}

void TAdvSearchForm::ApplySettings(const Settings& s) {
  settings_ = s;
  options_ = SearchOptionsFrom(s);
  MustCloseBtn->setChecked(s.closeAdvSearch);
  detailed_ = s.showDetail;
  // FillKinds needs the new search flags, and RefreshCatalogs rebuilds the municipalities for the
  // new detailed_.
  FillKinds();
  RefreshCatalogs();
}

void TAdvSearchForm::SetDetailedSearch(bool on) {
  detailed_ = on;
  RefreshCatalogs();
}

void TAdvSearchForm::RefreshCatalogs() {
  const Catalogs& catalogs = session_.catalogs();
  filling_ = true;
  // The current text is kept so the same municipality can be chosen again after the refill.
  const QString current = dbGemBox->currentText();
  dbGemBox->clear();
  for (const ChooserItem& item : GemeenteChooserItems(catalogs.gemeenten, detailed_))
    dbGemBox->addItem(item.text, item.object);
  const int again = dbGemBox->findText(current);
  // A found entry is restored only above index 0 and when it is not the selection entry; otherwise
  // the first entry is taken. Example: text found at index 4 with an ordinary code gives index 4,
  // while the selection entry falls back to 0.
  dbGemBox->setCurrentIndex(again > 0 && dbGemBox->itemData(again).toInt() != kGemSelection ? again : 0);
  dbGemBox->setToolTip(QString());
  // The old municipality selection belongs to the old list and is dropped.
  selection_ = GemeenteSelection();

  // The collections in catalog order, all ticked.
  SelVerzBox->clear();
  for (const TVerzameling& v : catalogs.verzamelingen.Lijst) {
    auto* item = new QListWidgetItem(v.vzmNaam, SelVerzBox);
    item->setData(Qt::UserRole, v.vzmID);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  // Every item is ticked now, so the button offers to untick them.
  selectAll_ = false;
  SelectAllBtn->setText(QStringLiteral("Alles deselecteren"));
  const bool any = catalogs.VerzamelingCount() > 0;
  // Without collections, the limit is switched off and the form leaves the collections page before
  // the tab is hidden.
  if (!any) {
    LimitVerzBox->setChecked(false);
    if (Pages->currentIndex() == apVerzamelingen) Pages->setCurrentIndex(apDatum);
  }
  Pages->setTabVisible(apVerzamelingen, any);
  // filling_ is cleared before UpdateLimitText, which reads the final tab visibility.
  filling_ = false;
  UpdateLimitText();
}

VerzRestriction TAdvSearchForm::Restriction() const {
  VerzRestriction v;
  // Active only while the box is ticked and collections exist; the ticked IDs are collected either
  // way.
  v.active = LimitVerzBox->isChecked() && Pages->isTabVisible(apVerzamelingen);
  v.exclude = ExclVerz->isChecked();
  for (int i = 0; i < SelVerzBox->count(); ++i)
    if (SelVerzBox->item(i)->checkState() == Qt::Checked) v.checked.append(SelVerzBox->item(i)->data(Qt::UserRole).toInt());
  return v;
}

void TAdvSearchForm::FillKinds() {
  filling_ = true;
  dbTafelBox->clear();
  // The record types offered depend on whether the request is on a person page and on the three
  // search flags.
  for (const KindItem& k : AdvKindItems(IsPersonPage(r_.page), settings_.zoekInBS, settings_.zoekInPR, settings_.zoekInIM))
    dbTafelBox->addItem(k.text, k.code);
  const int at = dbTafelBox->findData(r_.kind);
  // The previous kind is kept while it is still offered; otherwise the first entry is taken, and
  // the result is written back to r_.
  dbTafelBox->setCurrentIndex(std::max(0, at));
  r_.kind = Code(dbTafelBox, r_.kind);
  filling_ = false;
}

void TAdvSearchForm::PageChanged(int index) {
  if (index >= 0) ShowPage(index);
}

void TAdvSearchForm::ShowPage(int page) {
  if (Pages->currentIndex() != page) {
    Pages->setCurrentIndex(page);  // comes back here through PageChanged
    return;
  }
  const int before = r_.kind;
  // SetPage may change r_.kind for the new page. The kinds, and on person pages the persons, are
  // refilled only when the kind changed, on the first show, or when the page crosses between
  // person and other pages or to or from the date page.
  SetPage(r_, page, settings_.zoekInBS, settings_.zoekInPR, settings_.zoekInIM);
  if (r_.kind != before || shownPage_ < 0 || IsPersonPage(page) != IsPersonPage(shownPage_) ||
      (page == apDatum) != (shownPage_ == apDatum)) {
    FillKinds();
    if (IsPersonPage(page)) ShowPersons();
  }
  shownPage_ = page;
  const bool akte = page == apAktenummer;
  const bool verz = page == apVerzamelingen;
  // On the akte-number page these controls are greyed; on the collections page they are hidden.
  for (QWidget* w : std::initializer_list<QWidget*>{dbTafelBox, dbGemBox, dbMaxCheck, dbMaxEdit}) {
    w->setEnabled(!akte);
    w->setVisible(!verz);
  }
  kindLabel_->setVisible(!verz);
  gemLabel_->setVisible(!verz);
  dbAccentloos->setVisible(!verz);
  dbZonderVoorvoegsel->setVisible(!verz);
  HelpBtn->setVisible(!verz);
  HelpTxt->setVisible(verz);
  UpdateEnabled();
  UpdateLimitText();
}

void TAdvSearchForm::UpdateEnabled() {
  const int page = Pages->currentIndex();
  const bool persons = page == apPersonen;
  AddPersonBtn->setEnabled(persons);
  DelPersonBtn->setEnabled(persons);
  DelPersonsBtn->setEnabled(persons);
  dbAccentloos->setEnabled(IsPersonPage(page));
  dbZonderVoorvoegsel->setEnabled(IsPersonPage(page));
  // The second date applies only to the from–to period; an empty period box counts as pdOp.
  dbDatum2Edit->setEnabled(Code(dbPeriode, pdOp) == pdVanTot);
  ThisSQLonly->setEnabled(mySQLCond->isChecked());
  // On the akte-number page ShowPage has already disabled the limit field, and it stays disabled.
  if (page != apAktenummer) dbMaxEdit->setEnabled(dbMaxCheck->isChecked());
}

void TAdvSearchForm::UpdateLimitText() {
  // The note shows only while a limit is active; its text depends on include or exclude and on
  // whether the akte-number page is shown.
  LimitTxt->setVisible(LimitVerzBox->isChecked() && Pages->isTabVisible(apVerzamelingen));
  LimitTxt->setText(VerzLimitText(ExclVerz->isChecked(), Pages->currentIndex() == apAktenummer));
}

void TAdvSearchForm::TafelBoxChanged(int index) {
  // Skips refills and the −1 of a cleared box.
  if (filling_ || index < 0) return;
  const int kind = dbTafelBox->itemData(index).toInt();
  // Off the person pages only the kind is stored. On them, ChangeRecordType may adjust the persons
  // for the new type, so the tree is rebuilt.
  if (!IsPersonPage(r_.page)) {
    r_.kind = kind;
    return;
  }
  ChangeRecordType(port_, r_, kind);
  ShowPersons();
}

void TAdvSearchForm::GemBoxChanged(int index) {
  if (filling_ || index < 0) return;
  dbGemBox->setToolTip(QString());
  // Only the selection entry opens the chooser; any other entry just clears the hint.
  if (dbGemBox->itemData(index).toInt() != kGemSelection) return;
  selection_ = gemForm_->Choose(session_.catalogs().gemeenten);
  if (!selection_.IsValid()) {
    // The box returns to the first entry under filling_, so this handler does not run again.
    filling_ = true;
    dbGemBox->setCurrentIndex(0);
    filling_ = false;
    return;
  }
  dbGemBox->setToolTip(selection_.Hint());
  // 24 × 3600 × 1000 = 86,400,000 ms, so the hint stays up for a day instead of the default time.
  dbGemBox->setToolTipDuration(24 * 3600 * 1000);
}

void TAdvSearchForm::ShowPersons() {
  PersonenLijst->ShowPersons(&r_);
  const int n = int(r_.persons.size());
  // Three persons give "Personen (3)"; none gives the bare caption.
  Pages->setTabText(apPersonen, n > 0 ? QStringLiteral("Personen (%1)").arg(n) : QStringLiteral("Personen"));
  // The list's editing clears the own condition and the literal SQL in the request.
  mySQL->setChecked(r_.useCondition);
  mySQLCond->setChecked(r_.useLiteral);
  ThisSQLonly->setChecked(r_.literalOnly);
  SQLMemo->setPlainText(r_.condition);
  SQLCondMemo->setPlainText(r_.literal);
  UpdateEnabled();
}

void TAdvSearchForm::AddPersonClick() {
  // The controls are read first so unsaved edits survive, since ShowPersons writes the SQL
  // controls back from r_.
  ReadControls();
  if (AddPerson(port_, r_)) ShowPersons();
}

void TAdvSearchForm::DelPersonClick() {
  ReadControls();
  // CurrentPerson gives −1 when no row is current, and RemovePerson receives that value unchanged.
  RemovePerson(r_, PersonenLijst->CurrentPerson());
  ShowPersons();
}

void TAdvSearchForm::DelPersonsClick() {
  ReadControls();
  RemoveAllPersons(r_);
  ShowPersons();
}

void TAdvSearchForm::ReadControls() {
  r_.page = Pages->currentIndex();
  r_.kind = Code(dbTafelBox, r_.kind);
  const int index = dbGemBox->currentIndex();
  // An empty box gives the code kGemNotFound.
  r_.gemeenteCode = index >= 0 ? dbGemBox->itemData(index).toInt() : kGemNotFound;
  r_.gemeenteText = dbGemBox->currentText();
  r_.selection = selection_;
  r_.limitEnabled = dbMaxCheck->isChecked();
  r_.limitText = dbMaxEdit->text();
  r_.accentloos = dbAccentloos->isChecked();
  r_.zonderVoorvoegsel = dbZonderVoorvoegsel->isChecked();
  r_.datumSoort = Code(dbDatumBox, dsGebeurtenis);
  r_.periode = Code(dbPeriode, pdOp);
  r_.datum1 = dbDatum1Edit->text();
  r_.datum2 = dbDatum2Edit->text();
  r_.akteNr = dbAkteEdit->text();
  r_.useCondition = mySQL->isChecked();
  r_.condition = SQLMemo->toPlainText();
  r_.useLiteral = mySQLCond->isChecked();
  r_.literal = SQLCondMemo->toPlainText();
  // The only-this option counts only while it is enabled, that is while the literal SQL box is
  // ticked.
  r_.literalOnly = ThisSQLonly->isEnabled() && ThisSQLonly->isChecked();
  r_.verzamelingen = Restriction();
  r_.mustClose = MustCloseBtn->isChecked();
}

void TAdvSearchForm::SearchBtnClick() {
  if (!searchPage_) return;
  ReadControls();
  // The collections page runs the main search, which picks up the restriction through
  // verzRestriction.
  if (r_.page == apVerzamelingen) {
    searchPage_->Search(false);
  } else {
    if (!session_.DatabaseOpen()) {
      port_.ShowErrorMessage(QStringLiteral("De databank is niet open. "));
      return;
    }
    const SearchOutcome out = searchPage_->RunInResults([this](SearchState& state) {
      // The search runs inside the search page's results and works on r_ with the options from the
      // settings.
      return StartAdvancedSearch(port_, session_.db(), session_.catalogs(), r_, options_, state);
    });
    // The wildcard question may have turned operators into "SQL".
    for (int i = 0; i < r_.persons.size(); ++i)
      for (bool first : {false, true})
        if (QComboBox* box = PersonenLijst->OperatorBox(i + 1, first))
          box->setCurrentIndex(box->findData(first ? r_.persons[i].firstOp : r_.persons[i].lastOp));
    // The results are on the search page: it comes to the front.
    auto* main = qobject_cast<TMainForm*>(parentWidget());
    // The page holding searchPage_ is found by walking up its parents to a widget that is one of
    // the main window's pages.
    if (out.started && main) {
      QWidget* tab = searchPage_;
      while (tab && main->pages()->indexOf(tab) < 0) tab = tab->parentWidget();
      if (tab) main->pages()->setCurrentWidget(tab);
    }
  }
  // Closing follows both kinds of search, but not a closed database or a missing search page,
  // since those return earlier.
  if (MustCloseBtn->isChecked()) close();
}

}  // namespace vudad
