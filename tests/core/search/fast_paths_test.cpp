/*
 * Builds one generated database in two copies and checks that searches give the same akte ids on
 * both. The plain copy has no extra indexes; the indexed copy has the name, municipality and
 * substring indexes. The suite setup creates both files once. Side opens one file with its
 * catalogs and runs SimpleSearch, returning the sorted distinct ids, and optionally the statements
 * or the query plans written to a log. Other tests check that a stop request aborts a search and
 * leaves the connection usable. They also check which table a plan starts from, and that
 * side-table names are read from covering indexes, which SetNameIndexes rebuilds when an older
 * index lacks the akte column.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "base/recording_port.h"
#include "catalog/catalogs.h"
#include "generate_database.h"
#include "search/simple_search.h"
#include "sql/jet_sql.h"
#include "sql/open_database.h"
#include "sql/schema_info.h"
#include "sql/substring_index.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// One generated database twice: plain, and with the name, municipality and substring indexes.
// Whatever path the engine takes, a search must find the same aktes.
class FastPaths : public ::testing::Test {
 protected:
  // Runs once per suite, so the costly 25000-akte generation is shared by every test. The indexed
  // file is a byte copy of the plain one, so both hold identical data before indexes are added.
  static void SetUpTestSuite() {
    dir = new test::TempDir;
    RecordingPort port;
    bench::GeneratorSizes sizes;
    sizes.gemeenten = 40;
    sizes.tafels = 120;
    sizes.aktes = 25000;
    sizes.persons = true;
    plain = dir->path("plain.mdb");
    indexed = dir->path("indexed.mdb");
    ASSERT_EQ(bench::GenerateDatabase(plain, sizes, port), 0) << port.texts().join('\n').toStdString();
    ASSERT_TRUE(QFile::copy(plain, indexed));
    Database db;
    ASSERT_TRUE(IsOk(db.connection().Open(indexed, false)));
    db.SetNameIndexes(port, true, 1 | 2 | kSubstringIndexes);
    // Any error while building the indexes stops the suite. Without the indexes, both sides would
    // take the same plain paths and the comparison would prove nothing.
    ASSERT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
  }
  static void TearDownTestSuite() { delete dir; }

  struct Side {
    RecordingPort port;
    Database db;
    Catalogs catalogs;
    // A failed open or catalog load is only recorded, and the Side is still built, so the later
    // searches report their own failures.
    explicit Side(const QString& path) {
      Status status;
      status = OpenDatabaseFile(port, db, path);
      EXPECT_EQ(status.code(), 0);
      status = LoadCatalogs(port, db, catalogs);
      EXPECT_EQ(status.code(), 0);
    }
    // Searches the three groups with birthPlaceOnly off. Duplicates are dropped after sorting, so
    // two rows for the same akte count once and the result compares as a set. The statements are
    // returned only when asked for.
    QList<int> Ids(const SearchRequest& request, bool couple, QStringList* statements = nullptr) {
      SearchOptions options;
      options.groups = kGroupBS | kGroupPR | kGroupIM;
      options.birthPlaceOnly = false;
      SearchState state;
      const SearchOutcome out = SimpleSearch(port, db, catalogs, request, couple, options, state, {-1});
      EXPECT_TRUE(out.started && out.status.ok()) << port.texts().join('\n').toStdString();
      QList<int> ids;
      for (const SearchResultRow& r : state.results.rows) ids.append(r.id);
      std::sort(ids.begin(), ids.end());
      ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
      if (statements) *statements = state.statements.Statements();
      return ids;
    }
    // The plans of the statements a search ran.
    QString PlansOf(const SearchRequest& request) {
      // The log is removed first, so the text read back holds only the plans of this search.
      const QString log = dir->path("plans.txt");
      QFile::remove(log);
      db.connection().SetPlanLogFile(log);
      Ids(request, false);
      // An empty path stops the logging, so later searches on this connection do not write to the
      // file.
      db.connection().SetPlanLogFile(QString());
      QFile f(log);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      return QString::fromUtf8(f.readAll());
    }
  };

  static test::TempDir* dir;
  static QString plain, indexed;
};
test::TempDir* FastPaths::dir = nullptr;
QString FastPaths::plain, FastPaths::indexed;

// Fills person1 only. The result limit is switched off so that both sides return every match; a
// capped first part could differ between plans.
SearchRequest Request(const QString& last, int lastOp, const QString& first = QString(), int firstOp = noBevat,
                      int role = 0) {
  SearchRequest r;
  r.person1 = {last, first, lastOp, firstOp, role};
  r.limitEnabled = false;
  return r;
}

TEST_F(FastPaths, IndexedSearchesFindWhatThePlainOnesFind) {
  // Produces the same generated surname list as names[300] and names[3000], used here as a
  // mid-frequency and a rare surname beside the common "Peeters".
  const QStringList names = bench::MakeSurnames(30000, 42).names();
  const QString mid = names[300], rare = names[3000];
  struct Case {
    QString name;
    SearchRequest request;
    bool couple = false;
  };
  QList<Case> cases;
  auto add = [&](const QString& name, SearchRequest r, bool couple = false) { cases.append({name, std::move(r), couple}); };
  // Every surname is tried with each operator on a slice of it. For "Peeters" the begins, contains
  // and ends cases search "Peet", "eete" and "ters".
  for (const QString& n : {QString("Peeters"), mid, rare}) {
    add("gelijk " + n, Request(n, noGelijkAan));
    add("gelijk + voornaam " + n, Request(n, noGelijkAan, "Maria"));
    add("begint " + n, Request(n.left(4), noBegintMet));
    add("bevat " + n, Request(n.mid(1, 4), noBevat));
    add("eindigt " + n, Request(n.right(4), noEindigtOp));
    SearchRequest a = Request(n, noGelijkAan);
    a.accentloos = true;
    add("accentloos " + n, a);
    SearchRequest b = Request(n.mid(1, 4), noBevat);
    b.accentloos = true;
    add("accentloos bevat " + n, b);
  }
  add("lijst", Request("Peeters, Maes, " + rare, noInDeLijst));
  add("sql", Request("P_et%rs", noSQL));
  add("van den", Request("Van den", noBegintMet));
  add("apostrophe", Request("D'H", noBegintMet));
  add("rol bruidegom", Request("Janssens", noGelijkAan, QString(), noBevat, 7));
  add("rol partner", Request("Maes", noGelijkAan, QString(), noBevat, 16));
  add("rol getuige bevat", Request("ssen", noEindigtOp, QString(), noBevat, 20));
  add("rol peter", Request(mid, noGelijkAan, QString(), noBevat, 17));
  add("voornaam gelijk", Request(QString(), noGelijkAan, QString::fromUtf8("Amélie"), noGelijkAan));
  add("voornaam bevat", Request(QString(), noGelijkAan, "ria", noBevat));
  add("voornaam begint", Request(QString(), noGelijkAan, "Jo", noBegintMet));
  SearchRequest one = Request("Peeters", noGelijkAan);
  one.gemeenteCode = 3;
  // A temporary Side on the plain file supplies the catalog name of municipality 3, so the request
  // carries a matching code and text.
  one.gemeenteText = Side(plain).catalogs.gemeenten.Naam(3);
  add("een gemeente", one);
  // Several municipalities, and a couple in one: statements that may start from the aktes.
  SearchRequest several = Request("Peeters", noGelijkAan);
  several.gemeenteCode = kGemSelection;
  several.selection.ids = {1, 2, 3};
  several.selection.names = {"a", "b", "c"};
  add("drie gemeenten", several);
  SearchRequest coupleThere = Request("Peeters", noGelijkAan);
  coupleThere.person2Enabled = true;
  coupleThere.person2.lastName = "Maes";
  coupleThere.person2.lastOp = noGelijkAan;
  coupleThere.gemeenteCode = 3;
  coupleThere.gemeenteText = one.gemeenteText;
  // The same request runs twice: as a couple, and as two independent persons.
  add("koppel in een gemeente", coupleThere, true);
  add("twee personen in een gemeente", coupleThere);
  SearchRequest period = Request("Janssens", noBevat);
  period.dateEnabled = true;
  period.dateOp = doTussen;
  period.year1 = "1850";
  period.year2 = "1870";
  add("periode", period);
  SearchRequest place = Request("Maes", noGelijkAan);
  place.placeEnabled = true;
  place.placeKind = kPlaceBirth;
  place.places = {one.gemeenteText, "", ""};
  add("geboorteplaats", place);
  SearchRequest two = Request("Peeters", noGelijkAan);
  two.person2Enabled = true;
  two.person2.lastName = "Janssens";
  two.person2.lastOp = noGelijkAan;
  add("twee personen", two);
  add("koppel", two, true);
  SearchRequest twoBevat = Request("eter", noBevat);
  twoBevat.person2Enabled = true;
  twoBevat.person2.lastName = "ssen";
  twoBevat.person2.lastOp = noEindigtOp;
  add("twee personen bevat", twoBevat);

  // The plain side gives the expected ids, and the indexed side must equal them. Only the indexed
  // side's statements are collected.
  Side a(plain), b(indexed);
  int nonEmpty = 0;
  QStringList translated;
  const SchemaInfo schema = b.db.connection().Schema();
  for (const Case& c : cases) {
    QStringList statements;
    const QList<int> expected = a.Ids(c.request, c.couple);
    EXPECT_EQ(b.Ids(c.request, c.couple, &statements), expected) << c.name.toStdString();
    nonEmpty += expected.isEmpty() ? 0 : 1;
    // Each statement is translated with the indexed file's schema into the SQL the connection
    // runs, so the checks below can see which operators were used.
    for (const QString& s : statements) translated.append(TranslateJetSql(s, &schema));
  }
  // The comparison means something: most requests find aktes, and the fast paths were taken.
  EXPECT_GE(nonEmpty, cases.size() - 4);
  // At least one statement must use MATCH and one a ">= '" string range. If neither appears, the
  // indexed side used none of the paths the indexes exist for.
  EXPECT_TRUE(std::any_of(translated.begin(), translated.end(), [](const QString& s) { return s.contains("MATCH"); }));
  EXPECT_TRUE(std::any_of(translated.begin(), translated.end(), [](const QString& s) { return s.contains(">= '"); }));
}

TEST_F(FastPaths, AfbrekenStopsARunningSearch) {
  Side a(plain);
  SearchOptions options;
  options.groups = kGroupBS | kGroupPR | kGroupIM;
  SearchState state;
  // The person presses "Afbreken" at once; every step of the engine looks.
  a.port.abortAtCall = 1;
  const SearchOutcome out = SimpleSearch(a.port, a.db, a.catalogs, Request("zzq", noBevat), false, options, state,
                                         {/*progressAfterMs*/ -1, /*pollMs*/ 0});
  EXPECT_TRUE(out.started);
  EXPECT_EQ(out.status.code(), kStatusSearchAborted);
  EXPECT_TRUE(a.port.logged("De zoekopdracht werd afgebroken."));
  EXPECT_TRUE(a.port.errors.isEmpty());
  EXPECT_TRUE(state.results.rows.isEmpty());
  // The connection works as before afterwards.
  a.port.abortAtCall = 0;
  // Resetting abortAtCall lets an ordinary search on the same connection and state succeed and
  // fill rows again.
  EXPECT_EQ(SimpleSearch(a.port, a.db, a.catalogs, Request("Peeters", noGelijkAan), false, options, state, {-1}).status.code(), 0);
  EXPECT_FALSE(state.results.rows.isEmpty());
}

}  // namespace

