/*
 * Runs the program's Jet-dialect SQL through Database and checks the rows, texts and messages that
 * come back. The fixture builds three tables in a temporary file and fills births and partners
 * whose names differ only in case, accents or apostrophes. Column() runs a SELECT and returns its
 * first column as text, so each case compares a list of ids. Other tests call TranslateJetSql
 * directly, read the failure reports left on the RecordingPort, and exercise the index and schema
 * helpers. The last test checks an indexed LIKE against JetLike over names chosen around the edges
 * of the index range.
 */
#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "sql/database.h"
#include "sql/jet_sql.h"
#include "sql/jet_text.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// A small fixture: births and partners, to run the program's Jet statements against.
class JetSqlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file must exist before any statement runs; an ASSERT failing in SetUp skips the test
    // body.
    ASSERT_TRUE(IsOk(db.connection().Create(dir.path("f.db"))));
    for (const char* sql : {
             "CREATE TABLE BSgeboorten (gebID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
             "gebGemeente SHORT, gebNaam VARCHAR WITH COMP, gebVoornaam VARCHAR WITH COMP, "
             "gebDatum LONG, gebAkteNr LONG)",
             "CREATE TABLE DBpartners (parID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
             "parNaam VARCHAR, parVoornaam VARCHAR, parRef LONG)",
             "CREATE INDEX parRefIdx ON DBpartners(parRef) WITH IGNORE NULL",
             "CREATE TABLE DBgrenzen (grsID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
             "grsGemeente VARCHAR WITH COMP, grsData LONGBINARY)",
         }) {
      // An empty message argument makes a failure show the default text, so the status code alone
      // decides here.
      Status status = db.ExecCommand(port, sql, "");
      ASSERT_EQ(status.code(), 0) << sql;
    }
    // Ids step by 8 from 9; 49 repeats 9's names in lower case, 25 differs from them only by an
    // accent and has a NULL akte number, and 41's doubled apostrophe stores O'Brien.
    const char* rows[] = {
        "9,1,'Peeters','Jan',18500312,100",      "17,1,'Peeters','Maria',18510101,101",
        "25,2,'Péeters','Anna',18520505,NULL",   "33,2,'Janssens','Karel',18530000,102",
        "41,3,'O''Brien','Seán',18540607,103",   "49,3,'peeters','jan',0,104",
    };
    for (const char* r : rows)
      db.RunCommand(port, QString("INSERT INTO BSgeboorten (gebID,gebGemeente,gebNaam,gebVoornaam,"
                            "gebDatum,gebAkteNr) VALUES(%1)").arg(r));
    db.RunCommand(port, "INSERT INTO DBpartners VALUES(1,'Smet','Maria',9)");
    db.RunCommand(port, "INSERT INTO DBpartners VALUES(2,'Claes','Anna',17)");
    // Both partners point at births 9 and 17, which the join and EXISTS cases below rely on.
    ASSERT_TRUE(port.errors.isEmpty());
  }

  // The first column of every row of a Jet SELECT, as text.
  QStringList Column(const QString& sql) {
    Query q;
    // EXPECT rather than ASSERT, so a failed query still returns a list, and the mismatch shows
    // next to the port's texts.
    Status status = db.OpenQuery(port, q, sql, "");
    EXPECT_EQ(status.code(), 0) << sql.toStdString() << "\n" << port.texts().join('\n').toStdString();
    QStringList out;
    // Field(0) is read as text, so numeric ids compare as strings such as "9".
    for (q.First(); !q.Eof(); q.Next()) out.append(q.Field(0).toString());
    return out;
  }

  // Declared first, so it is destroyed last and the directory outlives the database that uses it.
  test::TempDir dir;
  RecordingPort port;
  Database db;
};

