/*
 * Edits the program's settings in one dialog: a tree on the left picks one of five pages in a
 * stacked widget. Each page is built by its own method, and the constructor hooks up cross-control
 * signals only after all pages exist. LoadControls copies a Settings value into the controls, and
 * StoreControls reads them back, both working against current_. On OK, accept() stores the
 * controls into a copy of current_, saves it to the ini path set by SetFile, and then either asks
 * for a restart or reloads the file and emits settingsApplied. Cancel reloads the file so the
 * edits are dropped.
 */
#include "app/options_dialog.h"

#include <QButtonGroup>
#include <QHash>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "base/comma_text.h"
#include "app/message_boxes.h"

using vudad::Settings;

namespace {

// Created without a parent; adding it to a layout later reparents it to the page.
QCheckBox* Check(const QString& caption, const char* name) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QRadioButton* Radio(const QString& caption, const char* name) {
  auto* button = new QRadioButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QLineEdit* Edit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// A line edit with a button that picks a folder (or a file) for it.
QWidget* WithBrowse(QLineEdit* edit, QWidget* dialog, const QString& title, bool folder) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* button = new QToolButton;
  button->setText(QStringLiteral("..."));
  layout->addWidget(edit, 1);
  layout->addWidget(button);
  // The lambda captures edit, dialog, title and folder by value, so it stays valid after this
  // function returns. The connection is tied to the dialog's lifetime.
  QObject::connect(button, &QToolButton::clicked, dialog, [=] {
    QString chosen;
    if (folder) {
      // The browser opens at the folder typed in the field. A cancelled dialog returns an empty
      // string and leaves the field unchanged.
      chosen = QFileDialog::getExistingDirectory(dialog, title, edit->text().trimmed());
      // A folder is stored with a trailing slash, e.g. "C:/tmp" becomes "C:/tmp/".
      if (!chosen.isEmpty() && !chosen.endsWith(QLatin1Char('/'))) chosen += QLatin1Char('/');
    } else {
      chosen = QFileDialog::getOpenFileName(
          dialog, title, edit->text().trimmed(),
          QStringLiteral("MS Access bestand (*.mdb);;Alle bestanden (*.*)"));
    }
    if (!chosen.isEmpty()) edit->setText(chosen);
  });
  return row;
}

// Lines of a memo as a list, blank lines left out.
QStringList MemoLines(const QPlainTextEdit* memo) {
  QStringList lines;
  // Each line is trimmed, so a line of spaces is dropped as blank and inner text keeps no outer
  // spaces.
  for (const QString& line : memo->toPlainText().split(QLatin1Char('\n'))) {
    const QString t = line.trimmed();
    if (!t.isEmpty()) lines.append(t);
  }
  return lines;
}

// A similarity threshold typed with "." or ","; `fallback` when it is not a number.
double ParseThreshold(const QString& text, double fallback) {
  QString t = text.trimmed();
  // The C locale reads only ".", so "0,8" becomes "0.8" and parses as 0.8. Text like "abc" gives
  // the fallback.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  return ok ? v : fallback;
}

// Shown in the user's locale with up to six significant digits, so 0.75 may appear as "0,75".
// ParseThreshold reads either form back.
QString ThresholdText(double v) { return QLocale().toString(v, 'g', 6); }

}  // namespace

TOptForm::TOptForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TOptForm"));
  setWindowTitle(QStringLiteral("Instellingen"));

  TreeView1 = new QTreeWidget;
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(false);
  TreeView1->setFixedWidth(190);
  Pages = new QStackedWidget;
  // The order here fixes each page's stack index; VisibleOptions stores that same index in the
  // tree items.
  pages_ = {{visDEZad, BuildGeneralPage()},
            {visFiles, BuildFilesPage()},
            {visDB, BuildDatabasePage()},
            {visSearch, BuildSearchPage()},
            {visInternet, BuildInternetPage()}};
  for (const auto& page : pages_) Pages->addWidget(page.second);
  connect(TreeView1, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) {
            // Each item carries its page's stack index, so hiding some pages in the tree does not
            // shift the mapping.
            if (item) Pages->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
          });

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TOptForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TOptForm::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(TreeView1);
  top->addWidget(Pages, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(buttons);

  // These connections must follow the page builders, because the buttons are created there. The
  // signal fires only on a change, so LoadControls also calls UpdateEnabledStates directly.
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(optShowAanpassingen),
                             static_cast<QAbstractButton*>(optMultiPlaats),
                             static_cast<QAbstractButton*>(optDark)})
    connect(b, &QAbstractButton::toggled, this, &TOptForm::UpdateEnabledStates);

  VisibleOptions(kNormalPages);
  // Starts from the defaults until SetCurrentSettings or ReadIni replaces them.
  current_ = vudad::DefaultSettings(env_);
  LoadControls(current_);
}

