/*
 * Builds the page on which the person tells what each workbook column means: a sheet preview above
 * and, below it, the definition grid beside a scrolling editor for a column's meaning and the
 * page-wide options, with the format row and "OK" kept under the editor. Edits go one way, as
 * calls on ImportDocument; the document's workbookClosing, workbookChanged, definitionChanged and
 * formatsChanged signals come back through DropSheet and the Show methods, which rewrite the
 * controls. syncing_ is set while those methods write, so the signals their writes cause are not
 * sent back to the document. Selecting a definition row loads its meaning into the editor and
 * scrolls the preview to its column; accepting builds a MeaningChoice from every option sheet.
 */
#include "import/excel_page.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "import/definition_model.h"
#include "import/excel_type.h"
#include "import/meaning_choices.h"
#include "import/open_excel.h"
#include "import/sheet_model.h"

using namespace vudad;

namespace {

// Spans beyond this many merged ranges are not drawn; the cells still show.
constexpr int kMaxSpans = 20000;

// Sets the object name and returns the same pointer, so that creation, naming and assignment fit
// one expression.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// A label that clicks its button (ticks a check box, chooses a radio button) when clicked.
class ButtonLabel : public QLabel {
 public:
  // As buddy the label passes its mnemonic focus to the button.
  ButtonLabel(const QString& text, QAbstractButton* button) : QLabel(text), button_(button) {
    setWordWrap(true);
    setBuddy(button);
  }

 protected:
  // A disabled button is not clicked, so a click on the caption cannot change an option the page
  // has switched off.
  void mousePressEvent(QMouseEvent* event) override {
    if (button_->isEnabled()) button_->click();
    QLabel::mousePressEvent(event);
  }

 private:
  QAbstractButton* button_;
};

// A check box or radio button whose long caption wraps: the button, and its caption as a
// label beside it. The caption is also the button's accessible name.
QWidget* Wrapped(QAbstractButton* button, const QString& text, int indent = 0) {
  // indent is the left margin of the row; the capitals boxes use 24 so that they sit under the
  // name layout they belong to.
  auto* row = new QWidget;
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(indent, 0, 0, 0);
  button->setAccessibleName(text);
  auto* label = new ButtonLabel(text, button);
  // The label's name follows the button's, for example "BlankCheck" gives "BlankCheckLabel"; an
  // unnamed button gives plain "Label".
  label->setObjectName(button->objectName() + QStringLiteral("Label"));
  h->addWidget(button, 0, Qt::AlignTop);
  h->addWidget(label, 1);
  return row;
}

// Item data is the field as an int; an empty list leaves no current item (index -1), which
// BoxField turns into exUndefined.
void FillFieldBox(QComboBox* box, const QList<TExcelField>& fields) {
  box->clear();
  for (TExcelField f : fields) box->addItem(ExcelFieldDisplayName(f), int(f));
  box->setCurrentIndex(fields.isEmpty() ? -1 : 0);
}

// Reverses FillFieldBox: the current item's data as a field, or exUndefined when nothing is
// chosen.
TExcelField BoxField(const QComboBox* box) {
  return box->currentIndex() < 0 ? exUndefined : TExcelField(box->currentData().toInt());
}

}  // namespace

