/*
 * Tests the advanced-search layer that turns person, date and record-number criteria into SQL
 * text, along with its helpers: per-role column names, date-text parsing and the editing rules for
 * a request's person list. Person and Advanced assemble the SearchInputs that
 * BuildSearchStatements consumes, and Statement reduces the plan to at most one SQL string, so
 * each case compares a whole statement character for character, blanks included. The date and
 * record-number builders are checked through their labels and SQL. The person-list tests drive
 * AddPerson, RemovePerson and ChangeRecordType through a RecordingPort that supplies queued
 * answers and records questions and errors.
 */
#include <gtest/gtest.h>

#include "advsearch/adv_roles.h"
#include "advsearch/adv_search_request.h"
#include "advsearch/akte_search.h"
#include "advsearch/date_search.h"
#include "advsearch/date_text.h"
#include "advsearch/person_search.h"
#include "base/recording_port.h"
#include "search/advanced_statement.h"
#include "search/search_tables.h"

using namespace vudad;

namespace {

// One set of accent classes is shared by NameCondition when a person is built and by
// BuildSearchStatements, so both sides work with the same classes.
const AccentClasses kClasses = AccentClasses::Default();

// A name part is marked in Names and given a prepared condition only when its text is not empty,
// so Person(16, "", "Maria") searches by first name alone. The default operators give an equality
// on the last name (huwNaamMan='Peeters') and a containment on the first name (LIKE '%Maria%'), as
// the expected SQL shows.
TSearchPerson Person(int role, const QString& last, const QString& first = QString(), int lastOp = noGelijkAan,
                     int firstOp = noBevat) {
  TSearchPerson p;
  p.Func = role;
  p.LastName = last;
  p.FirstName = first;
  // The operators are kept in the Prefix fields as well as being baked into the prepared
  // conditions below.
  p.LastNamePrefix = lastOp;
  p.FirstNamePrefix = firstOp;
  if (!last.isEmpty()) {
    p.Names |= kNamesLast;
    p.strLastName = NameCondition(lastOp, last, false, kClasses);
  }
  if (!first.isEmpty()) {
    p.Names |= kNamesFirst;
    p.strFirstName = NameCondition(firstOp, first, false, kClasses);
  }
  return p;
}

// The limit text goes verbatim after the SELECT keywords; an empty limit leaves two blanks in its
// place, as in "SELECT  gebID" and "SELECT DISTINCT  rbrID" below.
SearchInputs Advanced(int type, TSearchPersons persons, const QString& limit = "TOP 200") {
  SearchInputs in;
  in.mode = kModeAdvanced;
  in.kind = type;
  in.persons = std::move(persons);
  in.limit = limit;
  return in;
}

// Every search here targets one table, so the plan holds at most one statement. An empty plan, for
// example when a role does not exist in the table, becomes an empty string that the tests compare
// with QString().
QString Statement(const SearchInputs& in) {
  const QList<PlannedStatement> plan = BuildSearchStatements(in, BuilderSettings(), kClasses);
  EXPECT_LE(plan.size(), 1);
  return plan.isEmpty() ? QString() : plan.front().sql;
}

// These are the select lists shared by the marriage and trw expectations. Each ends in FROM so
// that the table expression can be appended directly.
const QString kHuw =
    "huwID, huwInstantie, huwBladNr, huwDatum, huwNaamMan, huwVoornaamMan, huwNaamVrouw, huwVoornaamVrouw FROM ";
const QString kTrw =
    "trwID, trwInstantie, trwBladNr, trwDatum, trwNaamMan, trwVoornaamMan, trwNaamVrouw, trwVoornaamVrouw FROM ";

TEST(AdvancedStatement, ThePersonSearchStatements) {
  struct Case {
    const char* name;
    SearchInputs in;
    QString sql;
  };
  // The municipality condition is placed first in WHERE, with the table's Gemeente column in front
  // of it: "=1" becomes huwGemeente=1.
  auto withGem = [](SearchInputs in, const QString& cond) {
    in.gemCondition = cond;
    return in;
  };
  // The own condition names persons as P1, P2 and so on, and the tail is literal SQL that the
  // builder appends after a single blank.
  auto withCondition = [](SearchInputs in, const QString& own, const QString& tail = QString()) {
    in.ownCondition = own;
    in.tail = tail;
    return in;
  };
  // Twelve persons: the groom (role 7) and eleven with role 13. With "P1 OR P12" the expected SQL
  // uses N12's column, so P12 is resolved as a whole rather than as P1 followed by 2. Persons the
  // own condition leaves out are also absent from WHERE.
  auto twelve = [] {
    TSearchPersons ps;
    for (int i = 1; i <= 12; ++i) ps.append(Person(i == 1 ? 7 : 13, QStringLiteral("N%1").arg(i)));
    return ps;
  };
  // Person n in a joined table gets the alias pn inside a parenthesised LEFT JOIN chain, followed
  // by two blanks before WHERE. Each role-20 witness gets its own DBpersonen join with a prsType
  // test, plus p2.prsID<>p3.prsID so that both witnesses cannot match the same row. An own
  // condition is wrapped whole in parentheses, so its OR stays under the municipality's AND.
  const std::vector<Case> cases = {
      {"the marriage example, two blanks before WHERE",
       Advanced(2, {Person(7, "Peeters"), Person(16, "", "Maria")}),
       "SELECT DISTINCT TOP 200 " + kHuw +
           "(BShuwelijken AS t LEFT JOIN DBpartners AS p2 ON t.huwID=p2.parRef)  WHERE huwNaamMan='Peeters' AND "
           "p2.parVoorNaam LIKE '%Maria%'"},
      {"births: no DISTINCT, no join",
       Advanced(1, {Person(1, "Peeters", "Jan"), Person(3, "Peeters")}, ""),
       "SELECT  gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten AS t  WHERE "
       "(gebNaam='Peeters' AND gebVoorNaam LIKE '%Jan%') AND gebNaamVader='Peeters'"},
      {"two witnesses: a join each, two different rows",
       Advanced(5, {Person(7, "Peeters"), Person(20, "Claes"), Person(20, "Smet")}),
       "SELECT DISTINCT TOP 200 " + kTrw +
           "((PRtrouwen AS t LEFT JOIN DBpersonen AS p2 ON t.trwID=p2.prsRef) LEFT JOIN DBpersonen AS p3 ON "
           "t.trwID=p3.prsRef)  WHERE trwNaamMan='Peeters' AND (p2.prsNaam='Claes' AND p2.prsType=20) AND "
           "(p3.prsNaam='Smet' AND p3.prsType=20) AND (p2.prsID<>p3.prsID)"},
      {"municipality first, then the persons",
       withGem(Advanced(2, {Person(6, "Maes")}), "=1"),
       "SELECT DISTINCT TOP 200 " + kHuw + "BShuwelijken AS t  WHERE huwGemeente=1 AND huwNaamVrouw='Maes'"},
      {"the own condition is enclosed whole: its OR stays inside the municipality",
       withCondition(withGem(Advanced(5, {Person(7, "Janssens"), Person(20, "Smet")}), "=2"), "(P1) OR P2"),
       "SELECT DISTINCT TOP 200 " + kTrw +
           "(PRtrouwen AS t LEFT JOIN DBpersonen AS p2 ON t.trwID=p2.prsRef)  WHERE trwGemeente=2 AND "
           "((trwNaamMan='Janssens') OR (p2.prsNaam='Smet' AND p2.prsType=20))"},
      {"own condition without other conditions, and the literal SQL after one blank",
       withCondition(Advanced(2, {Person(7, "Peeters"), Person(6, "Maes")}), "NOT P2 AND P1", "ORDER BY huwDatum"),
       "SELECT DISTINCT TOP 200 " + kHuw +
           "BShuwelijken AS t  WHERE (NOT huwNaamVrouw='Maes' AND huwNaamMan='Peeters') ORDER BY huwDatum"},
      {"P1 and P12 of twelve persons",
       withCondition(Advanced(2, twelve()), "P1 OR P12"),
       "SELECT DISTINCT TOP 200 " + kHuw + "BShuwelijken AS t  WHERE (huwNaamMan='N1' OR huwNaamVaderMan='N12')"},
  };
  // The case name is streamed with a failure, so the failing statement can be identified.
  for (const Case& c : cases) EXPECT_EQ(Statement(c.in), c.sql) << c.name;
}

// With gemMode 1, a row matches either its municipality or, when rbrGemeente=-1, an office in the
// birth-place office list together with a birth place equal to the municipality name. The
// collection filter is a separate AND on rbrInstantie.
TEST(AdvancedStatement, InMemoriamOfficesAndCollections) {
  SearchInputs in = Advanced(9, {Person(15, "Peeters")}, "");
  in.gemMode = 1;
  in.gemCondition = "=1";
  in.gemNames = "Aalst";
  in.birthPlaceOffices = "(5)";
  in.collection = " IN (5)";
  EXPECT_EQ(Statement(in),
            "SELECT DISTINCT  rbrID, rbrInstantie, rbrBladNr, rbrOvlDatum, rbrNaam, rbrVoornaam FROM IMrouwbrieven AS t "
            " WHERE ((rbrGemeente=1) OR ((rbrGemeente=-1) AND (rbrInstantie IN (5)) AND (rbrGebPlaats='Aalst'))) AND "
            "(rbrInstantie IN (5)) AND rbrNaam='Peeters'");
}

TEST(AdvancedStatement, OnlyTheChosenTableAndItsRoles) {
  // A role the table lacks gives no statement; another type's table is never searched.
  EXPECT_EQ(Statement(Advanced(1, {Person(16, "Peeters")})), QString());
  // Type 3 with role 15 plans exactly one statement, and its label names the BS group. Restricting
  // groups to PR alone then leaves nothing to search.
  SearchInputs in = Advanced(3, {Person(15, "Peeters")});
  const QList<PlannedStatement> plan = BuildSearchStatements(in, BuilderSettings(), kClasses);
  ASSERT_EQ(plan.size(), 1);
  EXPECT_EQ(plan.front().label, "BS Overlijdens: ");
  in.groups = kGroupPR;
  EXPECT_TRUE(BuildSearchStatements(in, BuilderSettings(), kClasses).isEmpty());
}

// Fixed roles map to the table's own columns, with VoorNaam when first is true. Roles held in a
// joined table map to the alias p<number> with parNaam or prsNaam. Role 0 yields "XXX".
TEST(PersonFieldReference, ColumnsOfEveryRole) {
  struct Case {
    int type, role, number;
    bool first;
    QString reference;
  };
  const std::vector<Case> cases = {
      {2, 7, 1, false, "huwNaamMan"},          {2, 6, 2, true, "huwVoorNaamVrouw"},
      {2, 9, 1, false, "huwNaamMoederVrouw"},  {2, 10, 1, false, "huwNaamVaderVrouw"},
      {2, 12, 1, false, "huwNaamMoederMan"},   {2, 13, 1, true, "huwVoorNaamVaderMan"},
      {2, 16, 3, false, "p3.parNaam"},         {3, 16, 2, true, "p2.parVoorNaam"},
      {3, 15, 1, false, "ovlNaam"},            {1, 1, 1, false, "gebNaam"},
      {1, 2, 1, false, "gebNaamMoeder"},       {1, 3, 1, true, "gebVoorNaamVader"},
      {1, 5, 1, false, "gebNaamErkend"},       {4, 5, 4, false, "p4.prsNaam"},
      {4, 17, 1, false, "dpnNaamPeter"},       {4, 18, 1, false, "dpnNaamMeter"},
      {4, 21, 2, false, "p2.prsNaam"},         {4, 22, 2, true, "p2.prsVoorNaam"},
      {5, 20, 5, false, "p5.prsNaam"},         {6, 16, 1, false, "p1.prsNaam"},
      {9, 15, 1, false, "rbrNaam"},            {10, 16, 2, false, "p2.prsNaam"},
      {2, 0, 1, false, "XXX"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PersonFieldReference(c.type, c.role, c.number, c.first), c.reference) << c.type << "/" << c.role;
  // IsPlainFieldReference accepts only a bare column or alias.column; text with blanks, quotes,
  // semicolons, hyphens or parentheses, and empty text, are all refused.
  EXPECT_TRUE(IsPlainFieldReference("p2.parNaam"));
  EXPECT_TRUE(IsPlainFieldReference("huwNaamMan"));
  for (const char* bad : {"", "Van den Broeck", "D'Hondt", "x;DROP", "a-b", "(1)"})
    EXPECT_FALSE(IsPlainFieldReference(QString::fromUtf8(bad))) << bad;
}

// Each type has four date kinds. Marriages search two birth columns, one per spouse, which the
// test joins with commas to compare as one string.
TEST(DateSearchStatements, ColumnsPerTableAndDate) {
  // "" = the table is not searched for that date.
  struct Row {
    int type;
    const char* columns[4];
  };
  const Row rows[] = {
      {1, {"gebDatum", "gebDatum", "", ""}},
      {2, {"huwDatum", "huwGebDatumMan,huwGebDatumVrouw", "", ""}},
      {3, {"ovlDatum", "ovlGebDatum", "ovlDatum", ""}},
      {4, {"dpnDatum", "dpnGebDatum", "", ""}},
      {5, {"trwDatum", "", "", ""}},
      {6, {"begDatum", "begGebDatum", "begDatum", "begDatum"}},
      {9, {"rbrOvlDatum", "rbrGebDatum", "rbrOvlDatum", "rbrBegDatum"}},
      {10, {"bprOvlDatum", "bprGebDatum", "bprOvlDatum", "bprBegDatum"}},
  };
  for (const Row& r : rows)
    for (int soort = 0; soort < 4; ++soort)
      EXPECT_EQ(DateColumns(r.type, soort).join(','), QString::fromLatin1(r.columns[soort])) << r.type << "/" << soort;
}

TEST(DateSearchStatements, ComparisonsAndStatements) {
  // pdOp tests equality and pdNa a strict lower bound. The second date is read only by pdVanTot,
  // where both bounds are inclusive.
  EXPECT_EQ(DateComparison(pdOp, "F", 18500305, 0), "F=18500305");
  // The extra F>0 keeps rows whose date is zero or negative out of a "before" range.
  EXPECT_EQ(DateComparison(pdVoor, "F", 18500305, 0), "(F>0 AND F<18500305)");
  EXPECT_EQ(DateComparison(pdNa, "F", 18500305, 0), "F>18500305");
  EXPECT_EQ(DateComparison(pdVanTot, "F", 18500101, 18501231), "(F>=18500101 AND F<=18501231)");

  // For a marriage birth-date search, the two spouse columns each get their own range and are
  // joined with OR inside one parenthesis. The table carries no alias t, the head is followed by
  // one extra blank, and the collection text is wrapped as (huwInstantie NOT IN (3,4)).
  DateSearchInputs in;
  in.kind = 2;
  in.datumSoort = dsGeboorte;
  in.periode = pdVoor;
  in.d1 = 18500101;
  in.head = "SELECT DISTINCT TOP 200 ";
  in.gemCondition = "=5";
  in.collection = " NOT IN (3,4)";
  const QList<PlannedStatement> plan = DateSearchStatements(in);
  ASSERT_EQ(plan.size(), 1);
  EXPECT_EQ(plan[0].sql, "SELECT DISTINCT TOP 200  " + kHuw +
                             "BShuwelijken WHERE ((huwGebDatumMan>0 AND huwGebDatumMan<18500101) OR (huwGebDatumVrouw>0 "
                             "AND huwGebDatumVrouw<18500101)) AND huwGemeente=5 AND (huwInstantie NOT IN (3,4))");
  EXPECT_TRUE(plan[0].marriage);

  // "Begrafenis" reaches burials and both In Memoriam tables; "Overlijden" adds deaths.
  auto labels = [](DateSearchInputs i) {
    QStringList out;
    for (const PlannedStatement& p : DateSearchStatements(i)) out.append(p.label.trimmed());
    return out.join('|');
  };
  // With only a date set, the kind and groups keep their defaults. The date kind alone then
  // decides which tables are reached, in the fixed order BS, PR, IM.
  DateSearchInputs all;
  all.d1 = 18500101;
  all.datumSoort = dsBegrafenis;
  EXPECT_EQ(labels(all), "PR Begrafenissen:|IM Rouwbrieven:|IM Bidprenten:");
  all.datumSoort = dsOverlijden;
  EXPECT_EQ(labels(all), "BS Overlijdens:|PR Begrafenissen:|IM Rouwbrieven:|IM Bidprenten:");
  all.datumSoort = dsGeboorte;
  EXPECT_FALSE(labels(all).contains("PR Huwelijken"));
  all.groups = kGroupBS;
  all.datumSoort = dsGebeurtenis;
  // The births statement gets no DISTINCT from the default head and, like the marriage one above,
  // has no alias.
  EXPECT_EQ(labels(all), "BS Geboorten:|BS Huwelijken:|BS Overlijdens:");
  EXPECT_EQ(DateSearchStatements(all).front().sql,
            "SELECT  gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten WHERE "
            "gebDatum=18500101");
}

// Each table of the chosen groups gets one statement matching the record number and its office. BS
// tables use civilInsID and PR tables use parishInsID; index 4 is the PR trouwen table.
TEST(AkteSearchStatements, CivilAndParishOffices) {
  AkteSearchTarget t;
  t.code = 4711;
  t.civil = true;
  t.civilInsID = 1;
  t.parishInsID = 3;
  const QList<PlannedStatement> six = AkteSearchStatements(t, kGroupBS | kGroupPR | kGroupIM);
  // Three BS and three PR statements make six, so kGroupIM adds none here.
  ASSERT_EQ(six.size(), 6);
  EXPECT_EQ(six[0].sql,
            "SELECT  gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten WHERE "
            "gebAkteNr=4711 AND gebInstantie=1");
  EXPECT_EQ(six[4].sql, "SELECT  " + kTrw + "PRtrouwen WHERE trwAkteNr=4711 AND trwInstantie=3");
  EXPECT_EQ(AkteSearchStatements(t, kGroupPR).size(), 3);
  // With civil false, the BS tables are dropped even though their group is selected.
  t.civil = false;
  const QList<PlannedStatement> three = AkteSearchStatements(t, kGroupBS | kGroupPR);
  ASSERT_EQ(three.size(), 3);
  EXPECT_EQ(three[0].label, "PR Dopen: ");
}

// Dates become yyyymmdd integers: "5 maart 1850" gives 18500305. Day, month and year may be split
// by blanks, slashes or hyphens. The month is a number or the start of a Dutch month name; "j" and
// "ju" both give 7, while "jun" gives 6. Days are checked only against 1..31, so "31 2" passes.
// Years run from 1534 to 2045. Blank input succeeds with 0.
TEST(DateText, Forms) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"5 maart 1850", true, 18500305}, {"5/3/1850", true, 18500305},     {"05-MRT.-1850", false, 0},
      {"5-Maa-1850", true, 18500305},   {" 31 2 1850 ", true, 18500231},  {"1 mei 1534", true, 15340501},
      {"31 dec 2045", true, 20451231},  {"1 1 1533", false, 0},           {"1 1 2046", false, 0},
      {"", true, 0},                    {"   ", true, 0},                 {"32 1 1850", false, 0},
      {"0 1 1850", false, 0},           {"1 13 1850", false, 0},          {"1 0 1850", false, 0},
      {"1 jan", false, 0},              {"1 jan 1850 12", false, 0},      {"1 ju 1850", true, 18500701},
      {"1 jun 1850", true, 18500601},   {"1 j 1850", true, 18500701},     {"1 3a 1850", false, 0},
      {"1 xyz 1850", false, 0},         {"1maart1850", false, 0},         {"99999999 1 1850", false, 0},
  };
  for (const Case& c : cases) {
    // The output is preset to -1 and compared only on success, since a failed parse has no defined
    // value.
    int value = -1;
    EXPECT_EQ(ParseDateText(QString::fromUtf8(c.text), value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Births hand out roles 1, 2 and 3, then 5 for every further person. SelectorChoices lists the
// other persons' numbers, and each selector starts on its first choice: 2 for person 1, and 1 for
// person 4.
TEST(PersonsList, AddRemoveAndRoles) {
  RecordingPort port;
  AdvSearchRequest r;
  r.kind = 1;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(AddPerson(port, r));
  QList<int> roles;
  for (const AdvPerson& p : r.persons) roles.append(p.role);
  EXPECT_EQ(roles, (QList<int>{1, 2, 3, 5, 5}));  // the fourth and fifth are "Erkenner"
  EXPECT_EQ(StandardCondition(int(r.persons.size())), "P1 AND P2 AND P3 AND P4 AND P5");
  EXPECT_EQ(StandardCondition(0), "");
  EXPECT_EQ(SelectorChoices(r, 0), (QList<int>{2, 3, 4, 5}));
  EXPECT_EQ(r.persons[0].lastRef, 2);
  EXPECT_EQ(r.persons[3].firstRef, 1);

  // Adding or removing a person empties the own condition and the literal SQL.
  r.useCondition = r.useLiteral = r.literalOnly = true;
  r.condition = "P1";
  r.literal = "ORDER BY gebDatum";
  r.persons[0].lastRef = 5;
  // Index 1 is zero-based, so the role-2 person goes and role 3 moves up.
  RemovePerson(r, 1);
  EXPECT_EQ(r.persons.size(), 4);
  EXPECT_EQ(r.persons[1].role, 3);
  EXPECT_FALSE(r.useCondition || r.useLiteral || r.literalOnly);
  EXPECT_TRUE(r.condition.isEmpty() && r.literal.isEmpty());
  EXPECT_EQ(r.persons[0].lastRef, 2);  // selectors back to their first entry
  // -1 removes the last person, leaving roles 1, 3 and 5.
  RemovePerson(r, -1);
  EXPECT_EQ(r.persons.size(), 3);
  EXPECT_EQ(r.persons.back().role, 5);

  // A new type: the roles are replaced only when the person says so.
  port.answers = {Button::No};
  // The port's queued answers are consumed in order. Each type change asks one question, so there
  // are two in all, and role 1 survives the "No".
  ChangeRecordType(port, r, 2);
  EXPECT_EQ(r.persons[0].role, 1);
  port.answers = {Button::Yes};
  ChangeRecordType(port, r, 3);
  EXPECT_EQ(r.persons[2].role, 15);
  EXPECT_EQ(port.questions.size(), 2);
  EXPECT_EQ(port.questions[0],
            "Er werden alreeds personen met een rol gedefinieerd. De rollen vervangen door deze van het nieuwe type akte?");

  RemoveAllPersons(r);
  EXPECT_TRUE(r.persons.isEmpty());
  ASSERT_TRUE(AddPerson(port, r));
  // With no other person to point at, the new person's selector holds kNiemand.
  EXPECT_EQ(r.persons[0].lastRef, kNiemand);
}

// Errors accumulate in order, so value(1) is the error from the 101st AddPerson after the earlier
// no-roles refusal.
TEST(PersonsList, Limits) {
  RecordingPort port;
  AdvSearchRequest r;
  r.kind = kKindAlle;  // no single record type: no roles
  EXPECT_FALSE(AddPerson(port, r));
  EXPECT_EQ(port.errors.value(0),
            "Er zijn geen rollen meer beschikbaar voor deze akte. De opdracht kan niet worden uitgevoerd.");
  r.kind = 5;
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(AddPerson(port, r));
  EXPECT_FALSE(AddPerson(port, r));
  EXPECT_EQ(port.errors.value(1), "Er zijn teveel personen. Het maximum aantal is 100.");
  EXPECT_EQ(r.persons.size(), 100);
}

// The three flags decide which kind a page falls back to; with the first one false the personen
// page picks type 4. The SQL page keeps kind 5 because it is the same kind of page as personen.
TEST(PersonsList, RecordKindsOfThePages) {
  AdvSearchRequest r;
  SetPage(r, apPersonen, true, true, true);
  EXPECT_EQ(r.kind, 1);
  r.kind = 5;
  SetPage(r, apSQL, true, true, true);  // same kind of page: kept
  EXPECT_EQ(r.kind, 5);
  SetPage(r, apDatum, true, true, true);
  EXPECT_EQ(r.kind, kKindAlle);
  SetPage(r, apPersonen, false, true, false);
  EXPECT_EQ(r.kind, 4);
  QList<int> codes;
  // With these flags, types 4, 5 and 6 are not offered.
  for (const KindItem& k : AdvKindItems(true, true, false, true)) codes.append(k.code);
  EXPECT_EQ(codes, (QList<int>{1, 2, 3, 9, 10}));
  EXPECT_EQ(AdvRolesOfType(2), (QList<int>{6, 7, 9, 10, 12, 13, 16}));
  EXPECT_TRUE(AdvRolesOfType(kKindAlle).isEmpty());
}

}  // namespace