QWidget* TOptForm::BuildGeneralPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  optFullScreen = Check(QStringLiteral("De volledige oppervlakte van het scherm gebruiken"),
                        "optFullScreen");
  auto* start = new QGroupBox(QStringLiteral("Pagina bij het opstarten"));
  auto* startLayout = new QVBoxLayout(start);
  optShowHome = Radio(QStringLiteral("Welkom"), "optShowHome");
  optShowExcel = Radio(QStringLiteral("Werkbank"), "optShowExcel");
  optShowSearch = Radio(QStringLiteral("Zoeken"), "optShowSearch");
  // The three radios share one group box, so Qt keeps them mutually exclusive.
  for (QRadioButton* r : {optShowHome, optShowExcel, optShowSearch}) startLayout->addWidget(r);
  optShowRight = Check(QStringLiteral("De knoppen van de werkbank rechts plaatsen"),
                       "optShowRight");
  optShowLog = Check(QStringLiteral("Het logboek tonen"), "optShowLog");
  OptShowExcelEx = Check(QStringLiteral("De additionele Excel pagina tonen"), "OptShowExcelEx");
  optShowStats = Check(QStringLiteral("De pagina met statistieken tonen"), "optShowStats");
  optMenuOnTitleBar = Check(QStringLiteral("Het menu in de titelbalk plaatsen"),
                            "optMenuOnTitleBar");
  optHideTabs = Check(QStringLiteral("De tabbladen verbergen en pagina's kiezen in de titelbalk"),
                      "optHideTabs");
  optDark = Check(QStringLiteral("Opstarten in de donkere modus"), "optDark");
  optBlack = Check(QStringLiteral("Zwart in plaats van leigrijs"), "optBlack");
  auto* blackRow = new QHBoxLayout;
  // Indented under optDark, since it only applies in dark mode (see UpdateEnabledStates).
  blackRow->addSpacing(20);
  blackRow->addWidget(optBlack);
  layout->addWidget(optFullScreen);
  layout->addWidget(start);
  for (QCheckBox* c : {optShowRight, optShowLog, OptShowExcelEx, optShowStats,
                       optMenuOnTitleBar, optHideTabs, optDark})
    layout->addWidget(c);
  layout->addLayout(blackRow);
  layout->addStretch();
  return page;
}

QWidget* TOptForm::BuildFilesPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  dbPathEdit = Edit("dbPathEdit");
  tempPathEdit = Edit("tempPathEdit");
  excelPathEdit = Edit("excelPathEdit");
  form->addRow(QStringLiteral("Databank"),
               WithBrowse(dbPathEdit, this, QStringLiteral("MS Access bestand openen"), false));
  form->addRow(
      QStringLiteral("Tijdelijke bestanden"),
      WithBrowse(tempPathEdit, this,
                 QStringLiteral("Kies een map voor de plaatsing van de tijdelijke bestanden"),
                 true));
  form->addRow(QStringLiteral("Geëxporteerde Excel bestanden"),
               WithBrowse(excelPathEdit, this,
                          QStringLiteral("Kies een map voor de plaatsing van de geëxporteerde "
                                         "Excel bestanden"),
                          true));
  optDebugExcel = Check(QStringLiteral("Debug informatie tonen tijdens het inlezen"),
                        "optDebugExcel");
  optNegBlancoAkteNr = Check(
      QStringLiteral("Akten zonder aktenummer inlezen maar verder negeren"), "optNegBlancoAkteNr");
  form->addRow(optDebugExcel);
  form->addRow(optNegBlancoAkteNr);
  return page;
}

