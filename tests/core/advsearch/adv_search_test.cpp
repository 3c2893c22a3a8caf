/*
 * Exercises StartAdvancedSearch on its date, record-number and persons pages, and also its literal
 * SQL and collection filters, against the hand-worked fixture that FillAdvSearchFixture writes.
 * The fixture opens that file once per test into port, db and catalogs, and keeps one SearchState
 * that stays across calls. Raw empties the port's recorded lines, errors and questions, then runs
 * a request. Run returns the sorted IDs of the rows found. Refused checks that a request never
 * starts and adds no rows, and returns its message. The expected lists mix positive and negative
 * IDs, and the collection cases show which of them the collection filter keeps or drops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "advsearch/adv_search.h"
#include "support/adv_search_fixture.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// Sorting both the found IDs and the expected lists makes each comparison ignore the order in
// which tables and rows come back.
QList<int> Sorted(QList<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The same RecordingPort and SearchState serve every call in a test, so a later check can still
// see the results of an earlier run.
class AdvSearchTest : public ::testing::Test {
 protected:
  // The groups option covers the BS, PR and IM groups, so every table of the fixture can be
  // searched unless a request narrows it.
  void SetUp() override {
    test::FillAdvSearchFixture(file);
    file.Open(port, db, catalogs);
    options.groups = kGroupBS | kGroupPR | kGroupIM;
  }

  // Runs a request as it stands.
  SearchOutcome Raw(AdvSearchRequest& r) {
    // These three are emptied so that logged(), errors and questions afterwards reflect only this
    // call.
    port.lines.clear();
    port.errors.clear();
    port.questions.clear();
    // The request goes by non-const reference because the search may rewrite it: after a Yes to
    // the wildcard question, PersonPagesQuestions finds lastOp changed to noSQL.
    return StartAdvancedSearch(port, db, catalogs, r, options, state, {-1});
  }
  // This only reads state, so after a refused or failed run it still returns the rows of the last
  // successful one; the grid checks near the end of LiteralSqlIsReadOnlyAndAlone rely on that.
  QList<int> Found() const {
    QList<int> ids;
    for (const SearchResultRow& row : state.results.rows) ids.append(row.id);
    return Sorted(ids);
  }
  // Runs a request; the IDs found, sorted. `started` tells whether it ran.
  QList<int> Run(AdvSearchRequest r, bool* started = nullptr) {
    const SearchOutcome out = Raw(r);
    // When the caller asks for `started`, not starting is allowed and left for the caller to
    // judge.
    if (started) {
      *started = out.started;
    } else {
      EXPECT_TRUE(out.started) << port.errors.join('\n').toStdString();
    }
    // Only a run that started has to end with an ok status; a request that never started is not
    // checked here.
    EXPECT_TRUE(!out.started || out.status.ok()) << port.errors.join('\n').toStdString();
    return Found();
  }
  // The same for a request that must not run; the message it gave.
  QString Refused(AdvSearchRequest r) {
    bool started = true;
    // The rows are cleared first, so the isEmpty check below proves that the refused request added
    // none; `started` begins true so that the EXPECT_FALSE only passes if Run really reported
    // false.
    state.results.rows.clear();
    Run(r, &started);
    EXPECT_FALSE(started);
    EXPECT_TRUE(state.results.rows.isEmpty());
    // The callers compare this joined text with one whole message, so each refusal is expected to
    // give exactly one error.
    return port.errors.join('\n');
  }

  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  SearchOptions options;
  SearchState state;
};

// datum2 defaults to empty. The page reads it even under pdOp: an unreadable second date with pdOp
// is refused just like a bad first one.
AdvSearchRequest Dates(int soort, int periode, const QString& d1, const QString& d2 = QString()) {
  AdvSearchRequest r;
  r.page = apDatum;
  r.datumSoort = soort;
  r.periode = periode;
  r.datum1 = d1;
  r.datum2 = d2;
  return r;
}

// These defaults differ from those of the "Klinkt als" tests: the surname is compared with
// noGelijkAan and the first name with noBevat.
AdvPerson P(int role, const QString& last, const QString& first = QString(), int lastOp = noGelijkAan,
            int firstOp = noBevat) {
  AdvPerson p;
  p.role = role;
  p.lastName = last;
  p.firstName = first;
  p.lastOp = lastOp;
  p.firstOp = firstOp;
  return p;
}

AdvSearchRequest Persons(int type, QList<AdvPerson> persons) {
  AdvSearchRequest r;
  r.page = apPersonen;
  r.kind = type;
  r.persons = std::move(persons);
  return r;
}

TEST_F(AdvSearchTest, DatePageAnswersWorkedOutByHand) {
  struct Case {
    const char* name;
    std::function<AdvSearchRequest()> request;
    QList<int> expected;
  };
  // The dates are written in several ways ("5 maart 1850", "5/3/1850", "2 feb 1880", "1 1 1900",
  // "31 dec 1850"), and all of them have to be read as dates.
  const std::vector<Case> cases = {
      {"event on a day", [] { return Dates(dsGebeurtenis, pdOp, "5 maart 1850"); }, {9}},
      {"birth on a day: births, grooms and brides, baptisms, mourning letters",
       [] { return Dates(dsGeboorte, pdOp, "5/3/1850"); },
       {9, 10, 12, -18}},
      {"death: deaths, the burial date of burials, mourning letters and cards",
       [] { return Dates(dsOverlijden, pdOp, "2 feb 1880"); },
       {11, -10, -11}},
      {"burial before: an unknown date (0) is not before",
       [] { return Dates(dsBegrafenis, pdVoor, "1 1 1900"); },
       {14, -10}},
      {"after", [] { return Dates(dsGebeurtenis, pdNa, "31 12 1899"); }, {-18}},
      {"births of a year in one municipality: both partners of a marriage",
       [] {
         // The whole year 1850 with municipality code 1 gives four IDs; the same range without a
         // municipality, in the next case, gives seven.
         AdvSearchRequest r = Dates(dsGeboorte, pdVanTot, "1 1 1850", "31 12 1850");
         r.gemeenteCode = 1;
         r.gemeenteText = "Aalst";
         return r;
       },
       {9, 17, 10, 12}},
      {"the same without municipality", [] { return Dates(dsGeboorte, pdVanTot, "1 1 1850", "31 dec 1850"); },
       {9, 17, 25, 10, 18, 12, -18}},
      {"a municipality that is not found matches nothing, not the aktes without one",
       [] {
         AdvSearchRequest r = Dates(dsGebeurtenis, pdVoor, "1 1 1950");
         // kGemNotFound keeps the municipality filter in place, so nothing matches. It does not
         // drop the filter or fall back to aktes that have no municipality.
         r.gemeenteCode = kGemNotFound;
         r.gemeenteText = "Nergens";
         return r;
       },
       {}},
      {"one record kind", [] {
         AdvSearchRequest r = Dates(dsGebeurtenis, pdVoor, "1 1 1950");
         r.kind = kKindPR;
         return r;
       },
       {12, 20, 13, 21, 14}},
      {"collection included",
       [] {
         AdvSearchRequest r = Dates(dsOverlijden, pdOp, "2 2 1880");
         // The second member chooses between including (false) and excluding (true) the listed
         // collection IDs, as the next case shows with the same date.
         r.verzamelingen = {true, false, {1}};
         return r;
       },
       {-10, -11}},
      {"collection excluded",
       [] {
         AdvSearchRequest r = Dates(dsOverlijden, pdOp, "2 2 1880");
         r.verzamelingen = {true, true, {1}};
         return r;
       },
       {11}},
      {"a collection without offices, included: nothing",
       [] {
         // Collection 2 has no offices. Including only it leaves nothing, and excluding it leaves
         // the full result of the same death date: 11, -10 and -11.
         AdvSearchRequest r = Dates(dsOverlijden, pdOp, "2 2 1880");
         r.verzamelingen = {true, false, {2}};
         return r;
       },
       {}},
      {"a collection without offices, excluded: everything",
       [] {
         AdvSearchRequest r = Dates(dsOverlijden, pdOp, "2 2 1880");
         r.verzamelingen = {true, true, {2}};
         return r;
       },
       {11, -10, -11}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.request()), Sorted(c.expected)) << c.name;
}

// With limitText "1", each searched table returns at most one row: eight IDs and eight logged
// statements, one per table. Excluding collection 2, which has no offices, removes nothing but is
// still logged.
TEST_F(AdvSearchTest, DatePageLogsAndLimits) {
  AdvSearchRequest r = Dates(dsGebeurtenis, pdVoor, "1 1 1950");
  r.limitText = "1";
  r.verzamelingen = {true, true, {2}};
  EXPECT_EQ(Run(r).size(), 8);  // one per table
  EXPECT_TRUE(port.logged("BS Geboorten: 1 resultaten"));
  EXPECT_TRUE(port.logged("Er wordt niet gezocht in de geselecteerde verzamelingen."));
  EXPECT_EQ(state.statements.Lines().size(), 8);
}

TEST_F(AdvSearchTest, DatePageRefusals) {
  // A year outside the database's limits, such as 1533, gets the same message as text that cannot
  // be read as a date.
  const QString format = "De datum is niet volgens het vereiste formaat of buiten de grenzen van de databank.";
  EXPECT_EQ(Refused(Dates(dsGebeurtenis, pdOp, "5 maart 1533")), format);
  EXPECT_EQ(Refused(Dates(dsGebeurtenis, pdOp, "1 1 1850", "morgen")), format);  // both fields are read
  EXPECT_EQ(Refused(Dates(dsGebeurtenis, pdOp, "")), "Er werd geen datum opgegeven.");
  EXPECT_EQ(Refused(Dates(dsGebeurtenis, pdVanTot, "1 1 1850")), "Voor \"Van/tot\" zijn beide datums nodig.");
  AdvSearchRequest r = Dates(dsGebeurtenis, pdOp, "1 1 1850");
  r.limitText = "20x";
  EXPECT_EQ(Refused(r),
            "\"Resultaten beperken\" is aan, maar het gegeven aantal is niet herkenbaar als een getal.");
  // Nothing ticked stops the search after one message.
  r = Dates(dsGebeurtenis, pdOp, "1 1 1850");
  r.verzamelingen = {true, false, {}};
  EXPECT_EQ(Refused(r), "Er werden geen verzamelingen geselecteerd. De operatie wordt geannuleerd.");
  EXPECT_EQ(port.errors.size(), 1);
}

TEST_F(AdvSearchTest, RecordNumberPage) {
  struct Case {
    const char* text;
    QList<int> expected;
    int statements;
  };
  // The number of statements depends on the code: a civil office code also searches its parish
  // counterpart, giving 6, while a parish-only code gives 3. The code is matched without regard to
  // case, as "aal" shows.
  const Case cases[] = {
      {"AAL-1850-123", {9, 12}, 6},  // the civil office AAL and the parish AAL0
      {"AAL2-1850-123", {20}, 3},    // only the parish AAL2
      {"GEN-1850-123", {25}, 6},     // no GEN0: the parish statements find nothing
      {"aal-1850-124", {17}, 6},
      {"AAL-1875-5", {10, 13}, 6},
  };
  for (const Case& c : cases) {
    AdvSearchRequest r;
    r.page = apAktenummer;
    r.akteNr = c.text;
    r.verzamelingen = {true, false, {1}};  // does not apply here
    EXPECT_EQ(Run(r), Sorted(c.expected)) << c.text;
    EXPECT_EQ(state.statements.Lines().size(), c.statements) << c.text;
    EXPECT_TRUE(port.logged("Akten in een verzameling hebben geen Merovald aktenummer.")) << c.text;
  }
  const QString error =
      "Het aktenummer kon niet worden omgezet in een interne code. Mogelijk is het niet volgens het standaard Merovald "
      "formaat, of is de gemeente niet aanwezig in de databank.";
  // Unknown codes, spaces instead of dashes, a missing number or part, an empty string, free text
  // and a four-letter code all give the same conversion error.
  for (const char* bad : {"XYZ-1850-1", "AAL 1850 123", "AAL-1850-", "AAL-1850", "", "geen akte", "ABCD-1850-1"}) {
    AdvSearchRequest r;
    r.page = apAktenummer;
    r.akteNr = bad;
    EXPECT_EQ(Refused(r), error) << bad;
  }
}

TEST_F(AdvSearchTest, PersonPagesAnswersWorkedOutByHand) {
  struct Case {
    const char* name;
    std::function<AdvSearchRequest()> request;
    QList<int> expected;
  };
  // lastRef 1 points the bride's surname at person 1, the groom given first. The groom's own
  // surname only has to be non-blank, so the operator alone decides between 18 and 10.
  auto identical = [](int op) {
    AdvPerson bride = P(6, "", "", op);
    bride.lastRef = 1;
    return Persons(2, {P(7, "", "", noNietBlanco), bride});
  };
  const std::vector<Case> cases = {
      {"groom and a partner", [] { return Persons(2, {P(7, "Peeters"), P(16, "", "Maria")}); }, {10}},
      {"bride's surname identical to the groom's", [=] { return identical(noIdentiekAan); }, {18}},
      {"bride's surname different from the groom's", [=] { return identical(noVerschillendVan); }, {10}},
      {"groom and two witnesses", [] { return Persons(5, {P(7, "Peeters"), P(20, "Claes"), P(20, "Smet")}); }, {13}},
      {"two witnesses are two rows",
       [] { return Persons(5, {P(20, "Claes"), P(20, "Claes")}); },
       {}},
      {"a witness of either marriage", [] { return Persons(5, {P(20, "Claes", "Karel")}); }, {13, 21}},
      {"godmother's first name identical to her proxy's",
       [] {
         // firstRef 1 compares the godmother's first name with that of person 1, the role-22
         // person named Smet, while her own surname criterion stays empty under noGelijkAan.
         AdvPerson meter = P(18, "", "", noGelijkAan, noIdentiekAan);
         meter.firstRef = 1;
         return Persons(4, {P(22, "Smet"), meter});
       },
       {12}},
      {"blank mother", [] { return Persons(4, {P(2, "", "", noBlanco)}); }, {20}},
      {"own condition OR",
       [] {
         // The references p1/P1 and the words or/AND NOT are accepted in either case, as these two
         // conditions show.
         AdvSearchRequest r = Persons(5, {P(7, "Janssens"), P(20, "Smet")});
         r.useCondition = true;
         r.condition = "p1 or p2";
         return r;
       },
       {13, 21}},
      {"own condition AND NOT",
       [] {
         AdvSearchRequest r = Persons(5, {P(7, "Janssens"), P(20, "Smet")});
         r.useCondition = true;
         r.condition = "P1 AND NOT P2";
         return r;
       },
       {21}},
      {"an own condition in parentheses stays inside the municipality",
       [] {
         // Parentheses in the own condition do not lift it out of the municipality: with Gent the
         // same persons that found 13 and 21 find nothing.
         AdvSearchRequest r = Persons(5, {P(7, "Janssens"), P(20, "Smet")});
         r.useCondition = true;
         r.condition = "(P1) OR P2";
         r.gemeenteCode = 2;
         r.gemeenteText = "Gent";
         return r;
       },
       {}},
      {"literal SQL appended",
       [] {
         AdvSearchRequest r = Persons(2, {P(7, "", "", noNietBlanco)});
         // Dates compare as numbers of the form yyyymmdd, so 18720000 keeps only marriages before
         // 1872, and 18 is the one left.
         r.useLiteral = true;
         r.literal = "AND huwDatum<18720000";
         return r;
       },
       {18}},
      {"deceased of a collection",
       [] {
         AdvSearchRequest r = Persons(9, {P(15, "Peeters")});
         r.verzamelingen = {true, false, {1}};
         return r;
       },
       {-10}},
      {"deceased outside a collection",
       [] {
         AdvSearchRequest r = Persons(9, {P(15, "Peeters")});
         r.verzamelingen = {true, true, {1}};
         return r;
       },
       {-18}},
      {"a mourning letter of a series searched by birth place",
       [] {
         AdvSearchRequest r = Persons(9, {P(15, "Peeters"), P(16, "Claes")});
         r.gemeenteCode = 1;
         r.gemeenteText = "Aalst";
         return r;
       },
       {-10}},
      {"accent-free", [] {
         // With the accent-free option on, the typed "Zoe" still finds record 18 under the plain
         // equality operators.
         AdvSearchRequest r = Persons(2, {P(6, "Janssens", "Zoe", noGelijkAan, noGelijkAan)});
         r.accentloos = true;
         return r;
       },
       {18}},
      {"only the literal statement, persons ignored",
       [] {
         AdvSearchRequest r = Persons(1, {});
         // The person list is empty and ignored. The statement must itself give the six grid
         // columns: ID, instantie, blad, datum, naam and voornaam.
         r.useLiteral = r.literalOnly = true;
         r.literal = "SELECT gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten WHERE "
                     "gebNaam='Maes'";
         return r;
       },
       {17}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.request()), Sorted(c.expected)) << c.name;
}

// A partner role (16) is searched through DBpartners joined under the alias p2, the alias of the
// second person, in the single marriage statement.
TEST_F(AdvSearchTest, PersonPagesLog) {
  Run(Persons(2, {P(7, "Peeters"), P(16, "", "Maria")}));
  EXPECT_TRUE(port.logged("BS Huwelijken: 1 resultaten"));
  ASSERT_EQ(state.statements.Lines().size(), 1);
  EXPECT_TRUE(state.statements.Lines()[0].contains("LEFT JOIN DBpartners AS p2"));
  AdvSearchRequest r = Persons(1, {});
  r.useLiteral = r.literalOnly = true;
  r.literal = "SELECT gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten";
  // A literal-only statement is logged under "MySQL" with its count, not under a table name.
  EXPECT_EQ(Run(r).size(), 3);
  EXPECT_TRUE(port.logged("MySQL 3 resultaten"));
}

// Every message here is compared exactly, including the trailing spaces at the end of two of them.
TEST_F(AdvSearchTest, PersonPagesRefusals) {
  EXPECT_EQ(Refused(Persons(2, {})),
            "Er zijn geen personen om een rol aan toe te voegen. De opdracht kan niet worden uitgevoerd.");
  EXPECT_EQ(Refused(Persons(2, {P(15, "Peeters")})), "Een opgegeven rol komt in de gevraagde akte niet voor.");
  EXPECT_EQ(Refused(Persons(2, {P(7, "Peeters"), P(6, "")})),
            "Eén or meerdere personen hebben geen familienaam én geen voornaam. ");
  AdvSearchRequest list = Persons(2, {P(7, "Peeters, Maes", "", noInDeLijst)});
  list.accentloos = true;
  EXPECT_EQ(Refused(list),
            "Een veld in de zoekopdracht bevat SQL jokers of accentloos zoeken staat aan. Deze opties zijn niet "
            "combineerbaar met een lijst van namen.");
  // Without a person, "Identiek aan" takes only a column name: a typed name never becomes SQL.
  AdvPerson typed = P(6, "Peeters' OR 1=1 --", "", noIdentiekAan);
  typed.lastRef = kNiemand;
  EXPECT_EQ(Refused(Persons(2, {typed})),
            "Bij \"Identiek aan\" en \"Verschillend van\" zonder persoon moet de naam een veldnaam zijn: letters, "
            "cijfers, \"_\" en \".\".");
  AdvSearchRequest r = Persons(5, {P(7, "Peeters")});
  r.useCondition = true;
  // "PX" is not a valid reference, and that is enough to refuse the whole condition.
  r.condition = "PX AND P1 AND P1";
  EXPECT_EQ(Refused(r), "Een referentie in de SQL instructie naar een persoon is onjuist. ");
  // None of these refusals asks a question first: each stops before any dialog.
  EXPECT_TRUE(port.questions.isEmpty());
}

TEST_F(AdvSearchTest, PersonPagesQuestions) {
  // The same role twice: Cancel (the default) stops, Ignore searches.
  AdvSearchRequest twoBrides = Persons(2, {P(6, "Maes"), P(6, "Janssens")});
  bool started = true;
  Run(twoBrides, &started);
  EXPECT_FALSE(started);
  EXPECT_EQ(port.questions, QStringList{"Dezelfde rol werd meerdere malen toegekend."});
  // Ignore lets the search run with both brides, but no fixture marriage matches two brides, so
  // the result is empty.
  port.answers = {Button::Ignore};
  EXPECT_EQ(Run(twoBrides), QList<int>{});

  // Wildcards under "Gelijk aan": Yes searches with "SQL" (and shows it), No compares literally.
  AdvSearchRequest wild = Persons(2, {P(7, "Pee%")});
  // Yes turns "Pee%" into a wildcard search that finds 10. No compares the text literally and
  // finds nothing. Cancel does not start the search.
  port.answers = {Button::Yes};
  EXPECT_EQ(Run(wild), QList<int>{10});
  port.answers = {Button::No};
  EXPECT_EQ(Run(wild), QList<int>{});
  port.answers = {Button::Cancel};
  Run(wild, &started);
  EXPECT_FALSE(started);
  AdvSearchRequest shown = Persons(2, {P(7, "Pee%")});
  port.answers = {Button::Yes};
  // A separate state and request keep the fixture's state untouched while the rewrite of the
  // operator to noSQL is checked.
  SearchState own;
  ASSERT_TRUE(StartAdvancedSearch(port, db, catalogs, shown, options, own, {-1}).started);
  EXPECT_EQ(shown.persons[0].lastOp, noSQL);

  // Not every person in the own condition.
  AdvSearchRequest partial = Persons(2, {P(7, "Peeters"), P(6, "Maes")});
  partial.useCondition = true;
  partial.condition = "P1";
  Run(partial, &started);
  EXPECT_FALSE(started);
  port.answers = {Button::Ignore};
  EXPECT_EQ(Run(partial), QList<int>{10});
}

TEST_F(AdvSearchTest, LiteralSqlIsReadOnlyAndAlone) {
  auto count = [&] { return file.Value("SELECT COUNT(*) FROM BSgeboorten").toInt(); };
  ASSERT_EQ(count(), 3);
  const QString error = "Er was een fout tijdens het zoeken in de databank.";
  // Appended: the statement runs read-only, and a second statement refuses the whole text.
  AdvSearchRequest appended = Persons(1, {P(1, "Maes")});
  appended.useLiteral = true;
  // Each tail adds a second statement. The search starts, then fails with one generic error, and
  // the log names the one-statement rule.
  for (const char* tail : {"; DELETE FROM BSgeboorten", "AND 1=1; DELETE FROM BSgeboorten;",
                           "AND gebID IN (SELECT gebID FROM BSgeboorten) ; UPDATE BSgeboorten SET gebNaam='X'"}) {
    appended.literal = tail;
    const SearchOutcome out = Raw(appended);
    EXPECT_TRUE(out.started) << tail;
    EXPECT_FALSE(out.status.ok()) << tail;
    EXPECT_EQ(port.errors, QStringList{error}) << tail;
    EXPECT_TRUE(port.logged("Er is slechts één SQL opdracht toegelaten.")) << tail;
  }
  // Alone: nothing but reading passes.
  AdvSearchRequest alone = Persons(1, {});
  alone.useLiteral = alone.literalOnly = true;
  for (const char* sql : {"DELETE FROM BSgeboorten", "UPDATE BSgeboorten SET gebNaam='X'",
                          "SELECT gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten; "
                          "DELETE FROM BSgeboorten",
                          "ATTACH DATABASE ':memory:' AS x", "PRAGMA writable_schema=1", "DROP TABLE BSgeboorten"}) {
    alone.literal = sql;
    const SearchOutcome out = Raw(alone);
    EXPECT_FALSE(out.status.ok()) << sql;
    EXPECT_EQ(port.errors, QStringList{error}) << sql;
  }
  // The row count and the name of 9 being unchanged show that none of the statements above wrote
  // anything.
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(file.Value("SELECT gebNaam FROM BSgeboorten WHERE gebID=9").toString(), "Peeters");
  // Afterwards the connection writes again.
  EXPECT_TRUE(IsOk(db.connection().Execute("UPDATE BSgeboorten SET gebBladNr='1' WHERE gebID=9")));

  // Rows without the grid's columns are refused and leave the grid as it was.
  Run(Dates(dsGebeurtenis, pdOp, "5 maart 1850"));
  ASSERT_EQ(state.results.rows.size(), 1);
  alone.literal = "SELECT gebID, gebNaam FROM BSgeboorten";
  SearchOutcome out = Raw(alone);
  EXPECT_FALSE(out.status.ok());
  EXPECT_EQ(port.errors,
            QStringList{"De opdracht geeft niet de kolommen van de resultatentabel: ID, instantie, blad, datum, naam en "
                        "voornaam."});
  EXPECT_EQ(Found(), QList<int>{9});
  // The marriage layout needs four name columns.
  alone.kind = 2;
  alone.literal = "SELECT huwID, huwInstantie, huwBladNr, huwDatum, huwNaamMan, huwVoornaamMan FROM BShuwelijken";
  out = Raw(alone);
  EXPECT_FALSE(out.status.ok());
  EXPECT_EQ(Found(), QList<int>{9});
  // A blank literal is refused before the search starts, with its own message.
  alone.literal = "  ";
  out = Raw(alone);
  EXPECT_FALSE(out.started);
  EXPECT_EQ(port.errors, QStringList{"Er is geen SQL opdracht om uit te voeren."});
}

// The simple search via StartSearch applies the same collection filter and logs that it searches
// only selected collections.
TEST_F(AdvSearchTest, VerzamelingenApplyToTheSimpleSearch) {
  SearchRequest r;
  r.person1.lastName = "Peeters";
  r.person1.role = 15;
  r.kind = 9;
  r.verzamelingen = {true, false, {1}};
  SearchState s;
  ASSERT_TRUE(StartSearch(port, db, catalogs, r, false, options, s, {-1}).started);
  ASSERT_EQ(s.results.rows.size(), 1);
  EXPECT_EQ(s.results.rows[0].id, -10);
  EXPECT_TRUE(port.logged("Er wordt slechts gezocht in geselecteerde verzamelingen."));
  // With no collection ticked, the simple search refuses in the same way as the advanced one.
  r.verzamelingen.checked.clear();
  port.errors.clear();
  EXPECT_FALSE(StartSearch(port, db, catalogs, r, false, options, s, {-1}).started);
  EXPECT_EQ(port.errors, QStringList{"Er werden geen verzamelingen geselecteerd. De operatie wordt geannuleerd."});
  // The page "Verzamelingen" leaves the search to the search page.
  AdvSearchRequest page;
  page.page = apVerzamelingen;
  // A request for the "Verzamelingen" page alone does not start a search.
  EXPECT_FALSE(StartAdvancedSearch(port, db, catalogs, page, options, s, {-1}).started);
}

}  // namespace
