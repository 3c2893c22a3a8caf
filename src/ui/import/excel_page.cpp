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

#include "import/column_recognition.h"
#include "import/definition_model.h"
#include "import/excel_type.h"
#include "import/format_file.h"
#include "import/meaning_choices.h"
#include "import/open_excel.h"
#include "import/sheet_model.h"

using namespace vudad;

namespace {

// Spans beyond this many merged ranges are not drawn; the cells still show.
constexpr int kMaxSpans = 20000;

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// A label that clicks its button (ticks a check box, chooses a radio button) when clicked.
class ButtonLabel : public QLabel {
 public:
  ButtonLabel(const QString& text, QAbstractButton* button) : QLabel(text), button_(button) {
    setWordWrap(true);
    setBuddy(button);
  }

 protected:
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
  auto* row = new QWidget;
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(indent, 0, 0, 0);
  button->setAccessibleName(text);
  auto* label = new ButtonLabel(text, button);
  label->setObjectName(button->objectName() + QStringLiteral("Label"));
  h->addWidget(button, 0, Qt::AlignTop);
  h->addWidget(label, 1);
  return row;
}

void FillFieldBox(QComboBox* box, const QList<TExcelField>& fields) {
  box->clear();
  for (TExcelField f : fields) box->addItem(ExcelFieldDisplayName(f), int(f));
  box->setCurrentIndex(fields.isEmpty() ? -1 : 0);
}

TExcelField BoxField(const QComboBox* box) {
  return box->currentIndex() < 0 ? exUndefined : TExcelField(box->currentData().toInt());
}

}  // namespace

