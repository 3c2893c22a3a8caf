/*
 * Checks, on a database with the program's schema, that LIKE and = conditions rewritten by
 * TranslateJetSql return exactly the rows JetLike or JetCompare choose in memory. The fixture
 * stores 24 births with one partner each, all built by index formulas that Expected repeats, so
 * reference ids come without the database. Each test adds the indexes it needs: a plain name index
 * (giving ">=" and "<" ranges in the text), substring indexes (giving "MATCH" look-ups), or the
 * name indexes through SetNameIndexes. The translated text is checked alongside the rows, to show
 * which route was taken.
 */
#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "sql/database.h"
#include "sql/jet_sql.h"
#include "sql/jet_text.h"
#include "sql/new_database.h"
#include "sql/schema_info.h"
#include "sql/substring_index.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// A database of the program's schema with births and partners whose names differ in case,
// accents, "æ", apostrophes and blanks.
class LikeHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateNewDatabase(port, path, 0).ok());
    ASSERT_TRUE(IsOk(db.connection().Open(path, false)));
    for (int i = 0; i < names.size(); ++i) {
      // i=0 gives birth 9 in municipality 1 and i=1 gives 17 in 2. Father's name is names[i+5
      // wrapped], so birth 9's father is "Geeters".
      const int id = (i + 1) * 8 + 1;
      Run(QString("INSERT INTO BSgeboorten (gebID, gebGemeente, gebNaam, gebVoornaam, gebNaamVader, gebDatum) "
                  "VALUES(%1, %2, %3, %4, %5, %6)")
              .arg(id)
              .arg(i % 3 + 1)
              .arg(SqlQuote(names[i]), SqlQuote(firsts[i % firsts.size()]), SqlQuote(names[(i + 5) % names.size()]))
              .arg(dates[i % dates.size()]));
      // Partner i+1 refers to birth (i+1)*8+1 and bears names[i+2 wrapped]; birth 9's partner is
      // "Péeters".
      Run(QString("INSERT INTO DBpartners VALUES(%1, %2, 'X', %3)").arg(i + 1).arg(SqlQuote(names[(i + 2) % names.size()])).arg(id));
    }
  }
  void Run(const QString& sql) {
    Status status;
    status = db.ExecCommand(port, sql, "");
    // An ASSERT here ends only this helper; the failure is still recorded against the test.
    ASSERT_EQ(status.code(), 0) << sql.toStdString() << "\n" << port.texts().join('\n').toStdString();
  }
  QStringList Column(const QString& sql) {
    Query q;
    Status status;
    status = db.OpenQuery(port, q, sql, "");
    EXPECT_EQ(status.code(), 0) << sql.toStdString() << "\n" << port.texts().join('\n').toStdString();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) out.append(q.Field(0).toString());
    return out;
  }
  // The ids of the births whose `column` matches `pattern`, computed without the database.
  QStringList Expected(const QString& pattern, int column) {
    QStringList out;
    for (int i = 0; i < names.size(); ++i) {
      const QString value = column == 0 ? names[i] : column == 1 ? firsts[i % firsts.size()] : names[(i + 5) % names.size()];
      if (JetLike(pattern, value)) out.append(QString::number((i + 1) * 8 + 1));
    }
    return out;
  }
  QString Translated(const QString& sql) {
    // The schema is read on each call, so indexes created during a test affect the translation.
    const SchemaInfo schema = db.connection().Schema();
    return TranslateJetSql(sql, &schema);
  }

  test::TempDir dir;
  QString path = dir.path("like.mdb");
  RecordingPort port;
  Database db;
  // The names include the empty string, "ß", "æ", blanks, apostrophes and a literal "Ma[e]s".
  const QStringList names = {"Peeters", "PEETERS", QString::fromUtf8("Péeters"), QString::fromUtf8("Pæters"),
                             "Pieters", "Geeters", "Janssens", "Jansens", QString::fromUtf8("Claessens"),
                             "D'Hondt", "d'hondt", "Van den Broeck", "Vandenbroeck", QString::fromUtf8("ÉTERNA"),
                             QString::fromUtf8("Lefèvre"), "Lefevre", QString::fromUtf8("Straß"), "Maes",
                             QString::fromUtf8("Maës"), "Mas", "", "Ter", "eter", "Ma[e]s"};
  const QStringList firsts = {"Jan", "Maria", QString::fromUtf8("Zoë"), "Zoe", "Jan Baptist", QString::fromUtf8("Amélie")};
  // 1850 is a four-digit value, unlike the others.
  const QList<int> dates = {18500312, 18501224, 18500000, 18510101, 1850};
};

