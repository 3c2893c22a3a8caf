/*
 * Checks the persons page of the advanced search and turns it into SearchInputs for the person
 * statement builder. MakeAdvancedInputs runs the checks in order: persons present, roles valid for
 * the kind, repeated roles, SQL wildcards, then the list operator. It fills one TSearchPerson per
 * person with names and comparison texts, and copies the municipality, limit and collection fields
 * into a SearchRequest for MakeSearchInputs. It then adds the own condition and the literal tail.
 * PersonSearch either runs the literal SQL alone or runs these inputs through SearchPersons.
 */
#include "advsearch/person_search.h"

#include <QLocale>

#include "advsearch/adv_roles.h"
#include "base/user_port.h"
#include "search/adv_search_parser.h"
#include "search/search_request.h"
#include "search/search_tables.h"

namespace vudad {

namespace {

const QString kProgrammeerfout = QStringLiteral(
    "Programmeerfout. Er is een situatie ontstaan die niet werd voorzien. De opdracht kan niet worden uitgevoerd.");

// Names are trimmed and brought to Unicode composed form, so an accented letter typed in two
// different ways compares alike.
QString Clean(const QString& name) { return name.trimmed().normalized(QString::NormalizationForm_C); }

// One name row of a person: where its operator lives in the request.
struct NameRow {
  int person;  // 0-based
  bool first;
  QString text;
  int* op;
  int ref;
};

// Each person gives two rows, last name first and then first name, in person order.
QList<NameRow> NameRows(AdvSearchRequest& r) {
  QList<NameRow> rows;
  for (int i = 0; i < r.persons.size(); ++i) {
    AdvPerson& p = r.persons[i];
    rows.append({i, false, Clean(p.lastName), &p.lastOp, p.lastRef});
    rows.append({i, true, Clean(p.firstName), &p.firstOp, p.firstRef});
  }
  return rows;
}

}  // namespace

QString PersonFieldReference(int type, int role, int number, bool firstName) {
  const SearchTable* t = SearchTableOfType(type);
  if (!t) return QStringLiteral("XXX");
  const QString column = firstName ? QStringLiteral("VoorNaam") : QStringLiteral("Naam");
  // Types 2 and 3 refer to another person through a "par" column and other types through "prs",
  // both under the alias p followed by the person number.
  const QString sidePrefix = type == 2 || type == 3 ? QStringLiteral("par") : QStringLiteral("prs");
  // Number 2, first name, type 2 gives "p2.parVoorNaam".
  const QString side = QStringLiteral("p") + QString::number(number) + QLatin1Char('.') + sidePrefix + column;
  auto record = [&](const char* suffix) { return t->prefix + column + QLatin1String(suffix); };
  switch (role) {
    case 1:
    case 15: return record("");
    case 2: return record("Moeder");
    case 3: return record("Vader");
    // Role 5 has its own record column only in type 1; in every other type it is reached through
    // the person alias.
    case 5: return type == 1 ? record("Erkend") : side;
    case 6: return record("Vrouw");
    case 7: return record("Man");
    case 9: return record("MoederVrouw");
    case 10: return record("VaderVrouw");
    case 12: return record("MoederMan");
    case 13: return record("VaderMan");
    case 16:
    case 20:
    case 21:
    case 22: return side;
    case 17: return record("Peter");
    case 18: return record("Meter");
    default: return QStringLiteral("XXX");
  }
}

bool IsPlainFieldReference(const QString& text) {
  if (text.isEmpty()) return false;
  // Only ASCII letters, digits, "_" and "." pass, so the text cannot bring quotes, blanks,
  // operators or brackets into the SQL it is placed in. An empty text is refused.
  for (QChar c : text)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.'))
      return false;
  return true;
}

bool MakeAdvancedInputs(UserPort& port, AdvSearchRequest& r, const Catalogs& catalogs, const SearchOptions& options,
                        SearchInputs& in, SearchStatements& statements) {
  if (r.persons.isEmpty()) {
    port.ShowErrorMessage(QStringLiteral(
        "Er zijn geen personen om een rol aan toe te voegen. De opdracht kan niet worden uitgevoerd."));
    return false;
  }
  const QList<int> roles = AdvRolesOfType(r.kind);
  for (const AdvPerson& p : r.persons) {
    if (!roles.contains(p.role)) {
      port.ShowErrorMessage(QStringLiteral("Een opgegeven rol komt in de gevraagde akte niet voor."));
      return false;
    }
  }
  // For each person, the later entries are scanned for the same role unless RoleMayRepeat allows
  // it. The first repeat found asks once, and Ignore skips every other repeat through the break.
  for (int i = 0; i < r.persons.size(); ++i) {
    bool twice = false;
    for (int j = i + 1; j < r.persons.size(); ++j)
      twice = twice || (r.persons[j].role == r.persons[i].role && !RoleMayRepeat(r.persons[i].role));
    if (!twice) continue;
    if (port.Ask(QStringLiteral("Dezelfde rol werd meerdere malen toegekend."), Button::Cancel | Button::Ignore,
                 Button::Cancel, MessageKind::Warning) != Button::Ignore)
      return false;
    break;
  }

  // The names: one question for every SQL wildcard under "Gelijk aan".
  QList<NameRow> rows = NameRows(r);
  bool wildcard = false;
  // One question covers all rows; any "Gelijk aan" row that holds an SQL wildcard triggers it.
  for (const NameRow& row : rows) wildcard = wildcard || (*row.op == noGelijkAan && HasSqlWildcard(row.text));
  if (wildcard) {
    const Button b = port.Ask(QStringLiteral("Een veld in de zoekopdracht bevat SQL jokers. Opdracht veranderen naar SQL?"),
                              Button::Yes | Button::No | Button::Cancel, Button::Yes);
    if (b == Button::Cancel) return false;
    // Yes switches only those wildcard rows to noSQL, writing through each row's pointer into r.
    // No keeps them as "Gelijk aan".
    if (b == Button::Yes)
      for (NameRow& row : rows)
        if (*row.op == noGelijkAan && HasSqlWildcard(row.text)) *row.op = noSQL;
  }
  for (const NameRow& row : rows) {
    // This check comes after the question, so it sees the operators as the answer may have changed
    // them.
    if (*row.op == noInDeLijst && (HasSqlWildcard(row.text) || r.accentloos)) {
      port.ShowErrorMessage(QStringLiteral(
          "Een veld in de zoekopdracht bevat SQL jokers of accentloos zoeken staat aan. Deze opties zijn niet "
          "combineerbaar met een lijst van namen."));
      return false;
    }
  }

  TSearchPersons persons(r.persons.size());
  for (int i = 0; i < persons.size(); ++i) {
    persons[i].Func = r.persons[i].role;
    persons[i].DoNoAccents = r.accentloos;
    persons[i].CoreKey = r.zonderVoorvoegsel;
    // Every person starts with LogOp 0; the row loop below fills in the names.
    persons[i].LogOp = 0;
  }
  for (const NameRow& row : rows) {
    TSearchPerson& p = persons[row.person];
    const int op = *row.op;
    // The operator indexes fixed lists, so a value out of range is refused as a programming error
    // before it is used.
    if (op < 0 || op >= kNameOperatorCount) {
      port.ShowErrorMessage(kProgrammeerfout);
      return false;
    }
    QString name = row.text;
    QString comparison;
    if (op == noIdentiekAan || op == noVerschillendVan) {
      const QString sign = op == noIdentiekAan ? QStringLiteral("=") : QStringLiteral("<>");
      if (row.ref != kNiemand) {
        // The reference must name another existing person: refs run from 1 to persons.size(), and
        // row.person + 1 is the row's own person.
        if (row.ref < 1 || row.ref > r.persons.size() || row.ref == row.person + 1) {
          port.ShowErrorMessage(kProgrammeerfout);
          return false;
        }
        // The name becomes the column of the referred person in that person's role, so the
        // comparison is made between two columns rather than against typed text.
        name = PersonFieldReference(r.kind, r.persons[row.ref - 1].role, row.ref, row.first);
        comparison = sign + name;
      } else if (!name.isEmpty()) {
        // Without a person the text is a column name; a typed name never becomes SQL text.
        if (!IsPlainFieldReference(name)) {
          port.ShowErrorMessage(QStringLiteral("Bij \"Identiek aan\" en \"Verschillend van\" zonder persoon moet "
                                               "de naam een veldnaam zijn: letters, cijfers, \"_\" en \".\"."));
          return false;
        }
        comparison = sign + name;
      }
    } else {
      // Blanco and Niet blanco need no typed text: the name is set to "%" so the row still counts
      // as given.
      if (op == noBlanco || op == noNietBlanco) name = QStringLiteral("%");
      if (!name.isEmpty()) comparison = NameCondition(op, name, r.accentloos, options.classes);
    }
    // A row without a name is left out, and the person keeps whatever the other row set.
    if (name.isEmpty()) continue;
    if (row.first) {
      // The Names bit, the name, the operator and the comparison are set together, for either the
      // first or the last name.
      p.Names |= kNamesFirst;
      p.FirstName = name;
      p.FirstNamePrefix = op;
      p.strFirstName = comparison;
    } else {
      p.Names |= kNamesLast;
      p.LastName = name;
      p.LastNamePrefix = op;
      p.strLastName = comparison;
    }
  }
  // This check runs after all rows, because either name alone is enough.
  for (const TSearchPerson& p : persons) {
    if (!p.HasLastName() && !p.HasFirstName()) {
      port.ShowErrorMessage(QStringLiteral("Eén or meerdere personen hebben geen familienaam én geen voornaam. "));
      return false;
    }
  }

  // Municipality, limit, registry-office lists and collections as the search page reads them.
  SearchRequest shared;
  // Only these fields are copied; the shared page reader applies its own checks and messages to
  // them.
  shared.kind = r.kind;
  shared.gemeenteCode = r.gemeenteCode;
  shared.gemeenteText = r.gemeenteText;
  shared.selection = r.selection;
  shared.limitEnabled = r.limitEnabled;
  shared.limitText = r.limitText;
  shared.accentloos = r.accentloos;
  shared.verzamelingen = r.verzamelingen;
  // in.persons and the mode are set only after MakeSearchInputs has filled in the shared parts.
  if (!MakeSearchInputs(shared, false, catalogs, options, in, statements, port)) return false;
  in.persons = persons;
  in.mode = kModeAdvanced;

  if (r.useCondition) {
    // The own condition is upper-cased in the current locale and checked against the number of
    // persons before it is kept.
    const QString condition = QLocale().toUpper(r.condition.trimmed());
    if (!CheckPersonCondition(port, condition, int(persons.size())).ok()) return false;
    in.ownCondition = condition;
  }
  // The literal SQL, trimmed, is kept as the statement's tail.
  if (r.useLiteral) in.tail = r.literal.trimmed();
  return true;
}

SearchOutcome PersonSearch(UserPort& port, Database& db, const Catalogs& catalogs, AdvSearchRequest& r,
                           const SearchOptions& options, SearchState& state, const RunOptions& run) {
  SearchOutcome out;
  // Literal-only mode skips every check of the persons page; only an empty text is refused.
  if (r.useLiteral && r.literalOnly) {
    const QString sql = r.literal.trimmed();
    if (sql.isEmpty()) {
      port.ShowErrorMessage(QStringLiteral("Er is geen SQL opdracht om uit te voeren."));
      return out;
    }
    out.started = true;
    out.status = RunLiteralSearch(port, db, catalogs, sql, r.kind == 2 || r.kind == 5, options.counting,
                                  state.results, state.statements, run);
    return out;
  }
  SearchInputs in;
  // state.statements goes to the checks as well, for MakeSearchInputs to fill.
  if (!MakeAdvancedInputs(port, r, catalogs, options, in, state.statements)) return out;
  out.started = true;
  out.status = SearchPersons(port, db, catalogs, in, options, state.results, state.statements, run);
  return out;
}

}  // namespace vudad
