#pragma once
// Saved column formats: a column definition kept under a name in the settings file and
// applied to later workbooks of the same layout.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "base/status.h"
#include "base/user_port.h"
#include "import/excel_field.h"
#include "import/format_def.h"
#include "import/format_store.h"

namespace vudad {

// One defined column of a format.
struct TColDef {
  int ColNr = 0;   // 1-based column number
  QString Header;  // the column's name when the format was saved
  TExcelField Field = exUndefined;
  TFieldDetails Details = fdUndefined;
  friend bool operator==(const TColDef&, const TColDef&) = default;
};

struct TExcelFormat {
  QString Name;
  TExcelType ExcelType = etOnbekend;
  TFormatDef FormatDef;
  bool Indexed = false;
  bool IsSame = false;             // the same-surname option
  std::array<QString, 3> BladTxt;  // page-number part prefixes
  std::array<QString, 3> OpmTxt;   // remark part prefixes
  QString GehuchtTxt;              // caption of the hamlet/locality field
  int TypeHuwelijk = 0;            // 0 bride and groom, 1 partner 1 and partner 2
  QList<TColDef> ColDefs;

  int ColCount() const { return int(ColDefs.size()); }
  void Clear() { ColDefs.clear(); }
  void AddCol(const TColDef& col) { ColDefs.append(col); }
  friend bool operator==(const TExcelFormat&, const TExcelFormat&) = default;
};

// The saved formats of the program, in the order of the settings file.
struct TExcelFormats {
  QList<TExcelFormat> Format;
  // The chosen item of a format box: 0 none, 1 the standard format, n + 2 saved format n.
  int SelectedFormat = 0;

  int Count() const { return int(Format.size()); }
  void Clear() { Format.clear(); }
  void AddFormat(const TExcelFormat& f) { Format.append(f); }
  // The index of the first format with exactly this name (case-sensitive); -1 when none.
  int FindFormat(const QString& name) const;
  // SelectedFormat − 2: the index of the chosen saved format, or −2 / −1.
  int CurrFormat() const { return SelectedFormat - 2; }
  void RemoveFormat(int index);
};

// The names the format box reserves.
QString NewFormatItem();       // "-Nieuw formaat-"
QString StandardFormatItem();  // "-Std VUDad formaat-"

// An item of a format box: its text and its object (0, 1, or saved index + 2).
struct FormatBoxItem {
  QString text;
  int id;
};
// The items of a format box: `firstItem` (id 0; "-Nieuw formaat-" on the Excel page,
// "<onbekend>" in the open dialog), "-Std VUDad formaat-" (id 1), then the saved formats
// sorted by name.
QList<FormatBoxItem> FormatBoxItems(const TExcelFormats& formats, const QString& firstItem);

// A name or column header as the settings file can hold it: line breaks and other control
// characters become blanks, so that no text adds lines or sections to the file.
QString SettingsSafeText(const QString& text);

// Reads the saved formats. With "LastFormat" above 0 the list is replaced by the formats
// found. A column section without "ColNr" stops reading with an error message; the formats
// read completely before it stay. Fails (reported) after that error.
Status ReadExcelFormats(const FormatStore& store, TExcelFormats& formats, UserPort& port);

// Writes all formats, replacing what the store held of them (sections of formats and
// columns that no longer exist are removed).
void WriteExcelFormats(FormatStore& store, const TExcelFormats& formats);

// The format of a defined workbook: one column definition for every column with a field,
// in column order, with the column's current name.
TExcelFormat BuildExcelFormat(const TExcelFormat& settings, const QStringList& columnNames,
                              const QList<TExcelExtField>& meanings);

// Checks the name given for a new format; shows the error and fails (reported) when it is empty or
// one of the reserved names.
Status CheckFormatName(const QString& name, UserPort& port);

// Saves a format under its name: refused for an unknown record type; appended when no format
// has the name, otherwise replaced when the user agrees; then the formats are written to the
// store, `commit` (when given) writes the store to its file, and the success is logged. A
// failing commit (already reported) leaves `formats` as they were. Succeeds when
// saved.
Status SaveExcelFormat(TExcelFormats& formats, const TExcelFormat& format, FormatStore& store,
                    UserPort& port, const std::function<Status()>& commit = {});

// Applies a saved format to a sheet with these column names: `meanings` gets one entry per
// column, the format's meaning for its columns and none for the others. Refused when the
// format names a column the sheet does not have; when a column's name differs from the one
// saved, asks once per visit of the page (`headerQuestionAsked`) whether to go on.
// Succeeds when applied.
Status ApplyExcelFormat(const TExcelFormat& format, const QStringList& columnNames, UserPort& port,
                     bool& headerQuestionAsked, QList<TExcelExtField>& meanings);

}  // namespace vudad
