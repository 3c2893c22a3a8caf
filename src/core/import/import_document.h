#pragma once
// The import as a document: the open workbook with its current sheet, the column definition
// the person makes (one row per column, and the options beside the grid), the saved formats
// with the text of the format box, the files chosen in the open dialog, and the switches of
// the work-bench group "Excel bestand". The page "Excel bestand" and the work-bench group
// are views that show it and pass the person's edits to it; the import driver and vudad-cli
// work on the same object. Every change is announced by one of the signals below, after the
// operation has finished.
//
// Threads: lives on the thread that made it (the window's, or the command's) and is used
// there only.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "import/excel.h"
#include "import/excel_definition.h"
#include "import/excel_format.h"
#include "import/import_options.h"

namespace vudad {

class UserPort;
struct Settings;

// The check boxes of the work-bench group "Excel bestand"; none is saved in the settings.
struct AddFileBoxState {
  bool autoAdd = false;      // "Toevoegen aan de databank"
  bool addGemeente = false;  // "Gemeente automatisch toevoegen"
  bool replace = true;       // "Bestaande akten vervangen"
  friend bool operator==(const AddFileBoxState&, const AddFileBoxState&) = default;
};

// The explanation under "Toevoegen aan de databank" for its state.
QString AutoAddText(bool ticked);

class ImportDocument : public QObject {
  Q_OBJECT

 public:
  // `formatsPath` is the settings file that holds the saved formats (read by ReloadFormats,
  // written when a format is saved or deleted); empty when there is none.
  explicit ImportDocument(QString formatsPath, QObject* parent = nullptr);
  ~ImportDocument() override;

  // --- settings ------------------------------------------------------------------------------
  // Takes what the import reads of the settings: the debug lines, the words allowed without a
  // capital, the statistics of the replace index and skipping rows without record number.
  void ApplySettings(const Settings& settings);
  // The "Debug" setting of section "Excel".
  bool Debug() const { return excel_.Debug; }
  // What the addition of the open workbook reads: the settings above, "Gemeente automatisch
  // toevoegen", the replace flag of the workbook's type and the start of the whole add.
  ImportOptions AddOptions(bool replace, const QDateTime& importStart) const;

  // --- the workbook --------------------------------------------------------------------------
  // The open workbook. Changes made through it directly are not announced.
  TExcel& Excel() { return excel_; }
  const TExcel& Excel() const { return excel_; }
  bool HasFile() const { return excel_.HasFile(); }
  // The sheet (1-based) last chosen: the current one, or the one that failed.
  int ChosenSheet() const { return chosenSheet_; }
  // Opens a workbook and makes its first sheet current. Its columns get their meanings from
  // the saved format named `formatName` when there is one, else (with `reuseDefinition`, for
  // the second and later file of a selection added by hand) from the definition now held,
  // else from their names. A file that is not there changes nothing. Returns 0, or 1 when a
  // failure was reported; a workbook whose first sheet failed stays open so that another
  // sheet can be chosen.
  int OpenFile(const QString& path, const QString& formatName, bool reuseDefinition, UserPort& port);
  // The sheet every file opened from now on starts on: its number (1-based) or name; empty
  // for the first sheet. A file without that sheet is refused, naming the sheets it has.
  void SetSheetChoice(const QString& sheet) { sheetChoice_ = sheet; }
  const QString& SheetChoice() const { return sheetChoice_; }
  // "OK" under the sheet box: makes sheet `sheet` (1-based) current and recognises it again;
  // a definition not saved as a format is lost. Returns 0, or 1 when reported.
  int ChooseSheet(int sheet, UserPort& port);
  // "E&xcel bestand sluiten": closes the workbook, empties the definition and forgets the
  // chosen files.
  void CloseFile();

  // --- the definition ------------------------------------------------------------------------
  // A sheet is current, so its columns can be defined.
  bool Editable() const { return excel_.CurrentSheet() != nullptr; }
  // One row per column with the meaning the person gave it.
  const QList<DefinitionRow>& Rows() const { return rows_; }
  // Per column, the meaning its name proposes for the record type of the definition.
  QList<TExcelField> Proposals() const;
  // The record type and the options beside the grid.
  const DefinitionOptions& Options() const { return options_; }
  // The options as the person set them; the record type is left as it is.
  void SetOptions(const DefinitionOptions& options);
  // Shows `type` as the definition's record type (0: unknown) without touching the meanings.
  void SetExcelType(int type);
  // The person chose another record type: every meaning is dropped, in the grid and in the
  // workbook.
  void ChooseExcelType(int type);
  // "Inhoud aanvaarden": gives row `row` the meaning of `choice` (the record type is the
  // definition's); `contentText` is the content box's text. Refused with "Er is geen veld
  // geselecteerd. ..." without a row. Returns 0 when the row got a meaning.
  int SetMeaning(int row, MeaningChoice choice, const QString& contentText, UserPort& port);
  // Gives every row without a meaning the meaning its column name proposes for the
  // definition's record type. Returns the number of rows that got one.
  int TakeProposals();
  // Gives row `row` the meaning `meaning` as a format written by hand would: refused, with a
  // message naming the field, when the field belongs to another record type than the
  // definition's or is a placeholder. Returns 0 when the row got the meaning.
  int SetRowMeaning(int row, TExcelExtField meaning, UserPort& port);
  // "Inhoud wissen": row `row` without meaning. Refused as SetMeaning. Returns 0 when cleared.
  int ClearMeaning(int row, UserPort& port);
  // Copies the definition into the workbook, named after the format box, and checks it.
  // Returns 0 when it passes.
  int AcceptExcelDefinition(UserPort& port);
  // "OK" of the definition: the standard format, or the definition as the person's own
  // (asking first whether to save a typed name that is no saved format). Returns 0 when the
  // workbook is ready to add.
  int CloseDefinition(UserPort& port);
  // The question about column names that differ from a format's is asked once per visit of
  // the page; a new visit asks again.
  void ResetHeaderQuestion() { headerQuestionAsked_ = false; }

