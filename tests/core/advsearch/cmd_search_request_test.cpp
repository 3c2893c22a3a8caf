#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "support/adv_search_fixture.h"
#include "support/cli_run.h"

using namespace vudad;

namespace {

using test::CliRun;

class CmdSearchRequest : public ::testing::Test {
 protected:
  // The fixture is refilled before each test, so every test starts from the same rows.
  void SetUp() override { test::FillAdvSearchFixture(file); }

  // vudad-cli search on the fixture with a request file holding `json`.
  CliRun Cli(const QByteArray& json, const QStringList& more = {}) {
    // The counter gives each call a new file name, so no request file is reused within a test.
    const QString path = dir.path(QStringLiteral("request%1.json").arg(++files));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(json);
    f.close();
    return test::Cli(QStringList{"search", file.path(), "--request", path} + more);
  }

  // Sorting makes the comparison independent of the order in which tables and rows are printed.
  static QList<int> Ids(const CliRun& r) {
    QList<int> ids;
    for (const QString& l : r.lines) ids.append(l.section('\t', 0, 0).toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  test::CatalogDb file;
  test::TempDir dir;
  int files = 0;
};

// Expected ids are sorted the same way, so cases may list them in any order, such as {9, 17, 10,
// 12}.
QList<int> Sorted(QList<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// "identiek" with "naam_persoon":1 compares a name with person 1's. The duplicate-role request
// that is refused below passes here with --negeer. The last case has no page, so the collections
// only restrict the search given by the --naam option.
TEST_F(CmdSearchRequest, EveryPage) {
  struct Case {
    const char* json;
    QStringList more;
    QList<int> expected;
  };
  const std::vector<Case> cases = {
      {R"({"pagina":"datum","datum":{"soort":"geboorte","periode":"op","van":"5 maart 1850"}})", {}, {9, 10, 12, -18}},
      {R"({"pagina":"datum","gemeente":"aalst","datum":{"soort":"geboorte","periode":"van/tot","van":"1 1 1850",
           "tot":"31 12 1850"}})",
       {},
       {9, 17, 10, 12}},
      {R"({"pagina":"datum","soort":-1,"datum":{"periode":"voor","van":"1 1 1950"}})", {}, {12, 20, 13, 21, 14}},
      {R"({"pagina":"datum","datum":{"soort":"overlijden","van":"2 2 1880"},
           "verzamelingen":{"namen":["Rouwbrieven Vlaanderen"],"uitsluiten":true}})",
       {},
       {11}},
      {R"({"pagina":"aktenummer","aktenummer":"AAL-1850-123"})", {}, {9, 12}},
      {R"({"pagina":"aktenummer","aktenummer":"AAL2-1850-123"})", {}, {20}},
      {R"({"pagina":"personen","soort":2,"personen":[{"naam":"Peeters","rol":7},
           {"voornaam":"Maria","rol":"Partner/Ex-partner"}]})",
       {},
       {10}},
      {R"({"pagina":"personen","soort":2,"personen":[{"naam_op":"nietblanco","rol":7},
           {"naam_op":"identiek","naam_persoon":1,"rol":"Bruid"}]})",
       {},
       {18}},
      {R"({"pagina":"personen","soort":5,"personen":[{"naam":"Peeters","rol":7},{"naam":"Claes","rol":20},
           {"naam":"Smet","rol":20}]})",
       {},
       {13}},
      {R"({"pagina":"sql","soort":5,"personen":[{"naam":"Janssens","rol":7},{"naam":"Smet","rol":20}],
           "voorwaarde":"P1 OR P2"})",
       {},
       {13, 21}},
      {R"({"pagina":"sql","soort":2,"personen":[{"naam_op":7,"rol":7}],"sql":"AND huwDatum<18720000"})", {}, {18}},
      {R"({"pagina":"sql","soort":1,"sql_alleen":true,"sql":
           "SELECT gebID, gebInstantie, gebBladNr, gebDatum, gebNaam, gebVoornaam FROM BSgeboorten WHERE gebNaam='Maes'"})",
       {},
       {17}},
      {R"({"pagina":"personen","soort":9,"personen":[{"naam":"Peeters","rol":15}],
           "verzamelingen":{"namen":["Rouwbrieven Vlaanderen"]}})",
       {},
       {-10}},
      {R"({"pagina":"personen","soort":2,"personen":[{"naam":"Maes","rol":6},{"naam":"Maes","rol":6}]})",
       {"--negeer"},
       {10}},
      // Without a page: the collections restrict the search of the options.
      {R"({"verzamelingen":{"namen":["Rouwbrieven Vlaanderen"]}})", {"--naam", "Peeters"}, {-10, -11}},
  };
  for (const Case& c : cases) {
    const CliRun r = Cli(c.json, c.more);
    // The request and the error stream are printed with a failure, because most refusals only show
    // up there.
    EXPECT_EQ(r.code, 0) << c.json << "\n" << r.errors.toStdString();
    EXPECT_EQ(Ids(r), Sorted(c.expected)) << c.json << "\n" << r.errors.toStdString();
  }
}

