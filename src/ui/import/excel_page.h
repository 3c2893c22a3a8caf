#pragma once
// The "Excel bestand" page: the open workbook's sheet as a grid (with its fill colours and
// merged cells), the choice of sheet, and the column-definition editor: record type, one
// row per column with its meaning, the option sheets that give a meaning, the explicit-blank
// rule, the page options and the saved formats. The page owns the import's workbook object;
// the main window hosts the page and calls OpenFile / CloseFile, the import driver reads
// Excel() and uses ChangeExcelFormat / AcceptExcelDefinition.

#include <QList>
#include <QString>
#include <QWidget>
#include <array>

#include "base/settings.h"
#include "base/user_port.h"
#include "import/excel.h"
#include "import/excel_definition.h"
#include "import/excel_format.h"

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
  // `settingsPath` is the settings file that holds the saved formats; they are read here.
  ExcelPage(QWidget* parent, vudad::UserPort& port, QString settingsPath);

  // Opens a workbook and shows its first sheet. Its columns get their meanings from the saved
  // format named `formatName` when there is one, else (with `reuseDefinition`, for the second
  // and later file of a selection added by hand) from the definition now in the grid, else
  // from their names. Returns 0, or 1 when a failure was reported; a workbook whose first
  // sheet failed stays open so that another sheet can be chosen.
  int OpenFile(const QString& path, const QString& formatName = {}, bool reuseDefinition = false);
  // Closes the workbook and empties the page.
  void CloseFile();
  bool HasFile() const { return excel_.HasFile(); }
  // The import's workbook object.
  vudad::TExcel& Excel() { return excel_; }
  const vudad::TExcelFormats& Formats() const { return formats_; }
  // Reads the saved formats from the settings file again. Returns 0, or 1 when reported.
  int ReloadFormats();
  // The import debug switch and the words allowed without capital.
  void ApplySettings(const vudad::Settings& settings);

  // Applies saved format `index` to the grid and the options. Returns 0 when applied.
  int ChangeExcelFormat(int index);
  // Copies the grid and the options into the workbook and checks them. Returns 0 when valid.
  int AcceptExcelDefinition();
  // Shows `type` in the type box (0: no item, "<onbekend>") and refills the choice lists.
  void ChangeExcelTypeBox(int type);
  // Shows the option sheet of the content box's item.
  void ColContentBoxChange();
  // The definition in the grid and the page options.
  QList<vudad::DefinitionRow> DefinitionRows() const;
  vudad::DefinitionOptions Options() const;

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
  // A workbook was opened or closed, or another sheet made current.
  void workbookChanged();
  // The record type or a column's meaning changed.
  void definitionChanged();
  // The record type shown changed (for the work bench and the status bar).
  void typeChanged(int type);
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
  // The type chosen in the box by the person: meanings of the old type are dropped.
  void ExcelTypeBoxChange();
  // Shows `type` in the box, the caption and the choice lists.
  void ShowTypeInBox(int type);
  void VariaBoxChange();
  void FormatBoxActivated(int index);
  void FormatNameEntered();
  void FillFormatBox(const QString& select);
  void UpdateFormatButtons();
  // After a sheet became current: meanings, grid, type box and format box.
  int AfterSheet(const QString& formatName, bool reuse, const QList<vudad::DefinitionRow>& prevRows,
                 const vudad::DefinitionOptions& prevOptions, const QString& prevFormatText);
  void ShowSheet();
  void ShowDefinition(const QList<vudad::DefinitionRow>& rows,
                      const vudad::DefinitionOptions& options);
  void ShowOptions(const vudad::DefinitionOptions& options);
  void UpdateProposals();
  void FillSheetBox();
  void ShowProperties();
  void ResetPage();
  int SelectedRow() const;
  void SelectionChanged();
  void EnableEditor(bool on);
  vudad::MeaningChoice Choice() const;

  vudad::UserPort& port_;
  QString settingsPath_;
  vudad::TExcel excel_;
  vudad::TExcelFormats formats_;
  SheetModel* sheetModel_;
  DefinitionModel* defModel_;
  QString openFormat_;
  bool headerQuestionAsked_ = false;
  bool formatTyped_ = false;
  QString appliedFormat_;
};