QWidget* TOptForm::BuildDatabasePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* sepRow = new QHBoxLayout;
  dbDelimEdit = Edit("dbDelimEdit");
  // Only one character is accepted; StoreControls uses the first character or ";" when the field
  // is empty.
  dbDelimEdit->setMaxLength(1);
  dbDelimEdit->setFixedWidth(40);
  dbDelimAscii = new QLabel;
  dbDelimAscii->setObjectName(QStringLiteral("dbDelimAscii"));
  sepRow->addWidget(new QLabel(QStringLiteral("Scheidingsteken van de importbestanden")));
  sepRow->addWidget(dbDelimEdit);
  sepRow->addWidget(dbDelimAscii);
  sepRow->addStretch();
  // textEdited fires only on typing, so the check runs for the user only; the reset to ";" inside
  // SeparatorEdited does not retrigger it. textChanged fires on every change, so the code label
  // also follows LoadControls.
  connect(dbDelimEdit, &QLineEdit::textEdited, this, &TOptForm::SeparatorEdited);
  connect(dbDelimEdit, &QLineEdit::textChanged, this, &TOptForm::ShowSeparatorCode);

  optShowHash = Check(QStringLiteral("Statistieken van de hashtabel van de aktenummers tonen"),
                      "optShowHash");
  optDistinct = Check(QStringLiteral("SELECT DISTINCT gebruiken waar mogelijk"), "optDistinct");
  optUnion = Check(QStringLiteral("Tabellen afzonderlijk doorzoeken en combineren met UNION"),
                   "optUnion");
  EqCharsMemo = new QPlainTextEdit;
  EqCharsMemo->setObjectName(QStringLiteral("EqCharsMemo"));
  auto* defaults = new QPushButton(QStringLiteral("Standaard instelling"));
  connect(defaults, &QPushButton::clicked, this, &TOptForm::DefEqChars);
  SingleNamesList = new QPlainTextEdit;
  SingleNamesList->setObjectName(QStringLiteral("SingleNamesList"));

  layout->addLayout(sepRow);
  layout->addWidget(optShowHash);
  layout->addWidget(optDistinct);
  layout->addWidget(optUnion);
  layout->addWidget(
      new QLabel(QStringLiteral("Gelijke letters bij zoeken zonder accenten (één groep per regel)")));
  layout->addWidget(EqCharsMemo);
  layout->addWidget(defaults, 0, Qt::AlignLeft);
  layout->addWidget(new QLabel(
      QStringLiteral("Woorden zonder hoofdletter in een voornaamveld (één per regel)")));
  layout->addWidget(SingleNamesList);
  return page;
}