ExcelPage::ExcelPage(QWidget* parent, UserPort& port, QString settingsPath)
    : QWidget(parent), port_(port), settingsPath_(std::move(settingsPath)) {
  setObjectName(QStringLiteral("TabExcelAdv"));
  sheetModel_ = new SheetModel(this);
  defModel_ = new DefinitionModel(this);

  // --- file and sheet -------------------------------------------------------------------------
  FileLabel = Named(new QLabel(QStringLiteral("Geen bestand geopend")), "FileLabel");
  BladLabel = Named(new QLabel, "BladLabel");
  BladBox = Named(new QComboBox, "BladBox");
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
  ExcelGrid->verticalHeader()->setDefaultSectionSize(ExcelGrid->fontMetrics().height() + 6);
  ExcelGrid->horizontalHeader()->setDefaultSectionSize(110);

  // --- definition grid ----------------------------------------------------------------------
  dbExcelGrid = Named(new QTableView, "dbExcelGrid");
  dbExcelGrid->setModel(defModel_);
  dbExcelGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbExcelGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  dbExcelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbExcelGrid->verticalHeader()->hide();
  dbExcelGrid->horizontalHeader()->setStretchLastSection(true);
  dbExcelGrid->setColumnWidth(DefinitionModel::ColNr, 40);
  dbExcelGrid->setColumnWidth(DefinitionModel::ColName, 160);
  dbExcelGrid->setColumnWidth(DefinitionModel::ColText, 260);
  dbExcelGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  GridMenu = new QMenu(this);
  QAction* acceptAction = GridMenu->addAction(QStringLiteral("Inhoud &aanvaarden"));
  QAction* clearAction = GridMenu->addAction(QStringLiteral("Inhoud &wissen"));
  connect(acceptAction, &QAction::triggered, this, &ExcelPage::AcceptBtnClick);
  connect(clearAction, &QAction::triggered, this, &ExcelPage::ClearBtnClick);
  connect(dbExcelGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    const bool selected = SelectedRow() >= 0;
    for (QAction* a : GridMenu->actions()) a->setEnabled(selected);
    GridMenu->popup(dbExcelGrid->viewport()->mapToGlobal(p));
  });
  connect(dbExcelGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ExcelPage::SelectionChanged);

  // --- type and marriage options ------------------------------------------------------------
  ExcelTypeBox = Named(new QComboBox, "ExcelTypeBox");
  for (int t = etGeboorte; t <= etBidprenten; ++t)
    ExcelTypeBox->addItem(ExcelTypeDisplayName(t), t);
  ExcelTypeBox->setPlaceholderText(ExcelTypeDisplayName(etOnbekend));
  ExcelTypeBox->setCurrentIndex(-1);
  TypeText = Named(new QLabel(ExcelTypeDisplayName(etOnbekend)), "TypeText");
  HuwLabel = Named(new QLabel(QStringLiteral("Soort huwelijk:")), "HuwLabel");
  BrbrBox = Named(new QRadioButton(QStringLiteral("Bruid en bruidegom ")), "BrbrBox");
  PartnerBox = Named(new QRadioButton(QStringLiteral("Partner 1 en partner 2")), "PartnerBox");
  BrbrBox->setChecked(true);
  auto* huw = new QHBoxLayout;
  huw->addWidget(HuwLabel);
  huw->addWidget(BrbrBox);
  huw->addWidget(PartnerBox);
  huw->addStretch();

  // --- content box and option sheets --------------------------------------------------------
  ColContentBox = Named(new QComboBox, "ColContentBox");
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
  ev->addWidget(new QLabel(QStringLiteral("Formaat:")));
  ev->addLayout(formatRow);
  ev->addWidget(ExcelCloseBtn, 0, Qt::AlignRight);
  auto* scroll = new QScrollArea;
  scroll->setWidget(editor);
  scroll->setWidgetResizable(true);
  scroll->setMinimumWidth(420);

  auto* bottom = new QSplitter(Qt::Horizontal);
  bottom->addWidget(dbExcelGrid);
  bottom->addWidget(scroll);
  bottom->setStretchFactor(0, 1);
  bottom->setSizes({520, 520});
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(ExcelGrid);
  split->addWidget(bottom);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(split, 1);

  // --- events ---------------------------------------------------------------------------------
  connect(BladOKBtn, &QPushButton::clicked, this, &ExcelPage::BladOK);
  connect(ExcelTypeBox, &QComboBox::activated, this, &ExcelPage::ExcelTypeBoxChange);
  connect(ColContentBox, &QComboBox::currentIndexChanged, this, &ExcelPage::ColContentBoxChange);
  connect(VariaBox, &QComboBox::currentIndexChanged, this, &ExcelPage::VariaBoxChange);
  connect(AcceptBtn, &QPushButton::clicked, this, &ExcelPage::AcceptBtnClick);
  connect(ClearBtn, &QPushButton::clicked, this, &ExcelPage::ClearBtnClick);
  connect(BlankCheck, &QCheckBox::toggled, this, [this](bool on) {
    BlankBox->setEnabled(on);
    BlankTextBox->setEnabled(on);
  });
  connect(ExcelFormatBox, &QComboBox::activated, this, &ExcelPage::FormatBoxActivated);
  connect(ExcelFormatBox->lineEdit(), &QLineEdit::textEdited, this,
          [this] { formatTyped_ = true; });
  connect(ExcelFormatBox->lineEdit(), &QLineEdit::editingFinished, this,
          &ExcelPage::FormatNameEntered);
  connect(ExcelFormatBox, &QComboBox::currentTextChanged, this, &ExcelPage::UpdateFormatButtons);
  connect(ExcelSaveBtn, &QPushButton::clicked, this, &ExcelPage::ExcelSaveBtnClick);
  connect(ExcelDeleteBtn, &QPushButton::clicked, this, &ExcelPage::ExcelDeleteBtnClick);
  connect(ExcelCloseBtn, &QPushButton::clicked, this, &ExcelPage::ExcelCloseBtnClick);

  BlankBox->setEnabled(false);
  BlankTextBox->setEnabled(false);
  ReloadFormats();
  ShowTypeInBox(etOnbekend);
  ColContentBoxChange();
  EnableEditor(false);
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
  for (int i = 0; i < layouts.size(); ++i) {
    auto* b = new QRadioButton(layouts[i].text);
    DateLayoutGroup->addButton(b, i);
    v->addWidget(b);
  }
  v->addStretch();
  return w;
}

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
  Blad1Text = blad[0], Blad2Text = blad[1], Blad3Text = blad[2];
  Opm1Text = opm[0], Opm2Text = opm[1], Opm3Text = opm[2];
  v->addWidget(BladOptions);
  v->addWidget(OpmOptions);
  v->addStretch();
  return w;
}

// ---- settings and formats -------------------------------------------------------------------

void ExcelPage::ApplySettings(const Settings& settings) {
  excel_.Debug = settings.excelDebug;
  excel_.SingleNames = SingleNames(settings);
}

int ExcelPage::ReloadFormats() {
  TExcelFormats read;
  const int status = LoadFormatsFromFile(settingsPath_, read, port_);
  // Formats read before an error stay usable.
  formats_ = read;
  FillFormatBox(ExcelFormatBox->currentText());
  return status;
}

