#pragma once
// Opening a workbook for the import, as the import document does it for the page and the driver:
// read the file with its log lines, make a sheet current and recognise its type, then give
// the columns their meanings from a chosen saved format, from the definition of the previous
// file, or from their names.

#include <QList>
#include <QString>

#include "base/user_port.h"
#include "import/excel.h"
#include "import/excel_definition.h"
#include "import/excel_format.h"

namespace vudad {

// "Er zijn %d bladen in het Excel bestand.", or "Er is 1 blad in het Excel bestand." for one.
QString SheetCountText(int sheets);

// Opens `path`: refused with "Het bestand kon niet worden gevonden" when it does not exist;
// logs the opening, the file and the number of sheets, then makes a sheet current (BladOK),
// timed: the first, or the one `sheet` names by its number (1-based) or its name. Returns 0,
// or 1 when a failure was reported. The workbook stays open when only the sheet failed or
// was not found (excel.HasFile()).
int OpenExcelFile(TExcel& excel, const QString& path, UserPort& port, const QString& sheet = {});

// The sheet (1-based) of the open workbook that `sheet` names: a number from 1 to the number
// of sheets, or a sheet's name (exact first, then ignoring case); 0 when it names none.
int FindSheet(const TExcel& excel, const QString& sheet);
// The sheets of the open workbook as the message about a missing sheet lists them:
// "1 "Uitleg", 2 "Geboorten"".
QString SheetList(const TExcel& excel);

// Makes sheet `sheet` (1-based) current, logs its number of data rows and recognises its
// record type. Returns 0, or 1 when reported.
int BladOK(TExcel& excel, int sheet, UserPort& port);

// Gives the columns of the current sheet their meanings and fills the grid and options of the
// page (`rows`, `options`):
// - with a saved `format`: the format is applied and accepted as the definition;
// - with `reuse` (the second or later file of a selection added by hand) and a grid that
//   defines a column: that definition (named `formatText`) is accepted again for this file;
// - otherwise an empty grid, and the meanings proposed from the column names.
// In Memoriam types get the blank rule "begins with **" unless a format gave another one.
// Returns 0, or 1 when applying or accepting failed (reported).
int UpdateExcelType(TExcel& excel, const TExcelFormat* format, bool reuse,
                    const QString& formatText, bool& headerQuestionAsked,
                    QList<DefinitionRow>& rows, DefinitionOptions& options, UserPort& port);

}  // namespace vudad
