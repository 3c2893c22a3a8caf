/*
 * Checks how text is prepared for storage and how BulkInsert writes rows through a Connection.
 * StoredText composes combining accents, then cuts to at most 255 UTF-16 units without splitting a
 * surrogate pair. AppendStoredUtf8 appends that same text as UTF-8 and returns the byte count.
 * Each test gets a fresh table t, and Rows prints it in id order as id|n|s with NULL spelled out.
 */
#include <gtest/gtest.h>

#include "sql/bulk_insert.h"
#include "sql/connection.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

TEST(StoredText, ComposesCutsAndKeepsPairsWhole) {
  struct Case {
    QString in;
    QString out;
  };
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
  // Worked cuts: 254 x plus the two-unit character make 256 units, and a cut at 255 would split
  // the pair, so the character goes whole; 253 x plus it make exactly 255, so only the y is lost.
  const Case cases[] = {
      {"Peeters", "Peeters"},
      {QStringLiteral("Jose\u0301 E\u0301lise"), QStringLiteral("Jos\u00E9 \u00C9lise")},
      {QString(300, u'x'), QString(255, u'x')},
      {QString(254, u'x') + emoji, QString(254, u'x')},
      {QString(253, u'x') + emoji + "y", QString(253, u'x') + emoji},
      // Composing first: 255 letters with combining accents fit after composition.
      {QStringLiteral("e\u0301").repeated(255), QString(255, QChar(0xE9))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredText(c.in), c.out) << c.in.left(20).toStdString();
    // The UTF-8 the import hands to its worker is the same text, appended.
    std::string utf8 = "voor";
    // The prefix already in the buffer shows that the text is appended, and the returned count
    // covers only the appended bytes.
    EXPECT_EQ(AppendStoredUtf8(c.in, utf8), c.out.toUtf8().size());
    EXPECT_EQ(utf8, "voor" + c.out.toStdString());
  }
  EXPECT_TRUE(StoredText("").isNull());
}

class BulkInsertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(IsOk(c.Create(dir.path("b.db"))));
    ASSERT_TRUE(IsOk(c.ExecNative("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, s VARCHAR)")));
  }
  QStringList Rows() {
    QStringList out;
    Statement st = c.Prepare("SELECT id, n, s FROM t ORDER BY id");
    while (st.Next() == Statement::Step::Row)
      out << QStringLiteral("%1|%2|%3")
                 .arg(st.Int(0))
                 .arg(st.IsNull(1) ? QStringLiteral("NULL") : QString::number(st.Int(1)))
                 .arg(st.IsNull(2) ? QStringLiteral("NULL") : st.Text(2));
    return out;
  }
  test::TempDir dir;
  Connection c;
};

// Columns are addressed by their position in the constructor's list. The quotes and semicolon
// arrive unchanged, the accent is composed, and the empty text leaves s NULL in row 2.
TEST_F(BulkInsertTest, RowsGetTheirValuesAndUnsetColumnsStayNull) {
  BulkInsert ins(c, "t", {"id", "n", "s"});
  ASSERT_TRUE(ins.ok());
  ins.SetInt(0, 1);
  ins.SetInt(1, -5);
  ins.SetText(2, QStringLiteral("Ele\u0301onore; \"x\""));
  ASSERT_TRUE(ins.Insert());
  ins.SetInt(0, 2);
  ins.SetText(2, "");
  ASSERT_TRUE(ins.Insert());
  // A value set for one row does not carry over to the next.
  ins.SetInt(0, 3);
  ASSERT_TRUE(ins.Insert());
  EXPECT_EQ(ins.Count(), 3);
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("1|-5|El\u00E9onore; \"x\""), "2|NULL|NULL", "3|NULL|NULL"}));
}

// A missing table already fails at construction, and its error starts with the table name; with
// the fourth argument true, a duplicate key counts as success and the existing row is kept.
TEST_F(BulkInsertTest, FailuresNameTheTableAndDuplicatesCanBeSkipped) {
  BulkInsert missing(c, "nergens", {"a"});
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(missing.error().startsWith("nergens: ")) << missing.error().toStdString();
  EXPECT_FALSE(missing.Insert());

  BulkInsert ins(c, "t", {"id"});
  ins.SetInt(0, 7);
  ASSERT_TRUE(ins.Insert());
  ins.SetInt(0, 7);
  EXPECT_FALSE(ins.Insert());
  EXPECT_TRUE(ins.error().contains("UNIQUE")) << ins.error().toStdString();
  BulkInsert ignoring(c, "t", {"id"}, true);
  ignoring.SetInt(0, 7);
  EXPECT_TRUE(ignoring.Insert());
  EXPECT_EQ(Rows(), QStringList{"7|NULL|NULL"});
}

}  // namespace
