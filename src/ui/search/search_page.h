#pragma once
// The "Zoeken" page: the controls of "Personen zoeken in de databank" over the core's search
// request, "Zoeken" and "Een koppel zoeken", and the results in "Nieuwe resultaten". A
// handler reads the controls into the request, calls the core and shows what it filled.

#include <QWidget>
#include <functional>
#include <memory>

#include "base/settings.h"
#include "search/search_request.h"
#include "search/simple_search.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vudad {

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
  // start role) and the search options.
  void ApplySettings(const Settings& s);
  // Refills the municipality box from the catalogs (after a database was opened).
  void RefreshGemeenten();
  // "Ge&detaileerde zoekopties": with it the municipality box offers "Geselecteerde gemeenten".
  void SetDetailedSearch(bool on);
  QAction* DetailedSearchAction() const { return detailedAction_; }
  // The actions "&Zoeken" and "Een &koppel zoeken" of the main menu.
  QAction* SearchAction() const { return searchAction_; }
  QAction* CoupleSearchAction() const { return coupleAction_; }
  // The light or dark theme of the result grid.
  void SetDarkTheme(bool dark);

  // dbSrchBtnClick: a simple search (or a couple search) with what the page shows.
  void Search(bool couple);
  // One simple search for the Debug tab's benchmark: the number of results, or -1 when it did
  // not run.
  int SearchForBenchmark();

  // The request the controls show, and showing a request in the controls.
  SearchRequest ReadRequest() const;
  void ShowRequest(const SearchRequest& r);

  // Runs the search of another window into "Nieuwe resultaten" and shows its rows; nothing
  // while a search runs. `search` fills the state the page shows.
  SearchOutcome RunInResults(const std::function<SearchOutcome(SearchState&)>& search);
  // Where the simple search finds the collections it is restricted to (the advanced window).
  std::function<VerzRestriction()> verzRestriction;

  const SearchState& state() const { return state_; }
  QTableView* ResultsView() const { return grid_; }
  QTabWidget* ResultTabs() const { return resultTabs_; }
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

 Q_SIGNALS:
  // A search filled "Nieuwe resultaten" (with the number of rows).
  void resultsShown(int count);
  // The person chose a row of the results (a click or the arrow keys): the akte's ID.
  void akteChosen(qint64 id);

 private:
  void BuildControls();
  void UpdateEnabled();
  void GemBoxChanged(int index);
  void PlaceKindChanged(int index);
  void ShowCaption();

  Session& session_;
  UserPort& port_;
  Settings settings_;
  SearchOptions options_;
  SearchState state_;
  // What is kept between reads of the controls: the chosen municipalities and the place
  // typed per kind.
  GemeenteSelection selection_;
  std::array<QString, 3> places_;
  int placeKind_ = kPlaceBirth;
  bool detailed_ = false;
  bool filling_ = false;
  QAction* detailedAction_ = nullptr;
  QAction* searchAction_ = nullptr;
  QAction* coupleAction_ = nullptr;
  TGemForm* gemForm_ = nullptr;
  QTabWidget* resultTabs_ = nullptr;
  QTableView* grid_ = nullptr;
  SearchResultsModel* model_ = nullptr;
};

}  // namespace vudad
