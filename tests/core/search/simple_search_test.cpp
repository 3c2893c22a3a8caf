/*
 * Runs StartSearch end to end against a filled catalog file through a RecordingPort, then checks
 * the akte ids found, the log lines, the statement list, the result rows and counts, the questions
 * asked and the error messages. The fixture fills and opens the file before each test. Ids and
 * IdsOf clear the port's lines, start the search, require that it started with status 0, and
 * return the sorted row ids. In Memoriam rows carry negative ids, as row(-10) shows. Expected id
 * lists are written in table order and passed through Sorted before comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "search/simple_search.h"
#include "support/search_fixture.h"

using namespace vudad;

namespace {

class SimpleSearchTest : public ::testing::Test {
 protected:
  // The file must be filled before Open runs. The options enable all three groups and turn off
  // birthPlaceOnly for every test.
  void SetUp() override {
    test::FillSearchFixture(file);
    file.Open(port, db, catalogs);
    options.groups = kGroupBS | kGroupPR | kGroupIM;
    options.birthPlaceOnly = false;
  }

  // The akte IDs a search finds, sorted.
  QList<int> Ids(SearchRequest r, bool couple = false) { return IdsOf(r, couple); }
  // The same for a request the start checks may change.
  QList<int> IdsOf(SearchRequest& r, bool couple = false) {
    // Clearing the lines makes texts() reflect only this search, which
    // LogLinesCaptionAndStatements relies on.
    port.lines.clear();
    const SearchOutcome out = StartSearch(port, db, catalogs, r, couple, options, state, {-1});
    EXPECT_TRUE(out.started);
    // On a failing status, the logged texts are printed to show which statement went wrong.
    EXPECT_EQ(out.status.code(), 0) << port.texts().join('\n').toStdString();
    QList<int> ids;
    // The expected lists hold only the current search's ids, so a started search must leave only
    // its own rows here. The checks test shows that a search that does not start keeps the earlier
    // rows.
    for (const SearchResultRow& row : state.results.rows) ids.append(row.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // The fixture members live for the whole test, so state and port carry over between searches in
  // one test. The caption check after the second Ids call in LogLinesCaptionAndStatements depends
  // on this.
  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  SearchOptions options;
  SearchState state;
};

// Only person 1 is set. Role 0 means any person, and person 2 stays disabled unless a case turns
// it on.
SearchRequest Named(const QString& last, int op = noGelijkAan, const QString& first = QString(), int role = 0) {
  SearchRequest r;
  r.person1.lastName = last;
  r.person1.lastOp = op;
  r.person1.firstName = first;
  r.person1.role = role;
  return r;
}

// Takes the list by value so a braced literal can be sorted in place.
QList<int> Sorted(QList<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(SimpleSearchTest, AnswersWorkedOutByHand) {
  struct Case {
    const char* name;
    std::function<SearchRequest()> request;
    QList<int> expected;
  };
  const std::vector<Case> cases = {
      {"Gelijk aan, any person", [] { return Named("Peeters"); }, {9, 17, 10, 18, 11, 19, 12, -10, -18}},
      {"Gelijk aan ignores case", [] { return Named("PEETERS"); }, {9, 17, 10, 18, 11, 19, 12, -10, -18}},
      {"Bevat", [] { return Named("eter", noBevat); }, {9, 17, 10, 18, 11, 19, 12, -10, -18}},
      {"Begint met", [] { return Named("Jan", noBegintMet); }, {17, 33, 18, 12}},
      {"Eindigt op, earlier partner in the side-table", [] { return Named("sens", noEindigtOp); }, {17, 33, 18, 10, 12}},
      {"In de lijst, side-table rows too", [] { return Named("Maes, Smet,", noInDeLijst); }, {33, 10, 11, 19, 12, -10}},
      {"surname and first name (Bevat)", [] { return Named("Peeters", noGelijkAan, "Jan"); }, {9, 10, 11, 19, 12, -10}},
      {"É and é are one letter, e another", [] { return Named(QString::fromUtf8("éloi")); }, {41}},
      {"without accents no É", [] { return Named("Eloi"); }, {}},
      {"accent-free finds É",
       [] {
         // accentloos lets plain "Eloi" match the É row 41, which the case above it misses.
         SearchRequest r = Named("Eloi");
         r.accentloos = true;
         return r;
       },
       {41}},
      {"accent-free: ë, families and side-table",
       [] {
         SearchRequest r = Named("maes");
         r.accentloos = true;
         return r;
       },
       {33, 25, 10, 19, 12, -10}},
      {"accent-free: æ is one of the e letters",
       [] {
         // æ belongs to the e letters, so accent-free "Mes" finds akte 14.
         SearchRequest r = Named("Mes");
         r.accentloos = true;
         return r;
       },
       {14}},
      {"a decomposed é finds the composed one",
       [] { return Named(QString::fromUtf8("e\u0301loi")); },
       {41}},
      {"role Vader", [] { return Named("Peeters", noGelijkAan, QString(), 3); }, {9, 10, 11, 12}},
      {"role Bruid", [] { return Named("Peeters", noGelijkAan, QString(), 6); }, {18}},
      {"role Partner/Ex-partner", [] { return Named("Peeters", noGelijkAan, QString(), 16); }, {19}},
      {"role Plaatsvervanger van meter", [] { return Named("Smet", noGelijkAan, QString(), 22); }, {12}},
      {"one municipality, In Memoriam by birth place",
       [] {
         // The lower-case text still finds the In Memoriam row -10 through its birth place, just
         // as Gelijk aan ignores case for names.
         SearchRequest r = Named("Peeters");
         r.gemeenteCode = 1;
         r.gemeenteText = "aalst";
         return r;
       },
       {9, 17, 10, 11, 12, -10}},
      {"an unknown municipality",
       [] {
         SearchRequest r = Named("Peeters");
         r.gemeenteCode = 7;
         r.gemeenteText = "Nergens";
         return r;
       },
       {}},
      {"several municipalities",
       [] {
         SearchRequest r = Named("Peeters");
         r.gemeenteCode = kGemSelection;
         // The selection holds the codes, the names used for the In Memoriam place columns, and a
         // flag that excludes them. The next case sets that flag.
         r.selection = {{1, 2}, {"Aalst", "Gent"}, false};
         return r;
       },
       {9, 17, 10, 18, 11, 19, 12, -10, -18}},
      {"municipalities left out",
       [] {
         SearchRequest r = Named("Peeters");
         r.gemeenteCode = kGemSelection;
         // With the exclusion flag set, the ids left are the rows outside municipality 1, plus In
         // Memoriam rows -10 and -18.
         r.selection = {{1}, {"Aalst"}, true};
         return r;
       },
       {18, 19, -10, -18}},
      {"tijdens 1850",
       [] {
         SearchRequest r = Named("Peeters");
         r.dateEnabled = true;
         r.dateOp = doTijdens;
         r.year1 = "1850";
         return r;
       },
       {9}},
      {"voor 1850 (31 December 1849 is before)",
       [] {
         SearchRequest r = Named("Peeters");
         r.dateEnabled = true;
         r.dateOp = doVoor;
         // The spaces around the year are accepted. A record dated 31 December 1849 counts as
         // before 1850.
         r.year1 = " 1850 ";
         return r;
       },
       {17}},
      {"na 1899: the death date of In Memoriam",
       [] {
         SearchRequest r = Named("Peeters");
         r.dateEnabled = true;
         r.dateOp = doNa;
         // For In Memoriam the date compared is the death date, so only -10 falls after 1899.
         r.year1 = "1899";
         return r;
       },
       {-10}},
      {"tussen 1850 en 1860, both years included",
       [] {
         SearchRequest r = Named("Peeters");
         r.dateEnabled = true;
         r.dateOp = doTussen;
         r.year1 = "1850";
         r.year2 = "1860";
         return r;
       },
       {9, 10, 11, 12}},
      {"birth place: births by municipality, the others by the place columns",
       [] {
         SearchRequest r = Named("Peeters");
         r.placeEnabled = true;
         r.placeKind = kPlaceBirth;
         // Only the first place is filled for a birth place. The result keeps aktes 10 and 11.
         r.places = {"Gent", "", ""};
         return r;
       },
       {10, 11}},
      {"residence",
       [] {
         SearchRequest r = Named("Peeters");
         r.placeEnabled = true;
         r.placeKind = kPlaceResidence;
         // For a residence only the second place is given.
         r.places = {"", "Heide", ""};
         return r;
       },
       {12}},
      {"place of death",
       [] {
         SearchRequest r = Named("Peeters");
         r.placeEnabled = true;
         r.placeKind = kPlaceDeath;
         // All three places are filled, but with kPlaceDeath only In Memoriam row -18 matches.
         r.places = {"Gent", "Kerkstraat", "Brugge"};
         return r;
       },
       {-18}},
      {"a second person in the same akte",
       [] {
         SearchRequest r = Named("Peeters");
         // person2Enabled must be set for person2's name to be used. Both persons must then be
         // found in the same akte.
         r.person2Enabled = true;
         r.person2.lastName = "Maes";
         return r;
       },
       {10, 19, 12, -10}},
      {"person 1 without a name, person 2 named",
       [] {
         SearchRequest r = Named("");
         r.person2Enabled = true;
         r.person2.lastName = "Smet";
         return r;
       },
       {11, 12}},
  };
  // Each case starts from a fresh request. The fixture state is reused, and Ids resets only the
  // port's lines.
  for (const Case& c : cases) EXPECT_EQ(Ids(c.request()), Sorted(c.expected)) << c.name;
}

TEST_F(SimpleSearchTest, LogLinesCaptionAndStatements) {
  SearchRequest r = Named("Peeters");
  r.gemeenteCode = 1;
  r.gemeenteText = "Aalst";
  // The expected ids here are {9, 17, 10, 11, 12, -10}, six rows, which is where the caption count
  // of 6 below comes from.
  Ids(r);
  const QStringList lines = port.texts();
  // Every table is logged with its count, including tables with 0 results.
  for (const char* line : {"BS Geboorten: 2 resultaten", "BS Huwelijken: 1 resultaten", "BS Overlijdens: 1 resultaten",
                           "PR Dopen: 1 resultaten", "PR Huwelijken: 0 resultaten", "PR Begrafenissen: 0 resultaten",
                           "IM Rouwbrieven: 1 resultaten", "IM Bidprenten: 0 resultaten"})
    EXPECT_TRUE(lines.contains(line)) << line << "\n" << lines.join('\n').toStdString();
  // A timing line is logged after the per-table counts and must be the last line.
  EXPECT_TRUE(lines.last().contains(" - Tijd nodig voor deze operatie:")) << lines.last().toStdString();
  EXPECT_EQ(state.results.TabCaption(), "Nieuwe resultaten (6)");
  // The chosen municipality and the office the In Memoriam statements name head the
  // statements; the statements follow in order.
  ASSERT_EQ(state.statements.Lines().size(), 10);
  // 10 lines: two header lines, the municipality and the In Memoriam office, then one statement
  // for each of the eight logged tables.
  EXPECT_EQ(state.statements.Lines()[0], "#1=Aalst");
  EXPECT_EQ(state.statements.Lines()[1], "#I4=Rouwbrieven Vlaanderen:Reeks A");
  EXPECT_TRUE(state.statements.Lines()[2].startsWith("SELECT TOP 200 gebID"));
  // The grid rows: municipality or collection, kind, names, date.
  const auto row = [&](int id) {
    for (const SearchResultRow& x : state.results.rows)
      if (x.id == id) return x;
    return SearchResultRow();
  };
  EXPECT_EQ(row(10).gemeente, "Aalst");
  EXPECT_EQ(row(10).soort, "BS Huwelijken");
  EXPECT_EQ(row(10).naam2, "Maes");
  EXPECT_EQ(row(10).voornaam2, "Anna");
  EXPECT_EQ(row(10).datum, 18550505);
  EXPECT_EQ(row(10).blad, "7");
  EXPECT_EQ(row(-10).gemeente, "Rouwbrieven Vlaanderen");
  EXPECT_EQ(row(-10).soort, "IM Rouwbrieven");
  EXPECT_EQ(row(-10).datum, 19010101);
  EXPECT_EQ(row(12).soort, "PR Dopen");
  // Counted per municipality and kind; the collection's akte has no municipality.
  ASSERT_GT(state.results.counts.size(), 2);
  // Counts are kept per municipality code. Index 2 stays all zero because nothing found lies in
  // that municipality.
  EXPECT_EQ(state.results.counts[1], (TResultCount{3, 1, 1}));
  EXPECT_EQ(state.results.counts[2], (TResultCount{0, 0, 0}));

  // No rows: the caption without a count.
  Ids(Named("Nobody"));
  // With no rows the caption loses its count.
  EXPECT_EQ(state.results.TabCaption(), "Nieuwe resultaten");
}

TEST_F(SimpleSearchTest, CoupleSearchLabelsItsRolePairs) {
  SearchRequest r = Named("Peeters");
  r.person2Enabled = true;
  r.person2.lastName = "Maes";
  // The couple flag switches to the role-pair statements. The ids found equal those of the same
  // two persons searched without it.
  EXPECT_EQ(Ids(r, true), Sorted({10, 19, 12, -10}));
  const QStringList lines = port.texts();
  for (const char* line : {"BS Geboorten (ouders van kind): 0 resultaten", "BS Huwelijken (bruid & bruidegom): 1 resultaten",
                           "BS Overlijdens (overlijden van vrouw, man is partner): 1 resultaten",
                           "PR Dopen (ouders van kind): 1 resultaten",
                           "IM Rouwbrieven (persoon 1 is overleden, persoon 2 is partner): 1 resultaten"})
    EXPECT_TRUE(lines.contains(line)) << line;
}

TEST_F(SimpleSearchTest, OptionalCharactersAfterTheWildcardQuestion) {
  // Yes: the operator becomes SQL and the underscore stands for any letter.
  port.answers = {Button::Yes};
  SearchRequest r = Named("Jan?sens");
  // IdsOf takes the request by reference, so the operator change made by StartSearch can be
  // checked on r afterwards.
  EXPECT_EQ(IdsOf(r), Sorted({17, 33, 18, 12}));
  EXPECT_EQ(r.person1.lastOp, noSQL);
  EXPECT_EQ(port.questions, QStringList({"Een veld in de zoekopdracht bevat SQL jokers. Opdracht veranderen naar SQL?"}));
  // No: "=" against Jan_sens (the underscore as written) and Jansens.
  port.answers = {Button::No};
  r = Named("Jan?sens");
  EXPECT_EQ(IdsOf(r), QList<int>({33}));
  EXPECT_EQ(r.person1.lastOp, noGelijkAan);
}

TEST_F(SimpleSearchTest, TheLimitAppliesPerTable) {
  SearchRequest r = Named("Peeters");
  r.limitText = "1";
  // limitText "1" takes one row from each table that has a Peeters row, giving 5 instead of all 9.
  EXPECT_EQ(Ids(r).size(), 5);  // births, marriages, deaths, baptisms, mourning letters: one each
  // With the limit disabled, the limit text is ignored.
  r.limitEnabled = false;
  EXPECT_EQ(Ids(r).size(), 9);
}

TEST_F(SimpleSearchTest, ChecksStopTheSearchWithTheirMessage) {
  struct Case {
    const char* name;
    std::function<void(SearchRequest&)> change;
    bool couple;
    QString message;
  };
  // The same message is expected both for a wildcard inside a list and for accent-free search
  // combined with a list.
  const QString listMessage =
      "Een veld in de zoekopdracht bevat SQL jokers of accentloos zoeken staat aan. Deze opties zijn niet combineerbaar "
      "met een lijst van namen.";
  const std::vector<Case> cases = {
      {"couple without person 2", [](SearchRequest&) {}, true,
       "Deze zoekopdracht vereist de familienamen van twee personen waarvan aanvaard wordt dat persoon 1 mannelijk is, "
       "en persoon 2 vrouwelijk."},
      {"couple without the second surname",
       [](SearchRequest& r) {
         r.person2Enabled = true;
         r.person2.firstName = "Anna";
       },
       true,
       "Deze zoekopdracht vereist de familienamen van twee personen waarvan aanvaard wordt dat persoon 1 mannelijk is, "
       "en persoon 2 vrouwelijk."},
      {"person 2 without names", [](SearchRequest& r) { r.person2Enabled = true; }, false,
       "Er wordt gezocht naar een tweede persoon, maar zowel de familienaam als een voornaam ontbreken."},
      {"a list with a wildcard",
       [](SearchRequest& r) {
         r.person1.lastName = "Peet%, Maes";
         r.person1.lastOp = noInDeLijst;
       },
       false, listMessage},
      {"a list with accent-free search",
       [](SearchRequest& r) {
         r.person1.firstOp = noInDeLijst;
         r.accentloos = true;
       },
       false, listMessage},
      {"year not a number",
       [](SearchRequest& r) {
         r.dateEnabled = true;
         r.year1 = "18x0";
       },
       false, "\"Zoeken beperken\" is aan, maar het jaar is niet herkenbaar als een getal."},
      {"second year missing for tussen",
       [](SearchRequest& r) {
         r.dateEnabled = true;
         r.dateOp = doTussen;
         r.year1 = "1850";
       },
       false, "\"Zoeken beperken\" is aan, maar het jaar is niet herkenbaar als een getal."},
      {"a year with SQL after it",
       [](SearchRequest& r) {
         r.dateEnabled = true;
         r.year1 = "1850 OR 1=1";
       },
       false, "\"Zoeken beperken\" is aan, maar het jaar is niet herkenbaar als een getal."},
      {"limit not a number",
       [](SearchRequest& r) { r.limitText = "2OO"; },
       false, "\"Resultaten beperken\" is aan, maar het gegeven aantal is niet herkenbaar als een getal."},
      {"limit 0", [](SearchRequest& r) { r.limitText = "0"; }, false,
       "\"Resultaten beperken\" is aan, maar het gegeven aantal is niet herkenbaar als een getal."},
      {"negative limit", [](SearchRequest& r) { r.limitText = "-5"; }, false,
       "\"Resultaten beperken\" is aan, maar het gegeven aantal is niet herkenbaar als een getal."},
  };
  // A planted row with id 99 makes it possible to check that a rejected search leaves the grid
  // unchanged.
  for (const Case& c : cases) {
    SearchRequest r = Named("Peeters");
    c.change(r);
    port.errors.clear();
    SearchResultRow earlier;
    earlier.id = 99;
    state.results.rows = {earlier};
    const SearchOutcome out = StartSearch(port, db, catalogs, r, c.couple, options, state, {-1});
    EXPECT_FALSE(out.started) << c.name;
    EXPECT_EQ(port.errors, QStringList({c.message})) << c.name;
    // The grid is left as it was.
    EXPECT_EQ(state.results.rows.size(), 1) << c.name;
  }
  // Cancel at the wildcard question stops without a message.
  port.errors.clear();
  // Cancel at the wildcard question stops the search without showing an error.
  port.answers = {Button::Cancel};
  SearchRequest r = Named("Pe_ters");
  EXPECT_FALSE(StartSearch(port, db, catalogs, r, false, options, state, {-1}).started);
  EXPECT_TRUE(port.errors.isEmpty());
  // A second start while one runs is ignored.
  state.searching = true;
  r = Named("Peeters");
  EXPECT_FALSE(StartSearch(port, db, catalogs, r, false, options, state, {-1}).started);
}

TEST_F(SimpleSearchTest, AFailingStatementKeepsTheRowsFoundBefore) {
  // Without the burials table the sixth statement fails; the tables before it stay.
  file.Exec("DROP TABLE PRbegraven");
  SearchRequest r = Named("Peeters");
  const SearchOutcome out = StartSearch(port, db, catalogs, r, false, options, state, {-1});
  EXPECT_TRUE(out.started);
  // The search counts as started, but its status reports the query failure and one error message
  // is shown.
  EXPECT_EQ(out.status.code(), kStatusQueryFailed);
  EXPECT_EQ(port.errors, QStringList({"Er was een fout tijdens het zoeken in de databank."}));
  QList<int> ids;
  for (const SearchResultRow& row : state.results.rows) ids.append(row.id);
  // The rows from the five tables before the failing one are kept.
  EXPECT_EQ(Sorted(ids), Sorted({9, 17, 10, 18, 11, 19, 12}));
  // The statements after the failure never run, so no In Memoriam table is logged.
  EXPECT_FALSE(port.logged("IM Rouwbrieven"));
}

}  // namespace