void ExcelPage::FillFormatBox(const QString& select) {
  QSignalBlocker block(ExcelFormatBox);
  ExcelFormatBox->clear();
  for (const FormatBoxItem& item : FormatBoxItems(formats_, NewFormatItem()))
    ExcelFormatBox->addItem(item.text, item.id);
  const int i = ExcelFormatBox->findText(select);
  ExcelFormatBox->setCurrentIndex(i >= 0 ? i : 0);
  formatTyped_ = false;
  UpdateFormatButtons();
}

void ExcelPage::UpdateFormatButtons() {
  ExcelDeleteBtn->setEnabled(formats_.FindFormat(ExcelFormatBox->currentText().trimmed()) >= 0);
}

void ExcelPage::FormatBoxActivated(int index) {
  formatTyped_ = false;
  const int id = ExcelFormatBox->itemData(index).toInt();
  formats_.SelectedFormat = id;
  if (id >= 2) ChangeExcelFormat(id - 2);
}

void ExcelPage::FormatNameEntered() {
  // A typed name is applied when it names a saved format not applied yet.
  const QString name = ExcelFormatBox->currentText().trimmed();
  const int index = formats_.FindFormat(name);
  if (!formatTyped_ || index < 0 || name == appliedFormat_) return;
  formats_.SelectedFormat = index + 2;
  ChangeExcelFormat(index);
}

int ExcelPage::ChangeExcelFormat(int index) {
  if (index < 0 || index >= formats_.Count() || !excel_.CurrentSheet()) return 1;
  QList<DefinitionRow> rows = DefinitionRows();
  DefinitionOptions options = Options();
  if (vudad::ChangeExcelFormat(formats_.Format[index], excel_, port_, headerQuestionAsked_, rows,
                               options) != 0)
    return 1;
  appliedFormat_ = formats_.Format[index].Name;
  formats_.SelectedFormat = index + 2;
  if (ExcelFormatBox->currentText().trimmed() != appliedFormat_) FillFormatBox(appliedFormat_);
  ShowDefinition(rows, options);
  Q_EMIT definitionChanged();
  return 0;
}

// ---- opening ----------------------------------------------------------------------------------

int ExcelPage::OpenFile(const QString& path, const QString& formatName, bool reuseDefinition) {
  const QList<DefinitionRow> prevRows = DefinitionRows();
  const DefinitionOptions prevOptions = Options();
  const QString prevFormatText = ExcelFormatBox->currentText();
  int status = OpenExcelFile(excel_, path, port_);
  // A file that is not there changes nothing: the open workbook stays as it was.
  if (status != 0 && excel_.FileName() != path) return status;
  ResetPage();
  openFormat_ = formatName;
  if (excel_.HasFile()) {
    FileLabel->setText(QStringLiteral("Bestand: ") + QFileInfo(path).fileName());
    FillSheetBox();
    ShowProperties();
  }
  if (excel_.CurrentSheet())
    status = AfterSheet(formatName, reuseDefinition, prevRows, prevOptions, prevFormatText);
  else
    ShowSheet();
  Q_EMIT workbookChanged();
  return status;
}

void ExcelPage::CloseFile() {
  excel_.CloseExcelFile();
  ResetPage();
  Q_EMIT workbookChanged();
  Q_EMIT typeChanged(etOnbekend);
}

void ExcelPage::BladOK() {
  if (!excel_.HasFile() || BladBox->currentIndex() < 0) return;
  const int status = vudad::BladOK(excel_, BladBox->currentIndex() + 1, port_);
  if (status == 0)
    AfterSheet(openFormat_, false, {}, {}, QString());
  else {
    defModel_->SetRows({}, {});
    ShowTypeInBox(etOnbekend);
    EnableEditor(false);
    ShowSheet();
  }
  Q_EMIT workbookChanged();
}

