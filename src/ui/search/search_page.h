#pragma once
// The "Zoeken" page: the controls of "Personen zoeken in de databank" over the core's search
// request, "Zoeken" and "Een koppel zoeken", and the results: "Nieuwe resultaten", the kept
// "Opgeborgen selecties" and the chart of the results per municipality, with their marks,
// sorting, result files, saved searches and export. A handler reads the controls, calls the
// core and shows what it changed.

#include <QWidget>
#include <functional>
#include <memory>

#include "base/settings.h"
#include "results/result_grids.h"
#include "results/result_sort.h"
#include "results/results_export.h"
#include "search/search_request.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vudad {

class OverviewChart;
class Session;
class SearchResultsModel;
class TGemForm;
class UserPort;

class SearchPage : public QWidget {
  Q_OBJECT

 public:
  SearchPage(Session& session, UserPort& port, QWidget* parent = nullptr);
  ~SearchPage() override;

  // Applies the settings that shape the page (record kinds, place box, municipality box,
  // start role, results chart) and the search options; `iniPath` is where the choice of the
  // date notation is stored.
  void ApplySettings(const Settings& s, const QString& iniPath = QString());
  // Refills the municipality box from the catalogs (after a database was opened).
  void RefreshGemeenten();
  // "Ge&detaileerde zoekopties": with it the municipality box offers "Geselecteerde gemeenten".
  void SetDetailedSearch(bool on);
  QAction* DetailedSearchAction() const { return detailedAction_; }
  // The actions of the main menu.
  QAction* SearchAction() const { return searchAction_; }
  QAction* CoupleSearchAction() const { return coupleAction_; }
  QAction* SaveSearchAction() const { return saveSearchAction_; }
  QAction* RunSearchFileAction() const { return runSearchFileAction_; }
  QAction* SaveCompactAction() const { return saveCompactAction_; }
  QAction* ReadCompactAction() const { return readCompactAction_; }
  QAction* ExportAction() const { return exportAction_; }
  // Menu states: "Zoekopdracht opslaan" only with a statement to save.
  void UpdateMenuStates();
  // The light or dark theme of the result grids.
  void SetDarkTheme(bool dark);

  // dbSrchBtnClick: a simple search (or a couple search) with what the page shows.
  void Search(bool couple);
  // One simple search for the Debug tab's benchmark: the number of results, or -1 when it did
  // not run.
  int SearchForBenchmark();

  // The request the controls show, and showing a request in the controls.
  SearchRequest ReadRequest() const;
  void ShowRequest(const SearchRequest& r);
  // Ctrl+Alt+S: the two persons exchange names, operators and roles.
  void SwapPersons();

  // The buttons and menu items of the results, each after its dialog.
  void KeepSelectionsClick();
  void ClearSelectionsClick();
  void ClearResultsClick();
  void SaveCompactFile(const QString& path);
  void ReadCompactFile(const QString& path);
  void SaveSearchFile(const QString& path);
  void RunSearchFile(const QString& path);
  // The export of results once the file is chosen: the date notation (asked when the
  // settings say so), the aktes, the workbook.
  void ExportResults(const QString& path);
  // The writer of the workbook; the export is offered only when one is set.
  void SetResultsExporter(ResultsExporter exporter);
  // Asks the date notation ("Notatie van de datum"); false when cancelled. Tests replace it.
  std::function<bool(TDateFormats& notation, bool& dontAskAgain)> askDateNotation;

  // A click on a header of a grid, with the keys held (plain: sort on it; Shift or Ctrl: rank
  // it for "Kolommen sorteren"; the mark column: every mark like the first row's inverted).
  void HeaderClicked(QTableView* view, int column, Qt::KeyboardModifiers modifiers);
  // "Kolommen sorteren", "Sorteerselecties annuleren", "Datum tonen/verbergen".
  void SortOnKeysClick();
  void CancelSortKeysClick();
  void ToggleDateColumn();

