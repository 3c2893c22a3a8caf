#pragma once
// The open dialog for workbooks ("MS Excel bestand openen"): one or several existing files
// and, in the same dialog, the column format of their data in the box "Formaat van de
// gegevens:".

#include <QFileDialog>
#include <QStringList>

#include "import/excel_format.h"

class QComboBox;

class ExcelOpenDialog : public QFileDialog {
  Q_OBJECT

 public:
  // The format box offers "<onbekend>", "-Std VUDad formaat-" and the saved formats by name.
  ExcelOpenDialog(const vudad::TExcelFormats& formats, const QString& directory, QWidget* parent = nullptr);

  QComboBox* FormatBox() const { return formatBox_; }
  // The id of the chosen format item: 0 "<onbekend>", 1 the standard format, k + 2 saved
  // format k.
  int SelectedFormat() const;

 private:
  QComboBox* formatBox_ = nullptr;
};

// What the person chose; no paths when the dialog was cancelled.
struct ExcelOpenChoice {
  QStringList paths;
  int selectedFormat = 0;
};
ExcelOpenChoice ChooseExcelFiles(QWidget* parent, const vudad::TExcelFormats& formats, const QString& directory);
