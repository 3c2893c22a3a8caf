#pragma once
// The open workbook of the import: the chosen sheet, where its column names and data rows
// are, what each column is called, the kind of records it holds and the meaning of every
// column. The column-definition editor, the cell parsers and the conversion to database
// rows all read it.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "base/status.h"
#include "base/user_port.h"
#include "import/excel_field.h"
#include "import/format_def.h"
#include "import/header_rows.h"
#include "workbook/read_limits.h"
#include "workbook/workbook.h"

namespace vudad {

// Sheets with more used columns than this ask whether to go on.
inline constexpr int kColumnWarningLimit = 130;
// Sheets with more named columns than this are refused.
inline constexpr int kMaxExcelColumns = 120;

class TExcel {
 public:
  TExcel();

  // Back to the state of a new object for the next file: no sheet, type unknown, empty
  // column lists, prefixes and options. The workbook itself stays open.
  void Clear();
  // Closes the workbook and clears everything.
  void CloseExcelFile();

  // Opens a workbook (xlsx, xls or delimited text, found by content), makes sheet 1 current
  // and keeps the document properties of a binary workbook. A failure comes back
  // reported. When the file was read but sheet 1 has no recognisable header, the
  // workbook stays open without a current sheet, so that another sheet can be chosen.
  Status ReadFromFile(const QString& path, UserPort& port, const ReadLimits& limits = {});
  // Opens a workbook as ReadFromFile does, without making a sheet current. Fails (reported)
  // when the file could not be read; no workbook is open then.
  Status OpenWorkbookFile(const QString& path, UserPort& port, const ReadLimits& limits = {});
  // Makes sheet `sheet` (1-based) current and locates its column names and data rows; does
  // nothing when it is current already. Asks before going on with more than 130 used
  // columns; refuses sheets whose header cannot be found or with more than 120 named
  // columns. A failure comes back reported (the sheet is then not current).
  Status SetSheet(int sheet, UserPort& port);

  bool HasFile() const { return diskFile_ != nullptr; }
  const Workbook* DiskFile() const { return diskFile_.get(); }
  // The current sheet; nullptr when none.
  const Sheet* CurrentSheet() const;
  const QString& FileName() const { return fileName_; }
  int SheetCount() const { return diskFile_ ? diskFile_->SheetCount() : 0; }
  // 1-based current sheet; -1 when none.
  int CurrSheet() const { return currSheet_; }

  // The name of the column format in use; empty when none.
  const QString& FileFormat() const { return fileFormat_; }
  void SetFileFormat(const QString& name) { fileFormat_ = name; }

  // Data rows and used columns, 1-based (the *0 forms 0-based).
  int RecordCount() const { return recordCount_; }
  int FirstRow() const { return firstRow_; }
  int LastRow() const { return lastRow_; }
  int FirstRow0() const { return firstRow_ - 1; }
  int LastRow0() const { return lastRow_ - 1; }
  int FirstCol() const { return firstCol_; }
  int LastCol() const { return lastCol_; }
  int FirstCol0() const { return firstCol_ - 1; }
  int LastCol0() const { return lastCol_ - 1; }
  int FieldCount() const { return fieldCount_; }
  // The row of column names and the row of top headers (0 when none), 1-based.
  int NameRow() const { return nameRow_; }
  int TopHeaderRow() const { return topHeaderRow_; }

  // The record type. Reading it while it is unknown recognises it from the column names.
  int ExcelType();
  // The stored type without recognising it.
  int StoredExcelType() const { return excelType_; }
  // Sets the type and the kind of registry its record numbers refer to.
  void SetExcelType(int type);
  // Recognises the type from the column names (etOnbekend without a current sheet) and
  // stores it with the registry kind, Indexed and UsesCode.
  int DetectExcelType();
  // 1 civil registry, 2 parish, -1 none.
  int ExcelInstantie() const { return excelInst_; }

  bool Indexed() const { return indexed_; }
  void SetIndexed(bool v) { indexed_ = v; }
  bool UserFormat() const { return userFormat_; }
  void SetUserFormat(bool v) { userFormat_ = v; }
  bool SameSurname() const { return sameName_; }
  void SetSameSurname(bool v) { sameName_ = v; }
  bool UsesCode() const { return usesCode_; }
  bool HasTopHeaders() const { return hasTopHeaders_; }
  const QList<THeaderField>& TopHeaders() const { return topHeaders_; }