// The models are made before the views that use them, and the option sheets (and with them
// VariaBox and the Blad and Opm edits) are built before the connections that name those widgets.
ExcelPage::ExcelPage(QWidget* parent, UserPort& port, ImportDocument& document)
    : QWidget(parent), port_(port), doc_(document) {
  setObjectName(QStringLiteral("TabExcelAdv"));
  sheetModel_ = new SheetModel(this);
  defModel_ = new DefinitionModel(this);

  // --- file and sheet -------------------------------------------------------------------------
  FileLabel = Named(new QLabel(QStringLiteral("Geen bestand geopend")), "FileLabel");
  BladLabel = Named(new QLabel, "BladLabel");
  BladBox = Named(new QComboBox, "BladBox");
  // Keeps the sheet box wide enough for about 20 characters of a sheet name.
  BladBox->setMinimumContentsLength(20);
  BladOKBtn = Named(new QPushButton(QStringLiteral("OK")), "BladOKBtn");
  auto* top = new QHBoxLayout;
  top->addWidget(FileLabel, 1);
  top->addWidget(BladLabel);
  top->addWidget(BladBox);
  top->addWidget(BladOKBtn);

  ExcelGrid = Named(new QTableView, "ExcelGrid");
  ExcelGrid->setModel(sheetModel_);
  ExcelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ExcelGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Fixed rows of the font height plus 6 pixels, so long sheets need no per-row measuring.
  ExcelGrid->verticalHeader()->setDefaultSectionSize(ExcelGrid->fontMetrics().height() + 6);
  ExcelGrid->horizontalHeader()->setDefaultSectionSize(110);
  // resizeColumnToContents in SizeSheetColumns looks at about 200 rows of a column instead of all
  // of them.
  ExcelGrid->horizontalHeader()->setResizeContentsPrecision(200);
  ExcelGrid->horizontalHeader()->setStretchLastSection(true);

  // --- definition grid ----------------------------------------------------------------------
  dbExcelGrid = Named(new QTableView, "dbExcelGrid");
  dbExcelGrid->setModel(defModel_);
  dbExcelGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbExcelGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  dbExcelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbExcelGrid->verticalHeader()->hide();
  dbExcelGrid->horizontalHeader()->setStretchLastSection(true);
  // Narrow enough that the proposals show beside the meanings on a small screen.
  dbExcelGrid->setColumnWidth(DefinitionModel::ColNr, 40);
  dbExcelGrid->setColumnWidth(DefinitionModel::ColName, 120);
  dbExcelGrid->setColumnWidth(DefinitionModel::ColText, 160);
  dbExcelGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dbExcelGrid->verticalHeader()->setDefaultSectionSize(dbExcelGrid->fontMetrics().height() + 8);
  dbExcelGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  GridMenu = new QMenu(this);
  QAction* acceptAction = GridMenu->addAction(QStringLiteral("Inhoud &aanvaarden"));
  QAction* clearAction = GridMenu->addAction(QStringLiteral("Inhoud &wissen"));
  connect(acceptAction, &QAction::triggered, this, &ExcelPage::AcceptBtnClick);
  connect(clearAction, &QAction::triggered, this, &ExcelPage::ClearBtnClick);
  // Both menu actions are enabled only while a row is selected; without one they would pass row -1
  // to the document.
  connect(dbExcelGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    const bool selected = SelectedRow() >= 0;
    for (QAction* a : GridMenu->actions()) a->setEnabled(selected);
    GridMenu->popup(dbExcelGrid->viewport()->mapToGlobal(p));
  });
  // The selection model exists only after setModel, so this connection must follow it.
  connect(dbExcelGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ExcelPage::SelectionChanged);

  // --- type and marriage options ------------------------------------------------------------
  ExcelTypeBox = Named(new QComboBox, "ExcelTypeBox");
  // The types from etGeboorte to etBidprenten are taken as consecutive ints, with the type itself
  // as item data; with index -1 the box shows the placeholder, the name of etOnbekend.
  for (int t = etGeboorte; t <= etBidprenten; ++t)
    ExcelTypeBox->addItem(ExcelTypeDisplayName(t), t);
  ExcelTypeBox->setPlaceholderText(ExcelTypeDisplayName(etOnbekend));
  ExcelTypeBox->setCurrentIndex(-1);
  TypeText = Named(new QLabel(ExcelTypeDisplayName(etOnbekend)), "TypeText");
  HuwLabel = Named(new QLabel(QStringLiteral("Soort huwelijk:")), "HuwLabel");
  BrbrBox = Named(new QRadioButton(QStringLiteral("Bruid en bruidegom ")), "BrbrBox");
  PartnerBox = Named(new QRadioButton(QStringLiteral("Partner 1 en partner 2")), "PartnerBox");
  // The bride-and-groom layout is the default until ShowDefinition reads the document's Partners
  // flag.
  BrbrBox->setChecked(true);
  auto* huw = new QHBoxLayout;
  huw->addWidget(HuwLabel);
  huw->addWidget(BrbrBox);
  huw->addWidget(PartnerBox);
  huw->addStretch();

  // --- content box and option sheets --------------------------------------------------------
  ColContentBox = Named(new QComboBox, "ColContentBox");
  // The position in ColContentBox is the index of the option sheet shown, so ContentKindItems must
  // list its kinds in the stack order set below: 0 name, 1 date, 2 no options, 3 text, 4 workbook
  // properties.
  ColContentBox->addItems(ContentKindItems());
  OptionSheets = Named(new QStackedWidget, "OptionSheets");
  OptionSheets->addWidget(BuildNameSheet());
  OptionSheets->addWidget(BuildDateSheet());
  auto* last = Named(new QLabel(QStringLiteral("Er zijn geen additionele opties")), "Last");
  last->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  OptionSheets->addWidget(last);
  OptionSheets->addWidget(BuildTextSheet());
  PropertiesText = Named(new QPlainTextEdit, "Properties");
  PropertiesText->setReadOnly(true);
  OptionSheets->addWidget(PropertiesText);

  AcceptBtn = Named(new QPushButton(QStringLiteral("Inhoud aanvaarden")), "AcceptBtn");
  ClearBtn = Named(new QPushButton(QStringLiteral("Inhoud wissen")), "ClearBtn");
  auto* acceptRow = new QHBoxLayout;
  acceptRow->addWidget(AcceptBtn);
  acceptRow->addWidget(ClearBtn);
  acceptRow->addStretch();

  // --- blank rule and page options ----------------------------------------------------------
  BlankCheck = Named(new QCheckBox, "BlankCheck");
  QWidget* blankCheckRow = Wrapped(
      BlankCheck,
      QStringLiteral("Behalve een expliciete blanco, de volgende tekst als blanco beschouwen."));
  BlankBox = Named(new QComboBox, "BlankBox");
  BlankBox->addItems(BlankRuleItems());
  // Starts with the default blank text; it is only used once BlankCheck is ticked.
  BlankTextBox = Named(new QLineEdit(DefaultBlankText()), "BlankTextBox");
  auto* blankRow = new QHBoxLayout;
  blankRow->addWidget(BlankBox);
  blankRow->addWidget(BlankTextBox, 1);
  ZelfdeNaam = Named(new QCheckBox, "ZelfdeNaam");
  QWidget* zelfdeNaamRow = Wrapped(
      ZelfdeNaam,
      QString::fromUtf8(
          "De hoofdpersoon en zijn/haar vader krijgen dezelfde achternaam indien voor één van "
          "beiden geen veld voor de achternaam werd gedefinieerd. Indien de voornaam van de vader "
          "blanco is, wordt de achternaam van de moeder genomen, indien nodig."));
  auto* woonLabel = new QLabel(QStringLiteral(
      "De tekst die moet getoond worden voor het databankveld \"gehucht\" of \"lokaliteit\", "
      "indien anders"));
  woonLabel->setWordWrap(true);
  WoonEdit = Named(new QLineEdit, "WoonEdit");

  // --- formats and OK ----------------------------------------------------------------------
  ExcelFormatBox = Named(new QComboBox, "ExcelFormatBox");
  // Editable so that a new format name can be typed; NoInsert keeps typed names out of the item
  // list, and the name reaches the document through the signals connected further down.
  ExcelFormatBox->setEditable(true);
  ExcelFormatBox->setInsertPolicy(QComboBox::NoInsert);
  ExcelSaveBtn = Named(new QPushButton(QStringLiteral("Formaat opslaan")), "ExcelSaveBtn");
  ExcelDeleteBtn = Named(new QPushButton(QStringLiteral("Formaat verwijderen")), "ExcelDeleteBtn");
  ExcelCloseBtn = Named(new QPushButton(QStringLiteral("OK")), "ExcelCloseBtn");
  auto* formatRow = new QHBoxLayout;
  formatRow->addWidget(ExcelFormatBox, 1);
  formatRow->addWidget(ExcelSaveBtn);
  formatRow->addWidget(ExcelDeleteBtn);

  auto* editor = new QWidget;
  auto* ev = new QVBoxLayout(editor);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(new QLabel(QStringLiteral("Type:")));
  typeRow->addWidget(ExcelTypeBox, 1);
  typeRow->addWidget(TypeText);
  ev->addLayout(typeRow);
  ev->addLayout(huw);
  ev->addWidget(ColContentBox);
  ev->addWidget(OptionSheets, 1);
  ev->addLayout(acceptRow);
  ev->addWidget(blankCheckRow);
  ev->addLayout(blankRow);
  ev->addWidget(zelfdeNaamRow);
  ev->addWidget(woonLabel);
  ev->addWidget(WoonEdit);
  auto* scroll = new QScrollArea;
  scroll->setWidget(editor);
  scroll->setWidgetResizable(true);
  // Keeps the editor wide enough for the wrapped option captions.
  scroll->setMinimumWidth(420);
  // The saved format and "OK" stay in sight under the options, however small the window.
  auto* right = new QWidget;
  auto* rv = new QVBoxLayout(right);
  rv->setContentsMargins(0, 0, 0, 0);
  rv->addWidget(scroll, 1);
  auto* formatLine = new QHBoxLayout;
  formatLine->addWidget(new QLabel(QStringLiteral("Formaat:")));
  formatLine->addLayout(formatRow, 1);
  formatLine->addWidget(ExcelCloseBtn);
  rv->addLayout(formatLine);

  auto* bottom = new QSplitter(Qt::Horizontal);
  bottom->setObjectName(QStringLiteral("ExcelDefinitieSplit"));
  bottom->addWidget(dbExcelGrid);
  bottom->addWidget(right);
  bottom->setStretchFactor(0, 1);
  // The two halves start equal; the grid gets spare width through its stretch factor.
  bottom->setSizes({520, 520});
  auto* split = new QSplitter(Qt::Vertical);
  split->setObjectName(QStringLiteral("ExcelSplit"));
  split->addWidget(ExcelGrid);
  split->addWidget(bottom);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(split, 1);

  // --- the person's edits go to the document ------------------------------------------------
  connect(BladOKBtn, &QPushButton::clicked, this, &ExcelPage::BladOK);
  // activated is emitted only for the person's choice, not for setCurrentIndex in ShowDefinition;
  // syncing_ guards it as well.
  connect(ExcelTypeBox, &QComboBox::activated, this, [this](int index) {
    if (!syncing_) doc_.ChooseExcelType(ExcelTypeBox->itemData(index).toInt());
  });
  // Not guarded: it only switches the visible option sheet, which must also follow ShowChoice's
  // programmatic changes.
  connect(ColContentBox, &QComboBox::currentIndexChanged, this, &ExcelPage::ColContentBoxChange);
  connect(VariaBox, &QComboBox::currentIndexChanged, this, &ExcelPage::VariaBoxChange);
  connect(AcceptBtn, &QPushButton::clicked, this, &ExcelPage::AcceptBtnClick);
  connect(ClearBtn, &QPushButton::clicked, this, &ExcelPage::ClearBtnClick);
  // Unticking disables the rule's box and text but leaves their contents, so ticking again brings
  // back the earlier choice.
  connect(BlankCheck, &QCheckBox::toggled, this, [this](bool on) {
    BlankBox->setEnabled(on);
    BlankTextBox->setEnabled(on);
    OptionsEdited();
  });
  connect(BlankBox, &QComboBox::currentIndexChanged, this, &ExcelPage::OptionsEdited);
  // textChanged also fires for setText in ShowDefinition; the syncing_ test in OptionsEdited stops
  // that echo.
  for (QLineEdit* edit : {BlankTextBox, Blad1Text, Blad2Text, Blad3Text, Opm1Text, Opm2Text, Opm3Text, WoonEdit})
    connect(edit, &QLineEdit::textChanged, this, &ExcelPage::OptionsEdited);
  connect(ZelfdeNaam, &QCheckBox::toggled, this, &ExcelPage::OptionsEdited);
  // The two radio buttons share a parent and so exclude each other: checking either toggles
  // PartnerBox, so one connection catches both.
  connect(PartnerBox, &QRadioButton::toggled, this, &ExcelPage::OptionsEdited);
  // Choosing a listed format loads it through the document; the item data is its id.
  connect(ExcelFormatBox, &QComboBox::activated, this, [this](int index) {
    if (!syncing_) doc_.ChooseFormatItem(ExcelFormatBox->itemData(index).toInt(), port_);
  });
  // textEdited comes only from typing, each key passing the partial name on.
  connect(ExcelFormatBox->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!syncing_) doc_.TypeFormatName(text);
  });
  // currentTextChanged also follows item changes, so the document always knows the text shown.
  connect(ExcelFormatBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!syncing_) doc_.SetFormatText(text);
  });
  // Leaving the field or pressing Enter ends the name.
  connect(ExcelFormatBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (!syncing_) doc_.FormatNameEntered(port_);
  });
  connect(ExcelSaveBtn, &QPushButton::clicked, this, &ExcelPage::ExcelSaveBtnClick);
  connect(ExcelDeleteBtn, &QPushButton::clicked, this, &ExcelPage::ExcelDeleteBtnClick);
  connect(ExcelCloseBtn, &QPushButton::clicked, this, &ExcelPage::ExcelCloseBtnClick);

  // --- and the document shows in the controls -------------------------------------------------
  connect(&doc_, &ImportDocument::workbookClosing, this, &ExcelPage::DropSheet);
  connect(&doc_, &ImportDocument::workbookChanged, this, &ExcelPage::ShowWorkbook);
  connect(&doc_, &ImportDocument::definitionChanged, this, &ExcelPage::ShowDefinition);
  connect(&doc_, &ImportDocument::formatsChanged, this, &ExcelPage::ShowFormats);

  // The blank rule's controls start disabled like the unticked BlankCheck; its toggled handler
  // enables them once ticked.
  BlankBox->setEnabled(false);
  BlankTextBox->setEnabled(false);
  // The document may already hold a workbook and definition, so the controls are filled once
  // without waiting for a signal.
  ShowWorkbook();
  ShowDefinition();
  ShowFormats();
  // Shows the option sheet matching the first content kind.
  ColContentBoxChange();
}