TEST_F(LikeHelp, IntegerColumnsGetNoTextRange) {
  Run("CREATE INDEX gebDatumIdx ON BSgeboorten(gebDatum)");
  int expected = 0;
  for (int i = 0; i < names.size(); ++i)
    if (QString::number(dates[i % dates.size()]).startsWith("1850")) ++expected;
  // Four of the five dates start with "1850" as text (18510101 does not), so the count follows
  // that cycle.
  EXPECT_EQ(Column("SELECT gebID FROM BSgeboorten WHERE gebDatum LIKE '1850%'").size(), expected);
  // An integer column gets no text range, while the text column below does.
  EXPECT_FALSE(Translated("SELECT gebID FROM BSgeboorten WHERE gebDatum LIKE '1850%'").contains(">="));
  EXPECT_TRUE(Translated("SELECT gebID FROM BSgeboorten WHERE gebNaam LIKE 'pe%'").contains(">= 'pe'"));
}

TEST_F(LikeHelp, TopMembersOfAUnionKeepTheOrderOfTheWhole) {
  // Municipality 1 holds births 9, 33, 57, ...; 2 holds 17, 41, ...
  EXPECT_EQ(Column("SELECT TOP 2 gebID FROM BSgeboorten WHERE gebGemeente=1 UNION SELECT TOP 2 gebID FROM "
                   "BSgeboorten WHERE gebGemeente=2 ORDER BY gebID DESC"),
            QStringList({"41", "33", "17", "9"}));
  // Member TOP 1 of municipality 2 gives 17; with 9 and ORDER BY 1 this becomes 9, 17.
  EXPECT_EQ(Column("SELECT TOP 1 gebID FROM BSgeboorten WHERE gebGemeente=2 UNION SELECT gebID FROM BSgeboorten "
                   "WHERE gebID=9 ORDER BY 1"),
            QStringList({"9", "17"}));
}

TEST_F(LikeHelp, RangesFromClassesGiveThePatternsRows) {
  Run("CREATE INDEX gebNaamIdx ON BSgeboorten(gebNaam)");
  const QStringList patterns = {QString::fromUtf8("p[eèéêëæ][eèéêëæ]t[eèéêëæ]rs"), QString::fromUtf8("p[aæ]%"),
                                QString::fromUtf8("m[aàáâãäåæ][eèéêëæ]s"), "pe%", "d'h%", "van den%",
                                QString::fromUtf8("[eé]ter%"), QString::fromUtf8("l[eèéêëæ]f%"), "%"};
  for (const QString& p : patterns)
    EXPECT_EQ(Column("SELECT gebID FROM BSgeboorten WHERE gebNaam LIKE " + SqlQuote(p) + " ORDER BY gebID"), Expected(p, 0))
        << p.toStdString() << "\n" << Translated("SELECT gebID FROM BSgeboorten WHERE gebNaam LIKE " + SqlQuote(p)).toStdString();
  // "æ" sorts with "a": one range over both starts.
  EXPECT_TRUE(Translated(QString::fromUtf8("SELECT gebID FROM BSgeboorten WHERE gebNaam LIKE 'p[eæ]t%'"))
                  .contains("gebNaam >= 'pat' COLLATE NOCASE AND gebNaam < 'peu' COLLATE NOCASE"));
}

