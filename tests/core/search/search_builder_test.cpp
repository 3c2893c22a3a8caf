/*
 * Checks that BuildSearchStatements turns search inputs into exactly the expected labelled Jet SQL
 * texts, and that NameCondition, ExpandOptionalChars and FamiliesCondition produce the condition
 * fragments those texts are built from. The helpers Person, Absent and Inputs assemble
 * TSearchPerson and SearchInputs values the way the search page would hand them over, with each
 * person's comparison texts computed up front through NameCondition and one shared AccentClasses.
 * The table-driven test renders each plan as "label|sql" strings so that a mismatch shows both at
 * once. The other tests look at labels, table types, plan size and the marriage flag. Expected
 * strings are compared character for character, so the double spaces before WHERE and after SELECT
 * are part of what is checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "search/name_condition.h"
#include "search/role_templates.h"
#include "search/search_builder.h"

using namespace vudad;

namespace {

// One AccentClasses instance serves both Person, which prepares the name conditions, and the
// builder calls, so the letter groups in the expected LIKE patterns come from a single table.
const AccentClasses kClasses = AccentClasses::Default();

// A person as the page hands it over: names with their comparison texts.
TSearchPerson Person(const QString& last, const QString& first, int role, int lastOp = noGelijkAan,
                     int firstOp = noBevat, bool accents = false) {
  // The person starts with no Names bits set; only the branches below add them, one per non-empty
  // name.
  TSearchPerson p;
  p.LastName = last;
  p.FirstName = first;
  p.LastNamePrefix = lastOp;
  p.FirstNamePrefix = firstOp;
  p.Func = role;
  p.DoNoAccents = accents;
  // An empty name leaves its Names bit clear and its comparison text unset. The "person 1 without
  // names" case relies on this: person 1 contributes no condition, and no AND connector appears
  // before person 2's condition.
  if (!last.isEmpty()) {
    p.Names |= kNamesLast;
    // The comparison text uses the same operator and accents flag that are stored on the person.
    // For example, noGelijkAan with "Peeters" gives "='Peeters'", as the NameCondition cases show.
    p.strLastName = NameCondition(lastOp, last, accents, kClasses);
  }
  if (!first.isEmpty()) {
    p.Names |= kNamesFirst;
    p.strFirstName = NameCondition(firstOp, first, accents, kClasses);
  }
  return p;
}

// Marks an unused person slot: role and both operators are -1 and no Names bits are set, so the
// builder adds nothing for it. The cases pass it as person 2 when only one person is searched.
TSearchPerson Absent() {
  TSearchPerson p;
  p.Func = -1;
  p.LastNamePrefix = p.FirstNamePrefix = -1;
  return p;
}

// The limit text is spliced into each SELECT as given. Passing "" drops TOP and leaves "SELECT  "
// with two spaces, which several expected strings rely on.
SearchInputs Inputs(TSearchPersons persons, int kind, const QString& limit = "TOP 200") {
  SearchInputs in;
  in.persons = std::move(persons);
  in.kind = kind;
  in.limit = limit;
  // In the cases below, groups 2 alone yields only table types 1 to 3, and 2|32 adds the In
  // Memoriam tables. This default of 2|4|32 leaves all three families available when the kind
  // spans every table.
  in.groups = 2 | 4 | 32;
  return in;
}

// A statement as "label|sql" so that a failure shows both.
std::vector<std::string> Lines(const QList<PlannedStatement>& plan) {
  std::vector<std::string> out;
  // Labels end in ": ", so an expected string reads as "BS Huwelijken: |SELECT ...".
  for (const PlannedStatement& p : plan) out.push_back((p.label + "|" + p.sql).toStdString());
  return out;
}

// Starts with a space and ends with " FROM ", so the cases append it directly after "SELECT TOP
// 200" or "SELECT " and follow it with the table or join text.
const char* const kHuwList =
    " huwID, huwInstantie, huwBladNr, huwDatum, huwNaamMan, huwVoornaamMan, huwNaamVrouw, huwVoornaamVrouw FROM ";

// inputs is a function so each case builds its own SearchInputs. An empty birthPlace braces value
// passes a default BirthPlaceMatch.
struct Case {
  const char* name;
  std::function<SearchInputs()> inputs;
  BuilderSettings settings;
  BirthPlaceMatch birthPlace;
  std::vector<std::string> expected;
};

TEST(SearchBuilder, StatementsAreTheJetTextsOfTheSearch) {
  // The three settings differ in their second field between unionOn and unionOff; plain clears
  // both fields.
  const BuilderSettings unionOn{true, true};
  const BuilderSettings unionOff{true, false};
  const BuilderSettings plain{false, false};
  const std::vector<Case> cases = {
      {"any person in marriages, UNION and limit: both members and the whole limited",
       [] { return Inputs({Person("Peeters", "", 0), Absent()}, 2); },
       unionOn,
       {},
       {"BS Huwelijken: |SELECT TOP 200 * FROM (SELECT TOP 200 huwID, huwInstantie, huwBladNr, huwDatum, "
        "huwNaamMan, huwVoornaamMan, huwNaamVrouw, huwVoornaamVrouw FROM BShuwelijken  WHERE (huwNaamMan='Peeters' "
        "OR huwNaamVrouw='Peeters' OR huwNaamVaderMan='Peeters' OR huwNaamMoederMan='Peeters' OR "
        "huwNaamVaderVrouw='Peeters' OR huwNaamMoederVrouw='Peeters') UNION SELECT TOP 200 huwID, huwInstantie, "
        "huwBladNr, huwDatum, huwNaamMan, huwVoornaamMan, huwNaamVrouw, huwVoornaamVrouw FROM (BShuwelijken AS t "
        "INNER JOIN DBpartners AS p1 ON t.huwID=p1.parRef)  WHERE p1.parNaam='Peeters')"}},
      {"no limit and no DISTINCT: the union is not wrapped",
       [] { return Inputs({Person("Peeters", "", 0), Absent()}, 2, ""); },
       unionOn,
       {},
       {"BS Huwelijken: |SELECT  huwID, huwInstantie, huwBladNr, huwDatum, huwNaamMan, huwVoornaamMan, "
        "huwNaamVrouw, huwVoornaamVrouw FROM BShuwelijken  WHERE (huwNaamMan='Peeters' OR huwNaamVrouw='Peeters' OR "
        "huwNaamVaderMan='Peeters' OR huwNaamMoederMan='Peeters' OR huwNaamVaderVrouw='Peeters' OR "
        "huwNaamMoederVrouw='Peeters') UNION SELECT  huwID, huwInstantie, huwBladNr, huwDatum, huwNaamMan, "
        "huwVoornaamMan, huwNaamVrouw, huwVoornaamVrouw FROM (BShuwelijken AS t INNER JOIN DBpartners AS p1 ON "
        "t.huwID=p1.parRef)  WHERE p1.parNaam='Peeters'"}},
      {"UNION off: one LEFT join with record fields and side-table in one condition",
       [] { return Inputs({Person("Peeters", "", 0), Absent()}, 3); },
       unionOff,
       {},
       {"BS Overlijdens: |SELECT DISTINCT TOP 200 ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam "
        "FROM (BSoverlijden AS t LEFT JOIN DBpartners AS p1 ON t.ovlID=p1.parRef)  WHERE (ovlNaam='Peeters' OR "
        "ovlNaamVader='Peeters' OR ovlNaamMoeder='Peeters' OR p1.parNaam='Peeters')"}},
      {"births: municipality, period and both names",
       [] {
         // Kind 1 searches only the births, so exactly one statement is expected.
         SearchInputs in = Inputs({Person("Peeters", "Jan", 0), Absent()}, 1);
         // gemCondition is appended to the table's municipality column, giving "gebGemeente=5".
         // gemNames is only used by the In Memoriam tables, as the case at 154 shows.
         in.gemMode = 5;
         in.gemCondition = "=5";
         in.gemNames = "Aalst";
         // "#Datum" is replaced by the table's date column: gebDatum here, and rbrOvlDatum for the
         // mourning letters in the accent-free case.
         in.dateCondition = "#Datum>0 AND #Datum<18500000";
         return in;
       },
       unionOn,
       {},
       {"BS Geboorten: |SELECT TOP 200 gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM "
        "BSgeboorten  WHERE gebGemeente=5 AND gebDatum>0 AND gebDatum<18500000 AND ((gebNaam='Peeters' AND "
        "gebVoorNaam LIKE '%Jan%') OR (gebNaamVader='Peeters' AND gebVoorNaamVader LIKE '%Jan%') OR "
        "(gebNaamMoeder='Peeters' AND gebVoorNaamMoeder LIKE '%Jan%') OR (gebNaamErkend='Peeters' AND "
        "gebVoorNaamErkend LIKE '%Jan%'))"}},
      {"a side-table role alone: DISTINCT whatever the settings, joined on p1 with its type",
       [] { return Inputs({Person("Smet", "", 16), Absent()}, 5); },
       unionOn,
       {},
       {"PR Huwelijken: |SELECT DISTINCT TOP 200 trwID, trwInstantie, trwBladNr, trwDatum, trwNaamMan, "
        "trwVoornaamMan, trwNaamVrouw, trwVoornaamVrouw FROM (PRtrouwen AS t INNER JOIN DBpersonen AS p1 ON "
        "t.trwID=p1.prsRef)  WHERE (p1.prsNaam='Smet' AND p1.prsType=16)"}},
      {"role Bruid over all aktes: only the two marriage tables",
       [] { return Inputs({Person("Claes", "", 6), Absent()}, -3); },
       unionOn,
       {},
       {std::string("BS Huwelijken: |SELECT TOP 200") + kHuwList + "BShuwelijken  WHERE huwNaamVrouw='Claes'",
        "PR Huwelijken: |SELECT TOP 200 trwID, trwInstantie, trwBladNr, trwDatum, trwNaamMan, trwVoornaamMan, "
        "trwNaamVrouw, trwVoornaamVrouw FROM PRtrouwen  WHERE trwNaamVrouw='Claes'"}},
      {"accent-free: a LIKE over the letter groups; the period of In Memoriam is the death date",
       [] {
         // With accents on, "Zoë" becomes a lower-case LIKE in which each of the letters o and ë
         // is replaced by its accent group.
         SearchInputs in = Inputs({Person(QString::fromUtf8("Zoë"), "", 15, noGelijkAan, noBevat, true), Absent()}, 9);
         in.dateCondition = "#Datum>=18000000 AND #Datum<=18509999";
         return in;
       },
       unionOn,
       {},
       {"IM Rouwbrieven: |SELECT TOP 200 rbrID, rbrInstantie, rbrBladNr, rbrOvlDatum, rbrNaam, rbrVoornaam FROM "
        "IMrouwbrieven  WHERE rbrOvlDatum>=18000000 AND rbrOvlDatum<=18509999 AND "
        "rbrNaam LIKE 'z[oðòóôõöø][eèéêëæ]'"}},
      {"In Memoriam, any person: the families of the document in the record member",
       [] { return Inputs({Person("Peeters", "", 0), Absent()}, 9); },
       unionOn,
       {},
       {"IM Rouwbrieven: |SELECT TOP 200 * FROM (SELECT TOP 200 rbrID, rbrInstantie, rbrBladNr, rbrOvlDatum, "
        "rbrNaam, rbrVoornaam FROM IMrouwbrieven  WHERE (rbrNaam='Peeters' OR rbrFamilies  LIKE '%|Peeters|%') UNION "
        "SELECT TOP 200 rbrID, rbrInstantie, rbrBladNr, rbrOvlDatum, rbrNaam, rbrVoornaam FROM (IMrouwbrieven AS t "
        "INNER JOIN DBpersonen AS p1 ON t.rbrID=p1.prsRef)  WHERE p1.prsNaam='Peeters')"}},
      {"In Memoriam municipality with registry-office lists for birth place and place of death",
       [] {
         // For In Memoriam, the municipality becomes an OR of three alternatives: the code itself,
         // or a record with municipality -1 whose office is in one of the given lists and whose
         // birth or death place matches gemNames.
         SearchInputs in = Inputs({Person("Maes", "", 15), Absent()}, 10);
         in.gemMode = 5;
         in.gemCondition = "=5";
         in.gemNames = "Aalst";
         in.birthPlaceOffices = "(12,13)";
         in.deathPlaceOffices = "(14)";
         return in;
       },
       unionOn,
       {},
       {"IM Bidprenten: |SELECT TOP 200 bprID, bprInstantie, bprBladNr, bprOvlDatum, bprNaam, bprVoornaam FROM "
        "IMbidprenten  WHERE ((bprGemeente=5) OR ((bprGemeente=-1) AND (bprInstantie IN (12,13)) AND "
        "(bprGebPlaats='Aalst')) OR ((bprGemeente=-1) AND (bprInstantie IN (14)) AND (bprOvlPlaats='Aalst'))) AND "
        "bprNaam='Maes'"}},
      {"a selection of municipalities: IN for the record tables, names for the In Memoriam list",
       [] {
         // With a selection, gemCondition goes to the record tables' municipality column, while
         // gemNames goes to the In Memoriam place columns. Only the tables that have role 15
         // appear: BS deaths and both In Memoriam tables.
         SearchInputs in = Inputs({Person("Maes", "", 15), Absent()}, -3);
         in.gemMode = kGemSelection;
         in.gemCondition = " IN (3,7)";
         in.gemNames = " IN ('Aalst','Gent')";
         in.birthPlaceOffices = "(12)";
         // Without flag 4 no parish table is produced, even though kind -3 spans all tables.
         in.groups = 2 | 32;
         return in;
       },
       unionOn,
       {},
       {"BS Overlijdens: |SELECT TOP 200 ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam FROM "
        "BSoverlijden  WHERE ovlGemeente IN (3,7) AND ovlNaam='Maes'",
        "IM Rouwbrieven: |SELECT TOP 200 rbrID, rbrInstantie, rbrBladNr, rbrOvlDatum, rbrNaam, rbrVoornaam FROM "
        "IMrouwbrieven  WHERE ((rbrGemeente IN (3,7)) OR ((rbrGemeente=-1) AND (rbrInstantie IN (12)) AND "
        "(rbrGebPlaats IN ('Aalst','Gent')))) AND rbrNaam='Maes'",
        "IM Bidprenten: |SELECT TOP 200 bprID, bprInstantie, bprBladNr, bprOvlDatum, bprNaam, bprVoornaam FROM "
        "IMbidprenten  WHERE ((bprGemeente IN (3,7)) OR ((bprGemeente=-1) AND (bprInstantie IN (12)) AND "
        "(bprGebPlaats IN ('Aalst','Gent')))) AND bprNaam='Maes'"}},
      {"two persons, both any role, no limit: four members, the last with both side rows apart",
       [] { return Inputs({Person("Peeters", "", 0), Person("Claes", "", 0)}, 2, ""); },
       unionOn,
       {},
       {std::string("BS Huwelijken: |SELECT ") + kHuwList +
        "BShuwelijken  WHERE (huwNaamMan='Peeters' OR huwNaamVrouw='Peeters' OR huwNaamVaderMan='Peeters' OR "
        "huwNaamMoederMan='Peeters' OR huwNaamVaderVrouw='Peeters' OR huwNaamMoederVrouw='Peeters') AND "
        "(huwNaamMan='Claes' OR huwNaamVrouw='Claes' OR huwNaamVaderMan='Claes' OR huwNaamMoederMan='Claes' OR "
        "huwNaamVaderVrouw='Claes' OR huwNaamMoederVrouw='Claes') UNION SELECT " +
        kHuwList +
        "(BShuwelijken AS t INNER JOIN DBpartners AS p1 ON t.huwID=p1.parRef)  WHERE (huwNaamMan='Peeters' OR "
        "huwNaamVrouw='Peeters' OR huwNaamVaderMan='Peeters' OR huwNaamMoederMan='Peeters' OR "
        "huwNaamVaderVrouw='Peeters' OR huwNaamMoederVrouw='Peeters') AND p1.parNaam='Claes' UNION SELECT " +
        kHuwList +
        "(BShuwelijken AS t INNER JOIN DBpartners AS p1 ON t.huwID=p1.parRef)  WHERE p1.parNaam='Peeters' AND "
        "(huwNaamMan='Claes' OR huwNaamVrouw='Claes' OR huwNaamVaderMan='Claes' OR huwNaamMoederMan='Claes' OR "
        "huwNaamVaderVrouw='Claes' OR huwNaamMoederVrouw='Claes') UNION SELECT " +
        kHuwList +
        "(BShuwelijken AS t INNER JOIN DBpartners AS p1 ON t.huwID=p1.parRef) INNER JOIN DBpartners AS p2 ON "
        "t.huwID=p2.parRef WHERE p1.parNaam='Peeters' AND p2.parNaam='Claes' AND (p1.parID<>p2.parID)"}},
      {"person 1 without names, person 2 named: no connector before the first condition",
       [] { return Inputs({Person("", "", 0), Person("Claes", "", 0)}, 1); },
       unionOn,
       {},
       {"BS Geboorten: |SELECT TOP 200 gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM "
        "BSgeboorten  WHERE (gebNaam='Claes' OR gebNaamVader='Claes' OR gebNaamMoeder='Claes' OR "
        "gebNaamErkend='Claes')"}},
      {"optional characters: each variant once, the underscore compared as typed",
       [] { return Inputs({Person("Jan??sens", "", 1), Absent()}, 1); },
       unionOn,
       {},
       {"BS Geboorten: |SELECT TOP 200 gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM "
        "BSgeboorten  WHERE (gebNaam='Jan__sens' OR gebNaam='Jan_sens' OR gebNaam='Jansens')"}},
      {"a birth place: births by the municipalities it names, the others by LIKE",
       [] {
         // BirthPlaceMatch {true, {7, 9}} filters the births by municipality code. Every other
         // table with role 3 compares its birth-place columns with LIKE. The plain settings keep
         // every statement a single SELECT.
         SearchInputs in = Inputs({Person("Maes", "", 3), Absent()}, -3);
         in.birthPlace = "Gent";
         in.groups = 2 | 4;
         return in;
       },
       plain,
       {true, {7, 9}},
       {"BS Geboorten: |SELECT TOP 200 gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM "
        "BSgeboorten  WHERE gebGemeente IN (7,9) AND gebNaamVader='Maes'",
        std::string("BS Huwelijken: |SELECT TOP 200") + kHuwList +
            "BShuwelijken  WHERE (huwGebPlaatsMan LIKE 'Gent' OR huwGebPlaatsVrouw LIKE 'Gent') AND "
            "(huwNaamVaderMan='Maes' OR huwNaamVaderVrouw='Maes')",
        "BS Overlijdens: |SELECT TOP 200 ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam FROM "
        "BSoverlijden  WHERE ovlGebPlaats LIKE 'Gent' AND ovlNaamVader='Maes'",
        "PR Dopen: |SELECT TOP 200 dpnID, dpnInstantie, dpnBladNr, dpnDatum, dpnNaam, dpnVoornaam FROM PRdopen  "
        "WHERE (dpnGebPlaatsVader LIKE 'Gent' OR dpnGebPlaatsMoeder LIKE 'Gent') AND dpnNaamVader='Maes'",
        "PR Begrafenissen: |SELECT TOP 200 begID, begInstantie, begBladNr, begDatum, begNaam, begVoornaam FROM "
        "PRbegraven  WHERE begGebPlaats LIKE 'Gent' AND begNaamVader='Maes'"}},
      {"a birth place that names no municipality skips the births only",
       [] {
         // The match names no municipality, so the births are skipped. With this kind and role
         // nothing else remains, so the expected plan is empty.
         SearchInputs in = Inputs({Person("Maes", "", 1), Absent()}, -2);
         in.birthPlace = "Nergens";
         return in;
       },
       unionOn,
       {true, {}},
       {}},
      {"a residence skips In Memoriam, a place of death everything else",
       [] {
         // A residence is compared with LIKE against Lokaliteit in the BS tables and Gehucht in
         // the parish tables. No In Memoriam statement is produced.
         SearchInputs in = Inputs({Person("Maes", "", 25), Absent()}, -3);
         in.residence = "Kerkstraat";
         return in;
       },
       unionOn,
       {},
       {"BS Geboorten: |SELECT TOP 200 gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM "
        "BSgeboorten  WHERE gebLokaliteit LIKE 'Kerkstraat' AND gebNaam='Maes'",
        std::string("BS Huwelijken: |SELECT TOP 200") + kHuwList +
            "BShuwelijken  WHERE huwLokaliteit LIKE 'Kerkstraat' AND (huwNaamMan='Maes' OR huwNaamVrouw='Maes')",
        "BS Overlijdens: |SELECT TOP 200 ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam FROM "
        "BSoverlijden  WHERE ovlLokaliteit LIKE 'Kerkstraat' AND ovlNaam='Maes'",
        "PR Dopen: |SELECT TOP 200 dpnID, dpnInstantie, dpnBladNr, dpnDatum, dpnNaam, dpnVoornaam FROM PRdopen  "
        "WHERE dpnGehucht LIKE 'Kerkstraat' AND dpnNaam='Maes'",
        "PR Huwelijken: |SELECT TOP 200 trwID, trwInstantie, trwBladNr, trwDatum, trwNaamMan, trwVoornaamMan, "
        "trwNaamVrouw, trwVoornaamVrouw FROM PRtrouwen  WHERE trwGehucht LIKE 'Kerkstraat' AND (trwNaamMan='Maes' "
        "OR trwNaamVrouw='Maes')",
        "PR Begrafenissen: |SELECT TOP 200 begID, begInstantie, begBladNr, begDatum, begNaam, begVoornaam FROM "
        "PRbegraven  WHERE begGehucht LIKE 'Kerkstraat' AND begNaam='Maes'"}},
      {"place of death: only In Memoriam",
       [] {
         // A place of death restricts the plan to the two In Memoriam tables, each matched on its
         // OvlPlaats column.
         SearchInputs in = Inputs({Person("Maes", "", 25), Absent()}, -3);
         in.deathPlace = "Gent";
         return in;
       },
       unionOn,
       {},
       {"IM Rouwbrieven: |SELECT TOP 200 rbrID, rbrInstantie, rbrBladNr, rbrOvlDatum, rbrNaam, rbrVoornaam FROM "
        "IMrouwbrieven  WHERE rbrOvlPlaats LIKE 'Gent' AND rbrNaam='Maes'",
        "IM Bidprenten: |SELECT TOP 200 bprID, bprInstantie, bprBladNr, bprOvlDatum, bprNaam, bprVoornaam FROM "
        "IMbidprenten  WHERE bprOvlPlaats LIKE 'Gent' AND bprNaam='Maes'"}},
      {"quotes doubled; $ and ~ in a name stay as typed",
       [] { return Inputs({Person("O'B$r~N", "", 1), Absent()}, 1); },
       unionOn,
       {},
       {"BS Geboorten: |SELECT TOP 200 gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM "
        "BSgeboorten  WHERE gebNaam='O''B$r~N'"}},
      {"acknowledger of a baptism: a side-table row of its type",
       [] {
         // Even with plain settings, a side-table role gives DISTINCT and an INNER join on
         // DBpersonen, with prsType equal to the role, 5 here.
         SearchInputs in = Inputs({Person("Aerts", "", 5), Absent()}, 4);
         return in;
       },
       plain,
       {},
       {"PR Dopen: |SELECT DISTINCT TOP 200 dpnID, dpnInstantie, dpnBladNr, dpnDatum, dpnNaam, dpnVoornaam FROM "
        "(PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef)  WHERE (p1.prsNaam='Aerts' AND "
        "p1.prsType=5)"}},
  };
  // The whole vector is compared, so both the order and the number of statements matter. The case
  // name is streamed into the failure message.
  for (const Case& c : cases)
    EXPECT_EQ(Lines(BuildSearchStatements(c.inputs(), c.settings, kClasses, c.birthPlace)), c.expected) << c.name;
}

TEST(SearchBuilder, CoupleSearchRunsEveryRolePairWithItsLabel) {
  // Kind -3 with both persons in any role. Couple mode replaces the ordinary plan with one
  // statement per role pair.
  SearchInputs in = Inputs({Person("Peeters", "", 0), Person("Claes", "", 0)}, -3);
  in.mode = kModeCouple;
  // Without a BirthPlaceMatch argument, the builder is called with its default.
  const QList<PlannedStatement> plan = BuildSearchStatements(in, {true, true}, kClasses);
  QStringList labels;
  for (const PlannedStatement& p : plan) labels.append(p.label);
  // Labels are compared exactly, including the double space in "PR Begrafenissen  (overlijden van
  // man".
  EXPECT_EQ(labels, QStringList({"BS Geboorten (ouders van kind): ", "BS Huwelijken (bruid & bruidegom): ",
                                 "BS Huwelijken (ouders van bruidegom): ", "BS Huwelijken (ouders van bruid): ",
                                 "BS Overlijdens (overlijden van man, vrouw is partner): ",
                                 "BS Overlijdens (overlijden van vrouw, man is partner): ",
                                 "BS Overlijdens (ouders van overledene): ", "PR Dopen (ouders van kind): ",
                                 "PR Dopen (man erkend, vrouw is moeder): ", "PR Dopen (peetouders van kind): ",
                                 "PR Huwelijken (bruid & bruidegom): ",
                                 "PR Begrafenissen  (overlijden van man, vrouw is partner): ",
                                 "PR Begrafenissen (overlijden van vrouw, man is partner): ",
                                 "PR Begrafenissen (ouders van overledene): ",
                                 "IM Rouwbrieven (persoon 1 is overleden, persoon 2 is partner): ",
                                 "IM Rouwbrieven (persoon 2 is overleden, persoon 1 is partner): ",
                                 "IM Bidprenten (persoon 1 is overleden, persoon 2 is partner): ",
                                 "IM Bidprenten (persoon 2 is overleden, persoon 1 is partner): "}));
  // ASSERT stops here so the indexed reads below cannot run past the end of the plan.
  ASSERT_EQ(plan.size(), 18);
  // Births: no wrapping for the second person.
  EXPECT_EQ(plan[0].sql,
            "SELECT TOP 200 gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten  WHERE "
            "(gebNaamVader='Peeters' OR gebNaamErkend='Peeters') AND gebNaamMoeder='Claes'");
  // Death of a man with his wife as partner: she is a row of the side-table.
  EXPECT_EQ(plan[4].sql,
            "SELECT TOP 200 * FROM (SELECT TOP 200 ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam "
            "FROM (BSoverlijden AS t INNER JOIN DBpartners AS p1 ON t.ovlID=p1.parRef)  WHERE (ovlGeslacht=1 AND "
            "ovlNaam='Peeters') AND p1.parNaam='Claes')");
  // Death of a woman: the man is the side-table row on p1, the woman the record.
  EXPECT_EQ(plan[5].sql,
            "SELECT TOP 200 * FROM (SELECT TOP 200 ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam "
            "FROM (BSoverlijden AS t INNER JOIN DBpartners AS p1 ON t.ovlID=p1.parRef)  WHERE p1.parNaam='Peeters' "
            "AND (ovlGeslacht=2 AND ovlNaam='Claes'))");
  // A man who acknowledged a child: a person row of type 5; the woman is the mother.
  EXPECT_EQ(plan[8].sql,
            "SELECT TOP 200 * FROM (SELECT TOP 200 dpnID, dpnInstantie, dpnBladNr, dpnDatum, dpnNaam, dpnVoornaam "
            "FROM (PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef)  WHERE (p1.prsNaam='Peeters' AND "
            "p1.prsType=5) AND dpnNaamMoeder='Claes')");
  // Burial of a man: the record with sex 1, his wife a person row of type 16.
  EXPECT_EQ(plan[11].sql,
            "SELECT TOP 200 * FROM (SELECT TOP 200 begID, begInstantie, begBladNr, begDatum, begNaam, begVoornaam "
            "FROM (PRbegraven AS t INNER JOIN DBpersonen AS p1 ON t.begID=p1.prsRef)  WHERE (begNaam='Peeters' AND "
            "begGeslacht=1) AND (p1.prsNaam='Claes' AND p1.prsType=16))");
  // The marriage flag must be true for table types 2 and 5, which kinds 2 and 5 above show are the
  // BS and PR marriage tables, and false for all others.
  for (const PlannedStatement& p : plan) EXPECT_EQ(p.marriage, p.type == 2 || p.type == 5);
}

TEST(SearchBuilder, TwoPersonShapesPerRoleKind) {
  // Person 1 in a side-table role, person 2 any: an INNER member plus a member with both rows.
  SearchInputs in = Inputs({Person("A", "", 16), Person("B", "", 0)}, 3, "");
  // QList::value returns a default PlannedStatement when the plan is empty, so a missing statement
  // fails the comparison instead of indexing out of range.
  EXPECT_EQ(BuildSearchStatements(in, {false, false}, kClasses).value(0).sql,
            "SELECT  ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam FROM (BSoverlijden AS t INNER "
            "JOIN DBpartners AS p1 ON t.ovlID=p1.parRef)  WHERE p1.parNaam='A' AND (ovlNaam='B' OR ovlNaamVader='B' "
            "OR ovlNaamMoeder='B') UNION SELECT  ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam FROM "
            "(BSoverlijden AS t INNER JOIN DBpartners AS p1 ON t.ovlID=p1.parRef) INNER JOIN DBpartners AS p2 ON "
            "t.ovlID=p2.parRef WHERE p1.parNaam='A' AND p2.parNaam='B' AND (p1.parID<>p2.parID)");
  // Any person with a side-table person: a LEFT member and a member with both rows; DISTINCT
  // (UNION off) wraps the whole.
  in = Inputs({Person("A", "", 0), Person("B", "", 16)}, 3, "");
  // Here the whole union is wrapped in an outer SELECT DISTINCT *, and every member repeats the
  // DISTINCT.
  EXPECT_EQ(BuildSearchStatements(in, {true, false}, kClasses).value(0).sql,
            "SELECT DISTINCT  * FROM (SELECT DISTINCT  ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, "
            "ovlVoornaam FROM (BSoverlijden AS t LEFT JOIN DBpartners AS p1 ON t.ovlID=p1.parRef)  WHERE (ovlNaam='A' "
            "OR ovlNaamVader='A' OR ovlNaamMoeder='A') AND p1.parNaam='B' UNION SELECT DISTINCT  ovlID, ovlInstantie, "
            "ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam FROM (BSoverlijden AS t INNER JOIN DBpartners AS p1 ON "
            "t.ovlID=p1.parRef) INNER JOIN DBpartners AS p2 ON t.ovlID=p2.parRef WHERE p1.parNaam='A' AND "
            "p2.parNaam='B' AND (p1.parID<>p2.parID))");
  // A specific role with any person: the plain member and person 2 in the side-table.
  in = Inputs({Person("A", "", 15), Person("B", "", 0)}, 3, "TOP 5");
  // With limit "TOP 5" the union is wrapped as "SELECT TOP 5 * FROM (...)", and each member also
  // carries TOP 5.
  EXPECT_EQ(BuildSearchStatements(in, {false, true}, kClasses).value(0).sql,
            "SELECT TOP 5 * FROM (SELECT TOP 5 ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam FROM "
            "BSoverlijden  WHERE ovlNaam='A' AND (ovlNaam='B' OR ovlNaamVader='B' OR ovlNaamMoeder='B') UNION SELECT "
            "TOP 5 ovlID, ovlInstantie, ovlBladNr, ovlDatum, ovlNaam, ovlVoornaam FROM (BSoverlijden AS t INNER JOIN "
            "DBpartners AS p1 ON t.ovlID=p1.parRef)  WHERE ovlNaam='A' AND p1.parNaam='B')");
  // Births never get the side members, and a second person alone does not wrap them.
  in = Inputs({Person("A", "", 0), Person("B", "", 0)}, 1, "");
  // The births get a plain AND of two OR groups, with no union and no wrapper, whatever the
  // settings.
  EXPECT_EQ(BuildSearchStatements(in, {true, false}, kClasses).value(0).sql,
            "SELECT  gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten  WHERE "
            "(gebNaam='A' OR gebNaamVader='A' OR gebNaamMoeder='A' OR gebNaamErkend='A') AND (gebNaam='B' OR "
            "gebNaamVader='B' OR gebNaamMoeder='B' OR gebNaamErkend='B')");
}

TEST(SearchBuilder, TablesWithoutTheRoleOrWithoutNamesAreSkipped) {
  // Nobody named and no birth place: nothing to search.
  EXPECT_TRUE(BuildSearchStatements(Inputs({Person("", "", 0), Absent()}, -3), {}, kClasses).isEmpty());
  // The godfather only in baptisms.
  const QList<PlannedStatement> plan = BuildSearchStatements(Inputs({Person("X", "", 17), Absent()}, -3), {}, kClasses);
  // Role 17 yields exactly one statement, and its type is checked next.
  ASSERT_EQ(plan.size(), 1);
  EXPECT_EQ(plan[0].type, 4);
  // Group flags and kinds: parish registers only.
  QList<int> types;
  // Kind -1 limits the plan to the parish tables, types 4, 5 and 6, in that order.
  SearchInputs in = Inputs({Person("X", "", 0), Absent()}, -1);
  for (const PlannedStatement& p : BuildSearchStatements(in, {}, kClasses)) types.append(p.type);
  EXPECT_EQ(types, QList<int>({4, 5, 6}));
  // Kind -3 would span all tables, but groups 2 keeps only types 1 to 3.
  in.kind = -3;
  in.groups = 2;
  // The list is reused, so it is emptied before the second collection.
  types.clear();
  for (const PlannedStatement& p : BuildSearchStatements(in, {}, kClasses)) types.append(p.type);
  EXPECT_EQ(types, QList<int>({1, 2, 3}));
}

// Each row gives an operator, a typed text, the accents flag and the exact fragment NameCondition
// must return. The fragment begins with the comparison operator and carries no column name.
TEST(NameConditionText, OperatorsListsAndAccents) {
  struct C {
    int op;
    const char* text;
    bool accents;
    // Notable rows: a list drops empty items and falls back to IN ('#') when nothing remains.
    // noIdentiekAan copies a column reference without quotes. noBlanco and noNietBlanco ignore the
    // text. Single quotes are doubled in every quoted form.
    const char* expected;
  } cases[] = {
      {noGelijkAan, "Peeters", false, "='Peeters'"},
      {noGelijkAan, "Peeters", true, " LIKE 'p[eèéêëæ][eèéêëæ]t[eèéêëæ]rs'"},
      {noBevat, "jan", false, " LIKE '%jan%'"},
      {noBegintMet, "peeters", false, " LIKE 'peeters%'"},
      {noEindigtOp, "sens", false, " LIKE '%sens'"},
      {noInDeLijst, "Peeters, Janssens,,", false, " IN ('Peeters','Janssens')"},
      {noInDeLijst, " , ,", false, " IN ('#')"},
      {noSQL, "P_ters%", false, " LIKE 'P_ters%'"},
      {noBlanco, "x", false, " IS NULL "},
      {noNietBlanco, "x", false, " IS NOT NULL "},
      {noIdentiekAan, "p1.prsNaam", true, "=p1.prsNaam"},
      {noVerschillendVan, "x'); DROP", false, "<>'x''); DROP'"},
      // A bracketed class is copied as typed; æ belongs to the last group that holds it.
      {noBevat, "[ae]æb", true, " LIKE '%[ae][eèéêëæ]b%'"},
      {noGelijkAan, "D'Hondt", false, "='D''Hondt'"},
  };
  // The typed text is streamed into the failure message so a failing row can be identified.
  for (const C& c : cases)
    EXPECT_EQ(NameCondition(c.op, QString::fromUtf8(c.text), c.accents, kClasses), QString::fromUtf8(c.expected))
        << c.text;
}

TEST(NameConditionText, OptionalCharacters) {
  // Each "?" becomes either "_" or nothing. The variants are joined with OR inside parentheses.
  EXPECT_EQ(ExpandOptionalChars("x='Jan?sens'"), "(x='Jan_sens' OR x='Jansens')");
  // Two adjacent "?" give three variants, not four, because "Jan_sens" arises twice and is listed
  // once.
  EXPECT_EQ(ExpandOptionalChars("x='Jan??sens'"), "(x='Jan__sens' OR x='Jan_sens' OR x='Jansens')");
  // Separated "?" give all four distinct variants, in order from most to fewest underscores.
  EXPECT_EQ(ExpandOptionalChars("x='a?b?c'"), "(x='a_b_c' OR x='a_bc' OR x='ab_c' OR x='abc')");
  // A text without "?" is returned unchanged, without parentheses.
  EXPECT_EQ(ExpandOptionalChars("x='Jansens'"), "x='Jansens'");
}

// FamiliesCondition adds an OR term on the table's Families column. The name sits between pipes,
// and % is placed according to the operator, mirroring the LIKE that NameCondition builds.
TEST(NameConditionText, FamiliesPatternPerOperator) {
  struct C {
    int op;
    const char* first;
    const char* expected;
  } cases[] = {
      {noGelijkAan, "", " OR rbrFamilies  LIKE '%|Maes|%'"},
      {noSQL, "", " OR rbrFamilies  LIKE '%|Maes|%'"},
      {noBevat, "", " OR rbrFamilies  LIKE '%|%Maes%|%'"},
      {noBegintMet, "", " OR rbrFamilies  LIKE '%|Maes%|%'"},
      {noEindigtOp, "", " OR rbrFamilies  LIKE '%|%Maes|%'"},
      {noInDeLijst, "", ""},
      {noGelijkAan, "Jan", ""},
  };
  // c.op becomes the last-name operator. A list operator or any first name makes FamiliesCondition
  // return an empty string, so no families term is added.
  for (const C& c : cases)
    EXPECT_EQ(FamiliesCondition("rbr", Person("Maes", c.first, 0, c.op), kClasses), QString::fromUtf8(c.expected));
  // One term per variant of an optional character.
  EXPECT_EQ(FamiliesCondition("bpr", Person("Ma?s", "", 0), kClasses),
            " OR bprFamilies  LIKE '%|Ma_s|%' OR bprFamilies  LIKE '%|Mas|%'");
}

}  // namespace