int ExcelPage::AfterSheet(const QString& formatName, bool reuse,
                          const QList<DefinitionRow>& prevRows,
                          const DefinitionOptions& prevOptions, const QString& prevFormatText) {
  const int index = formats_.FindFormat(formatName);
  const TExcelFormat* format = index >= 0 ? &formats_.Format[index] : nullptr;
  QList<DefinitionRow> rows = reuse ? prevRows : QList<DefinitionRow>();
  DefinitionOptions options = reuse ? prevOptions : DefinitionOptions();
  const int status = UpdateExcelType(excel_, format, reuse, prevFormatText, headerQuestionAsked_,
                                     rows, options, port_);
  ShowSheet();
  if (options.ExcelType == etOnbekend) options.ExcelType = excel_.StoredExcelType();
  ShowDefinition(rows, options);
  if (format) {
    formats_.SelectedFormat = index + 2;
    appliedFormat_ = format->Name;
    FillFormatBox(format->Name);
  } else if (reuse) {
    FillFormatBox(prevFormatText);
  } else if (excel_.StoredExcelType() != etOnbekend) {
    FillFormatBox(NewFormatItem());
  }
  EnableEditor(true);
  if (excel_.Debug)
    port_.Info(QStringLiteral("BladOK2. Het bestand is van het type = %1")
                   .arg(ExcelTypeName(excel_.StoredExcelType())));
  Q_EMIT definitionChanged();
  Q_EMIT typeChanged(excel_.StoredExcelType());
  return status;
}

void ExcelPage::FillSheetBox() {
  QSignalBlocker block(BladBox);
  BladBox->clear();
  const Workbook* wb = excel_.DiskFile();
  for (int i = 1; wb && i <= wb->SheetCount(); ++i) BladBox->addItem(wb->SheetAt(i)->Name());
  BladBox->setCurrentIndex(BladBox->count() > 0 ? 0 : -1);
  BladLabel->setText(
      QStringLiteral("Er zijn %1 bladen in het Excel bestand.").arg(BladBox->count()));
  BladBox->setEnabled(BladBox->count() > 0);
  BladOKBtn->setEnabled(BladBox->count() > 0);
}

void ExcelPage::ShowSheet() {
  ExcelGrid->clearSpans();
  const Sheet* sheet = excel_.CurrentSheet();
  if (sheet) {
    sheetModel_->SetSheet(sheet, excel_.NameRow(), excel_.TopHeaderRow());
  } else {
    // A sheet without recognisable header is still shown, so that the person sees why.
    const Workbook* wb = excel_.DiskFile();
    sheet = wb ? wb->SheetAt(BladBox->currentIndex() + 1) : nullptr;
    sheetModel_->SetSheet(sheet);
  }
  if (!sheet) return;
  int spans = 0;
  for (const MergedRange& m : sheet->MergedRanges()) {
    if (++spans > kMaxSpans) break;
    const int rows = std::min(m.bottom, sheet->RowCount()) - m.top + 1;
    const int cols = std::min(m.right, sheet->ColCount()) - m.left + 1;
    if (rows >= 1 && cols >= 1 && (rows > 1 || cols > 1))
      ExcelGrid->setSpan(m.top - 1, m.left - 1, rows, cols);
  }
}

void ExcelPage::ShowProperties() {
  QStringList lines;
  const auto group = [&](const char* title, const QStringList& items) {
    if (items.isEmpty()) return;
    lines << QString::fromLatin1(title);
    for (const QString& l : items) lines << QStringLiteral("  ") + l;
  };
  group("Samenvatting", excel_.FileInfo);
  group("Document", excel_.DocInfo);
  group("Eigen eigenschappen", excel_.UserDefInfo);
  PropertiesText->setPlainText(lines.join(u'\n'));
}

void ExcelPage::ResetPage() {
  FileLabel->setText(excel_.HasFile() ? FileLabel->text() : QStringLiteral("Geen bestand geopend"));
  {
    QSignalBlocker block(BladBox);
    BladBox->clear();
  }
  BladLabel->clear();
  BladBox->setEnabled(false);
  BladOKBtn->setEnabled(false);
  ExcelGrid->clearSpans();
  sheetModel_->SetSheet(nullptr);
  defModel_->SetRows({}, {});
  PropertiesText->clear();
  ShowTypeInBox(etOnbekend);
  EnableEditor(false);
}

void ExcelPage::EnableEditor(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           ExcelTypeBox, ColContentBox, OptionSheets, AcceptBtn, ClearBtn, BlankCheck, ZelfdeNaam,
           WoonEdit, ExcelFormatBox, ExcelSaveBtn, ExcelCloseBtn})
    w->setEnabled(on);
  if (on) {
    const int type = excel_.StoredExcelType();
    const bool marriage = type == etHuwelijk || type == etTrouw;
    HuwLabel->setEnabled(marriage);
    BrbrBox->setEnabled(marriage);
    PartnerBox->setEnabled(marriage);
  }
}