TEST_F(LikeHelp, SubstringIndexGivesThePatternsRows) {
  // The substring indexes are built before the cases run.
  ASSERT_TRUE(IsOk(CreateSubstringIndexes(db.connection())));
  EXPECT_TRUE(SubstringIndexesPresent(db.connection()));
  struct C {
    QString pattern;
    int column;  // 0 gebNaam, 1 gebVoornaam, 2 gebNaamVader
    bool usesIndex;
  };
  // Expected routes: a pattern with three known characters in a row uses the index, as "eter" does
  // through "ete" and "ter". "%ae_s%" and "%e%" do not, and "%aß" is kept off because ß folds
  // differently there.
  const QList<C> cases = {
      {"%eter%", 0, true},
      {QString::fromUtf8("%ÉTER%"), 0, true},
      {"%sens", 0, true},
      {"%d'h%", 0, true},
      {"%n d%", 0, true},
      {QString::fromUtf8("%[eèéêëæ]t[eèéêëæ]r%"), 0, true},
      {QString::fromUtf8("%f[eè]vre"), 0, true},
      {QString::fromUtf8("%aß"), 0, false},  // ß folds differently in the index: not used
      {"%ae_s%", 0, false},                   // no three known characters in a row
      {"%e%", 0, false},
      {"%an b%", 1, true},
      {QString::fromUtf8("%zoë%"), 1, true},
      {"%eters", 2, true},
      {"%[!a]ters", 0, true},
  };
  const char* const kColumns[] = {"gebNaam", "gebVoornaam", "gebNaamVader"};
  for (const C& c : cases) {
    const QString sql = QString("SELECT gebID FROM BSgeboorten WHERE %1 LIKE %2 ORDER BY gebID")
                            .arg(kColumns[c.column], SqlQuote(c.pattern));
    // Rows must match JetLike whether or not the index is used.
    EXPECT_EQ(Column(sql), Expected(c.pattern, c.column)) << c.pattern.toStdString() << "\n" << Translated(sql).toStdString();
    EXPECT_EQ(Translated(sql).contains("MATCH"), c.usesIndex) << Translated(sql).toStdString();
  }
  // Through a join alias: the side-table's own index, by its key. As a condition of the WHERE
  // the look-up leads the FROM; under a LEFT JOIN, or among alternatives, it stays a list.
  const QString join = "SELECT t.gebID FROM (BSgeboorten AS t INNER JOIN DBpartners AS p1 ON t.gebID=p1.parRef) "
                       "WHERE p1.parNaam LIKE '%eter%' ORDER BY t.gebID";
  // With an INNER JOIN the partner look-up becomes the first source, aliased vudad_f1, and the
  // births are cross-joined after it.
  EXPECT_TRUE(Translated(join).contains("FROM (SELECT rowid AS vudad_r FROM DBpartners_trigram WHERE DBpartners_trigram "
                                        "MATCH '{parNaam} : (\"ete\" AND \"ter\")') AS vudad_f1 CROSS JOIN (BSgeboorten"))
      << Translated(join).toStdString();
  // Partner rows are tied to the look-up by their key, parID.
  EXPECT_TRUE(Translated(join).contains("p1.parID = vudad_f1.vudad_r"));
  QString left = join;
  left.replace("INNER JOIN", "LEFT JOIN");
  // Under a LEFT JOIN the look-up stays an IN list on parID, so births without a matching partner
  // are not dropped.
  EXPECT_TRUE(Translated(left).contains("p1.parID IN (SELECT rowid FROM DBpartners_trigram")) << Translated(left).toStdString();
  QString alternatives = join;
  alternatives.replace("WHERE p1.parNaam LIKE '%eter%'", "WHERE p1.parNaam LIKE '%eter%' OR t.gebID=-1");
  // With an OR in the WHERE, the look-up may not lead.
  EXPECT_FALSE(Translated(alternatives).contains("CROSS JOIN")) << Translated(alternatives).toStdString();
  QStringList expected;
  for (int i = 0; i < names.size(); ++i)
    if (JetLike("%eter%", names[(i + 2) % names.size()])) expected.append(QString::number((i + 1) * 8 + 1));
  EXPECT_EQ(Column(left), expected);
  EXPECT_EQ(Column(alternatives), expected);
  EXPECT_EQ(Column(join), expected);
}