  // Prefixes of the three parts of a page number and of a remark (index 1..3; other indexes
  // are ignored and read as empty). Setting trims and keeps a copy with "~" as blank.
  void SetBladText(int index, const QString& text);
  QString GetBladText(int index) const;
  void SetOpmText(int index, const QString& text);
  QString GetOpmText(int index) const;
  const std::array<QString, 3>& ModBladText() const { return modBladText_; }
  const std::array<QString, 3>& ModOpmText() const { return modOpmText_; }
  // Caption shown for the hamlet/locality field when it is not the default one.
  const QString& GehuchtText() const { return gehuchtText_; }
  void SetGehuchtText(const QString& text) { gehuchtText_ = text; }
  // 0 bride and groom, 1 partner 1 and partner 2.
  int SoortHuwelijk() const { return soortHuwelijk_; }
  void SetSoortHuwelijk(int v) { soortHuwelijk_ = v; }

  // Per column: its top header (or its name without top headers), its name ("F" and the
  // column number for an empty name cell), its meaning, and whether the meaning was
  // proposed from the name.
  const QStringList& FieldHeaders() const { return fieldHeaders_; }
  const QStringList& FieldNames() const { return fieldNames_; }
  const QList<TExcelExtField>& FieldExtContent() const { return fieldExtContent_; }
  TExcelField FieldContent(int col0) const { return fieldExtContent_.value(col0).Field; }
  const QList<bool>& FieldAFlag() const { return fieldAFlag_; }
  // Replaces every column's meaning (set by the user: no column is marked automatic). The
  // list is cut or padded to FieldCount.
  void SetFieldExtContent(const QList<TExcelExtField>& meanings);
  // Proposes a meaning for every column from its name when the type is known. A meaning that
  // may not repeat goes to its first column only; the later ones stay undefined and are
  // named by DuplicateMeaningLines.
  void UpdateValueList();
  // The log lines of the last UpdateValueList about columns left undefined because an
  // earlier column has their meaning.
  const QStringList& DuplicateMeaningLines() const { return duplicateLines_; }
  // Those of them not taken before for this sheet: the proposal is made again when the
  // standard layout is accepted, and the log says it once.
  QStringList TakeDuplicateMeaningLines();

  // The explicit-blank rule of the definition.
  TFormatDef FormatDef;
  // Record-number book prefixes.
  QStringList PrefixTable;
  // Words allowed in a first-name field without a capital (from the settings).
  QStringList SingleNames;
  // The summary, document summary and user-defined properties of a binary workbook, one
  // "name=value" line each.
  QStringList FileInfo, DocInfo, UserDefInfo;
  // Writes the debug lines of header finding and recognition to the log.
  bool Debug = false;

  // The text a cell shows (0-based row and column); empty out of range or without sheet.
  QString CellText(int row0, int col0) const;
  // The last row (1-based) with a non-blank cell, at least 1; 0 without sheet.
  int LastUsedRow() const;

 private:
  void Init();
  void ResetSheet();

  std::unique_ptr<Workbook> diskFile_;
  QString fileName_;
  QString fileFormat_;
  int recordCount_ = 0;
  int firstRow_ = 0, lastRow_ = 0;
  int firstCol_ = 0, lastCol_ = 0;
  int currSheet_ = -1;
  int fieldCount_ = 0;
  int nameRow_ = 0, topHeaderRow_ = 0;
  int excelType_ = etOnbekend;
  int excelInst_ = -1;
  bool usesCode_ = false;
  bool hasTopHeaders_ = false;
  bool indexed_ = false;
  bool userFormat_ = false;
  bool sameName_ = false;
  std::array<QString, 3> bladText_, opmText_, modBladText_, modOpmText_;
  QString gehuchtText_;
  int soortHuwelijk_ = 0;
  QList<THeaderField> topHeaders_;
  QStringList fieldHeaders_;
  QStringList fieldNames_;
  QList<TExcelExtField> fieldExtContent_;
  QList<bool> fieldAFlag_;
  QStringList duplicateLines_;
  QStringList duplicateLinesTaken_;
};

}  // namespace vudad
