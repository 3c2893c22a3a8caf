#pragma once
// What the person asks in the window "Geavanceerd zoeken", as one value the window edits:
// the page, the shared controls (record kind, municipality, limit, accents), the date and
// record-number fields, the persons with their names, operators, person selectors and roles,
// the own condition and the literal SQL, and the collection restriction. The editing of the
// persons list lives here too, so that the window, the command line and the tests share it.

#include <QList>
#include <QString>

#include "search/gemeente_selection.h"
#include "search/search_builder.h"
#include "search/search_person.h"
#include "search/verz_restriction.h"

namespace vudad {

class UserPort;

// The pages, in their order: "&Datum", "&Aktenummer", "&Personen", "S&QL voor personen",
// "Verzamelingen".
enum TAdvPage : int { apDatum = 0, apAktenummer = 1, apPersonen = 2, apSQL = 3, apVerzamelingen = 4 };
// The page's caption.
QString AdvPageCaption(int page);
// The person pages share the persons and the record-type list.
inline bool IsPersonPage(int page) { return page == apPersonen || page == apSQL; }

// "Datum" (dbDatumBox): which date of the akte is compared.
enum TDatumSoort : int { dsGebeurtenis = 0, dsGeboorte = 1, dsOverlijden = 2, dsBegrafenis = 3 };
// "Gebeurtenis", "Geboorte", "Overlijden", "Begrafenis".
QString DatumSoortName(int soort);
// dbPeriode: "Op", "Voor", "Na", "Van/tot".
enum TPeriode : int { pdOp = 0, pdVoor = 1, pdNa = 2, pdVanTot = 3 };
QString PeriodeName(int periode);

// The person selector beside an operator row: the number of the person chosen (1-based), or
// 0 for "Niemand".
inline constexpr int kNiemand = 0;

// One person of the persons list.
struct AdvPerson {
  QString lastName;                // "Familienaam"
  int lastOp = noGelijkAan;        // its "Instructie"
  int lastRef = kNiemand;          // its person selector
  QString firstName;               // "Voornaam"
  int firstOp = noBevat;
  int firstRef = kNiemand;
  int role = 0;                    // "Rol in de akte"
};

inline constexpr int kMaxAdvPersons = 100;

struct AdvSearchRequest {
  int page = apDatum;
  // Shared controls.
  int kind = kKindAlle;            // dbTafelBox: a record kind on the date page, a type on the others
  int gemeenteCode = kGemAll;      // dbGemBox: item code, or kGemNotFound for a typed name
  QString gemeenteText;
  GemeenteSelection selection;
  bool limitEnabled = true;
  QString limitText = QStringLiteral("200");
  bool accentloos = false;
  // "Klinkt als" on a surname leaves the particles out: "Velde" also finds Van de Velde.
  bool zonderVoorvoegsel = false;
  // "&Datum".
  int datumSoort = dsGebeurtenis;
  int periode = pdOp;
  QString datum1, datum2;
  // "&Aktenummer".
  QString akteNr;
  // "&Personen".
  QList<AdvPerson> persons;
  // "S&QL voor personen".
  bool useCondition = false;       // mySQL: "De onderstaande opdracht gebruiken"
  QString condition;               // SQLMemo
  bool useLiteral = false;         // mySQLCond: "De onderstaande SQL instructies letterlijk toevoegen"
  QString literal;                 // SQLCondMemo
  bool literalOnly = false;        // ThisSQLonly: "Slechts de toegevoegde opdracht uitvoeren"
  // "Verzamelingen".
  VerzRestriction verzamelingen;
  bool mustClose = true;           // "... en sluiten"
};

// A page change: when it moves between the date page and the person pages the record-kind
// list is exchanged and its first item chosen.
void SetPage(AdvSearchRequest& r, int page, bool zoekBS, bool zoekPR, bool zoekIM);

// "Persoon &toevoegen": appends a person with the k-th role of the record type (the last
// when there are fewer), resets the selectors and clears the own condition and the literal
// SQL. False after "Er zijn geen rollen meer beschikbaar voor deze akte. ..." or "Er zijn
// teveel personen. Het maximum aantal is 100.".
bool AddPerson(UserPort& port, AdvSearchRequest& r);
// "Persoon &verwijderen": removes person `index` (0-based; the last for -1 or out of range).
void RemovePerson(AdvSearchRequest& r, int index);
// "&Iedereen verwijderen".
void RemoveAllPersons(AdvSearchRequest& r);
// A new record type: with persons defined, the question whether their roles are replaced
// by those of the new type (Yes: the i-th person gets the i-th role, the last when there are
// fewer).
void ChangeRecordType(UserPort& port, AdvSearchRequest& r, int kind);
// "S&tandaardopdracht tonen": "P1 AND P2 AND P3" for three persons; empty with none.
QString StandardCondition(int persons);
// The selector entries of person `index`: the numbers of every other person (empty: the
// selector reads "Niemand").
QList<int> SelectorChoices(const AdvSearchRequest& r, int index);
// "Persoon " n, or "Niemand" for 0.
QString SelectorText(int number);

}  // namespace vudad
