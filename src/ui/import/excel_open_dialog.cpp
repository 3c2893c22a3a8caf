/*
 * A QFileDialog subclass for picking one or several existing workbooks, with a format combo box
 * added under Qt's own controls. ChooseExcelFiles runs it modally and packs the chosen paths and
 * the id of the chosen format item into an ExcelOpenChoice.
 */
#include "import/excel_open_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

ExcelOpenDialog::ExcelOpenDialog(const vudad::TExcelFormats& formats, const QString& directory, QWidget* parent)
    : QFileDialog(parent, QStringLiteral("MS Excel bestand openen"), directory) {
  setObjectName(QStringLiteral("ExcelOpenDialog"));
  // Qt's own dialog, so that the format box can live inside it on every platform.
  setOption(QFileDialog::DontUseNativeDialog, true);
  // The descriptions are shown as they are; the patterns in the last brackets filter (in both
  // cases, as file systems here tell them apart).
  setOption(QFileDialog::HideNameFilterDetails, true);
  setFileMode(QFileDialog::ExistingFiles);
  setAcceptMode(QFileDialog::AcceptOpen);
  // Appended when a typed file name has no suffix.
  setDefaultSuffix(QStringLiteral("xlsx"));
  setNameFilters({QStringLiteral("Alle Excel formaten (*.xlsx; *.xls) (*.xls* *.XLS*)"),
                  QStringLiteral("MS 2007 Excel formaat (*.xlsx) (*.xlsx *.XLSX)"),
                  QStringLiteral("MS 97-2003 Excel formaat (*.xls) (*.xls *.XLS)"),
                  QStringLiteral("Alle bestanden (*.*) (*)")});

  auto* group = new QGroupBox(QStringLiteral("Formaat van de gegevens:"));
  group->setObjectName(QStringLiteral("FormatGroup"));
  formatBox_ = new QComboBox(group);
  formatBox_->setObjectName(QStringLiteral("FormatBox"));
  // The text is shown and the id stored as item data, which SelectedFormat reads back; the list
  // starts at its first item.
  for (const vudad::FormatBoxItem& item : vudad::FormatBoxItems(formats, QStringLiteral("<onbekend>")))
    formatBox_->addItem(item.text, item.id);
  formatBox_->setCurrentIndex(0);
  auto* gl = new QHBoxLayout(group);
  gl->addWidget(formatBox_);
  // The non-native dialog lays itself out in a grid; the format group goes in a new row under the
  // last one and spans every column. Should the layout not be a grid, the group is not placed.
  if (auto* grid = qobject_cast<QGridLayout*>(layout()))
    grid->addWidget(group, grid->rowCount(), 0, 1, grid->columnCount());
}

int ExcelOpenDialog::SelectedFormat() const {
  // With no current item the id is 0, the same as the first item, "<onbekend>".
  return formatBox_->currentIndex() < 0 ? 0 : formatBox_->currentData().toInt();
}

ExcelOpenChoice ChooseExcelFiles(QWidget* parent, const vudad::TExcelFormats& formats, const QString& directory) {
  ExcelOpenDialog dialog(formats, directory, parent);
  ExcelOpenChoice choice;
  // Cancelled: no paths and format 0, which FileOpenActionExecute treats as nothing chosen.
  if (dialog.exec() != QDialog::Accepted) return choice;
  choice.paths = dialog.selectedFiles();
  choice.selectedFormat = dialog.SelectedFormat();
  return choice;
}