QWidget* TOptForm::BuildSearchPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* families = new QGroupBox(QStringLiteral("Soorten akten in de zoeklijst"));
  auto* famLayout = new QVBoxLayout(families);
  optZoekBS = Check(QStringLiteral("Burgerlijke stand"), "optZoekBS");
  optZoekPR = Check(QStringLiteral("Parochieregisters"), "optZoekPR");
  optZoekIM = Check(QStringLiteral("In Memoriam"), "optZoekIM");
  for (QCheckBox* c : {optZoekBS, optZoekPR, optZoekIM}) famLayout->addWidget(c);

  auto* gem = new QGroupBox(QStringLiteral("Gemeente"));
  auto* gemLayout = new QVBoxLayout(gem);
  optGemListBox = Radio(QStringLiteral("Kiezen uit een lijst"), "optGemListBox");
  optGemDropDown = Radio(QStringLiteral("Intypen of kiezen uit een lijst"), "optGemDropDown");
  gemLayout->addWidget(optGemListBox);
  gemLayout->addWidget(optGemDropDown);

  auto* place = new QGroupBox(QStringLiteral("Plaats"));
  auto* placeLayout = new QVBoxLayout(place);
  optGebPlaats = Radio(QStringLiteral("Enkel de geboorteplaats"), "optGebPlaats");
  optMultiPlaats = Radio(QStringLiteral("Meerdere plaatsvelden"), "optMultiPlaats");
  optLokaliteit = Check(QStringLiteral("\"Lokaliteit\" in plaats van \"Woonplaats\""),
                        "optLokaliteit");
  placeLayout->addWidget(optGebPlaats);
  placeLayout->addWidget(optMultiPlaats);
  placeLayout->addWidget(optLokaliteit);

  optDetailedSearch = Check(QStringLiteral("Gedetailleerde zoekopties"), "optDetailedSearch");
  optCloseAdvSearch = Check(QStringLiteral("Het paneel voor uitgebreid zoeken sluiten na het "
                                           "zoeken"),
                            "optCloseAdvSearch");
  optShowGraph = Check(QStringLiteral("Een grafiek van de zoekresultaten tonen"), "optShowGraph");
  optShowMap = Check(QStringLiteral("Een kaart van de zoekresultaten tonen"), "optShowMap");
  optShowVerbanden = Check(QStringLiteral("Verbanden tussen akten tonen"), "optShowVerbanden");
  optShowAanpassingen = Check(QStringLiteral("Verbeteringen en aanvullingen markeren"),
                              "optShowAanpassingen");
  optShowVerduidelijking = Check(QStringLiteral("De verbetering verduidelijken"),
                                 "optShowVerduidelijking");
  optAskDateFormat = Check(QStringLiteral("Bij het opslaan van zoekresultaten naar de notatie "
                                          "van de datum vragen"),
                           "optAskDateFormat");

  auto* form = new QFormLayout;
  similarSurnEdit = Edit("similarSurnEdit");
  similarFirstEdit = Edit("similarFirstEdit");
  defRolBox = new QComboBox;
  defRolBox->setObjectName(QStringLiteral("defRolBox"));
  form->addRow(QStringLiteral("Gelijkenis van familienamen"), similarSurnEdit);
  form->addRow(QStringLiteral("Gelijkenis van voornamen"), similarFirstEdit);
  form->addRow(QStringLiteral("Rol bij het opstarten"), defRolBox);

  layout->addWidget(families);
  layout->addWidget(gem);
  layout->addWidget(place);
  for (QCheckBox* c : {optDetailedSearch, optCloseAdvSearch, optShowGraph, optShowMap,
                       optShowVerbanden, optShowAanpassingen})
    layout->addWidget(c);
  auto* indented = new QHBoxLayout;
  indented->addSpacing(20);
  indented->addWidget(optShowVerduidelijking);
  layout->addLayout(indented);
  layout->addWidget(optAskDateFormat);
  layout->addLayout(form);
  layout->addStretch();
  return page;
}