// A common name in one municipality starts from the municipality's aktes; a rare one, or a
// search in every municipality, from the name. The comparison above shows that both ways
// find the same aktes.
TEST_F(FastPaths, ACommonNameInASmallMunicipalityStartsFromItsAktes) {
  Side b(indexed);
  const QStringList names = bench::MakeSurnames(30000, 42).names();
  // Returns true when the plan cross-joins DBpersonen with a forced index. In SQLite a CROSS JOIN
  // keeps the written table order, so the aktes are read before the persons.
  auto writtenOrder = [&](const QString& name, int gemeenteCode) {
    SearchRequest r = Request(name, noGelijkAan);
    r.gemeenteCode = gemeenteCode;
    if (gemeenteCode > 0) r.gemeenteText = b.catalogs.gemeenten.Naam(gemeenteCode);
    const QString plans = b.PlansOf(r);
    // Either join form must be present, so that a false result means the other order and not a
    // plan without the persons table.
    EXPECT_TRUE(plans.contains("INNER JOIN DBpersonen") || plans.contains("CROSS JOIN DBpersonen")) << name.toStdString();
    return plans.contains("CROSS JOIN DBpersonen AS p1 INDEXED BY");
  };
  EXPECT_TRUE(writtenOrder("Peeters", 3));
  EXPECT_FALSE(writtenOrder(names[3000], 3));
  EXPECT_FALSE(writtenOrder("Peeters", kGemAll));
}