// Traces: TOP 2 ordered gives 9,17; 'pe%' keeps 9, 17 and 49 but not the accented 25, and DISTINCT
// folds them into one "Peeters"; the union gives 9 from municipality 1 and 41 from 3, and the
// outer TOP 1 keeps 9.
TEST_F(JetSqlFixture, JetFormsGiveTheRowsJetWould) {
  struct Case {
    const char* sql;
    // More traces: <>NULL and =NULL act as tests for null (33 and 25); XOR drops 9, which matches
    // both sides, and keeps 17 (municipality only) and 49 ('jan' by case folding).
    QStringList expected;
  } cases[] = {
      {"SELECT TOP 2 gebID FROM BSgeboorten ORDER BY gebID", {"9", "17"}},
      {"SELECT DISTINCT TOP 2 gebNaam FROM BSgeboorten WHERE gebNaam LIKE 'pe%' ORDER BY gebNaam",
       {"Peeters"}},
      {"SELECT TOP 1 * FROM (SELECT TOP 1 gebID FROM BSgeboorten WHERE gebGemeente=3 UNION "
       "SELECT TOP 1 gebID FROM BSgeboorten WHERE gebGemeente=1) ORDER BY 1",
       {"9"}},
      {"SELECT gebID FROM BSgeboorten WHERE gebNaam = \"o'brien\"", {"41"}},
      {"SELECT gebID FROM BSgeboorten WHERE gebAkteNr<>NULL AND gebGemeente=2", {"33"}},
      {"SELECT gebID FROM BSgeboorten WHERE gebAkteNr=NULL", {"25"}},
      {"SELECT gebID FROM BSgeboorten WHERE (gebGemeente=1) XOR (gebVoornaam='jan') ORDER BY gebID",
       {"17", "49"}},
      {"SELECT gebID FROM BSgeboorten WHERE gebNaam='PEETERS' ORDER BY gebID", {"9", "17", "49"}},
      {"SELECT gebID FROM BSgeboorten WHERE gebNaam LIKE 'p[eé]eters' ORDER BY gebID",
       {"9", "17", "25", "49"}},
      {"SELECT gebID FROM BSgeboorten WHERE gebNaam IN ('janssens','x')", {"33"}},
      {"SELECT DISTINCT TOP 200 gebID FROM (BSgeboorten AS t LEFT JOIN DBpartners AS p2 ON "
       "t.gebID=p2.parRef)  WHERE gebNaam='Peeters' AND p2.parVoorNaam LIKE '%Maria%'",
       {"9"}},
      {"SELECT gebID FROM BSgeboorten AS t WHERE EXISTS (SELECT * FROM DBpartners WHERE "
       "parRef=t.gebID) ORDER BY gebID",
       {"9", "17"}},
  };
  // The SQL text is streamed with each failure, so a single broken form can be spotted among the
  // cases.
  for (const Case& c : cases) EXPECT_EQ(Column(c.sql), c.expected) << c.sql;
}

TEST_F(JetSqlFixture, DeleteStarAndDdlForms) {
  // DELETE * is the Jet form; only partner 2 should remain.
  db.RunCommand(port, "DELETE * FROM DBpartners WHERE parID=1");
  EXPECT_EQ(Column("SELECT parID FROM DBpartners"), QStringList({"2"}));
  // IndexExists is given a column name, and it finds parRefIdx through the indexed column.
  EXPECT_TRUE(db.IndexExists("parRef", "DBpartners"));
  db.RunCommand(port, "DROP INDEX parRefIdx ON DBpartners");
  EXPECT_FALSE(db.IndexExists("parRef", "DBpartners"));
  db.RunCommand(port, "ALTER TABLE DBpartners ADD COLUMN parExtra VARCHAR WITH COMP");
  db.RunCommand(port, "INSERT INTO DBpartners (parID, parExtra) VALUES(3, 'Ä')");
  // The row stored with 'Ä' is found with 'ä': the added column folds case beyond ASCII.
  EXPECT_EQ(Column("SELECT parID FROM DBpartners WHERE parExtra='ä'"), QStringList({"3"}));
  // A second index named PrimaryKey, this time on DBgrenzen.
  db.RunCommand(port, "CREATE UNIQUE INDEX PrimaryKey ON DBgrenzen (grsGemeente) WITH PRIMARY IGNORE NULL");
  QString name;
  EXPECT_TRUE(db.IndexNameOf("grsGemeente", "DBgrenzen", name));
  // The expected stored name carries the table name in front of the written one.
  EXPECT_EQ(name, "DBgrenzen_PrimaryKey");
  EXPECT_TRUE(port.errors.isEmpty()) << port.texts().join('\n').toStdString();
}

