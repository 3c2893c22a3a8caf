#pragma once
// The part of "Resultaten zoekopdracht opslaan" that belongs to the results: which grid is
// exported, which of its aktes, in which date notation, and the document properties an .xls
// of results carries. The workbook itself is written by the export of tables.

#include <QList>
#include <QString>
#include <functional>

#include "base/settings.h"
#include "base/status.h"
#include "search/search_results.h"
#include "workbook/workbook.h"

namespace vudad {

class UserPort;
struct ResultGrids;
struct SearchRequest;

enum class ExportGrid { None, New, Kept };

// SelectSearchGrid: the kept grid when it has rows, else the results grid; None with "Er zijn
// geen resultaten om op te slaan." when both are empty. When the kept grid is chosen and the
// results grid has marked rows, asks "De nieuwe geselecteerde akten toevoegen aan de alreeds
// opgeborgen selecties?"; Yes keeps them first.
ExportGrid SelectSearchGrid(UserPort& port, ResultGrids& grids);

// The akte IDs to export: when some but not all rows are marked, asks "Niet alle gegevens
// werden geselecteerd. Slechts de geselecteerde gegevens exporteren?" (Yes the marked rows,
// No all, Cancel none: false); otherwise all rows.
bool ExportIds(UserPort& port, const QList<SearchResultRow>& rows, QList<int>& ids);

// The choice of the dialog "Notatie van de datum": the notation and whether to ask again.
// Stored in the settings (and written to `iniPath` when it is not empty; a failure there
// is SaveDateNotation's).
Status StoreDateNotation(Settings& settings, TDateFormats notation, bool dontAskAgain, const QString& iniPath);

// The properties of an .xls of results: in the summary set Title "Merovald databank", Subject
// "Resultaten zoekopdracht", Author "Werkgroep Merovald" and AppName "DAVez 4i6"; in the
// user-defined set "Type akten", "Gemeente" (`kindText` and `gemeenteText`, the texts of the
// two boxes), "Familienaam-1", "Voornaam-1" (the operator's name, ": " and the name), "Rol in
// akte-1" and the same three for person 2, from the search page as it is at the export.
DocumentProperties ResultsExportProperties(const SearchRequest& request, const QString& kindText,
                                                  const QString& gemeenteText);

// What the workbook writer is handed: the file (its extension decides the format), the aktes in
// grid order, the date notation, and the properties written into an .xls.
struct ResultsExportRequest {
  QString path;
  QList<int> ids;
  TDateFormats notation = TDateFormats::dtNBNlang;
  DocumentProperties properties;
};
using ResultsExporter = std::function<Status(UserPort& port, const ResultsExportRequest& request)>;

}  // namespace vudad
