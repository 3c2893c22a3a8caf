/*
 * Checks a search-page request and turns it into the builder's SearchInputs. CheckSearchStart runs
 * first and may rewrite name operators inside the request. MakeSearchInputs then resets the
 * inputs, converts the persons with RequestPersons, and adds in turn the date range, the
 * municipality condition, the registry-office lists, the place, the row limit and the collection
 * restriction. Along the way it notes the chosen municipalities and offices in the
 * SearchStatements it is given. Names are trimmed and composed to NFC the same way everywhere, so
 * the checks see the texts the statements are built from, and any failure is shown through the
 * UserPort and reported by a false return.
 */
#include "search/search_request.h"

#include <algorithm>

#include "base/settings.h"
#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "search/search_statements.h"
#include "search/search_tables.h"

namespace vudad {

QString DateOperatorName(int op) {
  static const char* const kNames[] = {"voor", "na", "tijdens", "tussen"};
  return op >= 0 && op < 4 ? QString::fromLatin1(kNames[op]) : QString();
}

QString PlaceKindName(int kind, bool lokaliteit) {
  switch (kind) {
    case kPlaceBirth: return QStringLiteral("Geboorteplaats");
    case kPlaceResidence: return lokaliteit ? QStringLiteral("Lokaliteit") : QStringLiteral("Woonplaats");
    case kPlaceDeath: return QStringLiteral("Plaats van overlijden");
    default: return QString();
  }
}

// Counting per municipality is switched on whenever either the graph or the map is shown.
SearchOptions SearchOptionsFrom(const Settings& s) {
  SearchOptions o;
  o.builder.distinct = s.uniek;
  o.builder.unionSearch = s.unionSearch;
  o.classes = AccentClasses(s.accentGroups);
  o.groups = SearchFamilyMask(s);
  o.birthPlaceOnly = s.gebPlaats;
  o.counting = s.showGraph || s.showMap;
  return o;
}

namespace {

// Trimming makes a blank-only name count as empty. NFC composition makes a letter typed with a
// combining accent equal to its precomposed form.
QString Clean(const QString& name) { return name.trimmed().normalized(QString::NormalizationForm_C); }

// The four name fields a search reads: person 2's only while it is included.
struct NameField {
  QString text;
  // Points into the SearchRequest that NameFields was given, so CheckSearchStart can change an
  // operator in place; it is valid only while that request lives.
  int* op;
};
// Person 2's fields are included only while person 2 is enabled, so leftover text of a disabled
// person never triggers the wildcard or list checks.
QList<NameField> NameFields(SearchRequest& r) {
  QList<NameField> f = {{Clean(r.person1.lastName), &r.person1.lastOp},
                        {Clean(r.person1.firstName), &r.person1.firstOp}};
  if (r.person2Enabled) {
    f.append({Clean(r.person2.lastName), &r.person2.lastOp});
    f.append({Clean(r.person2.firstName), &r.person2.firstOp});
  }
  return f;
}

}  // namespace

bool CheckSearchStart(SearchRequest& r, bool couple, UserPort& port) {
  // The couple search needs both surnames, and therefore an enabled person 2; a first name alone
  // does not satisfy it.
  if (couple && (!r.person2Enabled || Clean(r.person1.lastName).isEmpty() || Clean(r.person2.lastName).isEmpty())) {
    port.ShowErrorMessage(QStringLiteral(
        "Deze zoekopdracht vereist de familienamen van twee personen waarvan aanvaard wordt dat persoon 1 "
        "mannelijk is, en persoon 2 vrouwelijk."));
    return false;
  }
  // An enabled person 2 needs at least one name, surname or first name.
  if (r.person2Enabled && Clean(r.person2.lastName).isEmpty() && Clean(r.person2.firstName).isEmpty()) {
    port.ShowErrorMessage(QStringLiteral(
        "Er wordt gezocht naar een tweede persoon, maar zowel de familienaam als een voornaam ontbreken."));
    return false;
  }
  QList<NameField> fields = NameFields(r);
  bool wildcardUnderEqual = false;
  // This first pass only detects wildcards, so the question is asked once for all fields rather
  // than once per field.
  for (const NameField& f : fields)
    if (*f.op == noGelijkAan && HasSqlWildcard(f.text)) wildcardUnderEqual = true;
  if (wildcardUnderEqual) {
    const Button b = port.Ask(QStringLiteral("Een veld in de zoekopdracht bevat SQL jokers. Opdracht veranderen naar SQL?"),
                              Button::Yes | Button::No | Button::Cancel, Button::Yes);
    if (b == Button::Cancel) return false;
    // Yes switches every "Gelijk aan" field holding a wildcard to "SQL"; No leaves all operators
    // unchanged and the search goes on.
    if (b == Button::Yes)
      for (NameField& f : fields)
        if (*f.op == noGelijkAan && HasSqlWildcard(f.text)) *f.op = noSQL;
  }
  // Runs after the possible switch to "SQL", so it judges the operators as they now stand. With
  // accent-free search on, a list is refused even when the names contain no wildcard.
  for (const NameField& f : fields) {
    if ((HasSqlWildcard(f.text) || r.accentloos) && *f.op == noInDeLijst) {
      port.ShowErrorMessage(QStringLiteral(
          "Een veld in de zoekopdracht bevat SQL jokers of accentloos zoeken staat aan. Deze opties zijn niet "
          "combineerbaar met een lijst van namen."));
      return false;
    }
  }
  return true;
}

TSearchPersons RequestPersons(const SearchRequest& r, const AccentClasses& classes) {
  // `present` is false only for a disabled person 2. Such a person gets empty names, Func -1 and
  // both operators -1, yet still copies the accent and particle flags.
  auto make = [&](const SearchRequestPerson& rp, bool present, int logOp) {
    TSearchPerson p;
    p.DoNoAccents = r.accentloos;
    p.CoreKey = r.zonderVoorvoegsel;
    if (!present) {
      p.Func = -1;
      p.LastNamePrefix = -1;
      p.FirstNamePrefix = -1;
      return p;
    }
    p.LastName = Clean(rp.lastName);
    p.FirstName = Clean(rp.firstName);
    p.LastNamePrefix = rp.lastOp;
    p.FirstNamePrefix = rp.firstOp;
    p.Func = rp.role;
    p.LogOp = logOp;
    // The Names bits and comparison texts are set only for non-empty names; a person with just a
    // first name has Names == kNamesFirst and an empty strLastName.
    if (!p.LastName.isEmpty()) {
      p.Names |= kNamesLast;
      p.strLastName = NameCondition(p.LastNamePrefix, p.LastName, p.DoNoAccents, classes);
    }
    if (!p.FirstName.isEmpty()) {
      p.Names |= kNamesFirst;
      p.strFirstName = NameCondition(p.FirstNamePrefix, p.FirstName, p.DoNoAccents, classes);
    }
    return p;
  };
  // Person 2 is always in the list, present or not, and carries connector 1 (" AND "); person 1
  // has none.
  return {make(r.person1, true, 0), make(r.person2, r.person2Enabled, 1)};
}

bool ParseWholeNumber(const QString& text, qint64& value) {
  const QString t = text.trimmed();
  // At most nine digits keeps the value below 10^9, inside both qint64 and int. Signs, inner
  // blanks and decimal points are rejected, while leading zeros are accepted, so "0042" gives 42.
  if (t.isEmpty() || t.size() > 9) return false;
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  value = t.toLongLong();
  return true;
}

// Dates are compared as yyyymmdd numbers, with a year widened by 0000 for its start and 9999 for
// its end. For 1850, "voor" gives #Datum>0 AND #Datum<18500000, which also leaves out zero dates,
// "na" gives #Datum>18509999, and "tijdens" spans 18500000..18509999.
QString DateCondition(int op, qint64 y, qint64 z) {
  const QString a = QString::number(y), b = QString::number(z);
  switch (op) {
    case doVoor: return QStringLiteral("#Datum>0 AND #Datum<") + a + QStringLiteral("0000");
    case doNa: return QStringLiteral("#Datum>") + a + QStringLiteral("9999");
    case doTijdens:
      return QStringLiteral("#Datum>=") + a + QStringLiteral("0000 AND #Datum<=") + a + QStringLiteral("9999");
    case doTussen:
      return QStringLiteral("#Datum>=") + a + QStringLiteral("0000 AND #Datum<=") + b + QStringLiteral("9999");
    default: return QString();
  }
}

bool MakeSearchInputs(const SearchRequest& r, bool couple, const Catalogs& catalogs, const SearchOptions& options,
                      SearchInputs& in, SearchStatements& statements, UserPort& port) {
  in = SearchInputs();
  in.persons = RequestPersons(r, options.classes);
  in.mode = couple ? kModeCouple : kModeSimple;
  in.kind = r.kind;
  in.groups = options.groups;

  if (r.dateEnabled) {
    qint64 y = 0, z = 0;
    // The second year is read only for "tussen"; for the other operators it stays 0 and goes
    // unused.
    if (!ParseWholeNumber(r.year1, y) || (r.dateOp == doTussen && !ParseWholeNumber(r.year2, z))) {
      port.ShowErrorMessage(
          QStringLiteral("\"Zoeken beperken\" is aan, maar het jaar is niet herkenbaar als een getal."));
      return false;
    }
    in.dateCondition = DateCondition(r.dateOp, y, z);
  }

  // A -2 code whose selection is not valid matches neither branch, so gemMode stays kGemAll and
  // every municipality is searched.
  if (r.gemeenteCode == kGemSelection && r.selection.IsValid()) {
    in.gemMode = kGemSelection;
    in.gemCondition = r.selection.Condition();
    in.gemNames = r.selection.NamesText();
    for (int i = 0; i < r.selection.ids.size(); ++i)
      statements.AddGemeente(r.selection.ids[i], r.selection.names.value(i));
  } else if (r.gemeenteCode != kGemAll && r.gemeenteCode != kGemSelection) {
    // A single municipality is found by the box text, not by the item code. A known name with id 5
    // gives the condition "=5"; an unknown name gives kGemNotFound, and the condition is built
    // from -99 as well.
    const int id = catalogs.gemeenten.IDOfName(r.gemeenteText.trimmed());
    in.gemNames = r.gemeenteText;
    if (id < 0) {
      in.gemMode = kGemNotFound;
    } else {
      in.gemMode = id;
      statements.AddGemeente(id, catalogs.gemeenten.Naam(id));
    }
    in.gemCondition = QLatin1Char('=') + QString::number(in.gemMode);
  }
  // Whenever municipalities are restricted, offices with indicator flag 4 join the birth-place
  // list and those with flag 8 join the death-place list. For example, offices 12 and 13 give
  // "(12,13)", while an empty list leaves its field empty.
  if (in.gemMode != kGemAll) {
    QStringList birth, death;
    // The In Memoriam statements name these offices by id: noted, so that a saved search is
    // run again only where the ids mean the same offices.
    const bool named = TableSearched(*SearchTableOfType(9), in.kind, in.groups) ||
                       TableSearched(*SearchTableOfType(10), in.kind, in.groups);
    for (const TInstantie& ins : catalogs.instanties.FInstanties) {
      if (ins.insIndicators & 4) birth.append(QString::number(ins.insID));
      if (ins.insIndicators & 8) death.append(QString::number(ins.insID));
      if (named && (ins.insIndicators & (4 | 8))) statements.AddInstantie(ins.insID, ins.insNaam);
    }
    if (!birth.isEmpty()) in.birthPlaceOffices = QLatin1Char('(') + birth.join(QLatin1Char(',')) + QLatin1Char(')');
    if (!death.isEmpty()) in.deathPlaceOffices = QLatin1Char('(') + death.join(QLatin1Char(',')) + QLatin1Char(')');
  }

  if (r.placeEnabled) {
    // With the birth-place-only setting the chosen kind is ignored and the birth-place text is
    // read. An out-of-range kind is clamped only for indexing and then matches no kind, so no
    // place is set.
    const int kind = options.birthPlaceOnly ? kPlaceBirth : r.placeKind;
    const QString place = r.places[size_t(std::clamp(kind, 0, 2))].trimmed().normalized(QString::NormalizationForm_C);
    if (kind == kPlaceBirth) in.birthPlace = place;
    if (kind == kPlaceResidence) in.residence = place;
    if (kind == kPlaceDeath) in.deathPlace = place;
  }

  if (r.limitEnabled) {
    qint64 n = 0;
    // Zero and non-numbers are refused; "200" gives "TOP 200".
    if (!ParseWholeNumber(r.limitText, n) || n < 1) {
      port.ShowErrorMessage(QStringLiteral(
          "\"Resultaten beperken\" is aan, maar het gegeven aantal is niet herkenbaar als een getal."));
      return false;
    }
    in.limit = QStringLiteral("TOP ") + QString::number(n);
  }
  // The collection restriction comes last and its result is the function's result, so it can still
  // fail after every other input has been filled.
  return MakeVerzSearchString(r.verzamelingen, catalogs, port, in.collection);
}

}  // namespace vudad