TEST(JetSqlTranslate, LeavesStringsAndBracketsAlone) {
  // Words inside quotes and square brackets are left alone.
  EXPECT_EQ(TranslateJetSql("SELECT 'TOP 5 XOR' AS [DELETE *] FROM t"),
            "SELECT 'TOP 5 XOR' AS [DELETE *] FROM t");
  // TOP n is removed and becomes LIMIT n at the end of the statement.
  EXPECT_EQ(TranslateJetSql("SELECT TOP 5 a FROM t ORDER BY a"), "SELECT a FROM t ORDER BY a LIMIT 5");
  // Only the comparison in WHERE becomes IS NULL; the assignment after SET keeps "= NULL".
  EXPECT_EQ(TranslateJetSql("UPDATE t SET a = NULL WHERE b = NULL"),
            "UPDATE t SET a = NULL WHERE b IS NULL");
}

// An index statement whose table is missing, so that WITH stands in its place, is passed on
// for the engine to refuse, not cut before its table.
TEST(JetSqlTranslate, IndexWithoutTableKeepsItsWords) {
  const QString out = TranslateJetSql("CREATE UNIQUE INDEX PrimaryKey ON WITH IGNORE NULL");
  // The words after ON are expected to stay together in the output.
  EXPECT_TRUE(out.contains("ON WITH IGNORE NULL")) << out.toStdString();
}

TEST_F(JetSqlFixture, WrappersReportFailuresWithTheirTexts) {
  Status status;
  Query q;
  // An unknown column makes OpenQuery fail with kStatusQueryFailed and exactly one message box,
  // which carries the default query text.
  status = db.OpenQuery(port, q, "SELECT nope FROM BSgeboorten", "");
  EXPECT_EQ(status.code(), kStatusQueryFailed);
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_EQ(port.errors[0], "Fout met de databank. De gegevens konden niet worden gelocaliseerd.");
  // The failing statement itself is also written to the log.
  EXPECT_TRUE(port.logged("SELECT nope FROM BSgeboorten"));

  // RunCommand passes its message: logged, no box, statement in red.
  port.errors.clear();
  // The next check reads only the lines that RunCommand adds.
  port.lines.clear();
  db.RunCommand(port, "DELETE FROM Nergens");
  EXPECT_TRUE(port.errors.isEmpty());
  EXPECT_TRUE(port.logged("Fout met de databank. De opdracht kon niet worden uitgevoerd."));
  ASSERT_FALSE(port.lines.isEmpty());
  // The last line is the statement, marked Red, after the logged message.
  EXPECT_EQ(port.lines.back().kind, RecordingPort::LineKind::Red);
  EXPECT_EQ(port.lines.back().text, "DELETE FROM Nergens");

  // ExecCommand without a message shows the box.
  status = db.ExecCommand(port, "DELETE FROM Nergens", "");
  // The box count is 1 because port.errors was cleared and RunCommand added nothing to it.
  EXPECT_EQ(status.code(), kStatusCommandFailed);
  EXPECT_EQ(port.errors.size(), 1);

  // Show-SQL: a failing query still ends with "Done...".
  port.lines.clear();
  // With showSql on, a query is framed by "Running query" and "Done...", with the statement on the
  // second line.
  db.switches().showSql = true;
  status = db.OpenQuery(port, q, "SELECT nope FROM x", "eigen");
  EXPECT_TRUE(port.texts().first().endsWith("Running query"));
  EXPECT_EQ(port.texts()[1], "SELECT nope FROM x");
  EXPECT_TRUE(port.texts().last().endsWith("Done..."));
  // A non-empty message replaces the default text in the box.
  EXPECT_EQ(port.errors.last(), "eigen");
}