  // --- saved formats -------------------------------------------------------------------------
  const TExcelFormats& Formats() const { return formats_; }
  // Reads the saved formats from the settings file again; formats read before an error stay.
  // Returns 0, or 1 when reported.
  int ReloadFormats(UserPort& port);
  // The items of the format box: "-Nieuw formaat-", "-Std VUDad formaat-", the saved formats.
  QList<FormatBoxItem> FormatItems() const;
  // The text of the format box, and whether the person typed it.
  const QString& FormatText() const { return formatText_; }
  bool FormatTyped() const { return formatTyped_; }
  // The box's text names a saved format ("Formaat verwijderen" can delete it).
  bool CanDeleteFormat() const;
  // The person typed in the format box.
  void TypeFormatName(const QString& text);
  // The format box shows another text (without the person typing it).
  void SetFormatText(const QString& text);
  // An item of the format box was chosen (its id: 0, 1, or saved index + 2); a saved format
  // is applied at once. Returns 0, or 1 when applying failed.
  int ChooseFormatItem(int id, UserPort& port);
  // The person left the format box: a typed name of a saved format not applied yet is
  // applied. Returns 0, or 1 when applying failed.
  int FormatNameEntered(UserPort& port);
  // Applies saved format `index` to the definition. Returns 0 when applied.
  int ChangeExcelFormat(int index, UserPort& port);
  // "Formaat opslaan" under the format box's name. Returns 0 when saved.
  int SaveFormat(UserPort& port);
  // "Formaat verwijderen" of the format box's name, after asking. Returns 0 when deleted.
  int DeleteFormat(UserPort& port);

  // --- the files chosen in the open dialog ---------------------------------------------------
  // The full paths in the dialog's order, and how many of them were opened so far.
  const QStringList& FileList() const { return fileList_; }
  int CurrentFileNr() const { return currentFileNr_; }
  // The open dialog's format box: 0 "<onbekend>", 1 the standard format, k + 2 saved format
  // k; CurrFormat is the saved format's index, or −2 / −1.
  int SelectedFormat() const { return selectedFormat_; }
  int CurrFormat() const { return selectedFormat_ - 2; }
  // Remembers the chosen files and format and opens the first. Returns 0, or the failure
  // status (then the list is empty).
  int OpenChosenFiles(const QStringList& paths, int selectedFormat, UserPort& port);
  // Opens the next file of the list. Returns 0, or 1 after a reported failure (the list is
  // then emptied).
  int OpenNextFile(UserPort& port);
  // The caption of the group "Excel bestand" while files are chosen: "Bestand", or
  // "Bestand (%d uit %d)".
  QString AddFileBoxCaption() const;

  // --- the switches of the work-bench group --------------------------------------------------
  const AddFileBoxState& Switches() const { return switches_; }
  void SetSwitches(const AddFileBoxState& switches);

 Q_SIGNALS:
  // The workbook is about to be closed or replaced: views let go of its sheets now.
  void workbookClosing();
  // A workbook was opened or closed, or another sheet made current (or that failed).
  void workbookChanged();
  // The record type, a column's meaning or an option changed, or the definition was
  // accepted into the workbook.
  void definitionChanged();
  // The saved formats or the text of the format box changed.
  void formatsChanged();
  // The chosen files or the number opened changed.
  void selectionChanged();
  void switchesChanged();

 private:
  // After a sheet became current: meanings, type and format box.
  int AfterSheet(const QString& formatName, bool reuse, const QList<DefinitionRow>& prevRows,
                 const DefinitionOptions& prevOptions, const QString& prevFormatText, UserPort& port);
  // Shows `select` in the format box when it is one of its items, else the first item.
  void SelectFormatText(const QString& select);
  void ResetDefinition();
  int CheckRow(int row, UserPort& port) const;

  QString formatsPath_;
  TExcel excel_;
  int chosenSheet_ = 0;
  QString sheetChoice_;
  QString openFormat_;  // the format the workbook was opened with
  QList<DefinitionRow> rows_;
  DefinitionOptions options_;
  bool headerQuestionAsked_ = false;

  TExcelFormats formats_;
  QString formatText_;
  bool formatTyped_ = false;
  QString appliedFormat_;

  QStringList fileList_;
  int currentFileNr_ = 0;
  int selectedFormat_ = 0;
  AddFileBoxState switches_;

  bool showHash_ = false;
  bool negeerBlancoAkteNr_ = false;
};

}  // namespace vudad
