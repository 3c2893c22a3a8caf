#include <gtest/gtest.h>

#include <algorithm>

#include "model/name_key.h"
#include "sql/name_key_index.h"
#include "sql/open_database.h"
#include "sql/upgrade.h"
#include "support/catalog_db.h"

using namespace vudad;

namespace {

// A file with a few aktes whose names are spelled in several ways, read through a second
// connection as the program reads it.
class NameKeyIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file.Exec(
        "INSERT INTO BSgeboorten (gebID,gebNaam,gebVoornaam,gebNaamVader,gebVoornaamVader,gebNaamMoeder,"
        "gebVoornaamMoeder) VALUES "
        "(9,'Peeters','Jan','Pieters','Joannes','Van de Velde','Maria'),"
        "(17,'Piëters','Jean-Baptiste','Vandevelde','Karel','Peters','Marie'),"
        "(25,'Velde','Anna','Van Dyck','Petrus','D''Hondt','Anna Maria'),"
        "(33,'Janssens',NULL,'Vermeulen','Jan',NULL,NULL)");
    file.Exec("INSERT INTO DBpartners VALUES (1,'Van Dijck','Rik',10),(2,'Dhondt','Rosa',10)");
    file.Exec("INSERT INTO IMrouwbrieven (rbrID,rbrNaam,rbrVoornaam,rbrFamilies) VALUES "
              "(-10,'Maes','Jan','|Pieters|Van der Meulen|'),(-18,'Claeys','Anna',NULL)");
    ASSERT_TRUE(db.connection().Open(file.path(), false, nullptr));
  }

  // The keys of `table` whose names meet the look-up `filter` ("{gebNaam} : \"Peeters\"").
  QList<int> Found(const QString& table, const QString& filter) {
    QString match = filter;
    match.replace('\'', "''");
    const QString index = NameKeyIndexName(table);
    Statement st = db.connection().Prepare(
        QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH '%2' ORDER BY rowid").arg(index, match));
    EXPECT_TRUE(st.ok()) << st.error().toStdString();
    QList<int> ids;
    Statement::Step step;
    while ((step = st.Next()) == Statement::Step::Row) ids.append(int(st.Int(0)));
    EXPECT_NE(step, Statement::Step::Error) << filter.toStdString() << ": " << st.error().toStdString();
    return ids;
  }

  bool Exec(const QString& sql) {
    SqlError e;
    const bool ok = db.connection().ExecNative(sql, &e);
    if (!ok) lastError = e.message;
    return ok;
  }

  test::CatalogDb file;
  Database db;
  QString lastError;
};