TEST_F(JetSqlFixture, IndexHelpers) {
  // The key column counts as indexed: nothing is created.
  EXPECT_FALSE(db.CreateFieldIndex(port, "gebID", "BSgeboorten"));
  // Returns true only when an index was made; the expected name is the column plus "Idx".
  EXPECT_TRUE(db.CreateFieldIndex(port, "gebNaam", "BSgeboorten"));
  QString name;
  EXPECT_TRUE(db.IndexNameOf("gebNaam", "BSgeboorten", name));
  EXPECT_EQ(name, "gebNaamIdx");
  // The column name is matched by case here, unlike the table and column checks below.
  EXPECT_FALSE(db.IndexExists("gebnaam", "BSgeboorten"));  // exact name
  EXPECT_TRUE(db.DropFieldIndex(port, "gebNaam", "BSgeboorten"));
  // A second drop finds nothing and returns false.
  EXPECT_FALSE(db.DropFieldIndex(port, "gebNaam", "BSgeboorten"));
  // DBpartners was created before DBgrenzen, yet the list is in name order.
  EXPECT_EQ(db.TableNames(kTableKindTable), QStringList({"BSgeboorten", "DBgrenzen", "DBpartners"}));
  EXPECT_TRUE(db.TableExists("bsGEBOORTEN"));
  EXPECT_TRUE(db.ColumnExists("GEBNAAM", "BSgeboorten"));
  EXPECT_FALSE(db.ColumnExists("gebNiets", "BSgeboorten"));
  // All six rows from SetUp.
  EXPECT_EQ(db.CountRows(port, "BSgeboorten"), 6);
  EXPECT_TRUE(port.errors.isEmpty());
}

TEST(SqlText, QuotingAndValuesList) {
  // Numbers go in bare, text is single-quoted with its apostrophe doubled, and items are joined by
  // commas without spaces.
  EXPECT_EQ(ValuesList({7, QString("O'Brien"), -1}), "7,'O''Brien',-1");
  EXPECT_EQ(SqlQuote("a'b"), "'a''b'");
  // SqlDoubleQuote doubles an embedded double quote in the same way.
  EXPECT_EQ(SqlDoubleQuote("a\"b"), "\"a\"\"b\"");
}

}  // namespace

namespace {

// LIKE gets an index range from its literal start; the rows must be exactly those the
// pattern matches, whatever the case, accents or characters around the range's ends.
TEST(JetSqlLikeRange, IndexedLikeGivesTheRowsThePatternMatches) {
  // A separate database, so that one index on tNaam is the only range the translation can use.
  test::TempDir dir;
  RecordingPort port;
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Create(dir.path("r.db"))));
  db.RunCommand(port, "CREATE TABLE T (tID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, tNaam VARCHAR)");
  // Names sit on both sides of likely range ends: accented forms, 'P{' and 'Z~' just past 'z' in
  // ASCII, the empty string, an apostrophe and literal brackets.
  const QStringList names = {"Peeters", "PEETERS", "Péeters", "Pèters", "Peetersen", "Pef", "pe",
                             "Pz", "P{", "Pzz", "Paz", "Ez", "Éz", "éz", "ez", "E", "Evrard",
                             "Èvrard", "Zoë", "Zoe", "Z~", "Z", "", "O'Brien", "o'brien", "[x]"};
  for (int i = 0; i < names.size(); ++i)
    db.RunCommand(port, QString("INSERT INTO T VALUES(%1, %2)").arg(i + 1).arg(SqlQuote(names[i])));
  // The index is built after the inserts, so it is used for reading only.
  db.RunCommand(port, "CREATE INDEX tNaamIdx ON T(tNaam)");
  const QStringList patterns = {"pe%", "p[eèéêë][eèéêë]t[eèéêë]rs%", "pz%", "p%", "é%", "e%",
                                "ez", "zo[eë]", "z~%", "o'b%", "[[]x]", "pé%", "Pe_", "%"};
  for (const QString& p : patterns) {
    int expected = 0;
    // JetLike serves as the reference: the expected count is how many of the names it accepts.
    for (const QString& n : names) expected += JetLike(p, n) ? 1 : 0;
    Query q;
    Status status = db.OpenQuery(port, q, "SELECT COUNT(*) AS CNT FROM T WHERE tNaam LIKE " + SqlQuote(p), "");
    ASSERT_EQ(status.code(), 0) << p.toStdString();
    // On a mismatch the translated LIKE clause is printed, so the range that was used can be seen.
    EXPECT_EQ(q.FieldInt("CNT"), expected) << p.toStdString() << " -> " << TranslateJetSql("x LIKE " + SqlQuote(p)).toStdString();
  }
}

}  // namespace
