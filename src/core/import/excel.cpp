/*
 * Holds one opened workbook and the layout of its current sheet. ReadFromFile closes whatever was
 * open, opens the file and selects sheet 1. SetSheet locates the header rows, trims trailing
 * unnamed columns, records the column names with their top headers, and sizes the per-column
 * meanings. The record type is detected lazily from those names, and UpdateValueList proposes a
 * meaning per column, turning dropped duplicates into log lines. Every failing path resets the
 * sheet, so CurrentSheet is null unless SetSheet finished.
 */
#include "import/excel.h"

#include <algorithm>

#include "import/column_recognition.h"
#include "import/duplicate_meanings.h"
#include "import/excel_type.h"
#include "import/type_detection.h"
#include "workbook/open_workbook.h"

namespace vudad {

namespace {

QString NoHeaderMessage() {
  return QStringLiteral(
      "Het begin van de gegevens in het Excel bestand kon niet worden gelocaliseerd. Mogelijk "
      "zijn er teveel rijen met hoofdingen en/of samengevoegde cellen.");
}

// The rows were there, but none held a column name the program knows.
QString NoColumnNamesMessage() {
  QStringList words;
  // Each header word is quoted and the last one is set apart for the message's "of": words a, b, c
  // give "a", "b" of "c".
  for (const QString& w : HeaderWords()) words.append(u'"' + w + u'"');
  const QString last = words.takeLast();
  return QStringLiteral(
             "Het begin van de gegevens in het Excel bestand kon niet worden gelocaliseerd: in de eerste %1 rijen "
             "werd geen gekende kolomnaam gevonden. De rij met kolomnamen moet minstens één naam bevatten met een "
             "van de woorden %2 of %3.")
      .arg(kHeaderScanRows)
      .arg(words.join(QStringLiteral(", ")), last);
}

QString NoSheetsMessage() { return QStringLiteral("Het Excel bestand bevat geen bladen."); }

// Works on a copy; every '~' becomes a space.
QString Tilde(const QString& text) {
  QString s = text;
  return s.replace(u'~', u' ');
}

}  // namespace

TExcel::TExcel() { Clear(); }

// etOnbekend with excelInst_ -1 marks that no type is chosen; ResetSheet clears all per-sheet
// state as well.
void TExcel::Clear() {
  fileName_.clear();
  fileFormat_.clear();
  ResetSheet();
  excelType_ = etOnbekend;
  excelInst_ = -1;
  usesCode_ = false;
  indexed_ = false;
  userFormat_ = false;
  sameName_ = false;
  bladText_ = opmText_ = modBladText_ = modOpmText_ = {};
  gehuchtText_.clear();
  soortHuwelijk_ = 0;
  FormatDef = TFormatDef();
  FileInfo.clear();
  DocInfo.clear();
  UserDefInfo.clear();
}

void TExcel::ResetSheet() {
  currSheet_ = -1;
  recordCount_ = 0;
  firstRow_ = lastRow_ = 0;
  firstCol_ = lastCol_ = 0;
  fieldCount_ = 0;
  nameRow_ = topHeaderRow_ = 0;
  hasTopHeaders_ = false;
  topHeaders_.clear();
  fieldHeaders_.clear();
  fieldNames_.clear();
  fieldExtContent_.clear();
  fieldAFlag_.clear();
  duplicateLines_.clear();
  duplicateLinesTaken_.clear();
}

// The workbook is dropped before clearing, so CurrentSheet returns null afterwards.
void TExcel::CloseExcelFile() {
  diskFile_.reset();
  Clear();
}

// Gives every column a default meaning and an unset flag. It must run once fieldCount_ is known,
// since UpdateValueList indexes these lists by column.
void TExcel::Init() {
  fieldExtContent_ = QList<TExcelExtField>(fieldCount_);
  fieldAFlag_ = QList<bool>(fieldCount_, false);
}

// A failed open has already closed the previous workbook. A workbook without sheets is reported
// and stays open with no current sheet.
Status TExcel::ReadFromFile(const QString& path, UserPort& port, const ReadLimits& limits) {
  if (Status s = OpenWorkbookFile(path, port, limits); !s.ok()) return s;
  if (diskFile_->SheetCount() < 1) {
    port.ShowErrorMessage(NoSheetsMessage());
    port.Info(QStringLiteral("Fout in bestand: ") + fileName_);
    return Status::Reported();
  }
  return SetSheet(1, port);
}

Status TExcel::OpenWorkbookFile(const QString& path, UserPort& port, const ReadLimits& limits) {
  CloseExcelFile();
  auto wb = std::make_unique<Workbook>();
  if (Status s = OpenWorkbook(path, port, *wb, limits); !s.ok()) return s;
  diskFile_ = std::move(wb);
  fileName_ = path;
  // Properties are read only for binary workbooks; others keep the empty lists left by Clear.
  if (diskFile_->IsBinary()) {
    FileInfo = diskFile_->properties.Lines(PropertyGroup::Summary);
    DocInfo = diskFile_->properties.Lines(PropertyGroup::Document);
    UserDefInfo = diskFile_->properties.Lines(PropertyGroup::UserDefined);
  }
  return Status::Ok();
}

const Sheet* TExcel::CurrentSheet() const {
  // currSheet_ is set only when SetSheet succeeds, so a missing or failed sheet gives null.
  return diskFile_ && currSheet_ > 0 ? diskFile_->SheetAt(currSheet_) : nullptr;
}

Status TExcel::SetSheet(int sheet, UserPort& port) {
  // Selecting the current sheet again keeps its layout and any meanings already set.
  if (currSheet_ > 0 && sheet == currSheet_) return Status::Ok();
  const Sheet* s = diskFile_ ? diskFile_->SheetAt(sheet) : nullptr;
  // The state is reset before the sheet is checked, so a failed call leaves no current sheet, even
  // if one was selected before.
  ResetSheet();
  if (!s) {
    port.ShowErrorMessage(QStringLiteral(
        "Programmeerfout. Er is een situatie ontstaan die niet werd voorzien. De opdracht kan "
        "niet worden uitgevoerd."));
    return Status::Reported();
  }
  auto debug = [&](const QString& text) {
    if (Debug) port.Info(text);
  };
  firstRow_ = 1;
  // A sheet that reports no used rows is still treated as having row 1.
  lastRow_ = std::max(1, s->LastUsedRow());
  firstCol_ = 1;
  lastCol_ = s->ColCount();
  debug(QStringLiteral("LastRow = %1 LastCol = %2").arg(lastRow_).arg(lastCol_));

  // Above the warning limit the person decides; any answer but Yes resets the sheet and reports.
  if (lastCol_ > kColumnWarningLimit) {
    const Button answer = port.Ask(
        QStringLiteral("Het aantal kolommen in dit bestand lijkt zeer groot. Mogelijk is dit een "
                       "gevolg van onzichtbare blanco cellen. De ingebouwde oplossing levert niet "
                       "noodzakelijk het correcte resultaat.\r\nVoortgaan?"),
        Button::Yes | Button::No, Button::Yes);
    if (answer != Button::Yes) {
      ResetSheet();
      return Status::Reported();
    }
  }

  const HeaderLayout layout = LocateHeaderRows(*s, lastRow_, lastCol_);
  debug(layout.lastScannedMerged ? QStringLiteral("Er zijn samengevoegde cellen")
                                 : QStringLiteral("Slechts enkelvoudige cellen"));
  // lastRow_ below 2 means there is no row for data under a name row.
  auto fail = [&] {
    // Say what is missing: data rows, column names, or rows without merged cells.
    port.ShowErrorMessage(lastRow_ < 2 ? QStringLiteral("Het blad \"%1\" bevat geen rijen met gegevens.").arg(s->Name())
                          : layout.plainRunFound ? NoColumnNamesMessage()
                                                 : NoHeaderMessage());
    port.Info(QStringLiteral("Fout in bestand: ") + fileName_);
    ResetSheet();
    return Status::Reported();
  };
  if (!layout.found) return fail();

  // The columns end with the last column that has a name.
  int last = 0;
  // Scans right to left from the used width: with 12 used columns and names ending at column 9,
  // lastCol_ becomes 9 and columns 10 to 12 are ignored.
  for (int col = lastCol_; col >= 1 && last == 0; --col)
    if (!s->CellText(layout.nameRow, col).trimmed().isEmpty()) last = col;
  if (last == 0) return fail();
  lastCol_ = last;
  debug(QStringLiteral("We hebben FieldNames"));
  debug(QStringLiteral("LastRow = %1 LastCol = %2").arg(lastRow_).arg(lastCol_));
  // The limit is checked on the trimmed width, so blank trailing columns do not count against it.
  if (lastCol_ > kMaxExcelColumns) {
    port.ShowErrorMessage(
        QStringLiteral("Het bestand bevat meer dan %1 kolommen. Dit kan niet gehanteerd worden.")
            .arg(kMaxExcelColumns));
    ResetSheet();
    return Status::Reported();
  }

  nameRow_ = layout.nameRow;
  topHeaderRow_ = layout.topHeaderRow;
  hasTopHeaders_ = layout.topHeaderRow > 0;
  topHeaders_ = layout.topHeaders;
  // Every row below the name row counts as a record: name row 3 and last row 50 give 47 records,
  // starting at row 4.
  recordCount_ = lastRow_ - nameRow_;
  fieldCount_ = lastCol_ - firstCol_ + 1;
  firstRow_ = nameRow_ + 1;
  for (int col = firstCol_; col <= lastCol_; ++col) {
    const QString name = s->CellText(nameRow_, col).trimmed();
    // An unnamed column inside the range is called "F" plus its sheet column, the form that column
    // recognition treats as an unnamed column.
    fieldNames_.append(name.isEmpty() ? QStringLiteral("F%1").arg(col) : name);
  }
  debug(QStringLiteral("FirstRow = %1 LastRow = %2 RecordCount = %3")
            .arg(firstRow_)
            .arg(lastRow_)
            .arg(recordCount_));
  for (int i = 0; i < fieldCount_; ++i)
    debug(QStringLiteral("#%1 FieldName = %2").arg(i + 1).arg(fieldNames_[i]));
  Init();

  // Without top headers a column's own name serves as its header. With them, the first top header
  // whose span covers the column is used, or "Onbekend" if none does.
  for (int col = firstCol_; col <= lastCol_; ++col) {
    if (!hasTopHeaders_) {
      fieldHeaders_.append(fieldNames_[col - firstCol_]);
      continue;
    }
    QString header = QStringLiteral("Onbekend");
    for (const THeaderField& h : topHeaders_)
      if (col >= h.FirstCol && col <= h.LastCol) {
        header = h.Content;
        break;
      }
    fieldHeaders_.append(header);
  }
  debug(hasTopHeaders_ ? QStringLiteral("We hebben TopHeaders")
                       : QStringLiteral("Er zijn geen TopHeaders"));
  // Set last, so every earlier return leaves CurrentSheet null.
  currSheet_ = sheet;
  return Status::Ok();
}

int TExcel::ExcelType() {
  // Detection runs on demand; a result of etOnbekend is not kept, so each call detects again.
  if (excelType_ == etOnbekend) DetectExcelType();
  return excelType_;
}

void TExcel::SetExcelType(int type) {
  // Values outside etOnbekend..etBidprenten fall back to etOnbekend, and the instantie follows the
  // type.
  excelType_ = type >= etOnbekend && type <= etBidprenten ? type : etOnbekend;
  excelInst_ = ExcelInstantieOfType(excelType_);
}

int TExcel::DetectExcelType() {
  if (!CurrentSheet()) {
    SetExcelType(etOnbekend);
    indexed_ = false;
    return excelType_;
  }
  const DetectedType d = vudad::DetectExcelType(fieldNames_, hasTopHeaders_);
  usesCode_ = d.usesCode;
  SetExcelType(d.type);
  // Only the types from etGeboorte through etGrootOuders count as indexed.
  indexed_ = d.type >= etGeboorte && d.type <= etGrootOuders;
  return excelType_;
}

void TExcel::SetBladText(int index, const QString& text) {
  // Only indexes 1 to 3 are taken; others are ignored.
  if (index < 1 || index > 3) return;
  bladText_[index - 1] = text.trimmed();
  modBladText_[index - 1] = Tilde(bladText_[index - 1]);
}

QString TExcel::GetBladText(int index) const {
  return index >= 1 && index <= 3 ? bladText_[index - 1] : QString();
}

void TExcel::SetOpmText(int index, const QString& text) {
  if (index < 1 || index > 3) return;
  opmText_[index - 1] = text.trimmed();
  modOpmText_[index - 1] = Tilde(opmText_[index - 1]);
}

QString TExcel::GetOpmText(int index) const {
  return index >= 1 && index <= 3 ? opmText_[index - 1] : QString();
}

void TExcel::SetFieldExtContent(const QList<TExcelExtField>& meanings) {
  fieldExtContent_ = meanings;
  // Resized to the sheet's column count, either padding with default meanings or dropping extras;
  // all flags are cleared.
  fieldExtContent_.resize(fieldCount_);
  fieldAFlag_ = QList<bool>(fieldCount_, false);
}

void TExcel::UpdateValueList() {
  // Nothing is proposed until a type is known and a sheet is current; fieldExtContent_ must
  // already have been sized by Init.
  duplicateLines_.clear();
  if (excelType_ == etOnbekend || !CurrentSheet()) return;
  QList<TExcelField> fields = RecogniseColumns(excelType_, fieldNames_, fieldHeaders_);
  for (const DroppedMeaning& d : DropDuplicateMeanings(fields))
    duplicateLines_.append(DroppedMeaningLine(d, fieldNames_, firstCol_));
  for (int i = 0; i < fieldCount_; ++i) {
    // Proposals carry no detail, and the flag marks each column that got one.
    fieldExtContent_[i] = {fields.value(i), fdUndefined};
    fieldAFlag_[i] = fields.value(i) != exUndefined;
  }
}

// Lines handed out are remembered until the sheet is reset, so recognising again on the same sheet
// does not repeat a log line.
QStringList TExcel::TakeDuplicateMeaningLines() {
  QStringList out;
  for (const QString& line : duplicateLines_)
    if (!duplicateLinesTaken_.contains(line)) {
      out.append(line);
      duplicateLinesTaken_.append(line);
    }
  return out;
}

QString TExcel::CellText(int row0, int col0) const {
  const Sheet* s = CurrentSheet();
  // Coordinates are 0-based and absolute: row 0 is sheet row 1, not the first data row.
  return s ? s->CellText(row0 + 1, col0 + 1) : QString();
}

int TExcel::LastUsedRow() const {
  const Sheet* s = CurrentSheet();
  // At least 1 with a current sheet, 0 without one.
  return s ? std::max(1, s->LastUsedRow()) : 0;
}

}  // namespace vudad