QWidget* ExcelPage::BuildNameSheet() {
  auto* w = Named(new QWidget, "Naam");
  auto* v = new QVBoxLayout(w);
  RollenBox = Named(new QComboBox, "RollenBox");
  auto* role = new QFormLayout;
  role->addRow(QStringLiteral("Rol in de akte"), RollenBox);
  v->addLayout(role);
  NameLayoutGroup = new QButtonGroup(w);
  SfCapitals = Named(new QCheckBox, "SfCapitals");
  FsCapitals = Named(new QCheckBox, "FsCapitals");
  // Each layout's radio button gets its index as id in NameLayoutGroup; a layout whose capitals
  // detail is fdName_csf or fdName_fcs gets the matching capitals box, indented, right under it.
  const auto& layouts = NameLayoutChoices();
  for (int i = 0; i < layouts.size(); ++i) {
    auto* b = new QRadioButton;
    b->setObjectName(QStringLiteral("NameLayout%1").arg(i));
    NameLayoutGroup->addButton(b, i);
    v->addWidget(Wrapped(b, layouts[i].text));
    if (layouts[i].capitalsDetail == fdName_csf)
      v->addWidget(Wrapped(SfCapitals, CapitalsBoxText(), 24));
    if (layouts[i].capitalsDetail == fdName_fcs)
      v->addWidget(Wrapped(FsCapitals, CapitalsBoxText(), 24));
  }
  auto* note = new QLabel(QStringLiteral(
      "In elke schikking hoort het voorvoegsel bij de achternaam en komt het vooraan te staan "
      "(van den Broeck)."));
  note->setWordWrap(true);
  v->addWidget(note);
  v->addStretch();
  return w;
}

