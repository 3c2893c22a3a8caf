#include <gtest/gtest.h>

#include <QFile>

#include "base/recording_port.h"
#include "sql/database.h"
#include "sql/jet_sql.h"
#include "sql/new_database.h"
#include "sql/schema_info.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// The written join order: each INNER JOIN whose joined column leads an index becomes a CROSS
// JOIN through that index; the rows stay those of the statement as written.
class WrittenJoinOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateNewDatabase(port, path, 0).ok());
    ASSERT_TRUE(IsOk(db.connection().Open(path, false)));
    for (const char* sql :
         {"INSERT INTO PRdopen (dpnID, dpnGemeente, dpnNaam) VALUES (12, 1, 'Peeters'), (20, 2, 'Maes'), (28, 1, 'Claes')",
          "INSERT INTO DBpersonen VALUES (1, 20, 'Peeters', 'Jan', 12), (2, 20, 'Maes', 'Anna', 12), "
          "(3, 16, 'Peeters', 'Karel', 20), (4, 20, 'Peeters', 'Rosa', 28), (5, 21, 'Smet', NULL, 28)",
          "CREATE INDEX prsNaamIdx ON DBpersonen(prsNaam)"})
      ASSERT_TRUE(IsOk(db.connection().Execute(sql))) << sql;
  }
  QString Translated(const QString& sql, bool written) {
    const SchemaInfo schema = db.connection().Schema();
    TranslateOptions options;
    options.writtenJoinOrder = written;
    return TranslateJetSql(sql, &schema, options);
  }
  QStringList Rows(const QString& sql, bool written) {
    db.connection().SetWrittenJoinOrder(written);
    Query q;
    EXPECT_TRUE(IsOk(db.connection().Select(sql, q))) << sql.toStdString();
    db.connection().SetWrittenJoinOrder(false);
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) out.append(q.Field(0).toString());
    return out;
  }

  RecordingPort port;
  test::TempDir dir;
  QString path = dir.path("joins.mdb");
  Database db;
};

TEST_F(WrittenJoinOrder, JoinsThroughTheIndexOfTheJoinedColumn) {
  struct Case {
    const char* jet;
    const char* expected;  // in the translation with the written order
  };
  const Case cases[] = {
      {"SELECT t.dpnID FROM (PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef) WHERE dpnGemeente=1",
       "(PRdopen AS t CROSS JOIN DBpersonen AS p1 INDEXED BY \"prsRefIdx\" ON t.dpnID=p1.prsRef)"},
      // The joined side written first in the ON condition, and without AS.
      {"SELECT t.dpnID FROM PRdopen t INNER JOIN DBpersonen p1 ON p1.prsRef = t.dpnID",
       "PRdopen t CROSS JOIN DBpersonen p1 INDEXED BY \"prsRefIdx\" ON p1.prsRef = t.dpnID"},
      // A couple: both joins.
      {"SELECT t.dpnID FROM ((PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef) INNER JOIN DBpersonen "
       "AS p2 ON t.dpnID=p2.prsRef)",
       "((PRdopen AS t CROSS JOIN DBpersonen AS p1 INDEXED BY \"prsRefIdx\" ON t.dpnID=p1.prsRef) CROSS JOIN "
       "DBpersonen AS p2 INDEXED BY \"prsRefIdx\" ON t.dpnID=p2.prsRef)"},
      // No index on the joined column: the engine keeps its choice.
      {"SELECT t.dpnID FROM PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnNaam=p1.prsVoornaam",
       "PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnNaam=p1.prsVoornaam"},
      // Words in strings are not joins.
      {"SELECT 'INNER JOIN DBpersonen AS p ON x=p.prsRef' FROM PRdopen", "'INNER JOIN DBpersonen AS p ON x=p.prsRef'"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Translated(c.jet, true).contains(c.expected)) << Translated(c.jet, true).toStdString();
    EXPECT_FALSE(Translated(c.jet, false).contains("CROSS JOIN")) << c.jet;
  }
}

TEST_F(WrittenJoinOrder, FindsTheRowsOfTheStatementAsWritten) {
  for (const char* sql :
       {"SELECT t.dpnID FROM (PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef) WHERE dpnGemeente=1 AND "
        "p1.prsNaam='Peeters' ORDER BY t.dpnID",
        "SELECT t.dpnID FROM ((PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef) INNER JOIN DBpersonen "
        "AS p2 ON t.dpnID=p2.prsRef) WHERE p1.prsNaam='peeters' AND p2.prsNaam='Maes' ORDER BY t.dpnID",
        "SELECT DISTINCT t.dpnID FROM (PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef) WHERE "
        "t.dpnGemeente IN (1,2) ORDER BY t.dpnID"}) {
    const QStringList engine = Rows(sql, false);
    EXPECT_FALSE(engine.isEmpty()) << sql;
    EXPECT_EQ(Rows(sql, true), engine) << sql;
  }
}