QWidget* TOptForm::BuildInternetPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* site = new QFormLayout;
  wwwQVZEdit = Edit("wwwQVZEdit");
  site->addRow(QStringLiteral("Website van de werkgroep"), wwwQVZEdit);

  auto* fs = new QGroupBox(QStringLiteral("FamilySearch"));
  auto* fsForm = new QFormLayout(fs);
  // Owned by the dialog; button ids 0 and 1 are the method numbers stored as fsUrlMeth.
  fsMethodGroup = new QButtonGroup(this);
  auto* fs0 = Radio(QStringLiteral("Nieuwe korte methode"), "fsMethod0");
  auto* fs1 = Radio(QStringLiteral("Oorspronkelijke methode"), "fsMethod1");
  fsMethodGroup->addButton(fs0, 0);
  fsMethodGroup->addButton(fs1, 1);
  wwwFSEdit = Edit("wwwFSEdit");
  wwwFSdas1Edit = Edit("wwwFSdas1Edit");
  wwwFSdas2Edit = Edit("wwwFSdas2Edit");
  wwwFSviewerEdit = Edit("wwwFSviewerEdit");
  fsForm->addRow(fs0);
  fsForm->addRow(fs1);
  fsForm->addRow(QStringLiteral("Website"), wwwFSEdit);
  fsForm->addRow(QStringLiteral("Artefacten v1"), wwwFSdas1Edit);
  fsForm->addRow(QStringLiteral("Artefacten v2"), wwwFSdas2Edit);
  fsForm->addRow(QStringLiteral("Beeldviewer"), wwwFSviewerEdit);
  // idClicked fires only on user clicks, so loading settings never overwrites stored addresses
  // with a preset.
  connect(fsMethodGroup, &QButtonGroup::idClicked, this, &TOptForm::FamilySearchMethodChosen);

  auto* ra = new QGroupBox(QStringLiteral("Rijksarchief"));
  auto* raForm = new QFormLayout(ra);
  raMethodGroup = new QButtonGroup(this);
  auto* ra0 = Radio(QStringLiteral("Nieuwste RA website"), "raMethod0");
  auto* ra1 = Radio(QStringLiteral("Vorige RA website"), "raMethod1");
  auto* ra2 = Radio(QStringLiteral("Gebruik opgegeven adres"), "raMethod2");
  raMethodGroup->addButton(ra0, 0);
  raMethodGroup->addButton(ra1, 1);
  // Ids 0 to 2 are stored as raUrlMeth; 2 means the address typed in wwwRAEdit is used.
  raMethodGroup->addButton(ra2, 2);
  wwwRAEdit = Edit("wwwRAEdit");
  raImgLocationEdit = Edit("raImgLocationEdit");
  raForm->addRow(ra0);
  raForm->addRow(ra1);
  raForm->addRow(ra2);
  raForm->addRow(QStringLiteral("Adres van de beelden"), wwwRAEdit);
  raForm->addRow(QStringLiteral("Beeldlocatie"), raImgLocationEdit);
  connect(raMethodGroup, &QButtonGroup::idClicked, this, &TOptForm::StateArchivesMethodChosen);

  auto* timeRow = new QFormLayout;
  timeOutSpin = new QSpinBox;
  timeOutSpin->setObjectName(QStringLiteral("timeOutSpin"));
  // Range 1 to 3600 seconds; setValue in LoadControls clamps any stored value into it.
  timeOutSpin->setRange(1, 3600);
  timeOutSpin->setSuffix(QStringLiteral(" s"));
  timeRow->addRow(QStringLiteral("Wachttijd voor het opzoeken van een beeld"), timeOutSpin);

  layout->addLayout(site);
  layout->addWidget(fs);
  layout->addWidget(ra);
  layout->addLayout(timeRow);
  layout->addStretch();
  return page;
}

void TOptForm::VisibleOptions(TVisOPtions opts) {
  // Hidden pages only lose their tree item; they stay in the stack and keep their index.
  TreeView1->clear();
  static const QHash<unsigned, QString> kTitles = {
      {visDEZad, QStringLiteral("Algemene Instellingen")},
      {visFiles, QStringLiteral("Bestanden")},
      {visDB, QStringLiteral("Databank")},
      {visSearch, QStringLiteral("Zoeken")},
      {visInternet, QStringLiteral("Internet")}};
  for (int i = 0; i < pages_.size(); ++i) {
    // opts is a bit mask over the page flags; a page appears only when its flag is set.
    if (!(opts & pages_[i].first)) continue;
    auto* item = new QTreeWidgetItem(TreeView1, QStringList(kTitles.value(pages_[i].first)));
    item->setData(0, Qt::UserRole, i);
  }
  // Selecting the first item fires currentItemChanged, which shows its page. With no pages chosen
  // the tree stays empty and the stack keeps its current page.
  if (TreeView1->topLevelItemCount() > 0)
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
}

// Only stores the path and environment; nothing is read until ReadIni or accept().
void TOptForm::SetFile(const QString& iniPath, const vudad::SettingsEnvironment& env) {
  iniPath_ = iniPath;
  env_ = env;
}

bool TOptForm::ReadIni(QString* error) {
  Settings read;
  // On failure current_ and the controls keep their previous values.
  if (const vudad::Status s = vudad::LoadSettings(iniPath_, env_, read); !s.ok()) {
    if (error) *error = s.message();
    return false;
  }
  current_ = read;
  LoadControls(current_);
  return true;
}

void TOptForm::SetCurrentSettings(const Settings& s) {
  current_ = s;
  LoadControls(current_);
}