QWidget* ExcelPage::BuildDateSheet() {
  auto* w = Named(new QWidget, "Datum");
  auto* v = new QVBoxLayout(w);
  GebeurenBox = Named(new QComboBox, "GebeurenBox");
  auto* ev = new QFormLayout;
  ev->addRow(QStringLiteral("Gebeurtenis"), GebeurenBox);
  v->addLayout(ev);
  DateLayoutGroup = new QButtonGroup(w);
  const auto& layouts = DateLayoutChoices();
  // Date layouts likewise get their index as id in DateLayoutGroup.
  for (int i = 0; i < layouts.size(); ++i) {
    auto* b = new QRadioButton(layouts[i].text);
    DateLayoutGroup->addButton(b, i);
    v->addWidget(b);
  }
  v->addStretch();
  return w;
}

// Builds a group of three parts, each a radio button with id 0 to 2 and a prefix edit; group and
// edits are returned through the reference parameters. PartChoiceItems must give at least three
// items.
QGroupBox* ExcelPage::BuildPartOptions(const QString& title, QButtonGroup*& group,
                                       std::array<QLineEdit*, 3>& edits, const char* editName) {
  auto* box = new QGroupBox(title);
  auto* g = new QGridLayout(box);
  group = new QButtonGroup(box);
  g->addWidget(new QLabel(QStringLiteral("Deel")), 0, 0);
  g->addWidget(new QLabel(QStringLiteral("Voorvoegsel")), 0, 1);
  const QStringList parts = PartChoiceItems();
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(parts[i]);
    group->addButton(b, i);
    edits[i] = Named(new QLineEdit, editName);
    // The final name carries the part number, for example "Blad" gives "Blad1Text" to "Blad3Text".
    edits[i]->setObjectName(
        QStringLiteral("%1%2Text").arg(QString::fromLatin1(editName)).arg(i + 1));
    g->addWidget(b, i + 1, 0);
    g->addWidget(edits[i], i + 1, 1);
  }
  return box;
}

