#pragma once
// The window "Geavanceerd zoeken" (TAdvSearchForm): the pages "&Datum", "&Aktenummer",
// "&Personen", "S&QL voor personen" and "Verzamelingen" over the core's advanced request,
// with the shared controls on the right. "&Zoeken" runs the page's search into the search
// page's "Nieuwe resultaten"; on "Verzamelingen" it starts the search page's own search,
// which the collections chosen here restrict. The window is made once and only hidden when
// closed, so that the persons and conditions stay.

#include <QWidget>

#include "advsearch/adv_search_request.h"
#include "base/settings.h"
#include "search/search_request.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vudad {

class AdvPersonsTree;
class SearchPage;
class Session;
class TGemForm;
class UserPort;

class TAdvSearchForm : public QWidget {
  Q_OBJECT

 public:
  TAdvSearchForm(Session& session, UserPort& port, SearchPage* searchPage, QWidget* parent = nullptr);

  // "Ge&avanceerd zoeken": shows the window.
  QAction* OpenAction() const { return openAction_; }
  // The settings: searched families, DISTINCT, accents, "... en sluiten" (close_advsearch).
  void ApplySettings(const Settings& s);
  // After a database was opened: the municipalities, the collections (all ticked) and whether
  // the page "Verzamelingen" is shown.
  void RefreshCatalogs();
  // The municipality box with or without "Geselecteerde gemeenten".
  void SetDetailedSearch(bool on);

  // VerzSearchString's source: the collection restriction as the controls show it.
  VerzRestriction Restriction() const;
  // "&Zoeken".
  void SearchBtnClick();
  // Shows a page (0 "&Datum" .. 4 "Verzamelingen") and applies its rules.
  void ShowPage(int page);

  AdvSearchRequest& request() { return r_; }
  AdvPersonsTree* PersonenLijst = nullptr;

  // The controls, named as the window names them.
  QTabWidget* Pages;
  QComboBox *dbTafelBox, *dbGemBox, *dbDatumBox, *dbPeriode;
  QLineEdit *dbMaxEdit, *dbDatum1Edit, *dbDatum2Edit, *dbAkteEdit;
  QCheckBox *dbMaxCheck, *dbAccentloos, *dbZonderVoorvoegsel, *MustCloseBtn, *mySQL, *mySQLCond, *ThisSQLonly,
      *LimitVerzBox;
  QPushButton *SearchBtn, *CloseBtn, *AddPersonBtn, *DelPersonBtn, *DelPersonsBtn, *HelpBtn, *ShowSQLBtn,
      *ClearSQLBtn, *ClearCondBtn, *SelectAllBtn;
  QPlainTextEdit *SQLMemo, *SQLCondMemo;
  QRadioButton *InclVerz, *ExclVerz;
  QListWidget* SelVerzBox;
  QLabel *HelpTxt, *LimitTxt;

 private:
  void BuildControls();
  QWidget* BuildDatePage();
  QWidget* BuildAktePage();
  QWidget* BuildPersonsPage();
  QWidget* BuildSqlPage();
  QWidget* BuildVerzPage();
  QWidget* BuildSidePanel();
  void PageChanged(int index);
  void FillKinds();
  void TafelBoxChanged(int index);
  void GemBoxChanged(int index);
  // The persons tree and the SQL page's controls from the request, after a change of the list.
  void ShowPersons();
  void UpdateEnabled();
  void UpdateLimitText();
  // The controls outside the persons tree into the request.
  void ReadControls();
  void AddPersonClick();
  void DelPersonClick();
  void DelPersonsClick();

  Session& session_;
  UserPort& port_;
  SearchPage* searchPage_;
  Settings settings_;
  SearchOptions options_;
  AdvSearchRequest r_;
  GemeenteSelection selection_;
  TGemForm* gemForm_ = nullptr;
  QLabel* kindLabel_ = nullptr;
  QLabel* gemLabel_ = nullptr;
  QAction* openAction_ = nullptr;
  bool detailed_ = false;
  bool filling_ = false;
  bool selectAll_ = false;  // SelVerz: the next "Alles selecteren" ticks all
  int shownPage_ = -1;
};

}  // namespace vudad
