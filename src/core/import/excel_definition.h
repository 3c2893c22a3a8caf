#pragma once
// The column definition made on the "Excel bestand" page: one row per column with the meaning
// the user gave it, and the options beside the grid. The import document keeps these while
// the user edits; the operations here apply a saved format to them, accept them into the
// workbook (with the consistency check) and save them as a format.

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "base/user_port.h"
#include "import/excel.h"
#include "import/excel_field.h"
#include "import/excel_format.h"
#include "import/format_def.h"

namespace vudad {

// One row of the definition grid.
struct DefinitionRow {
  int Nr = 0;    // 1-based column number
  QString Name;  // the column's name
  QString Text;  // the text of its meaning; empty when undefined
  TExcelExtField Meaning;
  friend bool operator==(const DefinitionRow&, const DefinitionRow&) = default;
};

// The options of the page beside the grid.
struct DefinitionOptions {
  int ExcelType = etOnbekend;
  TFormatDef Blank;  // TestType -1 when the explicit-blank box is not ticked
  bool SameSurname = false;
  std::array<QString, 3> BladText;
  std::array<QString, 3> OpmText;
  QString GehuchtText;
  bool Partners = false;  // "Partner 1 en partner 2" instead of bride and groom
  friend bool operator==(const DefinitionOptions&, const DefinitionOptions&) = default;
};

// One row per column of the current sheet, every meaning undefined.
QList<DefinitionRow> FillExcelGrid(const TExcel& excel);

// The option sheets of the page, in the order of the content box.
enum class ContentSheet { Naam = 0, Datum = 1, Last = 2, Tekst = 3, Properties = 4 };

// What the controls of the option sheets hold when "Inhoud aanvaarden" is pressed.
struct MeaningChoice {
  ContentSheet sheet = ContentSheet::Naam;
  int excelType = etOnbekend;       // the type in the type box
  TExcelField role = exUndefined;   // "Rol in de akte"
  int nameLayout = -1;              // index into NameLayoutChoices(); -1 none chosen
  bool capitals = false;            // the chosen layout's "Achternaam is in HOOFDLETTERS"
  TExcelField event = exUndefined;  // "Gebeurtenis"
  int dateLayout = -1;              // index into DateLayoutChoices(); -1 none chosen
  TExcelField varia = exUndefined;  // "Omschrijving"
  int part = -1;                    // "Voor", "Midden", "Achter": 0..2; -1 none chosen
};

// The meaning the choice gives a column: the role with its name layout, the event with its
// date layout, the other content with its page-number or remark part, or the type's sex
// field. Nothing for the table-properties sheet, which defines no column.
std::optional<TExcelExtField> ChosenMeaning(const MeaningChoice& choice);

// The reverse: the choice that gives `meaning` to a column of a type `excelType` workbook, so
// that the editor shows the selected column's meaning (content sheet, role or event or
// description, layout, part). An undefined meaning gives the name sheet with nothing chosen.
MeaningChoice ChoiceOfMeaning(const TExcelExtField& meaning, int excelType);

// The options a saved format sets on the page.
DefinitionOptions OptionsOfFormat(const TExcelFormat& format);

// Applies saved format `format` to the grid of the open workbook: refused when it names more
// or other columns than the sheet has; asks once per visit of the page (`headerQuestionAsked`)
// when a column name differs from the saved one. On success every row gets the format's
// meaning (the others none) and `options` the format's options. Returns 0 when applied.
int ChangeExcelFormat(const TExcelFormat& format, const TExcel& excel, UserPort& port,
                      bool& headerQuestionAsked, QList<DefinitionRow>& rows,
                      DefinitionOptions& options);

// Copies the grid and the options into the workbook as a user definition named `formatName`
// and checks it. Refused (with "Er is geen bestand open.") without a current sheet. Returns 0
// when the definition passes the check.
int AcceptExcelDefinition(TExcel& excel, const QList<DefinitionRow>& rows,
                          const DefinitionOptions& options, const QString& formatName,
                          UserPort& port);

// The format of the accepted definition in the workbook, under `name`.
TExcelFormat FormatOfExcel(const TExcel& excel, const QString& name);

// "Formaat opslaan": checks the name, accepts the definition and saves it as a format through
// `save` (which writes the settings and returns 0 when saved). Returns 0 when saved.
int SaveExcelDefinition(TExcel& excel, const QList<DefinitionRow>& rows,
                        const DefinitionOptions& options, const QString& name, UserPort& port,
                        const std::function<int(const TExcelFormat&)>& save);

// "OK" of the page. The type must be known. With the standard format the columns keep their
// automatic meanings; otherwise the grid is accepted as the user's definition, after asking
// whether to save a typed name that is no saved format yet (`saveAs` saves it and returns 0
// when the definition was saved and accepted). Returns 0 when the workbook is ready to add.
int CloseExcelDefinition(TExcel& excel, const QList<DefinitionRow>& rows,
                         const DefinitionOptions& options, const QString& formatText,
                         bool nameTyped, const TExcelFormats& formats, UserPort& port,
                         const std::function<int()>& saveAs);

}  // namespace vudad