QWidget* ExcelPage::BuildTextSheet() {
  auto* w = Named(new QWidget, "Tekst");
  auto* v = new QVBoxLayout(w);
  VariaBox = Named(new QComboBox, "VariaBox");
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral("Omschrijving"), VariaBox);
  v->addLayout(f);
  std::array<QLineEdit*, 3> blad{}, opm{};
  BladOptions =
      Named(BuildPartOptions(QStringLiteral("Blad"), BladPartGroup, blad, "Blad"), "BladOptions");
  OpmOptions =
      Named(BuildPartOptions(QStringLiteral("Opm"), OpmPartGroup, opm, "Opm"), "OpmOptions");
  // The local arrays were filled by BuildPartOptions; the members keep the single edits that
  // ShowDefinition and OptionsOfControls use.
  Blad1Text = blad[0], Blad2Text = blad[1], Blad3Text = blad[2];
  Opm1Text = opm[0], Opm2Text = opm[1], Opm3Text = opm[2];
  v->addWidget(BladOptions);
  v->addWidget(OpmOptions);
  v->addStretch();
  return w;
}

// ---- the document in the controls ----------------------------------------------------------

void ExcelPage::DropSheet() {
  // Spans are cleared before the model changes, so none outlive the sheet they were set for.
  ExcelGrid->clearSpans();
  sheetModel_->SetSheet(nullptr);
}