void TOptForm::SetThemeInUse(vudad::TQVZTheme theme, bool black) {
  themeInUse_ = theme;
  blackInUse_ = black;
}

void TOptForm::SetRoles(const QStringList& roles) {
  defRolBox->clear();
  defRolBox->addItems(roles);
  // A stored role past the end of the list falls back to the first role.
  defRolBox->setCurrentIndex(current_.defRol < roles.size() ? current_.defRol : 0);
}

void TOptForm::LoadControls(const Settings& s) {
  optFullScreen->setChecked(s.fullScreen);
  (s.defPage == 1 ? optShowExcel : s.defPage == 2 ? optShowSearch : optShowHome)
      ->setChecked(true);
  optShowRight->setChecked(s.buttonsRight);
  optShowLog->setChecked(s.showLog);
  OptShowExcelEx->setChecked(s.showExcelEx);
  optShowStats->setChecked(s.showStats);
  optShowGraph->setChecked(s.showGraph);
  optShowVerbanden->setChecked(s.showVerbanden);
  optDetailedSearch->setChecked(s.showDetail);
  optShowMap->setChecked(s.showMap);
  optShowAanpassingen->setChecked(s.showAanpassingen);
  optShowVerduidelijking->setChecked(s.showVerduidelijking);
  (s.gemListBox ? optGemListBox : optGemDropDown)->setChecked(true);
  (s.gebPlaats ? optGebPlaats : optMultiPlaats)->setChecked(true);
  optLokaliteit->setChecked(s.lokaliteit);
  optZoekBS->setChecked(s.zoekInBS);
  optZoekPR->setChecked(s.zoekInPR);
  optZoekIM->setChecked(s.zoekInIM);
  optCloseAdvSearch->setChecked(s.closeAdvSearch);
  optMenuOnTitleBar->setChecked(s.titleMenu);
  optHideTabs->setChecked(s.hideTabs);
  optAskDateFormat->setChecked(s.formaatVragen);
  // Only the dark theme ticks the box; any other theme leaves it unticked.
  optDark->setChecked(s.theme == vudad::TQVZTheme::thDark);
  optBlack->setChecked(s.black);
  // Skipped while the role list is still empty; SetRoles applies defRol once roles arrive.
  if (s.defRol < defRolBox->count()) defRolBox->setCurrentIndex(s.defRol);
  similarSurnEdit->setText(ThresholdText(s.similarSurn));
  similarFirstEdit->setText(ThresholdText(s.similarFirst));

  dbPathEdit->setText(s.database);
  tempPathEdit->setText(s.tempPath);
  excelPathEdit->setText(s.writeExcelPath);
  optDebugExcel->setChecked(s.excelDebug);
  optNegBlancoAkteNr->setChecked(s.negeerBlancoAkteNr);

  dbDelimEdit->setText(QString(s.separator));
  optShowHash->setChecked(s.showHash);
  optDistinct->setChecked(s.uniek);
  optUnion->setChecked(s.unionSearch);
  EqCharsMemo->setPlainText(s.accentGroups.join(QLatin1Char('\n')));
  SingleNamesList->setPlainText(s.uitzHoofdletter.join(QLatin1Char('\n')));

  wwwQVZEdit->setText(s.wwwQVZ);
  // Any fsUrlMeth other than 1 selects the first method.
  fsMethodGroup->button(s.fsUrlMeth == 1 ? 1 : 0)->setChecked(true);
  wwwFSEdit->setText(s.wwwFS);
  wwwFSdas1Edit->setText(s.wwwFSdas1);
  wwwFSdas2Edit->setText(s.wwwFSdas2);
  wwwFSviewerEdit->setText(s.wwwFSviewer);
  // Out-of-range values pick the nearest method, e.g. 5 selects 2 and -1 selects 0.
  raMethodGroup->button(std::clamp(s.raUrlMeth, 0, 2))->setChecked(true);
  wwwRAEdit->setText(s.wwwRA);
  raImgLocationEdit->setText(s.raImgLocation);
  timeOutSpin->setValue(s.beeldTimeOut);
  // Needed because the RA buttons have no toggled connection and setChecked emits nothing when the
  // state is unchanged.
  UpdateEnabledStates();
}

