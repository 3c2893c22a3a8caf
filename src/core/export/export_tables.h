#pragma once
// Exporting aktes to a workbook (.xlsx or .xls by the file's final extension), one sheet per
// record type in the order 1..6, 9, 10. Two entries: the work bench's ticked rows, and a list
// of akte IDs (the results of a search). Nothing is left under the file's name when the
// export fails.

#include <QString>
#include <QVector>

#include "base/status.h"
#include "export/export_plan.h"
#include "workbook/workbook.h"

namespace vudad {

class Catalogs;
class Session;
class UserPort;

struct ExportOptions {
  int notation = 1;  // DateNotation ordinal of the dates and ages
  // Written into an .xls file (never into .xlsx): the summary set (named by number or name)
  // and the user-defined set.
  DocumentProperties properties;
  // One type only: its sheet is named "QVZ Data" instead of "Blad " + the type's name.
  bool singleSheetName = false;
  // The log of the results export: "Schrijven ." after the first sheet, "." after each
  // later one.
  bool writingDots = false;
};

struct ExportSummary {
  QVector<int> sheetTypes;  // the types written, in sheet order
  int aktes = 0;            // rows written over all sheets
  int sheetsTooLarge = 0;   // sheets left empty because the format holds fewer rows
};

// Writes the aktes of `plan` to `path`: "Bestand schrijven..." before the file is written,
// the first sheet active. A type without aktes gets no sheet; when no type has any, no
// file is written and the failure says "De selectie bevat geen gegevens. De operatie wordt
// geannuleerd.". A failed
// query (8), an akte without ID (10), a damaged correction mark (11) or a file that cannot
// be written fail without leaving a file.
Status ExportAktes(UserPort& port, Session& session, const QString& path, const ExportPlan& plan,
                   const ExportOptions& options, ExportSummary* summary = nullptr);

// The export of a list of akte IDs (search results): the timer, "Schrijven ." and dots per
// sheet, "De gegevens werden opgeslaan...". The properties of `options` go into an .xls.
Status ExportAkteIDs(UserPort& port, Session& session, const QString& path, const QVector<int>& ids,
                     ExportOptions options, ExportSummary* summary = nullptr);

// The export of ticked units of the overview grid (expanded per type): one type gives one
// sheet "QVZ Data", several types a sheet each.
Status ExportGridSelection(UserPort& port, Session& session, const QString& path, const TGridSelections& selections,
                           const ExportOptions& options, ExportSummary* summary = nullptr);

// --- the work bench's "Tafel exporteren naar Excel" ------------------------------------

// What the checks before the save dialog found.
struct WerkbankExportCheck {
  bool refused = false;       // a selection of type 8, 9 or 10
  bool inCollection = false;  // a selected instantie, tafel or collection lies in a collection
  bool severalTypes = false;  // the selections hold more than one record type
};
WerkbankExportCheck CheckWerkbankExport(const Catalogs& catalogs, const TGridSelections& selections);

// The checks before the save dialog, with their messages: no database, nothing ticked,
// a refused type, and the question about collections. Success means: show the dialog;
// `severalTypes` chooses its filter texts.
Status StartWerkbankExport(UserPort& port, Session& session, const TGridSelections& selections, bool& severalTypes);

// The save dialog's filter texts for one or several types.
QString WerkbankExportFilter(bool severalTypes);

// The document properties of a work-bench export into an .xls: title, subject, author and
// application, and one user-defined line per selection of the gemeente and tafel views.
DocumentProperties WerkbankExportProperties(const Catalogs& catalogs, const TGridSelections& selections);

// After the dialog: the timer, the export with dates in `notation`, the properties when the
// file is an .xls, and on failure the box "Fout met de databank. De gegevens hebben een
// incorrect ID nummer." with "Foutencode " and the code. Success means the ticks may go.
Status RunWerkbankExport(UserPort& port, Session& session, const QString& path, const TGridSelections& selections,
                         int notation);

}  // namespace vudad
