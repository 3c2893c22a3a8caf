/*
 * Prepares the results part of an export. SelectSearchGrid chooses the grid to export and may
 * first move newly marked rows into the kept grid. ExportIds turns the chosen grid into akte IDs,
 * asking whether to take only the marked ones. StoreDateNotation records the date notation chosen
 * in its dialog. ResultsExportProperties builds the document properties from the current search
 * request and the two box texts. These feed a ResultsExportRequest that a workbook writer
 * receives.
 */
#include "results/results_export.h"

#include "base/user_port.h"
#include "results/result_grids.h"
#include "search/search_request.h"

namespace vudad {

ExportGrid SelectSearchGrid(UserPort& port, ResultGrids& grids) {
  if (grids.kept.isEmpty()) {
    if (grids.results().isEmpty()) {
      (void)Status::Error(1, QStringLiteral("Er zijn geen resultaten om op te slaan.")).Report(port);
      return ExportGrid::None;
    }
    return ExportGrid::New;
  }
  // Asked only when new rows are marked. Yes runs KeepSelections, which appends the marked rows to
  // the kept grid and unmarks the results grid.
  if (MarkedCount(grids.results()) > 0 &&
      port.Ask(QStringLiteral("De nieuwe geselecteerde akten toevoegen aan de alreeds opgeborgen selecties?"),
               Button::Yes | Button::No, Button::Yes) == Button::Yes)
    KeepSelections(port, grids);
  // The kept grid is exported whether the answer was Yes or No.
  return ExportGrid::Kept;
}

bool ExportIds(UserPort& port, const QList<SearchResultRow>& rows, QList<int>& ids) {
  ids.clear();
  const int marked = MarkedCount(rows);
  bool onlyMarked = false;
  // Asked only for a partial marking, such as 3 of 10 rows. With every row or no row marked, all
  // IDs are taken.
  if (marked > 0 && marked < rows.size()) {
    const Button b = port.Ask(
        QStringLiteral("Niet alle gegevens werden geselecteerd. Slechts de geselecteerde gegevens exporteren?"),
        Button::Yes | Button::No | Button::Cancel, Button::Yes);
    if (b == Button::Cancel) return false;
    onlyMarked = b == Button::Yes;
  }
  for (const SearchResultRow& r : rows)
    if (!onlyMarked || r.sel) ids.append(r.id);
  return true;
}

Status StoreDateNotation(Settings& settings, TDateFormats notation, bool dontAskAgain, const QString& iniPath) {
  settings.datumFormaat = notation;
  settings.formaatVragen = !dontAskAgain;
  // With an empty `iniPath` the choice changes the settings in memory only.
  return iniPath.isEmpty() ? Status::Ok() : SaveDateNotation(iniPath, settings);
}

DocumentProperties ResultsExportProperties(const SearchRequest& r, const QString& kindText,
                                           const QString& gemeenteText) {
  DocumentProperties p;
  p.summary = {{QStringLiteral("Title"), QStringLiteral("Merovald databank")},
               {QStringLiteral("Subject"), QStringLiteral("Resultaten zoekopdracht")},
               {QStringLiteral("Author"), QStringLiteral("Werkgroep Merovald")},
               {QStringLiteral("AppName"), QStringLiteral("DAVez 4i6")}};
  p.userDefined.push_back({QStringLiteral("Type akten"), kindText});
  p.userDefined.push_back({QStringLiteral("Gemeente"), gemeenteText});
  // Pushes three entries per person, in the order Familienaam, Voornaam, Rol in akte, each name
  // suffixed with the person's number.
  auto person = [&](const SearchRequestPerson& rp, int n) {
    const QString k = QString::number(n);
    p.userDefined.push_back(
        {QStringLiteral("Familienaam-") + k, NameOperatorName(rp.lastOp) + QStringLiteral(": ") + rp.lastName});
    p.userDefined.push_back(
        {QStringLiteral("Voornaam-") + k, NameOperatorName(rp.firstOp) + QStringLiteral(": ") + rp.firstName});
    p.userDefined.push_back({QStringLiteral("Rol in akte-") + k, RoleName(rp.role)});
  };
  person(r.person1, 1);
  person(r.person2, 2);
  return p;
}

}  // namespace vudad