TEST_F(LikeHelp, AlternativesShareOneLookUp) {
  ASSERT_TRUE(IsOk(CreateSubstringIndexes(db.connection())));
  const QString sql = "SELECT gebID FROM BSgeboorten WHERE (gebNaam LIKE '%eter%' OR gebNaamVader LIKE '%eter%') "
                      "ORDER BY gebID";
  // Two columns in one OR share a single MATCH that joins their filters.
  EXPECT_EQ(Translated(sql).count("MATCH"), 1) << Translated(sql).toStdString();
  EXPECT_TRUE(Translated(sql).contains("{gebNaam} : (\"ete\" AND \"ter\") OR {gebNaamVader} : (\"ete\" AND \"ter\")")) << Translated(sql).toStdString();
  QStringList expected;
  for (int i = 0; i < names.size(); ++i)
    if (JetLike("%eter%", names[i]) || JetLike("%eter%", names[(i + 5) % names.size()]))
      expected.append(QString::number((i + 1) * 8 + 1));
  EXPECT_EQ(Column(sql), expected);
  // Comparisons with "=" on columns no index serves use it too; the text is taken as written.
  for (const QString& value : {QString("maria"), QString("Ma[e]s"), QString::fromUtf8("ZOË")}) {
    // "Ma[e]s" is a surname and the others are first names; '=' reads the brackets as text, not as
    // a class.
    const int column = value == "Ma[e]s" ? 0 : 1;
    const QString eq = QString("SELECT gebID FROM BSgeboorten WHERE %1 = %2 ORDER BY gebID")
                           .arg(column == 0 ? "gebNaam" : "gebVoornaam", SqlQuote(value));
    EXPECT_TRUE(Translated(eq).contains("MATCH")) << Translated(eq).toStdString();
    QStringList ids;
    for (int i = 0; i < names.size(); ++i)
      if (JetCompare(value, column == 0 ? names[i] : firsts[i % firsts.size()]) == 0) ids.append(QString::number((i + 1) * 8 + 1));
    EXPECT_FALSE(ids.isEmpty());
    EXPECT_EQ(Column(eq), ids) << value.toStdString();
  }
  // A range and a look-up in one statement: both parentheses nest.
  const QString mixed = "SELECT TOP 5 gebID FROM BSgeboorten WHERE (gebNaam LIKE 'pe%' OR gebVoornaam LIKE '%an%') "
                        "UNION SELECT TOP 5 gebID FROM BSgeboorten WHERE gebNaamVader LIKE '%ter%' AND "
                        "gebVoornaam LIKE '%ari%' ORDER BY 1";
  QStringList all;
  for (int i = 0; i < names.size(); ++i) {
    const QString first = firsts[i % firsts.size()];
    // Each member has TOP 5, so the test checks only that each returned id is allowed, not that
    // all of them come back.
    if (JetLike("pe%", names[i]) || JetLike("%an%", first) ||
        (JetLike("%ter%", names[(i + 5) % names.size()]) && JetLike("%ari%", first)))
      all.append(QString::number((i + 1) * 8 + 1));
  }
  const QStringList got = Column(mixed);
  EXPECT_FALSE(got.isEmpty()) << Translated(mixed).toStdString();
  for (const QString& id : got) EXPECT_TRUE(all.contains(id)) << id.toStdString();
}

TEST_F(LikeHelp, SubstringIndexOnlyWhereNoIndexedConditionLeads) {
  ASSERT_TRUE(IsOk(CreateSubstringIndexes(db.connection())));
  struct C {
    const char* where;
    bool usesIndex;
  } cases[] = {
      {"gebNaam LIKE '%eter%'", true},
      // The municipality index (made with the schema) leads.
      {"gebGemeente=2 AND (gebNaam LIKE '%eter%' OR gebNaamVader LIKE '%eter%')", false},
      {"gebGemeente IN (1,2) AND gebNaam LIKE '%eter%'", false},
      // A range or an unindexed column does not lead.
      {"gebGemeente>1 AND gebNaam LIKE '%eter%'", true},
      {"gebDatum=18500312 AND gebNaam LIKE '%eter%'", true},
      // Without a name index the surname does not lead either.
      {"(gebNaam='Peeters' AND gebVoornaam LIKE '%jan%') OR (gebNaamVader='Peeters' AND gebVoornaamVader LIKE "
       "'%jan%')",
       true},
      {"gebNaam LIKE '%eter%' OR gebGemeente=1", true},
  };
  for (const C& c : cases) {
    const QString sql = QString("SELECT gebID FROM BSgeboorten WHERE ") + c.where;
    EXPECT_EQ(Translated(sql).contains("MATCH"), c.usesIndex) << c.where << "\n" << Translated(sql).toStdString();
  }
  // With the name indexes the surname comparison leads, in every alternative.
  db.SetNameIndexes(port, true, 1);
  const QString both = "SELECT gebID FROM BSgeboorten WHERE (gebNaam='Peeters' AND gebVoornaam LIKE '%jan%') OR "
                       "(gebNaamVader='Peeters' AND gebVoornaamVader LIKE '%jan%')";
  EXPECT_FALSE(Translated(both).contains("MATCH")) << Translated(both).toStdString();
  const QString oneSide = "SELECT gebID FROM BSgeboorten WHERE (gebNaam='Peeters' AND gebVoornaam LIKE '%jan%') OR "
                          "(gebVoornaamVader LIKE '%jan%')";
  // Only the alternative without a surname condition gets a look-up.
  EXPECT_EQ(Translated(oneSide).count("MATCH"), 1) << Translated(oneSide).toStdString();
  // A prefix on a column without an index still uses the substring index.
  EXPECT_TRUE(Translated("SELECT gebID FROM BSgeboorten WHERE gebVoornaam LIKE 'jan%'").contains("MATCH"));
}

