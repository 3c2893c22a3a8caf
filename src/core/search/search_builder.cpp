/*
 * Turns the search inputs into one SQL statement per searched record table, each with its log
 * label. BuildSearchStatements walks SearchTables. For each table, TableStatement combines the
 * WHERE text from BuildWhere (places, residence, collection, dates) with each person's condition
 * from PersonCondition. Shapes arranges these into members that read the record alone, with one
 * side-table row joined, or with two. Members are joined by UNION and, in some cases, wrapped in
 * an outer SELECT with the head. The couple search repeats this per role pair of CouplePairs, the
 * advanced mode hands the table to AdvancedTableStatement, and an empty statement leaves the table
 * out of the plan.
 */
#include "search/search_builder.h"

#include "search/advanced_statement.h"
#include "search/role_templates.h"
#include "search/search_tables.h"
#include "sql/database.h"

namespace vudad {

namespace {

// The couple search: the roles of person 1 and person 2 per table, each pair with its label.
struct CouplePair {
  // Roles written into person 1 and person 2 before the table's statement is built. The label
  // precedes the row count in the log.
  int role1;
  int role2;
  const char* label;
};

// Any type not listed, 7 and 8 among them, gives no pairs, so the couple search builds nothing for
// it.
QList<CouplePair> CouplePairs(int type) {
  switch (type) {
    case 1: return {{90, 2, "BS Geboorten (ouders van kind): "}};
    case 2:
      return {{7, 6, "BS Huwelijken (bruid & bruidegom): "},
              {13, 12, "BS Huwelijken (ouders van bruidegom): "},
              {10, 9, "BS Huwelijken (ouders van bruid): "}};
    case 3:
      return {{90, 16, "BS Overlijdens (overlijden van man, vrouw is partner): "},
              {16, 91, "BS Overlijdens (overlijden van vrouw, man is partner): "},
              {3, 2, "BS Overlijdens (ouders van overledene): "}};
    case 4:
      return {{3, 2, "PR Dopen (ouders van kind): "},
              {5, 2, "PR Dopen (man erkend, vrouw is moeder): "},
              {17, 18, "PR Dopen (peetouders van kind): "}};
    case 5: return {{7, 6, "PR Huwelijken (bruid & bruidegom): "}};
    case 6:
      return {{90, 16, "PR Begrafenissen  (overlijden van man, vrouw is partner): "},
              {16, 91, "PR Begrafenissen (overlijden van vrouw, man is partner): "},
              {3, 2, "PR Begrafenissen (ouders van overledene): "}};
    case 9:
      return {{15, 16, "IM Rouwbrieven (persoon 1 is overleden, persoon 2 is partner): "},
              {16, 15, "IM Rouwbrieven (persoon 2 is overleden, persoon 1 is partner): "}};
    case 10:
      return {{15, 16, "IM Bidprenten (persoon 1 is overleden, persoon 2 is partner): "},
              {16, 15, "IM Bidprenten (persoon 2 is overleden, persoon 1 is partner): "}};
    default: return {};
  }
}

// One member of a statement: how the record is joined to its side-table, and for each person
// the form of its template and where it is read.
struct PersonUse {
  int person;       // index into the persons
  Variant variant;  // for role 0
  int alias;        // 0 the record, 1 p1, 2 p2 (side-table rows)
};
struct Member {
  // Plain reads the record table alone, Inner and Left join one side-table row as p1, and Two
  // joins two rows, p1 and p2.
  enum From { Plain, Inner, Left, Two } from;
  QList<PersonUse> persons;
};

// The members of the statement for roles r1 and r2 (-1: no second person).
QList<Member> Shapes(const SearchTable& t, int r1, int r2, bool unionSearch) {
  // Each returned member becomes one SELECT of the UNION. With one person at role 0 outside
  // births, unionSearch gives two members: record fields (B) on the plain table united with side
  // rows (C) through an inner join. Otherwise there is a single LEFT JOIN member whose variant A
  // tests both in one condition.
  const bool side1 = t.IsSideRole(r1);
  const bool births = t.births();
  using V = Variant;
  if (r2 < 0) {
    if (side1) return {{Member::Inner, {{0, V::A, 1}}}};
    if (r1 != 0 || births) return {{Member::Plain, {{0, V::B, 0}}}};
    if (unionSearch) return {{Member::Plain, {{0, V::B, 0}}}, {Member::Inner, {{0, V::C, 1}}}};
    return {{Member::Left, {{0, V::A, 1}}}};
  }
  const bool side2 = t.IsSideRole(r2);
  // A person in a side role is always read through p1. A second side-role person gets p2 in a Two
  // member.
  if (side1) {
    if (r2 == 0)
      return {{Member::Inner, {{0, V::A, 1}, {1, V::B, 0}}}, {Member::Two, {{0, V::A, 1}, {1, V::C, 2}}}};
    if (side2) return {{Member::Two, {{0, V::A, 1}, {1, V::A, 2}}}};
    return {{Member::Inner, {{0, V::A, 1}, {1, V::B, 0}}}};
  }
  if (r1 != 0) {
    if (side2) return {{Member::Inner, {{0, V::B, 0}, {1, V::A, 1}}}};
    if (r2 != 0) return {{Member::Plain, {{0, V::B, 0}, {1, V::B, 0}}}};
    QList<Member> m = {{Member::Plain, {{0, V::B, 0}, {1, V::B, 0}}}};
    if (!births) m.append({Member::Inner, {{0, V::B, 0}, {1, V::C, 1}}});
    return m;
  }
  // With both at role 0 outside births, either person may be in the record or in the side-table.
  // The four members cover record/record, record/side, side/record and side/side.
  if (r2 == 0) {
    QList<Member> m = {{Member::Plain, {{0, V::B, 0}, {1, V::B, 0}}}};
    if (!births) {
      m.append({Member::Inner, {{0, V::B, 0}, {1, V::C, 1}}});
      m.append({Member::Inner, {{0, V::C, 1}, {1, V::B, 0}}});
      m.append({Member::Two, {{0, V::C, 1}, {1, V::C, 2}}});
    }
    return m;
  }
  // Person 2 in a side role reads p1 while person 1 is in the record, and p2 when person 1 is read
  // from p1.
  if (side2)
    return {{Member::Left, {{0, V::B, 0}, {1, V::A, 1}}}, {Member::Two, {{0, V::C, 1}, {1, V::A, 2}}}};
  QList<Member> m = {{Member::Plain, {{0, V::B, 0}, {1, V::B, 0}}}};
  if (!births) m.append({Member::Inner, {{0, V::C, 1}, {1, V::B, 0}}});
  return m;
}


// Example with table T, side S, prefix x and side prefix y: Inner gives "(T AS t INNER JOIN S AS
// p1 ON t.xID=p1.yRef) ". Plain has no alias t. Two ends without a space, which the " WHERE " that
// follows supplies.
QString FromClause(const SearchTable& t, Member::From from) {
  const QString join = QStringLiteral(" JOIN ") + t.side + QStringLiteral(" AS ");
  auto on = [&](const QString& alias) {
    return QStringLiteral(" ON ") + QStringLiteral("t.") + t.prefix + QStringLiteral("ID=") + alias +
           QLatin1Char('.') + t.sidePrefix;
  };
  switch (from) {
    case Member::Plain: return t.table + QLatin1Char(' ');
    case Member::Inner:
    case Member::Left:
      return QLatin1Char('(') + t.table + QStringLiteral(" AS t ") +
             (from == Member::Inner ? QStringLiteral("INNER") : QStringLiteral("LEFT")) + join +
             QStringLiteral("p1") + on(QStringLiteral("p1")) + QStringLiteral("Ref) ");
    case Member::Two:
      return QLatin1Char('(') + t.table + QStringLiteral(" AS t ") + QStringLiteral("INNER") + join +
             QStringLiteral("p1") + on(QStringLiteral("p1")) + QStringLiteral("Ref) ") +
             QStringLiteral("INNER") + join + QStringLiteral("p2") + on(QStringLiteral("p2")) +
             QStringLiteral("Ref");
  }
  return QString();
}

QString Head(const SearchTable& t, int mode, const QString& limit, const BuilderSettings& s) {
  // Births statements never get DISTINCT. Otherwise the advanced mode always does, a union search
  // never does, and the builder's distinct setting decides the rest. The limit follows the keyword
  // directly.
  if (t.births()) return QStringLiteral("SELECT ") + limit;
  QString head;
  if (mode == kModeAdvanced)
    head = QStringLiteral("SELECT DISTINCT ");
  else if (s.unionSearch)
    head = QStringLiteral("SELECT ");
  else
    head = s.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
  return head + limit;
}

// The municipality condition of an In Memoriam table, "#" not yet replaced.
QString InMemoriamGemeente(const SearchInputs& in) {
  const bool lists = !in.birthPlaceOffices.isEmpty() || !in.deathPlaceOffices.isEmpty();
  // Without office lists, the result is "#Gemeente" plus gemCondition. With birth offices only:
  // "((#Gemeente<cond>) OR ((#Gemeente=-1) AND (#Instantie IN <offices>) AND
  // (#GebPlaats=<name>)))". Rows whose Gemeente is -1 are matched by office and written place
  // instead.
  QString s = lists ? QStringLiteral("((#Gemeente") + in.gemCondition + QLatin1Char(')')
                    : QStringLiteral("#Gemeente") + in.gemCondition;
  auto place = [&](const QString& offices, const QString& column) {
    if (offices.isEmpty()) return;
    s += QStringLiteral(" OR ((#Gemeente=-1)") + QStringLiteral(" AND (#Instantie IN ") + offices +
         QLatin1Char(')');
    // Under kGemSelection, gemNames follows the column as it stands and so carries its own
    // operator. Otherwise it is compared with "=" as one quoted name.
    if (in.gemMode == kGemSelection)
      s += QStringLiteral(" AND (#") + column + in.gemNames + QStringLiteral("))");
    else
      s += QStringLiteral(" AND (#") + column + QLatin1Char('=') + SqlQuote(in.gemNames) + QStringLiteral("))");
  };
  place(in.birthPlaceOffices, QStringLiteral("GebPlaats"));
  place(in.deathPlaceOffices, QStringLiteral("OvlPlaats"));
  // Closes the parenthesis opened by "((" above.
  if (lists) s += QLatin1Char(')');
  return s;
}

// The birth-place condition of the tables other than births.
QString BirthPlaceCondition(const SearchTable& t, const QString& q) {
  auto like = [&](const char* column) {
    return ExpandOptionalChars(t.prefix + QLatin1String(column) + QStringLiteral(" LIKE ") + q);
  };
  auto both = [&](const char* a, const char* b) {
    return QLatin1Char('(') + like(a) + QStringLiteral(" OR ") + like(b) + QLatin1Char(')');
  };
  // `q` arrives quoted. Types 2 and 5 match either spouse's column, type 4 either parent's, and
  // every other type its single GebPlaats column.
  switch (t.type) {
    case 2:
    case 5: return both("GebPlaatsMan", "GebPlaatsVrouw");
    case 4: return both("GebPlaatsVader", "GebPlaatsMoeder");
    default: return like("GebPlaats");
  }
}

}  // namespace

// The column order must match GridColumnCount and the grid's reading, with OvlDatum as the date in
// In Memoriam tables. The trailing " FROM " lets FromClause follow directly.
QString SelectList(const SearchTable& t) {
  const QString& p = t.prefix;
  QString s = QLatin1Char(' ') + p + QStringLiteral("ID, ") + p + QStringLiteral("Instantie, ") + p +
              QStringLiteral("BladNr, ");
  s += t.inMemoriam() ? p + QStringLiteral("OvlDatum, ") : p + QStringLiteral("Datum, ");
  if (t.marriage())
    s += p + QStringLiteral("NaamMan, ") + p + QStringLiteral("VoornaamMan, ") + p +
         QStringLiteral("NaamVrouw, ") + p + QStringLiteral("VoornaamVrouw FROM ");
  else
    s += p + QStringLiteral("Naam, ") + p + QStringLiteral("Voornaam FROM ");
  return s;
}

QString BirthPlaceLookupSql(const QString& place) {
  return QStringLiteral("SELECT gemID FROM DBgemeenten WHERE gemNaam LIKE ") + SqlQuote(place);
}

bool NeedsBirthPlaceLookup(const SearchInputs& in) {
  // Only when the first table of SearchTables is searched. BuildWhere uses the ids only for the
  // births table.
  return !in.birthPlace.isEmpty() && TableSearched(SearchTables().front(), in.kind, in.groups);
}

WhereClause BuildWhere(int type, const SearchInputs& in, const BirthPlaceMatch& birthPlace) {
  WhereClause w;
  const SearchTable* t = SearchTableOfType(type);
  // `skip` drops the whole table. This happens for an unknown type, for births whose birth-place
  // lookup failed or found nothing, for a residence in an In Memoriam table, and for a death place
  // in any other table.
  if (!t) {
    w.skip = true;
    return w;
  }
  QStringList conds;
  const QString& p = t->prefix;
  // Ids 5 and 7 give "gebGemeente IN (5,7)" and id 5 alone gives "gebGemeente=5". Here
  // gemCondition is not added for births.
  if (t->births() && !in.birthPlace.isEmpty()) {
    if (!birthPlace.ok || birthPlace.ids.isEmpty()) {
      w.skip = true;
      return w;
    }
    QStringList ids;
    for (int id : birthPlace.ids) ids.append(QString::number(id));
    conds.append(ids.size() == 1 ? QStringLiteral("gebGemeente=") + ids.front()
                                 : QStringLiteral("gebGemeente IN (") + ids.join(QLatin1Char(',')) +
                                       QLatin1Char(')'));
  } else if (!in.gemCondition.isEmpty()) {
    if (t->inMemoriam())
      conds.append(InMemoriamGemeente(in).replace(QLatin1Char('#'), p));
    else
      conds.append(p + QStringLiteral("Gemeente") + in.gemCondition);
  }
  if (!t->births() && !in.birthPlace.isEmpty()) conds.append(BirthPlaceCondition(*t, SqlQuote(in.birthPlace)));
  if (!in.residence.isEmpty()) {
    if (t->inMemoriam()) {
      w.skip = true;
      return w;
    }
    // Types up to 3 keep the residence in Lokaliteit, higher types in Gehucht.
    const QString column = type <= 3 ? QStringLiteral("Lokaliteit") : QStringLiteral("Gehucht");
    conds.append(ExpandOptionalChars(p + column + QStringLiteral(" LIKE ") + SqlQuote(in.residence)));
  }
  if (!in.deathPlace.isEmpty()) {
    if (!t->inMemoriam()) {
      w.skip = true;
      return w;
    }
    conds.append(ExpandOptionalChars(p + QStringLiteral("OvlPlaats LIKE ") + SqlQuote(in.deathPlace)));
  }
  if (!in.collection.isEmpty())
    conds.append(QLatin1Char('(') + p + QStringLiteral("Instantie") + in.collection + QLatin1Char(')'));
  if (!in.dateCondition.isEmpty()) {
    // A copy, since replace works in place and `in` is const.
    QString date = in.dateCondition;
    conds.append(date.replace(QLatin1Char('#'), t->DatePrefix()));
  }
  // With no conditions the text stays empty, and TableStatement writes " WHERE " itself.
  if (!conds.isEmpty()) w.text = QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
  return w;
}

namespace {

// The statement of one table for the persons with the given roles; empty when skipped.
QString TableStatement(const SearchTable& t, const SearchInputs& in, const TSearchPersons& persons,
                       const BuilderSettings& settings, const AccentClasses& classes,
                       const BirthPlaceMatch& birthPlace) {
  // Only persons with a role (Func 0 or above) count. A table lacking any of their roles gets no
  // statement.
  QList<const TSearchPerson*> present;
  for (const TSearchPerson& p : persons)
    if (p.Func >= 0) present.append(&p);
  if (present.isEmpty()) return QString();
  for (const TSearchPerson* p : present)
    if (RoleTemplateOf(t.type, p->Func).kind == RoleTemplate::Absent) return QString();
  const TSearchPerson& last = *present.back();
  // Only the last present person is checked: without names and without a birth place, the table is
  // skipped.
  if (!last.HasLastName() && !last.HasFirstName() && in.birthPlace.isEmpty()) return QString();
  const WhereClause where = BuildWhere(t.type, in, birthPlace);
  if (where.skip) return QString();

  // Only the first two present persons shape the statement; r2 is -1 with one person.
  const int r1 = present[0]->Func;
  const int r2 = present.size() > 1 ? present[1]->Func : -1;
  const QList<Member> members = Shapes(t, r1, r2, settings.unionSearch);
  QString head = Head(t, in.mode, in.limit, settings);
  // One person in a side role can match several side rows of a single record, hence DISTINCT
  // whatever the settings.
  if (r2 < 0 && t.IsSideRole(r1)) head = QStringLiteral("SELECT DISTINCT ") + in.limit;

  QStringList parts;
  for (const Member& m : members) {
    QString conditions;
    for (const PersonUse& use : m.persons) {
      const TSearchPerson& person = *present[use.person];
      // Alias 0 gives "p0" for uses read from the record.
      const QString alias = QStringLiteral("p") + QString::number(use.alias);
      const QString c = PersonCondition(t, person.Func, use.variant, alias, person, classes);
      if (c.isEmpty()) continue;
      // A connector only follows a condition.
      if (!where.text.isEmpty() || !conditions.isEmpty()) conditions += QStringLiteral(" AND ");
      conditions += c;
    }
    // With no WHERE text and no person condition, the member would select every row, so the whole
    // table is dropped.
    if (where.text.isEmpty() && conditions.isEmpty()) return QString();
    // Keeps p1 and p2 from being the same side-table row.
    if (m.from == Member::Two)
      conditions += QStringLiteral(" AND (") + QStringLiteral("p1") + QLatin1Char('.') + t.sidePrefix +
                    QStringLiteral("ID<>") + QStringLiteral("p2") + QLatin1Char('.') + t.sidePrefix +
                    QStringLiteral("ID)");
    // With only person conditions, " WHERE " is written here, and the first condition carries no
    // AND, as the connector check above ensures.
    const QString whereText = where.text.isEmpty() ? QStringLiteral(" WHERE ") : where.text;
    parts.append(head + SelectList(t) + FromClause(t, m.from) + whereText + conditions);
  }
  QString sql = parts.join(QStringLiteral(" UNION "));
  // Example: head "SELECT DISTINCT " and two parts give "SELECT DISTINCT  * FROM (part1 UNION
  // part2)". A head of exactly "SELECT ", with no DISTINCT and no limit, is never wrapped.
  if ((parts.size() > 1 || (!t.births() && r2 >= 0)) && head != QLatin1String("SELECT "))
    sql = head + QStringLiteral(" * FROM (") + sql + QLatin1Char(')');
  return sql;
}

}  // namespace

QList<PlannedStatement> BuildSearchStatements(const SearchInputs& in, const BuilderSettings& settings,
                                              const AccentClasses& classes,
                                              const BirthPlaceMatch& birthPlace) {
  QList<PlannedStatement> out;
  for (const SearchTable& t : SearchTables()) {
    if (!TableSearched(t, in.kind, in.groups)) continue;
    // Each pair is a separate statement with its own label. Only the roles of persons 0 and 1 are
    // replaced.
    if (in.mode == kModeCouple) {
      for (const CouplePair& pair : CouplePairs(t.type)) {
        // A copy, so in.persons keeps its roles for the next pair and table.
        TSearchPersons persons = in.persons;
        // With fewer than two persons, this table gets no couple statements.
        if (persons.size() < 2) break;
        persons[0].Func = pair.role1;
        persons[1].Func = pair.role2;
        const QString sql = TableStatement(t, in, persons, settings, classes, birthPlace);
        if (!sql.isEmpty()) out.append({t.type, QString::fromUtf8(pair.label), sql, t.marriage()});
      }
      continue;
    }
    // The advanced mode uses neither the builder settings nor the birth-place match.
    const QString sql = in.mode == kModeAdvanced ? AdvancedTableStatement(t, in, classes)
                                                 : TableStatement(t, in, in.persons, settings, classes, birthPlace);
    // An empty statement means the table was skipped, and it gets no entry or log line.
    if (!sql.isEmpty()) out.append({t.type, t.label, sql, t.marriage()});
  }
  return out;
}

}  // namespace vudad
