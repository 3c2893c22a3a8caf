/*
 * Checks the table-creation script, a flat list of texts in which each table's statements sit
 * between its begin and end markers and a final "xxx" ends the list, and ScriptStatementsFor,
 * which takes one table's group out of that script or out of a given list. A group comes back as
 * its CREATE TABLE followed by its CREATE INDEX statements, or as an error with no statements.
 * Options replace the VARCHAR placeholders, and the column order must agree with the akte field
 * numbering. The helpers split a CREATE TABLE into name and type pairs, so checks compare one
 * column's type text and not whole statements.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "model/akte_field.h"
#include "sql/schema_script.h"

using namespace vudad;

namespace {

// The tables the script creates, in script order.
const TDBTables kScriptTables[] = {
    tblDBheader,      tblDBcounters,    tblDBadded,       tblDBaddedEx,      tblDBgemeenten,
    tblDBinstanties,  tblDBdefs,        tblBSgeboorten,   tblBShuwelijken,   tblBSoverlijden,
    tblPRdopen,       tblPRtrouwen,     tblPRbegraven,    tblIMrouwbrieven,  tblIMbidprenten,
    tblDBpartners,    tblDBpersonen,    tblDBaanpassingen, tblDBopmerkingen, tblDBnotities,
    tblDBverbanden,   tblDBbronnen,     tblDBErkenningen, tblDBverzamelingen, tblDBmicrofilms,
    tblDBgrenzen};

// Column name → type text of a CREATE TABLE statement.
QList<QPair<QString, QString>> Columns(const QString& create) {
  // The body runs from just after the first '(' and drops the last character, taken as the closing
  // ')'. For "CREATE TABLE T (a LONG, b SHORT)", open is 15 and size is 32, so mid(16, 15) gives
  // "a LONG, b SHORT".
  const qsizetype open = create.indexOf(QLatin1Char('('));
  const QString body = create.mid(open + 1, create.size() - open - 2);
  QList<QPair<QString, QString>> columns;
  for (const QString& part : body.split(QStringLiteral(", "))) {
    // Only the first blank separates name from type, so a key column keeps its constraint words in
    // its type text, e.g. "LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY", which the key checks
    // compare whole.
    const qsizetype blank = part.indexOf(QLatin1Char(' '));
    columns.append({part.left(blank), part.mid(blank + 1)});
  }
  return columns;
}

QString CreateStatement(TDBTables table, int options) {
  const TableScript s = ScriptStatementsFor(table, options);
  EXPECT_TRUE(s.ok()) << s.error.toStdString();
  // value(0) gives an empty text when extraction failed, so a failed table yields no columns and
  // not an out-of-range read; the EXPECT above has already reported the script's error.
  return s.statements.value(0);
}

QString TypeOf(TDBTables table, const QString& column, int options = 0) {
  for (const auto& [name, type] : Columns(CreateStatement(table, options)))
    if (name == column) return type;
  // A distinct marker, so a misspelt column name shows up as a mismatch against the expected type
  // and not as an empty text.
  return QStringLiteral("<missing>");
}

}  // namespace

TEST(SchemaScript, GroupsInOrderBetweenMarkersThenTerminator) {
  const QStringList& script = CreationScript();
  ASSERT_FALSE(script.isEmpty());
  EXPECT_EQ(script.last(), "xxx");
  // 26 groups of marker, CREATE TABLE and marker make 78 texts; with the 20 index statements
  // counted in IndexStatements and the terminator, that gives 99.
  EXPECT_EQ(script.size(), 99);

  qsizetype i = 0;
  for (TDBTables t : kScriptTables) {
    SCOPED_TRACE(TableName(t).toStdString());
    // Checked before every read, so a script that ends early stops the test and is never indexed
    // out of range.
    ASSERT_LT(i, script.size());
    EXPECT_EQ(script.at(i++), TableBeginMarker(t));
    EXPECT_TRUE(script.at(i).startsWith("CREATE TABLE " + TableName(t) + " ("))
        << script.at(i).toStdString();
    ++i;
    while (i < script.size() && script.at(i).startsWith(QLatin1String("CREATE INDEX "))) ++i;
    ASSERT_LT(i, script.size());
    EXPECT_EQ(script.at(i++), TableEndMarker(t));
  }
  // After the last group only the terminator may remain.
  EXPECT_EQ(i, script.size() - 1);
}

TEST(SchemaScript, EveryCreatedTableHasBothMarkersAndOneCreateStatement) {
  for (TDBTables t : kScriptTables) {
    SCOPED_TRACE(TableName(t).toStdString());
    // Extraction leaves out the markers: statement 0 is the table itself and each further
    // statement is an index.
    const TableScript s = ScriptStatementsFor(t, 0);
    ASSERT_TRUE(s.ok()) << s.error.toStdString();
    ASSERT_FALSE(s.statements.isEmpty());
    EXPECT_TRUE(s.statements[0].startsWith("CREATE TABLE " + TableName(t) + " ("));
    for (qsizetype k = 1; k < s.statements.size(); ++k)
      EXPECT_TRUE(s.statements[k].startsWith("CREATE INDEX "));
  }
}

TEST(SchemaScript, TablesWithoutStatementsReportTheMissingBegin) {
  // These three tables have no group in the script, so each one yields an error naming it and no
  // statements.
  for (TDBTables t : {tblnone, tblDBgrootouders, tblDBOvlBerichten}) {
    const TableScript s = ScriptStatementsFor(t, 0);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.statements.isEmpty());
    EXPECT_EQ(s.error, "Begin van instructies voor het aanmaken van tabel " + TableName(t) +
                           " niet gevonden");
  }
}

TEST(SchemaScript, GroupWithoutEndMarkerIsRefusedWhole) {
  // The def+ group runs on to "xxx" without a "def-", so DBdefs gets nothing at all, while the
  // complete gem group of the same list is still extracted.
  const QStringList script = {"gem+", "CREATE TABLE DBgemeenten (gemID LONG)", "gem-",
                              "def+", "CREATE TABLE DBdefs (defID LONG)", "xxx"};
  const TableScript bad = ScriptStatementsFor(script, tblDBdefs, 0);
  EXPECT_FALSE(bad.ok());
  EXPECT_TRUE(bad.statements.isEmpty());
  EXPECT_EQ(bad.error, "Einde van instructies voor het aanmaken van tabel DBdefs niet gevonden");

  const TableScript good = ScriptStatementsFor(script, tblDBgemeenten, 0);
  EXPECT_TRUE(good.ok());
  EXPECT_EQ(good.statements, QStringList{"CREATE TABLE DBgemeenten (gemID LONG)"});

  // A marker that only appears as the last text does not count.
  const TableScript last = ScriptStatementsFor(QStringList{"gem+", "gem-", "def+"}, tblDBdefs, 0);
  EXPECT_EQ(last.error, "Begin van instructies voor het aanmaken van tabel DBdefs niet gevonden");
}

TEST(SchemaScript, PlaceholderReplacement) {
  const QString plain = QStringLiteral("VARCHAR");
  const QString comp = QStringLiteral("VARCHAR WITH COMP");
  // Each case gives one options value and the expected type of a name column, a remark column and
  // a system column. By these rows, system columns get WITH COMP under any of the listed options,
  // and kCompressSystem alone compresses all three kinds.
  const struct {
    int options;
    QString names, remarks, system;
  } cases[] = {
      {0, plain, plain, plain},
      {kCompressNames, comp, plain, comp},
      {kCompressRemarks, plain, comp, comp},
      {kCompressSystem, comp, comp, comp},
      {kCompressNames | kCompressRemarks, comp, comp, comp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    EXPECT_EQ(TypeOf(tblBSgeboorten, "gebNaam", c.options), c.names);
    EXPECT_EQ(TypeOf(tblPRdopen, "dpnGehucht", c.options), c.names);
    EXPECT_EQ(TypeOf(tblDBopmerkingen, "opmOpmerking", c.options), c.remarks);
    EXPECT_EQ(TypeOf(tblDBErkenningen, "erkDetails", c.options), c.remarks);
    EXPECT_EQ(TypeOf(tblDBadded, "addFileName", c.options), c.system);
    // The microfilm table's key is this text column, so its constraint follows the replaced type.
    EXPECT_EQ(TypeOf(tblDBmicrofilms, "micReferentie", c.options),
              c.system + " NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY");
    // Never touched by the options.
    EXPECT_EQ(TypeOf(tblPRtrouwen, "trwGehucht", c.options), plain);
    EXPECT_EQ(TypeOf(tblDBgemeenten, "gemNaam", c.options), plain);
  }
  // No placeholder survives in any statement, whatever the options.
  for (int options : {0, 1, 2, 3}) {
    // Index statements are included, since every statement of every scripted table is searched.
    for (TDBTables t : kScriptTables) {
      for (const QString& st : ScriptStatementsFor(t, options).statements)
        EXPECT_FALSE(st.contains(QRegularExpression("[nos]VARCHAR"))) << st.toStdString();
    }
  }
}

TEST(SchemaScript, KeysAndSpecialColumns) {
  // Every other table starts with its three-letter prefix plus "ID" as a LONG primary key, and no
  // later column may carry PRIMARY.
  const QString key = QStringLiteral("LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY");
  for (TDBTables t : kScriptTables) {
    // Its key is the text column micReferentie, checked in PlaceholderReplacement.
    if (t == tblDBmicrofilms) continue;
    const auto cols = Columns(CreateStatement(t, 0));
    EXPECT_EQ(cols.first().first, TablePrefix(t) + "ID");
    EXPECT_EQ(cols.first().second, key) << TableName(t).toStdString();
    for (qsizetype k = 1; k < cols.size(); ++k)
      EXPECT_FALSE(cols[k].second.contains("PRIMARY")) << cols[k].first.toStdString();
  }

  const auto counters = Columns(CreateStatement(tblDBcounters, 0));
  // The key plus 28 counters; positions 26 and 28 pin the order of the last counters, and every
  // counter after the key is a plain LONG.
  ASSERT_EQ(counters.size(), 29);
  EXPECT_EQ(counters[26].first, "cntBidprente");
  EXPECT_EQ(counters[28].first, "cntErkenningen");
  for (qsizetype k = 1; k < counters.size(); ++k) EXPECT_EQ(counters[k].second, "LONG");

  EXPECT_EQ(TypeOf(tblDBgrenzen, "grsData"), "OLEOBJECT");
  EXPECT_EQ(TypeOf(tblDBadded, "addDate"), "DATETIME");
  EXPECT_EQ(TypeOf(tblDBadded, "addUpdate"), "DATETIME");
  EXPECT_EQ(TypeOf(tblDBinstanties, "insDatum"), "DATETIME");
  // The same kind of column differs by table: dpnInstantie is LONG while trwInstantie is SHORT.
  EXPECT_EQ(TypeOf(tblPRdopen, "dpnInstantie"), "LONG");
  EXPECT_EQ(TypeOf(tblPRtrouwen, "trwInstantie"), "SHORT");
}

TEST(SchemaScript, IndexStatements) {
  // Each case lists a table's index statements in script order; an empty list means the table has
  // the CREATE TABLE alone.
  const struct {
    TDBTables table;
    QStringList indexes;
  } cases[] = {
      {tblBSgeboorten, {"CREATE INDEX gebGemeenteIdx ON BSgeboorten(gebGemeente) WITH IGNORE NULL"}},
      {tblIMbidprenten, {"CREATE INDEX bprGemeenteIdx ON IMbidprenten(bprGemeente) WITH IGNORE NULL"}},
      {tblDBnotities,
       {"CREATE INDEX AktePxIdx ON DBnotities(notAktePx) WITH IGNORE NULL",
        "CREATE INDEX AkteNrIdx ON DBnotities(notAkteNr) WITH IGNORE NULL"}},
      {tblDBverbanden,
       {"CREATE INDEX vrbAktePx1Idx ON DBverbanden(vrbAktePx1) WITH IGNORE NULL",
        "CREATE INDEX vrbAkteNr1Idx ON DBverbanden(vrbAkteNr1) WITH IGNORE NULL",
        "CREATE INDEX vrbAktePx2Idx ON DBverbanden(vrbAktePx2) WITH IGNORE NULL",
        "CREATE INDEX vrbAkteNr2Idx ON DBverbanden(vrbAkteNr2) WITH IGNORE NULL"}},
      {tblDBbronnen,
       {"CREATE INDEX brnRefIdx ON DBbronnen(brnRef) WITH IGNORE NULL",
        "CREATE INDEX brnErkIdx ON DBbronnen(brnErkenning) WITH IGNORE NULL"}},
      {tblDBaanpassingen,
       {"CREATE INDEX aanRefAkteIdx ON DBaanpassingen(aanRefAkte) WITH IGNORE NULL"}},
      {tblDBinstanties, {}},
      {tblDBmicrofilms, {}},
  };
  for (const auto& c : cases) {
    const QStringList st = ScriptStatementsFor(c.table, 0).statements;
    EXPECT_EQ(st.mid(1), c.indexes) << TableName(c.table).toStdString();
  }
  int total = 0;
  // Subtracting one drops each table's CREATE TABLE, so the sum counts index statements only.
  for (TDBTables t : kScriptTables) total += int(ScriptStatementsFor(t, 0).statements.size()) - 1;
  EXPECT_EQ(total, 20);
}

// The column numbering follows the creation order of every table it covers: the columns of
// each CREATE TABLE are consecutive members starting at the table's ID member.
TEST(SchemaScript, ColumnsMatchTheColumnNumbering) {
  // The 20 tables covered by the field numbering; DBheader, DBcounters, DBaddedEx, DBdefs,
  // DBmicrofilms and DBgrenzen are scripted but not checked here.
  const TDBTables numbered[] = {
      tblBSgeboorten, tblBShuwelijken, tblBSoverlijden,  tblPRdopen,      tblPRtrouwen,
      tblPRbegraven,  tblIMbidprenten, tblIMrouwbrieven, tblDBpartners,   tblDBgemeenten,
      tblDBinstanties, tblDBadded,     tblDBopmerkingen, tblDBbronnen,    tblDBErkenningen,
      tblDBnotities,  tblDBverbanden,  tblDBpersonen,    tblDBaanpassingen, tblDBverzamelingen};
  for (TDBTables t : numbered) {
    SCOPED_TRACE(TableName(t).toStdString());
    const auto cols = Columns(CreateStatement(t, 0));
    // The table's ID column locates its first member; column k must then be member first + k, so
    // an inserted or reordered column breaks the match from that point on.
    const int first = AkteFieldByName(cols.first().first);
    ASSERT_NE(first, errUnknown);
    for (qsizetype k = 0; k < cols.size(); ++k)
      EXPECT_EQ(AkteFieldName(TAkteField(first + k)), cols[k].first);
  }
}

TEST(SchemaScript, CreationOrderCoversEveryScriptedTableOnce) {
  const auto& order = CreationTableOrder();
  // 24 distinct tables, each with a script group and neither DBheader nor DBcounters, so the order
  // holds every other scripted table exactly once.
  ASSERT_EQ(order.size(), 24u);
  EXPECT_EQ(order.front(), tblDBadded);
  EXPECT_EQ(order.back(), tblDBgrenzen);
  QSet<int> seen;
  for (TDBTables t : order) {
    EXPECT_TRUE(seen.insert(t) != seen.end());
    EXPECT_TRUE(ScriptStatementsFor(t, 0).ok()) << TableName(t).toStdString();
  }
  EXPECT_FALSE(seen.contains(tblDBheader));
  EXPECT_FALSE(seen.contains(tblDBcounters));
}

TEST(Tables, PrefixesAreUniqueThreeLetterCodes) {
  QSet<QString> prefixes, names;
  // Names are compared lower-cased, so two tables whose names differ only in case would count as
  // one.
  for (int i = 0; i < kTableCount; ++i) {
    const TDBTables t = TDBTables(i);
    EXPECT_EQ(TablePrefix(t).size(), 3);
    EXPECT_FALSE(prefixes.contains(TablePrefix(t)));
    EXPECT_FALSE(names.contains(TableName(t).toLower()));
    prefixes.insert(TablePrefix(t));
    names.insert(TableName(t).toLower());
  }
  EXPECT_EQ(TableName(tblDBcounters), "DBCounters");
  EXPECT_EQ(TableName(tblDBOvlBerichten), "DBovlberichten");
  // Markers are the table's prefix followed by "+" for the begin and "-" for the end.
  EXPECT_EQ(TableBeginMarker(tblDBErkenningen), "erk+");
  EXPECT_EQ(TableEndMarker(tblIMbidprenten), "bpr-");
  // The table value 29 has no name.
  EXPECT_TRUE(TableName(TDBTables(29)).isEmpty());
}
