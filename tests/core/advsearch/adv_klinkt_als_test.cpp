// "Klinkt als" in the advanced search: the persons page and the request file of the command
// line, on the hand-worked fixture of the simple search.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <functional>

#include "advsearch/adv_request_json.h"
#include "advsearch/adv_search.h"
#include "support/klinkt_fixture.h"
#include "support/temp_db.h"

using namespace vudad;

namespace {

QList<int> Sorted(QList<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

AdvPerson P(int role, const QString& last, const QString& first = QString(), int lastOp = noKlinktAls,
            int firstOp = noKlinktAls) {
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

class AdvKlinktAlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FillKlinktFixture(file);
    file.Open(port, db, catalogs);
    options.groups = kGroupBS | kGroupPR | kGroupIM;
  }

  QList<int> Run(AdvSearchRequest r) {
    port.errors.clear();
    const SearchOutcome out = StartAdvancedSearch(port, db, catalogs, r, options, state, {-1});
    EXPECT_TRUE(out.started) << port.errors.join('\n').toStdString();
    EXPECT_TRUE(out.status.ok()) << port.errors.join('\n').toStdString();
    QList<int> ids;
    for (const SearchResultRow& row : state.results.rows) ids.append(row.id);
    return Sorted(ids);
  }

  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  SearchOptions options;
  SearchState state;
};

TEST_F(AdvKlinktAlsTest, PersonsPageAnswersWorkedOutByHand) {
  struct Case {
    const char* name;
    std::function<AdvSearchRequest()> request;
    QList<int> expected;
  };
  const std::vector<Case> cases = {
      {"groom and bride both by their sound",
       [] { return Persons(2, {P(kRoleGroom, "Pieters"), P(kRoleBride, "Van Dyck")}); }, {10, 18}},
      {"a father by surname and first name", [] { return Persons(1, {P(kRoleFather, "Peters", "Jan")}); }, {17, 25}},
      {"by sound and equal together",
       [] { return Persons(1, {P(kRoleFather, "Peters", "Jan", noGelijkAan, noGelijkAan), P(kRoleMother, "Vandijck")}); },
       {25}},
      {"one municipality",
       [] {
         AdvSearchRequest r = Persons(1, {P(1, "Peeters")});
         r.gemeenteCode = 1;
         r.gemeenteText = "Aalst";
         return r;
       },
       {9, 17}},
      {"the deceased and a partner in the side table",
       [] { return Persons(3, {P(kRoleDeceased, "Peeters"), P(kRolePartner, "Vandijck")}); }, {11}},
      {"particles count", [] { return Persons(2, {P(kRoleGroom, "Velde")}); }, {}},
      {"particles left out",
       [] {
         AdvSearchRequest r = Persons(2, {P(kRoleGroom, "Velde")});
         r.zonderVoorvoegsel = true;
         return r;
       },
       {34}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.request()), Sorted(c.expected)) << c.name;
  // The last search shows the spellings that matched, the earlier partner's among them.
  ASSERT_EQ(state.results.rows.size(), 1);
  EXPECT_EQ(state.results.rows[0].gevondenAls, "Vandevelde, Van den Velde");
}

TEST_F(AdvKlinktAlsTest, RequestFileNamesTheOperator) {
  struct Case {
    const char* json;
    int lastOp;
    bool core;
  } cases[] = {
      {R"({"pagina":"personen","soort":2,"personen":[{"naam":"Velde","naam_op":"klinkt","rol":7}]})", noKlinktAls,
       false},
      {R"({"pagina":"personen","soort":2,"zonder_voorvoegsel":true,"personen":[{"naam":"Velde","naam_op":10,"rol":7}]})",
       noKlinktAls, true},
      {R"({"pagina":"personen","soort":2,"personen":[{"naam":"Velde","naam_op":"Klinkt","rol":7}]})", noKlinktAls,
       false},
  };
  for (const Case& c : cases) {
    AdvSearchRequest r;
    QString error;
    ASSERT_TRUE(ReadAdvSearchRequest(c.json, catalogs, port, r, error)) << c.json << error.toStdString();
    ASSERT_EQ(r.persons.size(), 1);
    EXPECT_EQ(r.persons[0].lastOp, c.lastOp) << c.json;
    EXPECT_EQ(r.zonderVoorvoegsel, c.core) << c.json;
  }
  // An empty word is no operator.
  AdvSearchRequest r;
  QString error;
  EXPECT_FALSE(ReadAdvSearchRequest(R"({"pagina":"personen","personen":[{"naam":"X","naam_op":"","rol":0}]})",
                                    catalogs, port, r, error));
  EXPECT_EQ(NameOperatorOfWord(QString()), -1);
}

TEST(CmdSearchRequestKlinktAls, TheRequestFileSearchesBySound) {
  test::CatalogDb file;
  test::FillKlinktFixture(file);
  test::TempDir dir;
  const QString path = dir.path(QStringLiteral("request.json"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(R"({"pagina":"personen","soort":2,"zonder_voorvoegsel":true,
              "personen":[{"naam":"Velde","naam_op":"klinkt","rol":"Bruidegom"},
                          {"naam":"Maes","naam_op":"klinkt","voornaam":"Anna","voornaam_op":"gelijk","rol":6}]})");
  f.close();
  QProcess p;
  p.start(QStringLiteral(VUDAD_CLI), QStringList{"search", file.path(), "--request", path});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString errors = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            QStringList({"34\t8\tAalst\tBS Huwelijken\tVandevelde\tKarel\tMaes\tAnna\t1 januari 1858\tVandevelde, Maes, Van den Velde"}))
      << errors.toStdString();
}

}  // namespace