// The persons and partners named in a search are found in their name index alone, which
// holds the akte they belong to, and "Klinkt als" finds the families of the In Memoriam
// documents through an index too; a file whose index was made without the akte gets it anew
// with the name indexes.
TEST_F(FastPaths, TheSideTablesNamesAreLookedUpInTheirIndexAlone) {
  {
    Side b(indexed);
    // "COVERING INDEX" in the plan means the persons and partners are read from prsNaamIdx and
    // parNaamIdx without touching their tables.
    const QString plans = b.PlansOf(Request("Peeters", noGelijkAan));
    EXPECT_TRUE(plans.contains("SEARCH p1 USING COVERING INDEX prsNaamIdx")) << plans.toStdString();
    EXPECT_TRUE(plans.contains("SEARCH p1 USING COVERING INDEX parNaamIdx")) << plans.toStdString();
    const QString sounding = b.PlansOf(Request("Peeters", noKlinktAls));
    EXPECT_TRUE(sounding.contains("Veldvarianten")) << sounding.toStdString();
    // The pattern needs a line break right after the table name, so only a bare full scan fails
    // the check and a "SCAN ... USING INDEX" line does not.
    for (const char* table : {"IMrouwbrieven", "IMbidprenten"})
      EXPECT_FALSE(sounding.contains(QRegularExpression(QStringLiteral("SCAN %1\\n").arg(table))))
          << table << "\n" << sounding.toStdString();
  }
  // A fresh copy of the plain file gets a prsNaamIdx on name and first name only, as an older file
  // would have it. SetNameIndexes must then rebuild that index with the akte column.
  const QString older = dir->path("older.mdb");
  ASSERT_TRUE(QFile::copy(plain, older));
  RecordingPort port;
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Open(older, false)));
  ASSERT_TRUE(IsOk(db.connection().ExecNative("CREATE INDEX prsNaamIdx ON DBpersonen(prsNaam, prsVoornaam)")));
  ASSERT_FALSE(db.IndexHolds("prsNaam", "prsRef", "DBpersonen"));
  db.SetNameIndexes(port, true, 1);
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
  EXPECT_TRUE(db.IndexHolds("prsNaam", "prsRef", "DBpersonen"));
  EXPECT_TRUE(db.IndexHolds("prsNaam", "prsType", "DBpersonen"));
  EXPECT_TRUE(db.IndexHolds("parNaam", "parRef", "DBpartners"));
  EXPECT_TRUE(db.IndexHolds("gebNaam", "gebVoornaam", "BSgeboorten"));
  // The main table's name index holds the first name, but not the id.
  EXPECT_FALSE(db.IndexHolds("gebNaam", "gebID", "BSgeboorten"));
}