void ExcelPage::showEvent(QShowEvent* event) {
  // The question about differing column names is asked once per visit of the page.
  headerQuestionAsked_ = false;
  QWidget::showEvent(event);
}

// ---- definition ---------------------------------------------------------------------------

QList<DefinitionRow> ExcelPage::DefinitionRows() const { return defModel_->Rows(); }

DefinitionOptions ExcelPage::Options() const {
  DefinitionOptions o;
  o.ExcelType = ExcelTypeBox->currentIndex() < 0 ? etOnbekend : ExcelTypeBox->currentData().toInt();
  if (BlankCheck->isChecked())
    o.Blank = {false, BlankBox->currentIndex(), BlankTextBox->text().trimmed()};
  o.SameSurname = ZelfdeNaam->isChecked();
  o.BladText = {Blad1Text->text(), Blad2Text->text(), Blad3Text->text()};
  o.OpmText = {Opm1Text->text(), Opm2Text->text(), Opm3Text->text()};
  o.GehuchtText = WoonEdit->text().trimmed();
  o.Partners = PartnerBox->isChecked();
  return o;
}

void ExcelPage::ShowOptions(const DefinitionOptions& o) {
  ChangeExcelTypeBox(o.ExcelType);
  BlankCheck->setChecked(o.Blank.TestType >= 0);
  if (o.Blank.TestType >= 0) {
    BlankBox->setCurrentIndex(o.Blank.TestType);
    BlankTextBox->setText(o.Blank.TestString);
  }
  ZelfdeNaam->setChecked(o.SameSurname);
  Blad1Text->setText(o.BladText[0]);
  Blad2Text->setText(o.BladText[1]);
  Blad3Text->setText(o.BladText[2]);
  Opm1Text->setText(o.OpmText[0]);
  Opm2Text->setText(o.OpmText[1]);
  Opm3Text->setText(o.OpmText[2]);
  WoonEdit->setText(o.GehuchtText);
  (o.Partners ? PartnerBox : BrbrBox)->setChecked(true);
}

void ExcelPage::ShowDefinition(const QList<DefinitionRow>& rows, const DefinitionOptions& options) {
  defModel_->SetRows(rows, {});
  ShowOptions(options);
  UpdateProposals();
}

void ExcelPage::UpdateProposals() {
  // What the column names propose for the type in the box, shown beside the definition.
  const int type = Options().ExcelType;
  defModel_->SetRows(defModel_->Rows(),
                     RecogniseColumns(type, excel_.FieldNames(), excel_.FieldHeaders()));
}

void ExcelPage::ChangeExcelTypeBox(int type) {
  ShowTypeInBox(type);
  if (excel_.CurrentSheet()) excel_.SetExcelType(type);
}

void ExcelPage::ExcelTypeBoxChange() {
  const int type = Options().ExcelType;
  if (excel_.CurrentSheet()) excel_.SetExcelType(type);
  ShowTypeInBox(type);
  // Meanings of another type mean nothing: every column starts again undefined.
  defModel_->ClearMeanings();
  if (excel_.CurrentSheet()) excel_.SetFieldExtContent({});
  UpdateProposals();
  Q_EMIT definitionChanged();
  Q_EMIT typeChanged(type);
}

void ExcelPage::ShowTypeInBox(int type) {
  {
    QSignalBlocker block(ExcelTypeBox);
    ExcelTypeBox->setCurrentIndex(ExcelTypeBox->findData(type));
  }
  FillFieldBox(RollenBox, RoleFields(type));
  FillFieldBox(GebeurenBox, EventFields(type));
  FillFieldBox(VariaBox, VariaFields(type));
  VariaBoxChange();
  const bool marriage = type == etHuwelijk || type == etTrouw;
  HuwLabel->setEnabled(marriage);
  BrbrBox->setEnabled(marriage);
  PartnerBox->setEnabled(marriage);
  TypeText->setText(ExcelTypeDisplayName(type));
}

void ExcelPage::ColContentBoxChange() {
  OptionSheets->setCurrentIndex(std::max(0, ColContentBox->currentIndex()));
}

void ExcelPage::VariaBoxChange() {
  const TExcelField f = BoxField(VariaBox);
  BladOptions->setVisible(IsPageNumberField(f));
  OpmOptions->setVisible(IsRemarkField(f));
}

