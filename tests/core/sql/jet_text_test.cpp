/*
 * Tests JetCompare and JetLike on their own, then through a Connection, where they decide =, LIKE
 * and DISTINCT on a column. Comparison folds case across Latin, Greek and ÿ, but keeps accents
 * distinct. LIKE understands %, _, bracket classes, negated classes and ranges.
 */
#include <gtest/gtest.h>

#include "sql/connection.h"
#include "sql/jet_text.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

TEST(JetText, CompareFoldsCaseOverUnicodeAndKeepsAccents) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"Peeters", "PEETERS", 0}, {"élise", "ÉLISE", 0},   {"Çelik", "çelik", 0},
      {"ÿ", "Ÿ", 0},             {"Ωmega", "ωMEGA", 0},   {"Peeters", "Péeters", -1},
      {"e", "é", -1},            {"é", "f", -1},          {"Janssens", "Jansens", 1},
      {"abc", "abcd", -1},       {"", "", 0},             {"Müller", "muller", 1},
  };
  for (const Case& c : cases) {
    const int r = JetCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
    // JetCompare may return any magnitude; only the sign is compared.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

// "%" matches the empty text but "_" needs one character. An unclosed "[abc" matches itself, "[%]"
// is a literal percent sign, and [a-c] matches "B" because case folds.
TEST(JetText, LikePatterns) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"pee%", "Peeters", true},
      {"%ters", "PEETERS", true},
      {"p_eters", "Peeters", true},
      {"p_eters", "Peters", false},
      {"p[eèéêë][eèéêë]t[eèéêë]rs%", "Peetérs", true},
      {"p[eèéêë][eèéêë]t[eèéêë]rs%", "PÉÉTERSEN", true},
      {"p[eèéêë][eèéêë]t[eèéêë]rs%", "Paeters", false},
      {"[!a]%", "bart", true},
      {"[!a]%", "Anna", false},
      {"[a-c]x", "Bx", true},
      {"[a-c]x", "dx", false},
      {"élise", "ÉLISE", true},
      {"elise", "élise", false},
      {"%a%b%", "xxAyyBzz", true},
      {"%a%b%", "xxbyyazz", false},
      {"%", "", true},
      {"_", "", false},
      {"[abc", "[abc", true},
      {"50[%]", "50%", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JetLike(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.match)
        << c.pattern << " ~ " << c.text;
}

// Ids 1 to 5 follow the loop order. = 'émile' must skip the unaccented Emile and leave 3 rows,
// first id 1. 'ZO[eë]' finds only Zoë.
TEST(JetText, RegisteredOnConnectionsForColumnsAndLike) {
  test::TempDir dir;
  Connection c;
  ASSERT_TRUE(IsOk(c.Create(dir.path("t.db"))));
  ASSERT_TRUE(IsOk(c.Execute("CREATE TABLE T (tID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
                        "tNaam VARCHAR WITH COMP)")));
  int id = 0;
  for (const char* n : {"Émile", "émile", "Emile", "ÉMILE", "Zoë"})
    ASSERT_TRUE(IsOk(c.Execute(QString("INSERT INTO T VALUES(%1,'%2')").arg(++id).arg(QString::fromUtf8(n)))));
  ASSERT_TRUE(IsOk(c.Execute("CREATE INDEX tNaamIdx ON T(tNaam) WITH IGNORE NULL")));
  Query q;
  ASSERT_TRUE(IsOk(c.Select("SELECT tID FROM T WHERE tNaam='émile' ORDER BY tID", q)));
  ASSERT_EQ(q.RecordCount(), 3);  // Émile, émile, ÉMILE — not Emile
  EXPECT_EQ(q.Row(0)[0].toInt(), 1);
  ASSERT_TRUE(IsOk(c.Select("SELECT tID FROM T WHERE tNaam LIKE 'ZO[eë]'", q)));
  ASSERT_EQ(q.RecordCount(), 1);
  ASSERT_TRUE(IsOk(c.Select("SELECT COUNT(*) AS CNT FROM (SELECT DISTINCT tNaam FROM T)", q)));
  // DISTINCT merges the three spellings that differ only in case; FieldInt also finds "cnt" under
  // the alias CNT.
  EXPECT_EQ(q.FieldInt("cnt"), 3);  // émile, Emile, Zoë
}