  const ResultGrids& grids() const { return grids_; }
  const SearchState& state() const { return grids_.search; }
  const SortKeys& sortKeys() const { return keys_; }
  // Runs the search of another window into "Nieuwe resultaten" and shows its rows; nothing
  // while a search runs. `search` fills the state the page shows.
  SearchOutcome RunInResults(const std::function<SearchOutcome(SearchState&)>& search);
  // Where the simple search finds the collections it is restricted to (the advanced window).
  std::function<VerzRestriction()> verzRestriction;
  QTableView* ResultsView() const { return grid_; }
  QTableView* KeptView() const { return keptGrid_; }
  QTabWidget* ResultTabs() const { return resultTabs_; }
  OverviewChart* ResultsChart() const { return chart_; }
  QMenu* ResultsMenu() const { return popup_; }
  TGemForm* GemForm() const { return gemForm_; }

  // The controls, named as the search page names them.
  QLineEdit *dbSrchEdit1, *dbSrchEdit2, *dbSrchEdit3, *dbSrchEdit4, *dbSrchEdit5, *dbSrchEdit6, *dbSrchEdit7;
  QComboBox *dbPrefixBox1, *dbPrefixBox2, *dbPrefixBox3, *dbPrefixBox4, *dbPrefixBox5;
  QComboBox *dbFuncBox1, *dbFuncBox2, *dbTafelBox1, *dbGemBox1, *dbPlaatsBox;
  QCheckBox *dbPers2Check, *dbDateCheck, *dbPlaceCheck, *dbMaxCheck, *dbAccentloos;
  // "Klinkt als" on a surname without its particles (Velde finds Van de Velde).
  QCheckBox* dbZonderVoorvoegsel;
  QLineEdit* dbMaxEdit;
  QPushButton *dbSrchBtn, *dbFamSrchBtn;
  QPushButton *KeepBtn, *ClearSelBtn, *ClearResBtn, *ExportBtn;

 Q_SIGNALS:
  // Results were read from a file or a saved search ran: the main window shows this page.
  void showPage();
  // A search filled "Nieuwe resultaten" (with the number of rows).
  void resultsShown(int count);
  // The person chose a row of the results (a click or the arrow keys): the akte's ID.
  void akteChosen(qint64 id);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QTableView* MakeGrid(SearchResultsModel* model, const char* name);
  void BuildResults();
  void UpdateEnabled();
  void GemBoxChanged(int index);
  void PlaceKindChanged(int index);
  // Captions of both result tabs, the chart and the menu states after the rows changed.
  void ShowResults();
  // Runs a change of the rows of both grids between model resets.
  void ChangeRows(const std::function<void()>& change);
  SearchResultsModel* ModelOf(QTableView* view) const;
  QList<SearchResultRow>& RowsOf(QTableView* view);
  void ShowPopup(const QPoint& pos);
  void ExportClick();

  Session& session_;
  UserPort& port_;
  Settings settings_;
  QString iniPath_;
  SearchOptions options_;
  ResultGrids grids_;
  SortKeys keys_;
  ResultsExporter exporter_;
  // What is kept between reads of the controls: the chosen municipalities and the place
  // typed per kind.
  GemeenteSelection selection_;
  std::array<QString, 3> places_;
  int placeKind_ = kPlaceBirth;
  bool detailed_ = false;
  bool filling_ = false;
  // The single-column sort: the column and direction of the last plain header click per grid.
  int sortColumn_[2] = {-1, -1};
  bool sortAscending_[2] = {true, true};
  // A press on a row that was already selected: its click toggles the mark.
  bool pressOnSelected_ = false;
  QAction* detailedAction_ = nullptr;
  QAction* searchAction_ = nullptr;
  QAction* coupleAction_ = nullptr;
  QAction* saveSearchAction_ = nullptr;
  QAction* runSearchFileAction_ = nullptr;
  QAction* saveCompactAction_ = nullptr;
  QAction* readCompactAction_ = nullptr;
  QAction* exportAction_ = nullptr;
  QAction* sortAction_ = nullptr;
  QAction* cancelSortAction_ = nullptr;
  QAction* dateAction_ = nullptr;
  QAction* unselectAction_ = nullptr;
  QMenu* popup_ = nullptr;
  TGemForm* gemForm_ = nullptr;
  QTabWidget* resultTabs_ = nullptr;
  QTableView* grid_ = nullptr;
  QTableView* keptGrid_ = nullptr;
  OverviewChart* chart_ = nullptr;
  SearchResultsModel* model_ = nullptr;
  SearchResultsModel* keptModel_ = nullptr;
};

}  // namespace vudad
