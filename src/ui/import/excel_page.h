#pragma once
// The "Excel bestand" page: a view over the import document. It shows the open workbook's
// sheet as a grid (with its fill colours and merged cells), the choice of sheet, and the
// column-definition editor: record type, one row per column with its meaning, the option
// sheets that give a meaning, the explicit-blank rule, the page options and the saved
// formats. Every click and edit goes to the document; the controls then show the document
// again, also when the import driver changed it.

#include <QList>
#include <QString>
#include <QWidget>
#include <array>

#include "import/import_document.h"

class DefinitionModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class SheetModel;

class ExcelPage : public QWidget {
  Q_OBJECT
 public:
  // `port` shows the messages of the page's commands.
  ExcelPage(QWidget* parent, vudad::UserPort& port, vudad::ImportDocument& document);

  vudad::ImportDocument& Document() { return doc_; }

 public Q_SLOTS:
  // "OK" under the sheet box: makes the chosen sheet current; unsaved definitions are lost.
  void BladOK();
  // "Inhoud aanvaarden" / "Inhoud wissen": the meaning of the selected grid row.
  void AcceptBtnClick();
  void ClearBtnClick();
  // "Formaat opslaan", "Formaat verwijderen" and "OK" of the definition.
  void ExcelSaveBtnClick();
  void ExcelDeleteBtnClick();
  void ExcelCloseBtnClick();

 Q_SIGNALS:
  // "OK" accepted the definition: the workbook can be added.
  void definitionAccepted();

 public:
  // Controls, named as the rest of the program refers to them.
  QLabel *FileLabel, *BladLabel, *TypeText, *HuwLabel;
  QComboBox *BladBox, *ExcelTypeBox, *ColContentBox, *RollenBox, *GebeurenBox, *VariaBox, *BlankBox,
      *ExcelFormatBox;
  QPushButton *BladOKBtn, *AcceptBtn, *ClearBtn, *ExcelSaveBtn, *ExcelDeleteBtn, *ExcelCloseBtn;
  QTableView *ExcelGrid, *dbExcelGrid;
  QRadioButton *BrbrBox, *PartnerBox;
  QStackedWidget* OptionSheets;
  QButtonGroup *NameLayoutGroup, *DateLayoutGroup, *BladPartGroup, *OpmPartGroup;
  QCheckBox *SfCapitals, *FsCapitals, *BlankCheck, *ZelfdeNaam;
  QGroupBox *BladOptions, *OpmOptions;
  QLineEdit *Blad1Text, *Blad2Text, *Blad3Text, *Opm1Text, *Opm2Text, *Opm3Text, *BlankTextBox,
      *WoonEdit;
  QPlainTextEdit* PropertiesText;
  QMenu* GridMenu;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildNameSheet();
  QWidget* BuildDateSheet();
  QWidget* BuildTextSheet();
  QGroupBox* BuildPartOptions(const QString& title, QButtonGroup*& group,
                              std::array<QLineEdit*, 3>& edits, const char* editName);
  // The document in the controls: the workbook (file, sheets, grid, properties), the
  // definition (type, rows, options, editor state) and the format box.
  void ShowWorkbook();
  void ShowDefinition();
  void ShowFormats();
  void DropSheet();
  void ShowTypeLists(int type);
  // The option controls as the document's options (the type is the document's).
  vudad::DefinitionOptions OptionsOfControls() const;
  // Passes an edit of the option controls to the document.
  void OptionsEdited();
  void VariaBoxChange();
  void ColContentBoxChange();
  int SelectedRow() const;
  void SelectionChanged();
  // The editor shows `choice` (the meaning of the selected column).
  void ShowChoice(const vudad::MeaningChoice& choice);
  void SizeSheetColumns();
  vudad::MeaningChoice Choice() const;

  vudad::UserPort& port_;
  vudad::ImportDocument& doc_;
  SheetModel* sheetModel_;
  DefinitionModel* defModel_;
  // The controls are being set from the document: their signals are not edits.
  bool syncing_ = false;
  int listsType_ = -1;  // the record type the choice lists were filled for
  QList<vudad::FormatBoxItem> formatItems_;  // the items the format box holds
};
