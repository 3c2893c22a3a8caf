/*
 * Builds the advanced-search SELECT for one record table. Each person's role is looked up first. A
 * role with no template, or one needing the Variants form, makes the whole statement empty. Each
 * side-table role gets its own LEFT JOIN under PersonAlias. The person conditions come from
 * PersonCondition with Variant::A and are either joined by AND or put into the own condition
 * through ReplacePersonReferences. They follow the WHERE text from BuildWhere, and the pairwise
 * side-row inequalities and the typed tail come last.
 */
#include "search/advanced_statement.h"

#include "search/adv_search_parser.h"
#include "search/role_templates.h"

namespace vudad {

QString PersonAlias(int number) { return QStringLiteral("p") + QString::number(number); }

QString AdvancedTableStatement(const SearchTable& t, const SearchInputs& in, const AccentClasses& classes) {
  const TSearchPersons& persons = in.persons;
  if (persons.isEmpty()) return QString();
  QList<int> sidePersons;  // 1-based numbers of the persons read from the side-table
  for (int i = 0; i < persons.size(); ++i) {
    const RoleTemplate tpl = RoleTemplateOf(t.type, persons[i].Func);
    if (tpl.kind == RoleTemplate::Absent || tpl.kind == RoleTemplate::Variants) return QString();
    if (tpl.kind == RoleTemplate::Side) sidePersons.append(i + 1);
  }
  const WhereClause where = BuildWhere(t.type, in, BirthPlaceMatch());
  if (where.skip) return QString();

  QString sql = (t.births() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT DISTINCT ")) + in.limit +
                SelectList(t);
  // One opening parenthesis per join, each closed by the ")" after its ON clause. With two side
  // persons this gives "((tbl AS t LEFT JOIN ... ) LEFT JOIN ... )".
  sql += QString(sidePersons.size(), QLatin1Char('(')) + t.table + QStringLiteral(" AS t ");
  for (int n : sidePersons) {
    const QString alias = PersonAlias(n);
    sql += QStringLiteral("LEFT JOIN ") + t.side + QStringLiteral(" AS ") + alias + QStringLiteral(" ON ") +
           QStringLiteral("t.") + t.prefix + QStringLiteral("ID=") + alias + QLatin1Char('.') + t.sidePrefix +
           QStringLiteral("Ref) ");
  }

  QStringList conditions;
  for (int i = 0; i < persons.size(); ++i)
    conditions.append(PersonCondition(t, persons[i].Func, Variant::A, PersonAlias(i + 1), persons[i], classes));

  QString personPart;
  if (in.ownCondition.isEmpty()) {
    // A connector only follows a condition.
    for (const QString& c : conditions) {
      // Persons without any name give an empty condition and are left out, so no dangling AND
      // appears.
      if (c.isEmpty()) continue;
      // " AND " is written only when a WHERE text or an earlier condition precedes it, so the
      // first condition after an empty WHERE text stands alone.
      if (!where.text.isEmpty() || !personPart.isEmpty()) personPart += QStringLiteral(" AND ");
      personPart += c;
    }
  } else {
    const QString own = ReplacePersonReferences(in.ownCondition, [&](int n) {
      // A reference beyond the persons listed is written back as "P" and its number instead of a
      // condition.
      return n <= conditions.size() ? conditions[n - 1] : QStringLiteral("P") + QString::number(n);
    });
    // With conditions c1 and c2, the own condition "P1 OR P2" becomes " AND (c1 OR c2)" after a
    // WHERE text, or "(c1 OR c2)" alone.
    personPart = (where.text.isEmpty() ? QString() : QStringLiteral(" AND ")) + QLatin1Char('(') + own +
                 QLatin1Char(')');
  }
  // With neither a municipality nor a person filter, no statement is made.
  if (where.text.isEmpty() && personPart.isEmpty()) return QString();
  sql += (where.text.isEmpty() ? QStringLiteral(" WHERE ") : where.text) + personPart;

  // Each pair of side persons adds one inequality of side-row IDs: three side persons give three
  // pairs, so no two of them match the same side row.
  for (int a = 0; a < sidePersons.size(); ++a)
    for (int b = a + 1; b < sidePersons.size(); ++b)
      sql += QStringLiteral(" AND (") + PersonAlias(sidePersons[a]) + QLatin1Char('.') + t.sidePrefix +
             QStringLiteral("ID<>") + PersonAlias(sidePersons[b]) + QLatin1Char('.') + t.sidePrefix +
             QStringLiteral("ID)");
  if (!in.tail.isEmpty()) sql += QLatin1Char(' ') + in.tail;
  return sql;
}

}  // namespace vudad