void TOptForm::StoreControls(Settings& s) const {
  s.fullScreen = optFullScreen->isChecked();
  // Inverse of LoadControls: Werkbank gives 1, Zoeken 2, Welkom 0.
  s.defPage = optShowExcel->isChecked() ? 1 : optShowSearch->isChecked() ? 2 : 0;
  s.buttonsRight = optShowRight->isChecked();
  s.showLog = optShowLog->isChecked();
  s.showExcelEx = OptShowExcelEx->isChecked();
  s.showStats = optShowStats->isChecked();
  s.showGraph = optShowGraph->isChecked();
  s.showVerbanden = optShowVerbanden->isChecked();
  s.showDetail = optDetailedSearch->isChecked();
  s.showMap = optShowMap->isChecked();
  s.showAanpassingen = optShowAanpassingen->isChecked();
  s.showVerduidelijking = optShowVerduidelijking->isChecked();
  s.gemListBox = optGemListBox->isChecked();
  s.gebPlaats = optGebPlaats->isChecked();
  s.lokaliteit = optLokaliteit->isChecked();
  s.zoekInBS = optZoekBS->isChecked();
  s.zoekInPR = optZoekPR->isChecked();
  s.zoekInIM = optZoekIM->isChecked();
  s.closeAdvSearch = optCloseAdvSearch->isChecked();
  s.titleMenu = optMenuOnTitleBar->isChecked();
  s.hideTabs = optHideTabs->isChecked();
  s.formaatVragen = optAskDateFormat->isChecked();
  // Unticked stores the system theme, whatever other theme was loaded before.
  s.theme = optDark->isChecked() ? vudad::TQVZTheme::thDark : vudad::TQVZTheme::thSystem;
  s.black = optBlack->isChecked();
  // An empty role box gives -1, so the stored role is kept.
  if (defRolBox->currentIndex() >= 0) s.defRol = defRolBox->currentIndex();
  // Unreadable text falls back to 0.75 for surnames and 0.30 for first names.
  s.similarSurn = ParseThreshold(similarSurnEdit->text(), 0.75);
  s.similarFirst = ParseThreshold(similarFirstEdit->text(), 0.30);

  s.database = dbPathEdit->text().trimmed();
  s.tempPath = tempPathEdit->text().trimmed();
  s.writeExcelPath = excelPathEdit->text().trimmed();
  s.excelDebug = optDebugExcel->isChecked();
  s.negeerBlancoAkteNr = optNegBlancoAkteNr->isChecked();

  // An empty separator field means the usual ";".
  s.separator = dbDelimEdit->text().isEmpty() ? QLatin1Char(';') : dbDelimEdit->text().front();
  s.showHash = optShowHash->isChecked();
  s.uniek = optDistinct->isChecked();
  s.unionSearch = optUnion->isChecked();
  s.accentGroups = MemoLines(EqCharsMemo);
  s.uitzHoofdletter = MemoLines(SingleNamesList);

  s.wwwQVZ = wwwQVZEdit->text().trimmed();
  // An unchecked group (checkedId -1) is stored as method 0, like any id other than 1.
  s.fsUrlMeth = fsMethodGroup->checkedId() == 1 ? 1 : 0;
  s.wwwFS = wwwFSEdit->text().trimmed();
  s.wwwFSdas1 = wwwFSdas1Edit->text().trimmed();
  s.wwwFSdas2 = wwwFSdas2Edit->text().trimmed();
  s.wwwFSviewer = wwwFSviewerEdit->text().trimmed();
  // A group with no checked button gives -1, stored as 0.
  s.raUrlMeth = std::max(0, raMethodGroup->checkedId());
  s.wwwRA = wwwRAEdit->text().trimmed();
  s.raImgLocation = raImgLocationEdit->text().trimmed();
  s.beeldTimeOut = timeOutSpin->value();
}

void TOptForm::DefEqChars() {
  // Replaces whatever is in the memo with the default groups, one per line; the settings change
  // only when OK stores the memo.
  EqCharsMemo->setPlainText(
      vudad::SplitCommaText(QString::fromUtf8(vudad::kDefaultAccentGroups)).join('\n'));
}