QList<int> Sorted(QList<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(NameKeyIndexTest, TheIndexFindsTheSpellingsOfANameAndNothingElse) {
  const QString all = "{gebNaam gebNaamVader gebNaamMoeder gebNaamErkend} : ";
  struct Case {
    const char* table;
    QString filter;
    QList<int> expected;
  } cases[] = {
      // Peeters, Pieters, Piëters and Peters have one key; the columns filter the roles.
      {"BSgeboorten", "{gebNaam} : " + SurnamePhrase("Peeters", false), {9, 17}},
      {"BSgeboorten", all + SurnamePhrase("peters", false), {9, 17}},
      {"BSgeboorten", "{gebNaamMoeder} : " + SurnamePhrase("Pieters", false), {17}},
      // With its particles Van de Velde meets Vandevelde and Van den Velde, not Velde.
      {"BSgeboorten", all + SurnamePhrase("Van den Velde", false), {9, 17}},
      {"BSgeboorten", all + SurnamePhrase("Velde", false), {25}},
      // Without them (the core key) Velde meets all three.
      {"BSgeboorten", all + SurnamePhrase("Velde", true), {9, 17, 25}},
      {"BSgeboorten", all + SurnamePhrase("Vandevelde", true), {9, 17, 25}},
      // "ver" written together is "van der".
      {"BSgeboorten", all + SurnamePhrase("Van der Meulen", false), {33}},
      {"BSgeboorten", all + SurnamePhrase("Meulen", false), {}},
      {"BSgeboorten", all + SurnamePhrase("Meulen", true), {33}},
      {"BSgeboorten", all + SurnamePhrase("De Hondt", false), {25}},
      // First names: each given name of a field on its own; surnames and first names apart.
      {"BSgeboorten", "{gebVoornaam} : " + FirstNamePhrase("Jan"), {9}},
      {"BSgeboorten", "{gebVoornaam gebVoornaamVader} : " + FirstNamePhrase("Jan"), {9, 33}},
      {"BSgeboorten", "{gebVoornaam} : " + FirstNamePhrase("Baptiste"), {17}},
      {"BSgeboorten", "{gebVoornaam} : " + FirstNamePhrase("Jean Baptiste"), {17}},
      {"BSgeboorten", "{gebVoornaam} : " + FirstNamePhrase("Jan Baptiste"), {}},
      {"BSgeboorten", "{gebVoornaamVader} : " + FirstNamePhrase("Johannes"), {9}},
      {"BSgeboorten", "{gebVoornaamMoeder} : " + FirstNamePhrase("Maria"), {9, 25}},
      {"BSgeboorten", "{gebNaamVader} : " + SurnamePhrase("Peeters", false), {9}},
      {"BSgeboorten", "{gebNaam} : " + SurnamePhrase("Janssens", false), {33}},
      // A name without letters sounds like nothing.
      {"BSgeboorten", all + SurnamePhrase("???", false), {}},
      {"BSgeboorten", "{gebVoornaam} : " + FirstNamePhrase("12"), {}},
      // Side tables and the families of a mourning letter.
      {"DBpartners", "{parNaam} : " + SurnamePhrase("Van Dyck", false), {1}},
      {"DBpartners", "{parNaam} : " + SurnamePhrase("d'Hondt", false), {2}},
      {"IMrouwbrieven", "{rbrFamilies} : " + SurnamePhrase("Peeters", false), {-10}},
      {"IMrouwbrieven", "{rbrFamilies} : " + SurnamePhrase("Vermeulen", false), {-10}},
      {"IMrouwbrieven", "{rbrNaam rbrFamilies} : " + SurnamePhrase("Claes", false), {-18}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Found(c.table, c.filter), Sorted(c.expected)) << c.table << " " << c.filter.toStdString();
}

TEST_F(NameKeyIndexTest, EveryWriteKeepsTheKeysCurrent) {
  const QString peeters = "{gebNaam} : " + SurnamePhrase("Peeters", false);
  ASSERT_EQ(Found("BSgeboorten", peeters), QList<int>({9, 17}));
  ASSERT_TRUE(Exec("DELETE FROM BSgeboorten WHERE gebID=9"));
  EXPECT_EQ(Found("BSgeboorten", peeters), QList<int>({17}));
  // The father of the deleted akte left with it.
  EXPECT_EQ(Found("BSgeboorten", "{gebNaamVader} : " + SurnamePhrase("Peeters", false)), QList<int>());
  ASSERT_TRUE(Exec("UPDATE BSgeboorten SET gebNaam='Maes', gebVoornaam='Joanna' WHERE gebID=17"));
  EXPECT_EQ(Found("BSgeboorten", peeters), QList<int>());
  EXPECT_EQ(Found("BSgeboorten", "{gebNaam} : " + SurnamePhrase("Maas", false)), QList<int>({17}));
  EXPECT_EQ(Found("BSgeboorten", "{gebVoornaam} : " + FirstNamePhrase("Jean")), QList<int>());
  EXPECT_EQ(Found("BSgeboorten", "{gebVoornaam} : " + FirstNamePhrase("Johanna")), QList<int>({17}));
  // A new key moves the names with it.
  ASSERT_TRUE(Exec("UPDATE BSgeboorten SET gebID=49 WHERE gebID=17"));
  EXPECT_EQ(Found("BSgeboorten", "{gebNaam} : " + SurnamePhrase("Maas", false)), QList<int>({49}));
  ASSERT_TRUE(Exec("INSERT INTO BSgeboorten (gebID,gebNaam) VALUES (57,'Pieters')"));
  EXPECT_EQ(Found("BSgeboorten", peeters), QList<int>({57}));
  ASSERT_TRUE(Exec("DELETE FROM DBpartners"));
  EXPECT_EQ(Found("DBpartners", "{parNaam} : " + SurnamePhrase("Van Dyck", false)), QList<int>());
  EXPECT_TRUE(NameKeyIndexesCurrent(db.connection()));
}

TEST_F(NameKeyIndexTest, TheIndexesAreNoTablesOfTheDatabase) {
  const QStringList tables = db.TableNames(kTableKindTable);
  EXPECT_TRUE(tables.contains("BSgeboorten"));
  for (const QString& t : tables) EXPECT_FALSE(t.contains("naamsleutel")) << t.toStdString();
  // The translation of the program's statements sees the name columns of the tables only:
  // the index's columns of the same names do not make them ambiguous.
  const ColumnInfo* naam = db.connection().Schema().Column("gebNaam");
  ASSERT_NE(naam, nullptr);
  EXPECT_TRUE(naam->text);
  EXPECT_NE(db.connection().Schema().Column("gebID"), nullptr);
}

// An index made by other rules is refused until the upgrade has made it anew, which it does
// once, for that index, when the file is opened.
TEST_F(NameKeyIndexTest, AnIndexOfOtherRulesIsRefusedAndMadeAnewAtOpening) {
  const QString index = NameKeyIndexName("BSgeboorten");
  const QString cols =
      "gebNaam, gebVoornaam, gebNaamVader, gebVoornaamVader, gebNaamMoeder, gebVoornaamMoeder, gebNaamErkend, "
      "gebVoornaamErkend";
  ASSERT_TRUE(Exec("DROP TRIGGER " + index + "_ai"));
  ASSERT_TRUE(Exec("DROP TRIGGER " + index + "_ad"));
  ASSERT_TRUE(Exec("DROP TRIGGER " + index + "_au"));
  ASSERT_TRUE(Exec("DROP TABLE " + index));
  ASSERT_TRUE(Exec(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='', columnsize=0, detail='column', "
                                  "tokenize='vudad_naamsleutel %3')")
                       .arg(index, cols)
                       .arg(kNameKeyVersion + 1)));
  EXPECT_FALSE(NameKeyIndexesCurrent(db.connection()));
  EXPECT_FALSE(Exec("INSERT INTO " + index + "(rowid, gebNaam) VALUES (1, 'Peeters')"));
  Query q;
  EXPECT_FALSE(db.connection().Select("SELECT rowid FROM " + index + " WHERE " + index + " MATCH '\"Peeters\"'", q,
                                      nullptr));
  db.connection().Close();

  RecordingPort port;
  Database opened;
  ASSERT_TRUE(OpenDatabaseFile(port, opened, file.path()).ok()) << port.texts().join('\n').toStdString();
  EXPECT_TRUE(port.texts().contains("De naamsleutels voor \"Klinkt als\" werden berekend.")) << port.texts().join('\n').toStdString();
  EXPECT_TRUE(NameKeyIndexesCurrent(opened.connection()));
  opened.connection().Close();
  ASSERT_TRUE(db.connection().Open(file.path(), false, nullptr));
  EXPECT_EQ(Found("BSgeboorten", "{gebNaam} : " + SurnamePhrase("Peeters", false)), QList<int>({9, 17}));
  EXPECT_EQ(Found("DBpartners", "{parNaam} : " + SurnamePhrase("Van Dyck", false)), QList<int>({1}));

  // Current keys are left alone.
  RecordingPort again;
  Database second;
  ASSERT_TRUE(OpenDatabaseFile(again, second, file.path()).ok());
  EXPECT_FALSE(again.texts().join('\n').contains("naamsleutels"));
}

// A file without any keys gets all of them from the upgrade, in its one transaction: when
// making one index fails, no other index and no other change of the upgrade remains.
TEST_F(NameKeyIndexTest, TheUpgradeFillsTheKeysOfAFileWithoutThemWholeOrNotAtAll) {
  SqlError e;
  ASSERT_TRUE(DropNameKeyIndexes(db.connection(), &e)) << e.message.toStdString();
  ASSERT_TRUE(Exec("CREATE VIEW PRdopen_naamsleutel AS SELECT 1"));
  ASSERT_TRUE(Exec("ALTER TABLE BSgeboorten DROP COLUMN gebLokaliteit"));
  EXPECT_FALSE(NameKeyIndexesCurrent(db.connection()));
  db.connection().Close();

  RecordingPort port;
  Database opened;
  EXPECT_FALSE(OpenDatabaseFile(port, opened, file.path()).ok());
  EXPECT_TRUE(port.errors.contains("Fout met de databank. De databank kon niet worden gewijzigd."));
  ASSERT_TRUE(db.connection().Open(file.path(), false, nullptr));
  EXPECT_FALSE(db.TableExists(NameKeyIndexName("BSgeboorten")));
  EXPECT_FALSE(db.ColumnExists("gebLokaliteit", "BSgeboorten"));

  ASSERT_TRUE(Exec("DROP VIEW PRdopen_naamsleutel"));
  db.connection().Close();
  RecordingPort port2;
  ASSERT_TRUE(OpenDatabaseFile(port2, opened, file.path()).ok()) << port2.texts().join('\n').toStdString();
  EXPECT_TRUE(NameKeyIndexesCurrent(opened.connection()));
  opened.connection().Close();
  ASSERT_TRUE(db.connection().Open(file.path(), false, nullptr));
  EXPECT_TRUE(db.ColumnExists("gebLokaliteit", "BSgeboorten"));
  EXPECT_EQ(Found("BSgeboorten", "{gebNaamMoeder gebNaamVader} : " + SurnamePhrase("Velde", true)), QList<int>({9, 17}));
  EXPECT_EQ(Found("IMrouwbrieven", "{rbrNaam} : " + SurnamePhrase("Claes", false)), QList<int>({-18}));
}

TEST(NameKeyPhrases, PhrasesQuoteWhatIsTypedAndSplitTheGivenNames) {
  EXPECT_EQ(SurnamePhrase("Van \"de\" Velde", false), "\"Van \"\"de\"\" Velde\"");
  EXPECT_EQ(SurnamePhrase("Velde", true), "\"kern:Velde\"");
  EXPECT_EQ(FirstNamePhrase("Jan"), "\"voornaam:Jan\"");
  EXPECT_EQ(FirstNamePhrase(" Jean-Baptiste 2"), "(\"voornaam:Jean\" AND \"voornaam:Baptiste\")");
  EXPECT_EQ(FirstNamePhrase("?"), "\"\"");
  EXPECT_EQ(NameKeyCondition("p1.parID", "DBpartners", {"{parNaam} : \"D'Hondt\""}),
            "p1.parID IN (SELECT rowid FROM DBpartners_naamsleutel WHERE DBpartners_naamsleutel MATCH "
            "'{parNaam} : \"D''Hondt\"')");
  EXPECT_EQ(GivenNamesOf(u"Jean-Baptiste, Marie (Mieke)"), QStringList({"Jean", "Baptiste", "Marie", "Mieke"}));
}

}  // namespace
