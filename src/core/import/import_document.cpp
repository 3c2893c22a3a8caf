/*
 * Implements ImportDocument by keeping the open TExcel, the definition (rows_ and options_), the
 * saved formats with the format box's state, and the list of chosen files in step with one
 * another. Opening a file or choosing a sheet runs through AfterSheet, which gets the meanings
 * from a saved format, from the previous definition or from the column names, and then sets the
 * format box. Edits to the definition change rows_ or options_ and then emit definitionChanged.
 * The format box methods keep formatText_, formatTyped_, appliedFormat_ and
 * formats_.SelectedFormat consistent, using the box ids 0, 1 and saved index + 2. Methods return 0
 * on success and 1 on failure.
 */
#include "import/import_document.h"

#include <algorithm>

#include "base/settings.h"
#include "base/user_port.h"
#include "import/column_recognition.h"
#include "import/excel_type.h"
#include "import/format_file.h"
#include "import/meaning_choices.h"
#include "import/open_excel.h"

namespace vudad {

namespace {

// CheckRow shows this when a row index lies outside rows_, for example -1 when no row is selected.
const QString kNoFieldSelected =
    QStringLiteral("Er is geen veld geselecteerd. De opdracht kan niet worden uitgevoerd.");

}  // namespace

QString AutoAddText(bool ticked) {
  return ticked ? QStringLiteral("Na het openen wordt het Excelbestand automatisch toegevoegd aan de databank.")
                : QStringLiteral(
                      "Het bestand wordt niet automatisch toegevoegd aan de databank. Gebruik na het openen "
                      "de knop \"toevoegen\".");
}

// The format box starts on the new-format item. formats_ stays empty until ReloadFormats reads the
// settings file.
ImportDocument::ImportDocument(QString formatsPath, QObject* parent)
    : QObject(parent), formatsPath_(std::move(formatsPath)), formatText_(NewFormatItem()) {}

ImportDocument::~ImportDocument() = default;

// ---- settings -------------------------------------------------------------------------------

void ImportDocument::ApplySettings(const Settings& settings) {
  // Debug and SingleNames go into the workbook itself. The other two flags are only kept here so
  // that AddOptions can pass them on.
  excel_.Debug = settings.excelDebug;
  excel_.SingleNames = SingleNames(settings);
  showHash_ = settings.showHash;
  negeerBlancoAkteNr_ = settings.negeerBlancoAkteNr;
}

ImportOptions ImportDocument::AddOptions(bool replace, const QDateTime& importStart) const {
  ImportOptions o;
  o.debug = excel_.Debug;
  o.showHash = showHash_;
  o.negeerBlancoAkteNr = negeerBlancoAkteNr_;
  o.addGemeenteAutomatisch = switches_.addGemeente;
  // The replace flag comes from the caller, not from switches_.replace.
  o.replace = replace;
  o.importStart = importStart;
  return o;
}

// ---- the workbook ---------------------------------------------------------------------------

int ImportDocument::OpenFile(const QString& path, const QString& formatName, bool reuseDefinition,
                             UserPort& port) {
  // The current definition is copied before opening, because the open and ResetDefinition
  // overwrite it, and AfterSheet may reuse it when reuseDefinition is set.
  const QList<DefinitionRow> prevRows = rows_;
  const DefinitionOptions prevOptions = options_;
  const QString prevFormatText = formatText_;
  const QString prevFile = excel_.FileName();
  const bool hadFile = excel_.HasFile();
  // Opening frees the workbook shown now, and the log lines of the opening let the window
  // paint: no view may still read its sheets.
  Q_EMIT workbookClosing();
  int status = OpenExcelFile(excel_, path, port, sheetChoice_);
  // A file that is not there changes nothing: the open workbook stays as it was. A file that
  // could not be read has closed it, and its definition goes with it.
  if (status != 0 && excel_.FileName() != path && excel_.HasFile() == hadFile && excel_.FileName() == prevFile) {
    Q_EMIT workbookChanged();
    return status;
  }
  ResetDefinition();
  openFormat_ = formatName;
  // Without a file this is 0. It is the current sheet when one is current. Otherwise it is the
  // sheet FindSheet names for sheetChoice_, with results below 1 becoming sheet 1, so ChosenSheet
  // can name the sheet that failed.
  chosenSheet_ = !excel_.HasFile() ? 0 : excel_.CurrSheet() > 0 ? excel_.CurrSheet() : std::max(1, FindSheet(excel_, sheetChoice_));
  // Without a current sheet, the status of OpenExcelFile is returned and the definition stays
  // empty.
  if (excel_.CurrentSheet()) status = AfterSheet(formatName, reuseDefinition, prevRows, prevOptions, prevFormatText, port);
  Q_EMIT workbookChanged();
  Q_EMIT definitionChanged();
  Q_EMIT formatsChanged();
  return status;
}

int ImportDocument::ChooseSheet(int sheet, UserPort& port) {
  // No file or a sheet number below 1 returns 1 without a message.
  if (!excel_.HasFile() || sheet < 1) return 1;
  chosenSheet_ = sheet;
  const int status = BladOK(excel_, sheet, port);
  if (status == 0) {
    // Nothing is reused here, so the meanings come from openFormat_ or the column names.
    // AfterSheet's status is dropped, and BladOK's status is returned.
    AfterSheet(openFormat_, false, {}, {}, QString(), port);
  } else {
    // chosenSheet_ keeps the failed sheet's number while the definition is emptied.
    rows_.clear();
    options_.ExcelType = etOnbekend;
  }
  Q_EMIT workbookChanged();
  Q_EMIT definitionChanged();
  Q_EMIT formatsChanged();
  return status;
}

void ImportDocument::CloseFile() {
  Q_EMIT workbookClosing();
  excel_.CloseExcelFile();
  chosenSheet_ = 0;
  ResetDefinition();
  fileList_.clear();
  currentFileNr_ = 0;
  Q_EMIT workbookChanged();
  Q_EMIT definitionChanged();
  Q_EMIT selectionChanged();
}

// Only the meanings and the record type are dropped. The other options stay.
void ImportDocument::ResetDefinition() {
  // The options beside the grid stay as they were until a sheet gives new ones.
  rows_.clear();
  options_.ExcelType = etOnbekend;
}

int ImportDocument::AfterSheet(const QString& formatName, bool reuse, const QList<DefinitionRow>& prevRows,
                               const DefinitionOptions& prevOptions, const QString& prevFormatText,
                               UserPort& port) {
  // A name that is no saved format, including an empty one, gives a negative index and no format.
  const int index = formats_.FindFormat(formatName);
  const TExcelFormat* format = index >= 0 ? &formats_.Format[index] : nullptr;
  // UpdateExcelType works on copies, which become rows_ and options_ afterwards.
  QList<DefinitionRow> rows = reuse ? prevRows : QList<DefinitionRow>();
  DefinitionOptions options = reuse ? prevOptions : DefinitionOptions();
  const int status =
      UpdateExcelType(excel_, format, reuse, prevFormatText, headerQuestionAsked_, rows, options, port);
  // When no type was settled, the type the workbook itself stores is taken.
  if (options.ExcelType == etOnbekend) options.ExcelType = excel_.StoredExcelType();
  rows_ = rows;
  options_ = options;
  excel_.SetExcelType(options_.ExcelType);
  if (format) {
    formats_.SelectedFormat = index + 2;
    appliedFormat_ = format->Name;
    SelectFormatText(format->Name);
  } else if (reuse) {
    SelectFormatText(prevFormatText);
  } else {
    // The columns were given their meanings anew: no format is applied to them, so typing
    // the name of the one applied before applies it again.
    appliedFormat_.clear();
    // The box only falls back to the new-format item when the workbook has a known type. Otherwise
    // its text stays as it was.
    if (excel_.StoredExcelType() != etOnbekend) SelectFormatText(NewFormatItem());
  }
  if (excel_.Debug)
    port.Info(QStringLiteral("BladOK2. Het bestand is van het type = %1").arg(ExcelTypeName(excel_.StoredExcelType())));
  return status;
}

// ---- the definition -------------------------------------------------------------------------

QList<TExcelField> ImportDocument::Proposals() const {
  // Without a current sheet there are no column names, so there is nothing to propose.
  if (!excel_.CurrentSheet()) return {};
  return RecogniseColumns(options_.ExcelType, excel_.FieldNames(), excel_.FieldHeaders());
}

void ImportDocument::SetOptions(const DefinitionOptions& options) {
  DefinitionOptions o = options;
  // The record type is forced to the current one, so only the options beside the grid are
  // compared, and an unchanged set emits no signal.
  o.ExcelType = options_.ExcelType;
  if (o == options_) return;
  options_ = o;
  Q_EMIT definitionChanged();
}

void ImportDocument::SetExcelType(int type) {
  options_.ExcelType = type;
  if (excel_.CurrentSheet()) excel_.SetExcelType(type);
  Q_EMIT definitionChanged();
}

void ImportDocument::ChooseExcelType(int type) {
  options_.ExcelType = type;
  // Meanings of another type mean nothing: every column starts again undefined.
  for (DefinitionRow& r : rows_) {
    r.Meaning = {};
    r.Text.clear();
  }
  if (excel_.CurrentSheet()) {
    excel_.SetExcelType(type);
    // The workbook's extended contents are emptied too, so meanings of the old type do not stay in
    // the workbook.
    excel_.SetFieldExtContent({});
  }
  Q_EMIT definitionChanged();
}

int ImportDocument::CheckRow(int row, UserPort& port) const {
  if (row >= 0 && row < rows_.size()) return 0;
  port.ShowErrorMessage(kNoFieldSelected);
  return 1;
}

int ImportDocument::SetMeaning(int row, MeaningChoice choice, const QString& contentText, UserPort& port) {
  if (CheckRow(row, port) != 0) return 1;
  // Whatever type the caller put in the choice is replaced by the definition's type.
  choice.excelType = options_.ExcelType;
  const std::optional<TExcelExtField> m = ChosenMeaning(choice);
  // When no meaning can be made of the choice, 1 is returned without a message from here and
  // without a signal.
  if (!m) return 1;
  rows_[row].Meaning = *m;
  rows_[row].Text = m->Field == exUndefined ? QString() : GridMeaningText(m->Field, m->Details, contentText);
  Q_EMIT definitionChanged();
  return 0;
}

int ImportDocument::TakeProposals() {
  const QList<TExcelField> proposals = Proposals();
  int taken = 0;
  for (int r = 0; r < rows_.size() && r < proposals.size(); ++r) {
    // Rows that already have a meaning and undefined proposals are skipped, and the loop stops at
    // the shorter list. For example, with 5 rows, 3 proposals and row 1 already defined, at most 2
    // rows are taken.
    if (rows_[r].Meaning.Field != exUndefined || proposals[r] == exUndefined) continue;
    rows_[r].Meaning = {proposals[r], fdUndefined};
    rows_[r].Text = MeaningText(proposals[r], fdUndefined);
    ++taken;
  }
  if (taken > 0) Q_EMIT definitionChanged();
  return taken;
}

int ImportDocument::SetRowMeaning(int row, TExcelExtField meaning, UserPort& port) {
  if (CheckRow(row, port) != 0) return 1;
  // exUndefined always passes, which clears the row. Any other field must belong to the
  // definition's record type and must not be a placeholder.
  if (meaning.Field != exUndefined &&
      (ExcelFieldRecordType(meaning.Field) != options_.ExcelType || IsPlaceholderField(meaning.Field))) {
    port.ShowErrorMessage(QStringLiteral("De betekenis \"%1\" (%2) hoort niet bij het type \"%3\".")
                              .arg(ExcelFieldDisplayName(meaning.Field), ExcelFieldName(meaning.Field),
                                   ExcelTypeDisplayName(options_.ExcelType)));
    return 1;
  }
  rows_[row].Meaning = meaning;
  rows_[row].Text = meaning.Field == exUndefined ? QString() : MeaningText(meaning.Field, meaning.Details);
  Q_EMIT definitionChanged();
  return 0;
}

int ImportDocument::ClearMeaning(int row, UserPort& port) {
  if (CheckRow(row, port) != 0) return 1;
  rows_[row].Meaning = {};
  rows_[row].Text.clear();
  Q_EMIT definitionChanged();
  return 0;
}

int ImportDocument::AcceptExcelDefinition(UserPort& port) {
  // The vudad:: prefix calls the free function of the same name, not this member.
  // definitionChanged is emitted whatever the status.
  const int status = vudad::AcceptExcelDefinition(excel_, rows_, options_, formatText_, port);
  Q_EMIT definitionChanged();
  return status;
}

int ImportDocument::CloseDefinition(UserPort& port) {
  const QString text = formatText_;
  // The callback saves under the name in text, a copy taken before SaveFormat resets formatText_.
  // It reports 0 only when a format of that name exists afterwards.
  const int status = CloseExcelDefinition(excel_, rows_, options_, text, formatTyped_, formats_, port, [&] {
    SaveFormat(port);
    return formats_.FindFormat(text.trimmed()) >= 0 ? 0 : 1;
  });
  Q_EMIT definitionChanged();
  return status;
}

// ---- saved formats --------------------------------------------------------------------------

int ImportDocument::ReloadFormats(UserPort& port) {
  TExcelFormats read;
  // Without a settings file the status is 0 and the format list is empty.
  const int status = formatsPath_.isEmpty() ? 0 : LoadFormatsFromFile(formatsPath_, read, port);
  // Formats read before an error stay usable.
  formats_ = read;
  // The box text is checked again, because the format it named may be gone.
  SelectFormatText(formatText_);
  Q_EMIT formatsChanged();
  return status;
}

QList<FormatBoxItem> ImportDocument::FormatItems() const { return FormatBoxItems(formats_, NewFormatItem()); }

void ImportDocument::SelectFormatText(const QString& select) {
  const QList<FormatBoxItem> items = FormatItems();
  // Only an exact match with an item's text is kept. Otherwise the box shows the first item.
  formatText_ = items.first().text;
  for (const FormatBoxItem& item : items)
    if (item.text == select) formatText_ = select;
  formatTyped_ = false;
}

bool ImportDocument::CanDeleteFormat() const { return formats_.FindFormat(formatText_.trimmed()) >= 0; }

void ImportDocument::TypeFormatName(const QString& text) {
  formatText_ = text;
  formatTyped_ = true;
  Q_EMIT formatsChanged();
}

void ImportDocument::SetFormatText(const QString& text) {
  if (text == formatText_) return;
  formatText_ = text;
  Q_EMIT formatsChanged();
}

int ImportDocument::ChooseFormatItem(int id, UserPort& port) {
  for (const FormatBoxItem& item : FormatItems())
    if (item.id == id) formatText_ = item.text;
  formatTyped_ = false;
  formats_.SelectedFormat = id;
  Q_EMIT formatsChanged();
  return id >= 2 ? ChangeExcelFormat(id - 2, port) : 0;
}

int ImportDocument::FormatNameEntered(UserPort& port) {
  // A typed name is applied when it names a saved format not applied yet.
  const QString name = formatText_.trimmed();
  const int index = formats_.FindFormat(name);
  // Leaving the box again after applying, or with a name no saved format has, does nothing.
  if (!formatTyped_ || index < 0 || name == appliedFormat_) return 0;
  formats_.SelectedFormat = index + 2;
  return ChangeExcelFormat(index, port);
}

int ImportDocument::ChangeExcelFormat(int index, UserPort& port) {
  if (index < 0 || index >= formats_.Count() || !excel_.CurrentSheet()) return 1;
  // The format is applied to copies, so a failed attempt leaves the definition as it was.
  QList<DefinitionRow> rows = rows_;
  DefinitionOptions options = options_;
  if (vudad::ChangeExcelFormat(formats_.Format[index], excel_, port, headerQuestionAsked_, rows, options) != 0)
    return 1;
  appliedFormat_ = formats_.Format[index].Name;
  formats_.SelectedFormat = index + 2;
  // The box text is only replaced when its trimmed text differs from the applied name.
  if (formatText_.trimmed() != appliedFormat_) SelectFormatText(appliedFormat_);
  rows_ = rows;
  options_ = options;
  excel_.SetExcelType(options_.ExcelType);
  Q_EMIT definitionChanged();
  Q_EMIT formatsChanged();
  return 0;
}

int ImportDocument::SaveFormat(UserPort& port) {
  const QString name = formatText_.trimmed();
  const int status = SaveExcelDefinition(excel_, rows_, options_, name, port, [&](const TExcelFormat& f) {
    return SaveFormatToFile(formatsPath_, formats_, f, port);
  });
  if (status != 0) return status;
  appliedFormat_ = name;
  SelectFormatText(name);
  // After a successful save the name is a saved format, so its box id is its index + 2.
  formats_.SelectedFormat = formats_.FindFormat(name) + 2;
  Q_EMIT definitionChanged();
  Q_EMIT formatsChanged();
  return 0;
}

int ImportDocument::DeleteFormat(UserPort& port) {
  const QString name = formatText_.trimmed();
  // On failure nothing here changes. Clearing appliedFormat_ lets a later typed name of a format
  // saved again be applied.
  if (DeleteFormatFromFile(formatsPath_, formats_, name, port) != 0) return 1;
  if (appliedFormat_ == name) appliedFormat_.clear();
  SelectFormatText(NewFormatItem());
  Q_EMIT formatsChanged();
  return 0;
}

// ---- the files chosen in the open dialog ----------------------------------------------------

int ImportDocument::OpenChosenFiles(const QStringList& paths, int selectedFormat, UserPort& port) {
  fileList_.clear();
  currentFileNr_ = 0;
  // An empty selection returns 1 without a message, but still announces the emptied list.
  if (paths.isEmpty()) {
    Q_EMIT selectionChanged();
    return 1;
  }
  if (paths.size() > 1) port.Info(QStringLiteral("Er werden %1 Excel bestanden geselecteerd").arg(paths.size()));
  selectedFormat_ = selectedFormat;
  fileList_ = paths;
  const int status = OpenNextFile(port);
  // OpenNextFile already empties the list on failure. Clearing it here covers every failure path
  // of this call.
  if (status != 0) fileList_.clear();
  Q_EMIT selectionChanged();
  return status;
}

int ImportDocument::OpenNextFile(UserPort& port) {
  // Past the end of the list, 1 is returned without a message.
  if (currentFileNr_ >= fileList_.size()) return 1;
  const QString name = fileList_[currentFileNr_];
  // The counter is raised before opening, so it counts the files opened so far. The second file
  // sees 2 and reuses the definition when autoAdd is off.
  ++currentFileNr_;
  // Box choices 0 and 1 give CurrFormat -2 or -1, so no format name is passed.
  const QString formatName =
      CurrFormat() >= 0 && CurrFormat() < formats_.Count() ? formats_.Format[CurrFormat()].Name : QString();
  // A later file of a selection added by hand takes the definition of the one before it.
  int status = OpenFile(name, formatName, currentFileNr_ > 1 && !switches_.autoAdd, port);
  // A workbook whose first sheet failed stays open for another sheet, but is not added.
  if (status == 0 && !excel_.CurrentSheet()) status = 1;
  if (status != 0) {
    fileList_.clear();
    currentFileNr_ = 0;
  }
  Q_EMIT selectionChanged();
  return status;
}

QString ImportDocument::AddFileBoxCaption() const {
  // For example, with 3 files and the second one open, the caption reads "Bestand (2 uit 3)".
  if (fileList_.size() < 2) return QStringLiteral("Bestand");
  return QStringLiteral("Bestand (%1 uit %2)").arg(currentFileNr_).arg(fileList_.size());
}

// ---- switches -------------------------------------------------------------------------------

void ImportDocument::SetSwitches(const AddFileBoxState& switches) {
  // Unchanged switches emit no signal.
  if (switches == switches_) return;
  switches_ = switches;
  Q_EMIT switchesChanged();
}

}  // namespace vudad