int ExcelPage::SelectedRow() const {
  const QModelIndexList rows = dbExcelGrid->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void ExcelPage::SelectionChanged() {
  // The column of the selected row is shown in the sheet.
  const int row = SelectedRow();
  if (row < 0 || !excel_.CurrentSheet()) return;
  const QModelIndex cell = sheetModel_->index(excel_.NameRow() - 1, excel_.FirstCol0() + row);
  if (cell.isValid()) ExcelGrid->scrollTo(cell);
}

MeaningChoice ExcelPage::Choice() const {
  MeaningChoice c;
  c.sheet = ContentSheet(std::max(0, ColContentBox->currentIndex()));
  c.excelType = Options().ExcelType;
  c.role = BoxField(RollenBox);
  c.nameLayout = NameLayoutGroup->checkedId();
  const auto& layouts = NameLayoutChoices();
  if (c.nameLayout >= 0 && c.nameLayout < layouts.size())
    c.capitals = (layouts[c.nameLayout].capitalsDetail == fdName_csf && SfCapitals->isChecked()) ||
                 (layouts[c.nameLayout].capitalsDetail == fdName_fcs && FsCapitals->isChecked());
  c.event = BoxField(GebeurenBox);
  c.dateLayout = DateLayoutGroup->checkedId();
  c.varia = BoxField(VariaBox);
  c.part = IsPageNumberField(c.varia) ? BladPartGroup->checkedId()
           : IsRemarkField(c.varia)   ? OpmPartGroup->checkedId()
                                      : -1;
  return c;
}

void ExcelPage::AcceptBtnClick() {
  const int row = SelectedRow();
  if (row < 0) {
    port_.ShowErrorMessage(
        QStringLiteral("Er is geen veld geselecteerd. De opdracht kan niet worden uitgevoerd."));
    return;
  }
  const std::optional<TExcelExtField> m = ChosenMeaning(Choice());
  if (!m) return;
  const QString text = m->Field == exUndefined
                           ? QString()
                           : GridMeaningText(m->Field, m->Details, ColContentBox->currentText());
  defModel_->SetMeaning(row, *m, text);
  Q_EMIT definitionChanged();
}

void ExcelPage::ClearBtnClick() {
  const int row = SelectedRow();
  if (row < 0) {
    port_.ShowErrorMessage(
        QStringLiteral("Er is geen veld geselecteerd. De opdracht kan niet worden uitgevoerd."));
    return;
  }
  defModel_->SetMeaning(row, {}, QString());
  Q_EMIT definitionChanged();
}

int ExcelPage::AcceptExcelDefinition() {
  const int status = vudad::AcceptExcelDefinition(excel_, DefinitionRows(), Options(),
                                                  ExcelFormatBox->currentText(), port_);
  Q_EMIT definitionChanged();
  return status;
}

void ExcelPage::ExcelSaveBtnClick() {
  const QString name = ExcelFormatBox->currentText().trimmed();
  const int status = SaveExcelDefinition(
      excel_, DefinitionRows(), Options(), name, port_,
      [&](const TExcelFormat& f) { return SaveFormatToFile(settingsPath_, formats_, f, port_); });
  if (status != 0) return;
  appliedFormat_ = name;
  FillFormatBox(name);
  formats_.SelectedFormat = formats_.FindFormat(name) + 2;
  Q_EMIT definitionChanged();
}

void ExcelPage::ExcelDeleteBtnClick() {
  const QString name = ExcelFormatBox->currentText().trimmed();
  if (DeleteFormatFromFile(settingsPath_, formats_, name, port_) != 0) return;
  if (appliedFormat_ == name) appliedFormat_.clear();
  FillFormatBox(NewFormatItem());
}

void ExcelPage::ExcelCloseBtnClick() {
  const QString text = ExcelFormatBox->currentText();
  bool saved = false;
  const int status = CloseExcelDefinition(excel_, DefinitionRows(), Options(), text, formatTyped_,
                                          formats_, port_, [&] {
                                            ExcelSaveBtnClick();
                                            saved = formats_.FindFormat(text.trimmed()) >= 0;
                                            return saved ? 0 : 1;
                                          });
  TypeText->setText(ExcelTypeDisplayName(excel_.StoredExcelType()));
  Q_EMIT typeChanged(excel_.StoredExcelType());
  Q_EMIT definitionChanged();
  if (status == 0) Q_EMIT definitionAccepted();
}