TEST_F(LikeHelp, TriggersKeepTheSubstringIndexCurrent) {
  ASSERT_TRUE(IsOk(CreateSubstringIndexes(db.connection())));
  // Vermeeters holds "eter" and must be found through the insert trigger.
  Run("INSERT INTO BSgeboorten (gebID, gebNaam, gebVoornaam) VALUES(9001, 'Vermeeters', 'Jan')");
  // Birth 9 loses "eter", and birth 17 changes only a column outside the index.
  Run("UPDATE BSgeboorten SET gebNaam='Smet' WHERE gebID=9");  // was Peeters
  Run("UPDATE BSgeboorten SET gebIndicators=3 WHERE gebID=17");  // a column the index does not hold
  // Birth 49's surname is names[5], "Geeters".
  Run("DELETE FROM BSgeboorten WHERE gebID=49");  // Geeters
  // Deleting a partner must not disturb the births' index.
  Run("DELETE * FROM DBpartners WHERE parRef=57");
  const QString sql = "SELECT gebID FROM BSgeboorten WHERE gebNaam LIKE '%eter%' ORDER BY gebID";
  ASSERT_TRUE(Translated(sql).contains("MATCH"));
  QStringList expected = Expected("%eter%", 0);
  expected.removeAll("9");
  expected.removeAll("49");
  // 9001 is the highest id, so it goes at the end of the ordered list.
  expected.append("9001");
  EXPECT_EQ(Column(sql), expected);
  for (const SubstringTable& t : SubstringTables()) {
    const QString f = SubstringIndexName(t.table);
    // The FTS5 'integrity-check' command checks that each index agrees with the rows it was built
    // from.
    EXPECT_TRUE(IsOk(db.connection().ExecNative(QString("INSERT INTO %1(%1) VALUES('integrity-check')").arg(f))))
        << f.toStdString();
  }
  // Dropped: the statements run as before, without the index.
  ASSERT_TRUE(IsOk(DropSubstringIndexes(db.connection())));
  EXPECT_FALSE(SubstringIndexesPresent(db.connection()));
  // With no substring index present, the translation falls back and the rows stay the same.
  EXPECT_FALSE(Translated(sql).contains("MATCH"));
  EXPECT_EQ(Column(sql), expected);
  // An insert after the drop must still succeed with code 0.
  Run("INSERT INTO BSgeboorten (gebID, gebNaam) VALUES(9009, 'Meeters')");
}

TEST_F(LikeHelp, SubstringIndexesAreAnOptionOfTheNameIndexes) {
  // This option is expected to build the substring indexes without a plain gebNaam index.
  db.SetNameIndexes(port, true, kSubstringIndexes);
  EXPECT_TRUE(SubstringIndexesPresent(db.connection()));
  EXPECT_FALSE(db.IndexExists("gebNaam", "BSgeboorten"));
  // Switching the option off removes them again, with no message box raised.
  db.SetNameIndexes(port, false, kSubstringIndexes);
  EXPECT_FALSE(SubstringIndexesPresent(db.connection()));
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
}

}  // namespace