TEST_F(CmdSearchRequest, OutputAndRefusals) {
  // With --json the result line is a JSON object, and --sql prints the statement on the error
  // stream. AkteNr builds the record number from year and serial, matching what the text
  // "AAL-1875-5" resolves to.
  CliRun r = Cli(R"({"pagina":"aktenummer","aktenummer":"AAL-1875-5"})", {"--json", "--sql"});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  ASSERT_EQ(r.lines.size(), 2);
  const QJsonObject o = QJsonDocument::fromJson(r.lines[0].toUtf8()).object();
  EXPECT_EQ(o["id"].toInt(), 10);
  EXPECT_EQ(o["naam2"].toString(), "Maes");
  EXPECT_TRUE(r.errors.contains(QStringLiteral("FROM BShuwelijken WHERE huwAkteNr=%1 AND huwInstantie=1")
                                    .arg(test::AkteNr(1875, 5))))
      << r.errors.toStdString();

  struct Refusal {
    const char* json;
    const char* message;
  };
  // The cases cover the refusal messages: an unknown role (99) reads as a missing role,
  // naam_persoon may not point at the person itself, and PX is not a valid person reference.
  const Refusal refusals[] = {
      {"nonsense", "De zoekopdracht is geen JSON object"},
      {R"({"pagina":"elders"})", "\"pagina\" is datum, aktenummer, personen, sql of verzamelingen."},
      {R"({"pagina":"datum","zoek":1})", "Onbekend veld \"zoek\"."},
      {R"({"pagina":"personen","soort":2,"personen":[{"naam":"X","rol":99}]})", "Persoon 1: \"rol\" ontbreekt"},
      {R"({"pagina":"personen","soort":2,"personen":[{"naam":"X","naam_persoon":1,"rol":7}]})",
       "\"naam_persoon\" is 0 (niemand) of het nummer van een andere persoon."},
      {R"({"pagina":"personen","soort":2,"personen":[{"naam":"Maes","rol":6},{"naam":"Maes","rol":6}]})",
       "Dezelfde rol werd meerdere malen toegekend."},
      {R"({"pagina":"sql","soort":2,"personen":[{"naam":"Maes","rol":6}],"voorwaarde":"PX AND P1 AND P1"})",
       "Een referentie in de SQL instructie naar een persoon is onjuist."},
      {R"({"pagina":"datum","gemeente":["Aalst","Nergens"],"datum":{"van":"1 1 1850"}})",
       "De gemeente 'Nergens' komt in deze databank niet voor."},
      {R"({"pagina":"datum","datum":{"van":"1 1 1850"},"verzamelingen":{"namen":[]}})",
       "Er werden geen verzamelingen geselecteerd. De operatie wordt geannuleerd."},
      {R"({"pagina":"sql","soort":1,"sql_alleen":true,"sql":"DELETE FROM BSgeboorten"})",
       "Er was een fout tijdens het zoeken in de databank."},
  };
  for (const Refusal& f : refusals) {
    r = Cli(f.json);
    EXPECT_EQ(r.code, 1) << f.json;
    EXPECT_TRUE(r.errors.contains(QString::fromUtf8(f.message))) << f.json << "\n" << r.errors.toStdString();
    EXPECT_TRUE(r.lines.isEmpty()) << f.json;
  }
  // The refused DELETE left all three births in place.
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM BSgeboorten").toInt(), 3);
}

}  // namespace