void ExcelPage::ShowWorkbook() {
  const TExcel& excel = doc_.Excel();
  FileLabel->setText(excel.HasFile() ? QStringLiteral("Bestand: ") + QFileInfo(excel.FileName()).fileName()
                                     : QStringLiteral("Geen bestand geopend"));
  {
    // Refilling the box emits no signals while blocked.
    QSignalBlocker block(BladBox);
    BladBox->clear();
    const Workbook* wb = excel.DiskFile();
    // Sheets are numbered from 1; the box holds them in the same order from index 0.
    for (int i = 1; wb && i <= wb->SheetCount(); ++i) BladBox->addItem(wb->SheetAt(i)->Name());
    // The document's chosen sheet is 1-based; for example chosen sheet 0 shows index 0 and chosen
    // sheet 5 of 3 sheets shows index 2, the last.
    BladBox->setCurrentIndex(BladBox->count() > 0 ? std::clamp(doc_.ChosenSheet() - 1, 0, BladBox->count() - 1) : -1);
  }
  BladLabel->setText(excel.HasFile() ? SheetCountText(BladBox->count())
                                     : QString());
  // Without sheets the box and its OK button are disabled.
  BladBox->setEnabled(BladBox->count() > 0);
  BladOKBtn->setEnabled(BladBox->count() > 0);

  DropSheet();
  const Sheet* sheet = excel.CurrentSheet();
  if (sheet) {
    // A sheet with a recognised header is shown with its name row and top header row.
    sheetModel_->SetSheet(sheet, excel.NameRow(), excel.TopHeaderRow());
  } else {
    // A sheet without recognisable header is still shown, so that the person sees why.
    const Workbook* wb = excel.DiskFile();
    // Otherwise the chosen sheet itself is shown, when the document has chosen one.
    sheet = wb && doc_.ChosenSheet() > 0 ? wb->SheetAt(doc_.ChosenSheet()) : nullptr;
    sheetModel_->SetSheet(sheet);
  }
  SizeSheetColumns();
  if (sheet) {
    int spans = 0;
    // Merged ranges are 1-based and inclusive; each is clipped to the sheet's size and single
    // cells are skipped. For example top 2, bottom 4, left 1, right 1 becomes setSpan(1, 0, 3, 1).
    // The count includes skipped ranges, so after kMaxSpans ranges the loop stops.
    for (const MergedRange& m : sheet->MergedRanges()) {
      if (++spans > kMaxSpans) break;
      // Clipping can make a range empty or negative when it starts beyond the last row or column;
      // the test below skips those.
      const int rows = std::min(m.bottom, sheet->RowCount()) - m.top + 1;
      const int cols = std::min(m.right, sheet->ColCount()) - m.left + 1;
      if (rows >= 1 && cols >= 1 && (rows > 1 || cols > 1)) ExcelGrid->setSpan(m.top - 1, m.left - 1, rows, cols);
    }
  }

  QStringList lines;
  // Each non-empty list gets its title and then its lines indented by two spaces; an empty list
  // adds nothing, not even its title.
  const auto group = [&](const char* title, const QStringList& items) {
    if (items.isEmpty()) return;
    lines << QString::fromLatin1(title);
    for (const QString& l : items) lines << QStringLiteral("  ") + l;
  };
  if (excel.HasFile()) {
    group("Samenvatting", excel.FileInfo);
    group("Document", excel.DocInfo);
    group("Eigen eigenschappen", excel.UserDefInfo);
  }
  // Without a file the properties text is emptied.
  PropertiesText->setPlainText(lines.join(u'\n'));
}

