#pragma once
// The collection wizard ("Verzamelingen"): before a user-defined or In Memoriam workbook is
// added, the person picks or creates a collection and names the series that will hold the
// aktes. This is the whole behaviour of the three pages; the window only mirrors `state()`
// in its controls and forwards the person's clicks and typing.

#include <QString>
#include <QVector>

namespace vudad {

class Catalogs;
class Database;
class UserPort;

// What the three replace buttons of page 3 choose.
enum class ReplaceChoice {
  ReplAll,    // "De hele reeks met de nieuwe gegevens vervangen"
  ReplExist,  // "Slechts bestaande tafels vervangen, de rest toevoegen"
  AddAll,     // "Alle gegevens aan de reeks toevoegen"
};

// One item of a combo box: its text and the ID it stands for.
struct WizardItem {
  QString text;
  int object = 0;
  friend bool operator==(const WizardItem&, const WizardItem&) = default;
};

// The placeholder that heads the series box; never a series name.
QString TypeANameItem();  // "-Tik een naam-"

// Every control of the wizard: checked, enabled, texts and box contents.
struct CollectionWizardState {
  int page = 1;  // 1 choose, 2 new collection, 3 series
  QString caption;
  bool okEnabled = false;
  bool prevEnabled = false;
  bool nextEnabled = true;

  // Page 1 "Gegevens toevoegen aan een verzameling".
  bool existRadio = false;  // "Een bestaande verzameling gebruiken"
  bool existEnabled = false;
  bool newRadio = true;     // "Een nieuwe verzameling definiëren"
  QVector<WizardItem> collections;  // CollectionBox: vzmNaam / vzmID in catalog order
  int collectionIndex = -1;
  bool collectionBoxEnabled = false;
  QString descr1, descr2, descr3;    // group "Eigenschappen"
  bool orgGroupEnabled = false;      // "Organisatie van de gegevens"
  bool seriesCheck = true;           // series collection
  bool seriesCheckEnabled = false;
  bool simpleCheck = false;          // simple collection (exclusive with seriesCheck)
  bool simpleCheckEnabled = false;

  // Page 2 "Een nieuwe verzameling definiëren".
  QString naam = QStringLiteral("Mijn verzameling");
  QString eigenaar, adres, descr;

  // Page 3 "Het beheer over de gegevens definiëren".
  bool gemRadio = true;  // link to a municipality (exclusive with vzmRadio)
  bool gemRadioEnabled = true;
  bool vzmRadio = false;
  bool vzmRadioEnabled = false;
  QVector<WizardItem> gemeenten;  // vzmGemBox: names in name order / gemID
  QString gemText;                // its text (chosen or typed)
  bool gemBoxEnabled = false;
  QVector<WizardItem> names;      // vzmNameBox: proposed identification / insID
  QString nameText;
  bool nameBoxEnabled = false;
  bool addVzmPrefix = false;      // precede the identification by "Verzameling"
  bool addVzmPrefixEnabled = false;
  QVector<WizardItem> reeksen;    // vzmReeksBox: placeholder, then series names / insID
  QString reeksText;
  bool reeksBoxEnabled = false;
  bool zoekInGeb = false;         // search the birth place too
  bool zoekInOvl = true;          // search the place of death too
  bool zoekEnabled = false;
  ReplaceChoice replace = ReplaceChoice::ReplExist;
};

// What the wizard hands to the import when it closed with OK.
struct CollectionWizardResult {
  int vzmID = -1;
  QString naam = QStringLiteral("<onbekend>");      // series name (S)
  QString gemeente = QStringLiteral("<onbekend>");  // municipality or series identification (G)
  int indicators = 0;
  bool isGemeente = false;
};

class TCollectionWizard {
 public:
  TCollectionWizard(Database& db, Catalogs& catalogs);

  // 1 while open, 0 after a successful OK, 2 after "Annuleren"; closing otherwise leaves 1.
  int Action = 1;

  // The record type of the workbook (1..10) and the instantie type that will hold it.
  void SetTypes(int aType, int aInstType);
  // Resets the results and shows page 1 (call before every show).
  void Show();
  // Fills the collection box from the catalog and chooses between the two radios.
  void InitSheet1();

  const CollectionWizardState& state() const { return s_; }
  // True once "OK" or "Annuleren" finished the wizard.
  bool Closed() const { return closed_; }
  // aID, aNaam, aGemeente, aInd and aIsGemeente after OK.
  void InstantieInfo(int& aID, QString& aNaam, QString& aGemeente, int& aInd, bool& aIsGemeente) const;
  const CollectionWizardResult& result() const { return result_; }

  // --- the person's actions ---------------------------------------------------------------
  void ClickExistRadio();
  void ClickNewRadio();
  void SelectCollection(int index);
  void ClickSeriesCheck();
  void ClickSimpleCheck();
  void Next();
  void Previous();
  void SetNaam(const QString& text);
  void SetEigenaar(const QString& text);
  void SetAdres(const QString& text);
  void SetDescr(const QString& text);
  void ClickGemRadio();
  void ClickVzmRadio();
  // A municipality chosen from the box (index) or typed (text).
  void SelectGemeente(int index);
  void SetGemeenteText(const QString& text);
  void SetNameText(const QString& text);
  void SelectReeks(int index);
  void SetReeksText(const QString& text);
  void SetAddVzmPrefix(bool on);
  void SetZoekInGeb(bool on);
  void SetZoekInOvl(bool on);
  void ClickReplace(ReplaceChoice choice);
  // "OK": checks, creates a new collection, and closes with Action 0. Returns false when the
  // wizard stays open (a message was shown and a page chosen).
  bool Ok(UserPort& port);
  // "Annuleren": Action 2, closed.
  void Cancel();

 private:
  void ShowPage(int page);
  void ApplyPage1Rules();
  void ApplyPage3Rules();
  void ShowDescription();
  void FillIdentification(bool fromGemBox);
  int SelectedVzmID() const;
  bool IsSeriesCollection(int vzmID) const;

  Database& db_;
  Catalogs& catalogs_;
  int type_ = 0;
  int instType_ = 0;
  CollectionWizardState s_;
  CollectionWizardResult result_;
  bool simple_ = false;
  bool collectionsExist_ = false;
  bool gemChosen_ = false;  // the person chose a municipality: no proposal replaces it
  bool closed_ = false;
};

// Shows a prepared wizard (SetTypes and Show done) to the person until it closes: the
// window's dialog, or a script in tests and on the command line.
class CollectionWizardRunner {
 public:
  virtual ~CollectionWizardRunner() = default;
  virtual void Run(TCollectionWizard& wizard) = 0;
};

// The three description lines of a collection in the wizard's group "Eigenschappen".
struct CollectionDescription {
  QString line1, line2, line3;
};
CollectionDescription DescribeCollection(const Catalogs& catalogs, int vzmID);

}  // namespace vudad
