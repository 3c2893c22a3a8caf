#pragma once
// What the person asks on the search page, as one value the page edits (the document behind
// the "Zoeken" page), with the checks that come before a search and the reading of it into
// the builder's inputs.

#include <QString>
#include <array>

#include "search/gemeente_selection.h"
#include "search/name_condition.h"
#include "search/search_builder.h"
#include "search/search_person.h"
#include "search/verz_restriction.h"

namespace vudad {

class Catalogs;
class SearchStatements;
class UserPort;
struct Settings;

struct SearchRequestPerson {
  QString lastName;
  QString firstName;
  int lastOp = noGelijkAan;
  int firstOp = noBevat;
  int role = kRoleAny;
};

// Date operators of "Het zoeken beperken tot een jaartal of een periode".
enum TDateOperator : int { doVoor = 0, doNa = 1, doTijdens = 2, doTussen = 3 };
// "voor", "na", "tijdens", "tussen"; empty out of range.
QString DateOperatorName(int op);

// Place kinds of the place box: birth place, residence, place of death.
inline constexpr int kPlaceBirth = 0;
inline constexpr int kPlaceResidence = 1;
inline constexpr int kPlaceDeath = 2;
// "Geboorteplaats", "Woonplaats" (or "Lokaliteit"), "Plaats van overlijden".
QString PlaceKindName(int kind, bool lokaliteit);

struct SearchRequest {
  SearchRequestPerson person1;
  bool person2Enabled = false;  // "Een tweede persoon insluiten"
  SearchRequestPerson person2;
  int kind = kKindAlle;          // "Type akten"
  // The municipality box: its item code (-1 all, -2 the selection, otherwise a gemID) and
  // its text, looked up by name for a single municipality.
  int gemeenteCode = kGemAll;
  QString gemeenteText;
  GemeenteSelection selection;   // the last valid choice of "Zoeken in specifieke gemeenten"
  bool dateEnabled = false;
  int dateOp = doVoor;
  QString year1, year2;
  bool placeEnabled = false;
  int placeKind = kPlaceBirth;
  std::array<QString, 3> places;  // the place typed per kind (TPlaatsen)
  bool limitEnabled = true;
  QString limitText = QStringLiteral("200");
  bool accentloos = false;        // "Varianten van namen met of zonder accenten zoeken "
  // "Klinkt als" on a surname leaves the particles out: "Velde" also finds Van de Velde.
  bool zonderVoorvoegsel = false;
  // The collections of the advanced search's "Verzamelingen" page apply to this search too.
  VerzRestriction verzamelingen;

  // The place text of the current kind.
  QString PlaceText() const { return places[size_t(placeKind)]; }
  // Remembers the text for the current kind (any other kind than 0..2 is ignored).
  void SetPlaceText(const QString& text) {
    if (placeKind >= 0 && placeKind < 3) places[size_t(placeKind)] = text;
  }
  // Exchanges the two persons' names, operators and roles.
  void SwapPersons() { std::swap(person1, person2); }
};

// The settings a search reads.
struct SearchOptions {
  BuilderSettings builder;
  AccentClasses classes = AccentClasses::Default();
  int groups = 2 | 4;            // families searched
  bool birthPlaceOnly = true;    // "gebPlaats": the place is always a birth place
  bool counting = true;          // results graph or map shown
};
SearchOptions SearchOptionsFrom(const Settings& s);

// The checks when a search starts: couple search needs two surnames, a second person needs a
// name, SQL wildcards under "Gelijk aan" ask whether to search with "SQL" (Yes changes the
// operators in `request`, Cancel stops), wildcards or accent-free search cannot go with
// "In de lijst". False when the search must not start (the reason was shown).
bool CheckSearchStart(SearchRequest& request, bool couple, UserPort& port);

// The persons of a request with their comparison texts: names trimmed and composed (NFC),
// person 2 absent (role -1, operators -1) unless enabled.
TSearchPersons RequestPersons(const SearchRequest& request, const AccentClasses& classes);

// Reads the request into the builder's inputs: date, municipality (a chosen one is noted in
// `statements`), registry-office lists, place, limit and collections. False after a message
// (year or limit not a number, a collection restriction with nothing ticked).
bool MakeSearchInputs(const SearchRequest& request, bool couple, const Catalogs& catalogs,
                      const SearchOptions& options, SearchInputs& in, SearchStatements& statements,
                      UserPort& port);

// A text that must be a decimal whole number (surrounding blanks allowed): its value, or
// false.
bool ParseWholeNumber(const QString& text, qint64& value);

// The date condition for an operator and years, with "#" for the table prefix.
QString DateCondition(int op, qint64 year1, qint64 year2);

}  // namespace vudad