// The counts: the first table under its own conditions, each joined table under its own, and
// only where an index serves both sides.
TEST_F(WrittenJoinOrder, ProbesCountBothSidesOfAJoin) {
  const SchemaInfo schema = db.connection().Schema();
  const QList<JoinOrderProbe> probes = JoinOrderProbes(
      "SELECT TOP 200 * FROM (SELECT TOP 200 t.dpnID FROM (PRdopen AS t INNER JOIN DBpersonen AS p1 ON "
      "t.dpnID=p1.prsRef) WHERE dpnGemeente=1 AND (p1.prsNaam='Peeters' AND p1.prsType=20) AND "
      "(dpnNaam='x' OR p1.prsVoornaam='y') ORDER BY t.dpnID)",
      schema, 50);
  ASSERT_EQ(probes.size(), 1);
  EXPECT_EQ(probes[0].from, 1);  // the second FROM of the text
  EXPECT_EQ(probes[0].first, "SELECT count(*) FROM (SELECT TOP 50 1 AS x FROM PRdopen AS t WHERE dpnGemeente=1)");
  EXPECT_EQ(probes[0].joined, QStringList{"SELECT count(*) FROM (SELECT TOP 50 1 AS x FROM DBpersonen AS p1 WHERE "
                                          "(p1.prsNaam='Peeters' AND p1.prsType=20))"});
  // The columns of a sub-select (the spellings of a key) belong to neither side.
  const QList<JoinOrderProbe> sounding = JoinOrderProbes(
      "SELECT t.dpnID FROM (PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef) WHERE dpnGemeente=1 AND "
      "p1.prsNaam IN (SELECT naam FROM Naamvarianten WHERE sleutel = 'PETER')",
      schema, 50);
  ASSERT_EQ(sounding.size(), 1);
  EXPECT_EQ(sounding[0].joined, QStringList{"SELECT count(*) FROM (SELECT TOP 50 1 AS x FROM DBpersonen AS p1 WHERE "
                                            "p1.prsNaam IN (SELECT naam FROM Naamvarianten WHERE sleutel = 'PETER'))"});
  // No indexed condition on the first table (no index on the date), or none on the joined
  // one, or no join: nothing to count.
  for (const char* sql :
       {"SELECT t.dpnID FROM PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef WHERE dpnDatum>1850 AND "
        "p1.prsNaam='Peeters'",
        "SELECT t.dpnID FROM PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef WHERE dpnGemeente=1 AND "
        "p1.prsVoornaam='Jan'",
        "SELECT dpnID FROM PRdopen WHERE dpnGemeente=1 AND dpnNaam='Peeters'"})
    EXPECT_TRUE(JoinOrderProbes(sql, schema, 50).isEmpty()) << sql;
}

TEST_F(WrittenJoinOrder, CountsChooseTheSmallerSideToStartFrom) {
  // Starting from an akte costs some four reads where a person found by name costs one: the
  // aktes lead only when they are fewer than a quarter of the persons.
  ASSERT_TRUE(db.connection().Execute("INSERT INTO DBpersonen VALUES (6, 20, 'Peeters', 'Jan', 30), "
                                      "(7, 20, 'Peeters', 'Jan', 31), (8, 20, 'Peeters', 'Jan', 32), "
                                      "(9, 20, 'Peeters', 'Jan', 33), (10, 20, 'Peeters', 'Jan', 34), "
                                      "(11, 20, 'Peeters', 'Jan', 35), (12, 20, 'Maes', 'Jan', 30), "
                                      "(13, 20, 'Maes', 'Jan', 31)")
                  .ok());
  const QString log = dir.path("plans.txt");
  auto written = [&](const QString& gemeente, const QString& name) {
    QFile::remove(log);
    db.connection().SetPlanLogFile(log);
    const QString sql = "SELECT t.dpnID FROM (PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef) WHERE "
                        "dpnGemeente=" + gemeente + " AND p1.prsNaam='" + name + "' ORDER BY t.dpnID";
    QStringList rows;
    {
      CountedJoinOrderScope scope(db.connection());
      rows = Rows(sql, false);
    }
    EXPECT_EQ(rows, Rows(sql, false)) << sql.toStdString();
    db.connection().SetPlanLogFile(QString());
    QFile f(log);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll()).contains("CROSS JOIN DBpersonen AS p1 INDEXED BY");
  };
  EXPECT_TRUE(written("1", "Peeters"));   // two aktes, nine persons named Peeters
  EXPECT_FALSE(written("1", "Maes"));     // two aktes, three persons
  EXPECT_FALSE(written("1", "Smet"));     // two aktes, one person
  EXPECT_FALSE(written("1", "Nobody"));   // no person at all: the name is the way in

  // Each member of a union is counted on its own.
  const QString member = "SELECT t.dpnID FROM (PRdopen AS t INNER JOIN DBpersonen AS p1 ON t.dpnID=p1.prsRef) WHERE "
                         "dpnGemeente=1 AND p1.prsNaam=";
  const QString both = member + "'Peeters' UNION " + member + "'Smet'";
  QFile::remove(log);
  db.connection().SetPlanLogFile(log);
  QStringList rows;
  {
    CountedJoinOrderScope scope(db.connection());
    rows = Rows(both, false);
  }
  db.connection().SetPlanLogFile(QString());
  EXPECT_EQ(rows, Rows(both, false));
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString plans = QString::fromUtf8(f.readAll());
  EXPECT_EQ(plans.count("INDEXED BY"), 1) << plans.toStdString();
  EXPECT_TRUE(plans.contains("CROSS JOIN DBpersonen AS p1 INDEXED BY \"prsRefIdx\" ON t.dpnID=p1.prsRef) WHERE "
                             "dpnGemeente=1 AND p1.prsNaam='Peeters'"));
}

}  // namespace