void TOptForm::UpdateEnabledStates() {
  optShowVerduidelijking->setEnabled(optShowAanpassingen->isChecked());
  optLokaliteit->setEnabled(optMultiPlaats->isChecked());
  // Unticking dark mode also unticks black, so black is never stored without dark.
  optBlack->setEnabled(optDark->isChecked());
  if (!optDark->isChecked()) optBlack->setChecked(false);
  // Method 2 unlocks the typed address, method 1 unlocks the image location, and method 0 locks
  // both.
  const int ra = raMethodGroup->checkedId();
  wwwRAEdit->setEnabled(ra == 2);
  raImgLocationEdit->setEnabled(ra == 1);
}

void TOptForm::SeparatorEdited(const QString& text) {
  // Clearing the field is allowed; StoreControls turns an empty field into ";".
  if (text.isEmpty()) return;
  const QLocale locale;
  // The character is checked against the locale's decimal and group separators. A non-empty
  // refusal text is shown and the field is reset to ";".
  const QString refusal =
      vudad::SeparatorRefusal(text.front(), locale.decimalPoint(), locale.groupSeparator());
  if (refusal.isEmpty()) return;
  ShowErrorMessage(this, refusal);
  dbDelimEdit->setText(QStringLiteral(";"));
}

void TOptForm::ShowSeparatorCode() {
  const QString t = dbDelimEdit->text();
  // Shows the character's code, e.g. "," gives "ASCII: 44". The label is empty when there is no
  // character.
  dbDelimAscii->setText(t.isEmpty() ? QString()
                                    : QStringLiteral("ASCII: ") + QString::number(t.front().unicode()));
}

void TOptForm::FamilySearchMethodChosen(int method) {
  // Indices 0 to 3 fill the site, the two artefact addresses and the viewer, in that order.
  const auto preset = vudad::FamilySearchPreset(method);
  wwwFSEdit->setText(preset[0]);
  wwwFSdas1Edit->setText(preset[1]);
  wwwFSdas2Edit->setText(preset[2]);
  wwwFSviewerEdit->setText(preset[3]);
}

void TOptForm::StateArchivesMethodChosen(int method) {
  // Method 2 keeps whatever address was typed; methods 0 and 1 load their preset.
  if (method != 2) {
    const auto preset = vudad::StateArchivesPreset(method);
    wwwRAEdit->setText(preset[0]);
    raImgLocationEdit->setText(preset[1]);
  }
  UpdateEnabledStates();
}

void TOptForm::accept() {
  // Starts from current_ so that fields without a control keep their values.
  Settings edited = current_;
  StoreControls(edited);
  if (const vudad::Status s = vudad::SaveOptions(iniPath_, edited); !s.ok()) {
    ShowErrorMessage(this, s.message());
    // On a failed save the dialog stays open with the user's edits intact.
    return;
  }
  // The dialog closes before the restart question, which is parented to the main window.
  QDialog::accept();
  // Theme and black are compared with the values in use, set by SetThemeInUse, not with current_.
  if (edited.theme != themeInUse_ || edited.black != blackInUse_) {
    const vudad::Button answer = AskQuestion(
        parentWidget(),
        QStringLiteral("Een verandering van of naar de donkere modus vereist dat het programma "
                       "terug opgestart wordt.\r\nHet programma nu afsluiten en weer opstarten?"),
        vudad::Button::Yes | vudad::Button::No, vudad::Button::Yes,
        vudad::MessageKind::Confirmation);
    if (answer == vudad::Button::Yes) {
      // On a restart the reload and settingsApplied are skipped; only restartRequested is emitted.
      current_ = edited;
      Q_EMIT restartRequested();
      return;
    }
  }
  // Re-reading the file makes current_ match what was saved. If it fails, the edited values are
  // used instead.
  if (!ReadIni()) {
    current_ = edited;
    LoadControls(current_);
  }
  Q_EMIT settingsApplied(current_);
}

void TOptForm::reject() {
  // Edits are dropped: the controls show the file again.
  if (!ReadIni()) LoadControls(current_);
  QDialog::reject();
}
