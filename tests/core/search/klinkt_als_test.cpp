/*
 * Tests the "Klinkt als" operator on a fixture where several spellings share one name key. Id sets
 * worked out by hand are checked for roles, municipalities, couples, particles and first names.
 * Other tests check that the exact spelling ranks first, and that the "Gevonden als" column lists
 * the spellings that matched. Kept statements must run again read-only on a copy of the file, and
 * the command line must give the same results. The fixture is rebuilt for each test; Rows and Ids
 * run StartSearch and read the row ids from the shared state.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>

#include "search/simple_search.h"
#include "support/klinkt_fixture.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

QList<int> Sorted(QList<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Both the surname and the first name use the sounds-like operator, and an empty part adds no
// condition. Role 0 is what the "any person" case uses.
SearchRequest Klinkt(const QString& last, const QString& first = QString(), int role = 0) {
  SearchRequest r;
  r.person1.lastName = last;
  r.person1.lastOp = noKlinktAls;
  r.person1.firstName = first;
  r.person1.firstOp = noKlinktAls;
  r.person1.role = role;
  return r;
}

class KlinktAlsTest : public ::testing::Test {
 protected:
  // Each test fills and opens its own fixture, so no search state or file change carries over.
  void SetUp() override {
    test::FillKlinktFixture(file);
    file.Open(port, db, catalogs);
    options.groups = kGroupBS | kGroupPR | kGroupIM;
    options.birthPlaceOnly = false;
  }

  // The akte IDs of the rows a search gives, in the order of the results.
  QList<int> Rows(SearchRequest r, bool couple = false) {
    // Clears the port, so a failure message shows only the output of this search.
    port.lines.clear();
    const SearchOutcome out = StartSearch(port, db, catalogs, r, couple, options, state, {-1});
    EXPECT_TRUE(out.started);
    EXPECT_EQ(out.status.code(), 0) << port.texts().join('\n').toStdString();
    QList<int> ids;
    for (const SearchResultRow& row : state.results.rows) ids.append(row.id);
    return ids;
  }
  // Sorting turns the ordered rows into a set for comparison. Rows keeps the order for the ranking
  // test.
  QList<int> Ids(SearchRequest r, bool couple = false) { return Sorted(Rows(std::move(r), couple)); }

  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  SearchOptions options;
  SearchState state;
};

TEST_F(KlinktAlsTest, AnswersWorkedOutByHand) {
  struct Case {
    const char* name;
    std::function<SearchRequest()> request;
    bool couple;
    QList<int> expected;
  };
  const std::vector<Case> cases = {
      {"any person: every spelling, the families of a mourning letter",
       [] { return Klinkt("Peeters"); }, false, {9, 17, 25, 10, 18, 26, 11, 12, -10}},
      {"another spelling finds the same", [] { return Klinkt("piëters"); }, false, {9, 17, 25, 10, 18, 26, 11, 12, -10}},
      {"role Bruidegom", [] { return Klinkt("Peeters", QString(), kRoleGroom); }, false, {10, 18}},
      {"role Vader, surname and first name by their sound",
       [] { return Klinkt("Pieters", "Jan", kRoleFather); }, false, {17, 25, 10, 12}},
      {"first name alone", [] { return Klinkt(QString(), "Johannes"); }, false, {9, 18}},
      {"surname by its sound, first name equal",
       [] {
         SearchRequest r = Klinkt("Peeters", "Jan", kRoleDeceased);
         // Only the first name is switched to an exact match; the surname keeps its sound key.
         r.person1.firstOp = noGelijkAan;
         return r;
       },
       false, {11}},
      {"one municipality",
       [] {
         SearchRequest r = Klinkt("Peeters");
         r.gemeenteCode = 1;
         r.gemeenteText = "Aalst";
         return r;
       },
       false, {9, 17, 10, 26, 11, 12}},
      {"couple search with both persons by their sound",
       [] {
         SearchRequest r = Klinkt("Peters");
         r.person2Enabled = true;
         r.person2.lastName = "Van Dyck";
         r.person2.lastOp = noKlinktAls;
         return r;
       },
       true, {9, 17, 25, 10, 18, 11, 12}},
      {"two persons, a role and a side table",
       [] {
         SearchRequest r = Klinkt("Piëters", QString(), kRoleDeceased);
         r.person2Enabled = true;
         r.person2.lastName = "Vandijck";
         r.person2.lastOp = noKlinktAls;
         r.person2.role = kRolePartner;
         return r;
       },
       false, {11}},
      {"particles count", [] { return Klinkt("Velde"); }, false, {33}},
      {"with the particles", [] { return Klinkt("Van de Velde"); }, false, {34}},
      {"particles left out",
       [] {
         SearchRequest r = Klinkt("Velde");
         r.zonderVoorvoegsel = true;
         return r;
       },
       false, {33, 34}},
      {"a name that sounds like none", [] { return Klinkt("Mertens"); }, false, {}},
  };
  // Each request is built by a function, so every case starts from a fresh SearchRequest.
  for (const Case& c : cases) EXPECT_EQ(Ids(c.request(), c.couple), Sorted(c.expected)) << c.name;
}

TEST_F(KlinktAlsTest, ExactSpellingsComeFirst) {
  SearchRequest r = Klinkt("Pieters", QString(), 1);
  r.kind = 1;
  // All three rows share one key but are spelled "Pieters", "Peeters" and "Peters", per the grid
  // cases below. Typing "Pieters" ranks row 17 first; typing "PETERS" ranks row 25 first, so case
  // does not matter for the exact match.
  EXPECT_EQ(Rows(r), QList<int>({17, 9, 25}));
  r.person1.lastName = "PETERS";
  EXPECT_EQ(Rows(r), QList<int>({25, 9, 17}));
  // In marriages the bride's name counts as well as the groom's.
  r = Klinkt("Peeters", QString(), 8);
  r.kind = 2;
  // Rows 10 and 26 hold "Peeters" and row 18 "Pieters", so the exact spelling leads whichever
  // partner carries it.
  EXPECT_EQ(Rows(r), QList<int>({10, 26, 18}));
}

// The column "Gevonden als" shows, per row, the spellings of its akte and its side rows that
// sound like the names typed: the variant that matched, whichever role it stands in.
TEST_F(KlinktAlsTest, TheGridShowsTheSpellingsThatMatched) {
  using Spellings = std::map<int, QSet<QString>>;
  // Splits the comma-separated column into a set per akte id, which ignores order and repeats. It
  // also fails when the search finds nothing, so an empty map cannot pass by accident.
  auto found = [&](const SearchRequest& r) {
    EXPECT_FALSE(Rows(r).isEmpty());
    Spellings out;
    for (const SearchResultRow& row : state.results.rows) {
      const QStringList parts = row.gevondenAls.split(QStringLiteral(", "), Qt::SkipEmptyParts);
      out[row.id] = QSet<QString>(parts.begin(), parts.end());
    }
    return out;
  };
  struct Case {
    const char* name;
    std::function<SearchRequest()> request;
    Spellings expected;
  };
  const std::vector<Case> cases = {
      {"a surname: record columns of any role and the families of a mourning letter",
       [] { return Klinkt("Peeters"); },
       {{9, {"Peeters"}},
        {17, {"Pieters"}},
        {25, {"Peters"}},
        {10, {"Peeters"}},
        {18, {"Pieters"}},
        {26, {"Peeters"}},
        {11, {"Piëters"}},
        {12, {"Peeters", "Peters"}},
        {-10, {"Pieters"}}}},
      {"a surname with particles, also in a side row",
       [] { return Klinkt("Van Dyck"); },
       {{9, {"Van Dijck"}},
        {17, {"Vandyck"}},
        {25, {"Van Dyck"}},
        {10, {"Van Dijck", "Van Dyck"}},
        {18, {"Vandyck"}},
        {11, {"Van Dyck"}},
        {12, {"Van Dijck"}},
        {-10, {"Van Dyck"}}}},
      {"a first name", [] { return Klinkt(QString(), "Johannes"); }, {{9, {"Joannes"}}, {18, {"Joannes"}}}},
      {"particles left out",
       [] {
         SearchRequest r = Klinkt("Velde");
         r.zonderVoorvoegsel = true;
         return r;
       },
       {{33, {"Velde"}}, {34, {"Vandevelde", "Van den Velde"}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(found(c.request()), c.expected) << c.name;
    EXPECT_TRUE(state.results.HasMatchedSpellings()) << c.name;
  }

  // Other operators leave the column empty.
  SearchRequest equal = Klinkt("Peeters");
  // With an exact operator no spelling is recorded, so every set is empty and HasMatchedSpellings
  // is false.
  equal.person1.lastOp = noGelijkAan;
  const Spellings none = found(equal);
  for (const auto& [id, spellings] : none) EXPECT_TRUE(spellings.isEmpty()) << id;
  EXPECT_FALSE(state.results.HasMatchedSpellings());
}

// The statements kept for "Zoekopdracht opslaan" hold the names as typed and run again, also
// read-only as a saved search runs, on another file holding the keys.
TEST_F(KlinktAlsTest, KeptStatementsRunAgainElsewhere) {
  SearchRequest r = Klinkt("Peeters");
  const QList<int> found = Ids(r);
  const QStringList statements = state.statements.Statements();
  ASSERT_FALSE(statements.isEmpty());
  // The kept statement selects by the name key rather than listing the variants, so it runs on any
  // file holding the same Naamvarianten rows.
  EXPECT_TRUE(statements.join('\n').contains(
      "huwNaamMan IN (SELECT naam FROM Naamvarianten WHERE sleutel = 'PETER')"))
      << statements.join('\n').toStdString();

  const QString copy = file.path() + ".kopie";
  ASSERT_TRUE(QFile::copy(file.path(), copy));
  Database other;
  ASSERT_TRUE(IsOk(other.connection().Open(copy, false)));
  // The copy is opened with the read-only guard on. Each kept statement puts the akte id in its
  // first column, and together they must give the ids found.
  other.connection().SetReadOnlyGuard(true);
  QList<int> again;
  for (const QString& sql : statements) {
    Query q;
    ASSERT_TRUE(IsOk(other.connection().Select(sql, q))) << sql.toStdString();
    for (int i = 0; i < q.RecordCount(); ++i) again.append(q.Row(i).value(0).toInt());
  }
  EXPECT_EQ(Sorted(again), found);
  // Read-only stays read-only: neither the names nor their variants may be written.
  for (const char* sql : {"UPDATE BSgeboorten SET gebNaam='x'", "UPDATE sqlite_master SET sql=''",
                          "PRAGMA writable_schema=1", "DELETE FROM Naamvarianten",
                          "PRAGMA data_version=3"})
    EXPECT_FALSE(other.connection().ExecNative(sql).ok()) << sql;
  // The guard is lifted only to confirm that the refused update left no row changed.
  other.connection().SetReadOnlyGuard(false);
  Query rows;
  ASSERT_TRUE(IsOk(other.connection().Select("SELECT count(*) FROM BSgeboorten WHERE gebNaam='x'", rows)));
  EXPECT_EQ(rows.Field(0).toInt(), 0);
  other.connection().Close();
  QFile::remove(copy);
}

struct CliRun {
  int code = -1;
  QStringList lines;
  QString errors;
};

// Runs the built command-line program directly, waiting at most 60 seconds. Empty lines of its
// output are dropped before the ids are read.
CliRun Cli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(VUDAD_CLI), QStringList{"search"} + args);
  EXPECT_TRUE(p.waitForFinished(60000));
  CliRun r;
  r.code = p.exitCode();
  r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  r.errors = QString::fromUtf8(p.readAllStandardError());
  return r;
}

TEST(CmdSearchKlinktAls, TheCommandLineSearchesBySound) {
  test::CatalogDb file;
  test::FillKlinktFixture(file);
  struct Case {
    QStringList args;
    QList<int> expected;
  } cases[] = {
      {{"--naam", "Peters", "--naam-op", "klinkt", "--naam2", "Van Dyck", "--naam2-op", "klinkt", "--koppel"},
       {9, 17, 25, 10, 18, 11, 12}},
      {{"--naam", "Pieters", "--naam-op", "klinkt", "--voornaam", "Jan", "--voornaam-op", "klinkt", "--rol", "3"},
       {17, 25, 10, 12}},
      {{"--naam", "Peeters", "--naam-op", "klinkt", "--gemeente", "Aalst"}, {9, 17, 10, 26, 11, 12}},
      {{"--naam", "Velde", "--naam-op", "klinkt"}, {33}},
      {{"--naam", "Velde", "--naam-op", "klinkt", "--zonder-voorvoegsel"}, {33, 34}},
  };
  for (const Case& c : cases) {
    const CliRun r = Cli(QStringList{file.path()} + c.args);
    EXPECT_EQ(r.code, 0) << c.args.join(' ').toStdString() << "\n" << r.errors.toStdString();
    QList<int> ids;
    for (const QString& l : r.lines) ids.append(l.section('\t', 0, 0).toInt());
    EXPECT_EQ(Sorted(ids), Sorted(c.expected)) << c.args.join(' ').toStdString();
  }
  // The row text checks each column, including the matched spelling. The statement in stderr uses
  // the same key sub-select as the kept statements.
  const CliRun r = Cli({file.path(), "--naam", "Peeters", "--naam-op", "klinkt", "--rol", "7", "--sql"});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  // The last column is the spelling that matched.
  EXPECT_EQ(r.lines,
            QStringList({"10\t5\tAalst\tBS Huwelijken\tPeeters\tJan\tVan Dijck\tMaria\t1 januari 1855\tPeeters",
                         "18\t6\tGent\tBS Huwelijken\tPieters\tJoannes\tVandyck\tAnna\t1 januari 1856\tPieters"}));
  EXPECT_TRUE(r.errors.contains(
      "SELECT TOP 200 huwID, huwInstantie, huwBladNr, huwDatum, huwNaamMan, huwVoornaamMan, huwNaamVrouw, "
      "huwVoornaamVrouw FROM BShuwelijken  WHERE huwNaamMan IN (SELECT naam FROM Naamvarianten WHERE sleutel = "
      "'PETER')"))
      << r.errors.toStdString();
}

}  // namespace
