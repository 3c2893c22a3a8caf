#pragma once
// The statements of a person search: per record table one statement (or one UNION of
// statements) of the program's Jet SQL, with the municipality, period, place, collection and
// limit rules. Pure: the only database answer it needs, the municipalities that match a
// birth place, is looked up beforehand and handed in.

#include <QList>
#include <QString>

#include "search/name_condition.h"
#include "search/search_person.h"

namespace vudad {

struct SearchTable;

// Search modes.
inline constexpr int kModeSimple = 0;
inline constexpr int kModeCouple = 1;
inline constexpr int kModeAdvanced = 2;

// Municipality modes: the item code of the municipality box, else a gemID.
inline constexpr int kGemAll = -1;
inline constexpr int kGemSelection = -2;
inline constexpr int kGemNotFound = -99;

// What one search asks, in the form the statements are built from.
struct SearchInputs {
  TSearchPersons persons;     // person 1 first; an absent person has Func -1
  int mode = kModeSimple;
  int kind = -3;              // record kind -3..10
  int gemMode = kGemAll;
  QString dateCondition;      // with "#" for the table prefix, or empty
  QString birthPlace;
  QString residence;
  QString deathPlace;
  QString gemCondition;       // "=5", " IN (1,2)", " NOT IN (1,2)" or empty
  QString gemNames;           // the box text, or " IN ('A','B')" for a selection
  QString birthPlaceOffices;  // "(12,13)" or empty
  QString deathPlaceOffices;
  QString collection;         // " IN (..)" / " NOT IN (..)" of registry offices, or empty
  QString limit;              // "TOP 200" or empty
  // The advanced search (mode 2): its own condition over P1, P2, ... (checked, upper case;
  // empty for none) and the SQL text the person appends to the statement (empty for none).
  QString ownCondition;
  QString tail;
  int groups = 2 | 4 | 32;
};

// The settings the statement shapes depend on.
struct BuilderSettings {
  bool distinct = true;     // "uniek": SELECT DISTINCT where applicable
  bool unionSearch = true;  // "union": search the side-table in a separate UNION member
};

// The municipalities whose name matches the birth place (births only). `ok` is false when
// the look-up failed; then the birth table is skipped.
struct BirthPlaceMatch {
  bool ok = true;
  QList<int> ids;
};

struct PlannedStatement {
  int type = 0;         // record type of the table
  QString label;        // "BS Geboorten: "
  QString sql;          // Jet SQL
  bool marriage = false;
};

// The select list of a table's result columns up to " FROM ": " gebID, gebInstantie,
// gebBladNr, gebDatum, gebNaam, gebVoornaam FROM " (marriages: four name columns; In
// Memoriam: the death date).
QString SelectList(const SearchTable& t);

// The look-up of the municipalities a birth place names.
QString BirthPlaceLookupSql(const QString& place);

// True when the search needs the birth-place look-up: a birth place and the birth table
// among the searched tables.
bool NeedsBirthPlaceLookup(const SearchInputs& in);

// Every statement of the search, in execution order; skipped tables give none.
QList<PlannedStatement> BuildSearchStatements(const SearchInputs& in, const BuilderSettings& settings,
                                              const AccentClasses& classes,
                                              const BirthPlaceMatch& birthPlace = {});

// The WHERE clause of one table before the person conditions (" WHERE gebGemeente=5 AND
// ..." or empty), and whether the place rules skip the table.
struct WhereClause {
  QString text;
  bool skip = false;
};
WhereClause BuildWhere(int type, const SearchInputs& in, const BirthPlaceMatch& birthPlace);

}  // namespace vudad