void ExcelPage::SizeSheetColumns() {
  // Each column as wide as its content (names and the first rows), within bounds, so that a
  // narrow sheet shows whole and a wide one still lets the person see several columns.
  QHeaderView* header = ExcelGrid->horizontalHeader();
  // The bounds are the width of "00000" plus 12 pixels and 40 widths of 'x', the maximum never
  // below the minimum. Only the first 200 columns are sized; the others keep the default width of
  // 110.
  const int minimum = ExcelGrid->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
  const int maximum = std::max(minimum, ExcelGrid->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
  const int columns = std::min(sheetModel_->columnCount(), 200);
  for (int c = 0; c < columns; ++c) {
    ExcelGrid->resizeColumnToContents(c);
    header->resizeSection(c, std::clamp(header->sectionSize(c), minimum, maximum));
  }
}

void ExcelPage::ShowDefinition() {
  // From here to the end the control writes are not sent back to the document.
  syncing_ = true;
  const DefinitionOptions& o = doc_.Options();
  // findData gives -1 for a type outside the listed range, which shows the placeholder.
  ExcelTypeBox->setCurrentIndex(ExcelTypeBox->findData(o.ExcelType));
  // The role, event and text-field lists are refilled only when the type changes, so their chosen
  // entries survive other definition changes.
  if (o.ExcelType != listsType_) ShowTypeLists(o.ExcelType);
  // Only the marriage types etHuwelijk and etTrouw make the marriage options usable.
  const bool marriage = o.ExcelType == etHuwelijk || o.ExcelType == etTrouw;
  HuwLabel->setEnabled(marriage);
  BrbrBox->setEnabled(marriage);
  PartnerBox->setEnabled(marriage);
  TypeText->setText(ExcelTypeDisplayName(o.ExcelType));

  // Unticked, the blank rule's box and text keep what the person had chosen.
  BlankCheck->setChecked(o.Blank.TestType >= 0);
  // Setting the index of BlankBox emits currentIndexChanged, which syncing_ keeps from reaching
  // the document.
  if (o.Blank.TestType >= 0) {
    BlankBox->setCurrentIndex(o.Blank.TestType);
    // The trimmed text is compared because OptionsOfControls stores it trimmed; a space being
    // typed at the end therefore does not overwrite the edit and move the cursor.
    if (BlankTextBox->text().trimmed() != o.Blank.TestString) BlankTextBox->setText(o.Blank.TestString);
  }
  ZelfdeNaam->setChecked(o.SameSurname);
  // A text being typed is left alone, so that the cursor stays where it is.
  const std::array<QLineEdit*, 3> blad = {Blad1Text, Blad2Text, Blad3Text};
  const std::array<QLineEdit*, 3> opm = {Opm1Text, Opm2Text, Opm3Text};
  for (int i = 0; i < 3; ++i) {
    if (blad[i]->text() != o.BladText[i]) blad[i]->setText(o.BladText[i]);
    if (opm[i]->text() != o.OpmText[i]) opm[i]->setText(o.OpmText[i]);
  }
  // Same trimmed comparison as the blank text.
  if (WoonEdit->text().trimmed() != o.GehuchtText) WoonEdit->setText(o.GehuchtText);
  (o.Partners ? PartnerBox : BrbrBox)->setChecked(true);

  // DefinitionModel::Show updates in place when the columns are unchanged, so the selected row
  // stays selected.
  defModel_->Show(doc_.Rows(), doc_.Proposals());
  const bool editable = doc_.Editable();
  // A definition the document marks not editable disables these controls; ExcelDeleteBtn follows
  // CanDeleteFormat in ShowFormats instead.
  for (QWidget* w : std::initializer_list<QWidget*>{ExcelTypeBox, ColContentBox, OptionSheets, AcceptBtn, ClearBtn,
                                                   BlankCheck, ZelfdeNaam, WoonEdit, ExcelFormatBox, ExcelSaveBtn,
                                                   ExcelCloseBtn})
    w->setEnabled(editable);
  syncing_ = false;
}

void ExcelPage::ShowTypeLists(int type) {
  listsType_ = type;
  // An empty field list leaves that box without a current item.
  FillFieldBox(RollenBox, RoleFields(type));
  FillFieldBox(GebeurenBox, EventFields(type));
  FillFieldBox(VariaBox, VariaFields(type));
  // Called directly so that the Blad and Opm groups match the new first text field.
  VariaBoxChange();
}

void ExcelPage::ShowFormats() {
  syncing_ = true;
  const QList<FormatBoxItem> items = doc_.FormatItems();
  // The items are rebuilt only when a text or id differs; otherwise clearing the box would lose
  // the name being typed.
  bool same = items.size() == formatItems_.size();
  for (int i = 0; same && i < items.size(); ++i)
    same = items[i].text == formatItems_[i].text && items[i].id == formatItems_[i].id;
  if (!same) {
    ExcelFormatBox->clear();
    for (const FormatBoxItem& item : items) ExcelFormatBox->addItem(item.text, item.id);
    formatItems_ = items;
  }
  const QString& text = doc_.FormatText();
  // A text matching an item selects that item; a text with no item, such as a new name being
  // typed, goes into the edit line.
  if (ExcelFormatBox->currentText() != text) {
    const int i = ExcelFormatBox->findText(text);
    if (i >= 0) ExcelFormatBox->setCurrentIndex(i);
    if (ExcelFormatBox->currentText() != text) ExcelFormatBox->setEditText(text);
  }
  // Delete is enabled by the document's rule, independent of the editable state.
  ExcelDeleteBtn->setEnabled(doc_.CanDeleteFormat());
  syncing_ = false;
}

void ExcelPage::showEvent(QShowEvent* event) {
  // The question about differing column names is asked once per visit of the page.
  doc_.ResetHeaderQuestion();
  QWidget::showEvent(event);
}

// ---- the person's edits -----------------------------------------------------------------------

DefinitionOptions ExcelPage::OptionsOfControls() const {
  // The type comes from the document, not from ExcelTypeBox, which the person changes through
  // ChooseExcelType. Unticked, the blank rule stays as a default-constructed DefinitionOptions has
  // it.
  DefinitionOptions o;
  o.ExcelType = doc_.Options().ExcelType;
  // The text is stored trimmed, the same way ShowDefinition compares it.
  if (BlankCheck->isChecked()) o.Blank = {false, BlankBox->currentIndex(), BlankTextBox->text().trimmed()};
  o.SameSurname = ZelfdeNaam->isChecked();
  o.BladText = {Blad1Text->text(), Blad2Text->text(), Blad3Text->text()};
  o.OpmText = {Opm1Text->text(), Opm2Text->text(), Opm3Text->text()};
  o.GehuchtText = WoonEdit->text().trimmed();
  o.Partners = PartnerBox->isChecked();
  return o;
}

void ExcelPage::OptionsEdited() {
  // Each edit sends the whole set of page options, not just the changed one.
  if (!syncing_) doc_.SetOptions(OptionsOfControls());
}

void ExcelPage::BladOK() {
  // Does nothing without a file or a chosen sheet; the box index is passed 1-based, so index 0 is
  // sheet 1.
  if (!doc_.HasFile() || BladBox->currentIndex() < 0) return;
  doc_.ChooseSheet(BladBox->currentIndex() + 1, port_);
}

void ExcelPage::ColContentBoxChange() {
  // With no current kind (-1) the name sheet, index 0, is shown.
  OptionSheets->setCurrentIndex(std::max(0, ColContentBox->currentIndex()));
}

void ExcelPage::VariaBoxChange() {
  // The Blad parts show only for a page-number field and the Opm parts only for a remark field;
  // with no text field both are hidden.
  const TExcelField f = BoxField(VariaBox);
  BladOptions->setVisible(IsPageNumberField(f));
  OpmOptions->setVisible(IsRemarkField(f));
}

int ExcelPage::SelectedRow() const {
  // Row -1 means nothing is selected; with single selection there is at most one row.
  const QModelIndexList rows = dbExcelGrid->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void ExcelPage::SelectionChanged() {
  // The column of the selected row is shown in the sheet, and its meaning in the editor.
  const int row = SelectedRow();
  const TExcel& excel = doc_.Excel();
  // Without a current sheet, a header-checked one, the selection changes nothing.
  if (row < 0 || !excel.CurrentSheet()) return;
  // The meaning is read in the light of the document's record type, so the same codes can give
  // different choices per type.
  if (row < doc_.Rows().size()) ShowChoice(ChoiceOfMeaning(doc_.Rows()[row].Meaning, doc_.Options().ExcelType));
  // Definition row i is the i-th column from the first data column, looked up on the name row; for
  // example name row 3, first column 2 and row 0 give the 0-based cell (2, 2).
  const QModelIndex cell = sheetModel_->index(excel.NameRow() - 1, excel.FirstCol0() + row);
  if (cell.isValid()) ExcelGrid->scrollTo(cell);
}

void ExcelPage::ShowChoice(const MeaningChoice& c) {
  const auto select = [](QComboBox* box, TExcelField f) {
    const int i = box->findData(int(f));
    if (i >= 0) box->setCurrentIndex(i);
  };
  // Setting the content kind also switches the option sheet through ColContentBoxChange.
  ColContentBox->setCurrentIndex(int(c.sheet));
  // A name meaning without a role leaves the name sheet's controls as they were.
  if (c.sheet == ContentSheet::Naam && c.role != exUndefined) {
    select(RollenBox, c.role);
    if (QAbstractButton* b = NameLayoutGroup->button(c.nameLayout)) b->setChecked(true);
    const auto& layouts = NameLayoutChoices();
    // The capitals tick is written only to the box that belongs to this layout; the other box
    // keeps its tick.
    if (c.nameLayout >= 0 && c.nameLayout < layouts.size()) {
      if (layouts[c.nameLayout].capitalsDetail == fdName_csf) SfCapitals->setChecked(c.capitals);
      if (layouts[c.nameLayout].capitalsDetail == fdName_fcs) FsCapitals->setChecked(c.capitals);
    }
  } else if (c.sheet == ContentSheet::Datum) {
    select(GebeurenBox, c.event);
    if (QAbstractButton* b = DateLayoutGroup->button(c.dateLayout)) b->setChecked(true);
  } else if (c.sheet == ContentSheet::Tekst) {
    select(VariaBox, c.varia);
    // The part buttons belong to whichever group the text field needs; a field that is neither
    // page number nor remark has no part.
    QButtonGroup* parts = IsPageNumberField(c.varia) ? BladPartGroup : IsRemarkField(c.varia) ? OpmPartGroup : nullptr;
    if (parts && parts->button(c.part)) parts->button(c.part)->setChecked(true);
  }
}

MeaningChoice ExcelPage::Choice() const {
  MeaningChoice c;
  // Every sheet's controls are read, whichever is shown; c.sheet tells the document which of them
  // counts.
  c.sheet = ContentSheet(std::max(0, ColContentBox->currentIndex()));
  c.excelType = doc_.Options().ExcelType;
  c.role = BoxField(RollenBox);
  c.nameLayout = NameLayoutGroup->checkedId();
  const auto& layouts = NameLayoutChoices();
  // capitals is true only when the chosen layout has a capitals box and that box is ticked; with
  // no layout chosen it keeps its default.
  if (c.nameLayout >= 0 && c.nameLayout < layouts.size())
    c.capitals = (layouts[c.nameLayout].capitalsDetail == fdName_csf && SfCapitals->isChecked()) ||
                 (layouts[c.nameLayout].capitalsDetail == fdName_fcs && FsCapitals->isChecked());
  c.event = BoxField(GebeurenBox);
  c.dateLayout = DateLayoutGroup->checkedId();
  c.varia = BoxField(VariaBox);
  // checkedId is -1 when no part button is chosen, the same as for a field without parts.
  c.part = IsPageNumberField(c.varia) ? BladPartGroup->checkedId()
           : IsRemarkField(c.varia)   ? OpmPartGroup->checkedId()
                                      : -1;
  return c;
}

// The button is not disabled without a selection, so row -1 can reach SetMeaning; the content
// kind's text is passed along with the choice.
void ExcelPage::AcceptBtnClick() { doc_.SetMeaning(SelectedRow(), Choice(), ColContentBox->currentText(), port_); }

void ExcelPage::ClearBtnClick() { doc_.ClearMeaning(SelectedRow(), port_); }

void ExcelPage::ExcelSaveBtnClick() { doc_.SaveFormat(port_); }

void ExcelPage::ExcelDeleteBtnClick() { doc_.DeleteFormat(port_); }

void ExcelPage::ExcelCloseBtnClick() {
  // definitionAccepted is emitted only when CloseDefinition returns 0; any other result leaves the
  // page as it is.
  if (doc_.CloseDefinition(port_) == 0) Q_EMIT definitionAccepted();
}
