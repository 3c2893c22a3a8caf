#include <gtest/gtest.h>

#include <algorithm>

#include "model/name_key.h"
#include "sql/name_key_store.h"
#include "sql/open_database.h"
#include "support/catalog_db.h"

using namespace vudad;

namespace {

// A file with a few aktes whose names are spelled in several ways, written past the program
// (as a conversion or another tool writes them) and opened as the program opens a file.
class NameKeyStoreTest : public ::testing::Test {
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
    Open();
  }
  void Open() {
    port.lines.clear();
    db.connection().Close();
    ASSERT_TRUE(OpenDatabaseFile(port, db, file.path()).ok()) << port.texts().join('\n').toStdString();
  }

  // The keys of `table` (key column `key`) whose rows meet `condition`.
  QList<int> Found(const QString& table, const QString& key, const QString& condition) {
    Query q;
    SqlError e;
    const QString sql = "SELECT " + key + " FROM " + table + " WHERE " + condition + " ORDER BY 1";
    EXPECT_TRUE(db.connection().Select(sql, q, &e)) << e.message.toStdString() << "\n" << sql.toStdString();
    QList<int> ids;
    for (int r = 0; r < q.RecordCount(); ++r) ids.append(q.Row(r).value(0).toInt());
    return ids;
  }
  QList<int> Births(const QString& condition) { return Found("BSgeboorten", "gebID", condition); }
  QStringList Rows(const QString& sql) {
    Query q;
    EXPECT_TRUE(db.connection().Select(sql, q, nullptr)) << sql.toStdString();
    QStringList out;
    for (int r = 0; r < q.RecordCount(); ++r) {
      QStringList values;
      for (const QVariant& v : q.Row(r)) values.append(v.toString());
      out.append(values.join('|'));
    }
    return out;
  }
  bool Exec(const QString& sql) { return db.connection().ExecNative(sql); }

  test::CatalogDb file;
  RecordingPort port;
  Database db;
};

QList<int> Sorted(QList<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Any of the four surname columns of a birth.
QString AnyBirthSurname(const QString& name, bool core = false) {
  QStringList parts;
  for (const char* c : {"gebNaam", "gebNaamVader", "gebNaamMoeder", "gebNaamErkend"})
    parts << SurnameKeyCondition(QLatin1String(c), name, core);
  return "(" + parts.join(" OR ") + ")";
}

TEST_F(NameKeyStoreTest, TheKeysFindTheSpellingsOfANameAndNothingElse) {
  struct Case {
    const char* table;
    const char* key;
    QString condition;
    QList<int> expected;
  } cases[] = {
      // Peeters, Pieters, Piëters and Peters have one key; the columns keep the roles apart.
      {"BSgeboorten", "gebID", SurnameKeyCondition("gebNaam", "Peeters", false), {9, 17}},
      {"BSgeboorten", "gebID", AnyBirthSurname("PETERS"), {9, 17}},
      {"BSgeboorten", "gebID", SurnameKeyCondition("gebNaamMoeder", "Pieters", false), {17}},
      {"BSgeboorten", "gebID", SurnameKeyCondition("gebNaamVader", "Peeters", false), {9}},
      {"BSgeboorten", "gebID", SurnameKeyCondition("gebNaam", "Janssens", false), {33}},
      // With its particles Van de Velde meets Vandevelde and Van den Velde, not Velde.
      {"BSgeboorten", "gebID", AnyBirthSurname("Van den Velde"), {9, 17}},
      {"BSgeboorten", "gebID", AnyBirthSurname("Velde"), {25}},
      // Without them (the core key) Velde meets all three.
      {"BSgeboorten", "gebID", AnyBirthSurname("Velde", true), {9, 17, 25}},
      {"BSgeboorten", "gebID", AnyBirthSurname("Vandevelde", true), {9, 17, 25}},
      // "ver" written together is "van der".
      {"BSgeboorten", "gebID", AnyBirthSurname("Van der Meulen"), {33}},
      {"BSgeboorten", "gebID", AnyBirthSurname("Meulen"), {}},
      {"BSgeboorten", "gebID", AnyBirthSurname("Meulen", true), {33}},
      {"BSgeboorten", "gebID", AnyBirthSurname("De Hondt"), {25}},
      // A name without letters sounds like nothing.
      {"BSgeboorten", "gebID", AnyBirthSurname("???"), {}},
      // First names: each given name of a field on its own, all given names typed.
      {"BSgeboorten", "gebID", FirstNameKeyCondition("gebVoornaam", "Jan"), {9}},
      {"BSgeboorten", "gebID", FirstNameKeyCondition("gebVoornaamVader", "Jan"), {33}},
      {"BSgeboorten", "gebID", FirstNameKeyCondition("gebVoornaam", "Baptiste"), {17}},
      {"BSgeboorten", "gebID", FirstNameKeyCondition("gebVoornaam", "Jean Baptiste"), {17}},
      {"BSgeboorten", "gebID", FirstNameKeyCondition("gebVoornaam", "Jan Baptiste"), {}},
      {"BSgeboorten", "gebID", FirstNameKeyCondition("gebVoornaamVader", "Johannes"), {9}},
      {"BSgeboorten", "gebID", FirstNameKeyCondition("gebVoornaamMoeder", "Maria"), {9, 25}},
      {"BSgeboorten", "gebID", FirstNameKeyCondition("gebVoornaam", "12"), {}},
      // Side tables and the families of a mourning letter.
      {"DBpartners", "parID", SurnameKeyCondition("parNaam", "Van Dyck", false), {1}},
      {"DBpartners", "parID", SurnameKeyCondition("parNaam", "d'Hondt", false), {2}},
      {"IMrouwbrieven", "rbrID", FamiliesKeyCondition("rbrFamilies", "Peeters", false), {-10}},
      {"IMrouwbrieven", "rbrID", FamiliesKeyCondition("rbrFamilies", "Vermeulen", false), {-10}},
      {"IMrouwbrieven", "rbrID", FamiliesKeyCondition("rbrFamilies", "Meulen", true), {-10}},
      {"IMrouwbrieven", "rbrID", FamiliesKeyCondition("rbrFamilies", "Maes", false), {}},
      {"IMrouwbrieven", "rbrID", SurnameKeyCondition("rbrNaam", "Claes", false), {-18}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Found(c.table, c.key, c.condition), Sorted(c.expected)) << c.condition.toStdString();
}

TEST_F(NameKeyStoreTest, TheKeyTableHoldsEachSpellingWithItsKinds) {
  const QString particles = SurnameKey(u"Van de Velde"), core = SurnameCoreKey(u"Van de Velde");
  ASSERT_NE(particles, core);
  EXPECT_EQ(Rows("SELECT sklSleutel, sklSoort FROM DBnaamsleutels WHERE sklNaam='Van de Velde' ORDER BY 2"),
            QStringList({core + "|2", particles + "|3"}));
  EXPECT_EQ(Rows("SELECT sklSleutel, sklSoort FROM DBnaamsleutels WHERE sklNaam='Peeters'"),
            QStringList({SurnameKey(u"Peeters") + "|1"}));
  // A field of first names: one row per given name; the families' names each on their own.
  QStringList given = FirstNameKey(u"Jean Baptiste").split(' ');
  given.sort();
  EXPECT_EQ(Rows("SELECT sklSleutel FROM DBnaamsleutels WHERE sklNaam='Jean-Baptiste' AND sklSoort=4 ORDER BY 1"),
            given);
  EXPECT_EQ(Rows("SELECT count(*) FROM DBnaamsleutels WHERE sklNaam='Van der Meulen'"), QStringList({"2"}));
  EXPECT_EQ(Rows("SELECT count(*) FROM DBnaamsleutels WHERE sklNaam LIKE '%|%'"), QStringList({"0"}));
  // Each table's mark stands at its last row; the In Memoriam IDs count down.
  EXPECT_EQ(Rows("SELECT nssTabel, nssTot FROM DBnaamsleutelstand WHERE nssTot <> 0 ORDER BY 1"),
            QStringList({"BSgeboorten|33", "DBpartners|2", "IMrouwbrieven|-18"}));
  EXPECT_EQ(Rows("SELECT naamsleutel('Van Dijck'), naamkern('Van Dijck'), voornaamsleutel('Jan-Baptist')"),
            QStringList({SurnameKey(u"Van Dijck") + "|" + SurnameCoreKey(u"Van Dijck") + "|" +
                         FirstNameKey(u"Jan-Baptist")}));
}

// Rows written past the program are found once the file is opened again (or a writer of
// names brings the keys up to date); deletions leave spellings that find nothing.
TEST_F(NameKeyStoreTest, RowsWrittenSinceTheLastOpeningAreCaughtUp) {
  ASSERT_TRUE(Exec("INSERT INTO BSgeboorten (gebID,gebNaam) VALUES (41,'Wauters')"));
  ASSERT_TRUE(Exec("INSERT INTO IMrouwbrieven (rbrID,rbrNaam) VALUES (-26,'Claessens')"));
  ASSERT_TRUE(Exec("INSERT INTO DBpersonen VALUES (1,20,'Huijsmans','Piet',12)"));
  EXPECT_EQ(Births(SurnameKeyCondition("gebNaam", "Wouters", false)), QList<int>());
  Open();
  EXPECT_TRUE(port.texts().contains("De namen voor \"Klinkt als\" werden bijgewerkt: 4 nieuwe schrijfwijzen."))
      << port.texts().join('\n').toStdString();
  EXPECT_EQ(Births(SurnameKeyCondition("gebNaam", "Wouters", false)), QList<int>({41}));
  EXPECT_EQ(Found("IMrouwbrieven", "rbrID", SurnameKeyCondition("rbrNaam", "Claessen", false)), QList<int>({-26}));
  EXPECT_EQ(Found("DBpersonen", "prsID", SurnameKeyCondition("prsNaam", "Huysmans", false)), QList<int>({1}));

  ASSERT_TRUE(Exec("DELETE FROM BSgeboorten WHERE gebID=41"));
  EXPECT_EQ(Births(SurnameKeyCondition("gebNaam", "Wouters", false)), QList<int>());
  // Nothing new: the opening adds nothing and says nothing.
  Open();
  EXPECT_FALSE(port.texts().join('\n').contains("Klinkt als"));
  SqlError e;
  int added = -1;
  ASSERT_TRUE(Exec("INSERT INTO BSgeboorten (gebID,gebNaam) VALUES (49,'Smedt')"));
  ASSERT_TRUE(UpdateNameKeys(db.connection(), &e, &added)) << e.message.toStdString();
  EXPECT_EQ(added, 1);
  EXPECT_EQ(Births(SurnameKeyCondition("gebNaam", "Smet", false)), QList<int>({49}));
}

// Keys of other rules are all made anew at the next opening.
TEST_F(NameKeyStoreTest, KeysOfOtherRulesAreRecomputed) {
  ASSERT_TRUE(Exec("INSERT INTO DBnaamsleutels VALUES ('XYZ', 1, 'Peeters')"));
  ASSERT_TRUE(Exec(QStringLiteral("UPDATE DBnaamsleutelstand SET nssVersie=%1").arg(kNameKeyVersion + 1)));
  EXPECT_EQ(Births(SurnameKeyCondition("gebNaam", "Peeters", false)), QList<int>({9, 17}));
  Open();
  EXPECT_EQ(Rows("SELECT count(*) FROM DBnaamsleutels WHERE sklSleutel='XYZ'"), QStringList({"0"}));
  EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM DBnaamsleutelstand WHERE nssVersie<>%1").arg(kNameKeyVersion)),
            QStringList({"0"}));
  EXPECT_EQ(Births(SurnameKeyCondition("gebNaam", "Peeters", false)), QList<int>({9, 17}));
  EXPECT_EQ(Found("DBpartners", "parID", SurnameKeyCondition("parNaam", "Van Dyck", false)), QList<int>({1}));
}

// A file without name keys gets them from the upgrade, in its one transaction: when that
// fails, no other change of the upgrade remains either.
TEST_F(NameKeyStoreTest, TheUpgradeAddsTheKeysWholeOrNotAtAll) {
  db.connection().Close();
  Database raw;
  ASSERT_TRUE(raw.connection().Open(file.path(), false, nullptr));
  SqlError e;
  ASSERT_TRUE(DropNameKeys(raw.connection(), &e));
  ASSERT_TRUE(raw.connection().ExecNative("ALTER TABLE BSgeboorten DROP COLUMN gebLokaliteit"));
  // The mark of the partners cannot be written.
  ASSERT_TRUE(raw.connection().ExecNative(
      "CREATE TABLE DBnaamsleutelstand (nssTabel TEXT NOT NULL PRIMARY KEY, nssVersie INTEGER NOT NULL, "
      "nssTot INTEGER NOT NULL)"));
  ASSERT_TRUE(raw.connection().ExecNative(
      "CREATE TRIGGER geen BEFORE INSERT ON DBnaamsleutelstand WHEN NEW.nssTabel='DBpartners' BEGIN "
      "SELECT RAISE(ABORT, 'geen'); END"));
  raw.connection().Close();

  RecordingPort failing;
  Database opened;
  EXPECT_FALSE(OpenDatabaseFile(failing, opened, file.path()).ok());
  EXPECT_TRUE(failing.errors.contains("Fout met de databank. De databank kon niet worden gewijzigd."));
  ASSERT_TRUE(raw.connection().Open(file.path(), false, nullptr));
  EXPECT_FALSE(raw.TableExists("DBnaamsleutels"));
  EXPECT_FALSE(raw.ColumnExists("gebLokaliteit", "BSgeboorten"));

  ASSERT_TRUE(raw.connection().ExecNative("DROP TRIGGER geen"));
  raw.connection().Close();
  Open();
  EXPECT_TRUE(db.ColumnExists("gebLokaliteit", "BSgeboorten"));
  EXPECT_EQ(Births(AnyBirthSurname("Velde", true)), QList<int>({9, 17, 25}));
  EXPECT_EQ(Found("DBpartners", "parID", SurnameKeyCondition("parNaam", "Van Dyck", false)), QList<int>({1}));
}

TEST(NameKeyConditions, ConditionsQuoteWhatIsTypedAndSplitTheGivenNames) {
  EXPECT_EQ(SurnameKeyCondition("p1.parNaam", "D'Hondt", false),
            "p1.parNaam IN (SELECT sklNaam FROM DBnaamsleutels WHERE sklSleutel=naamsleutel('D''Hondt') AND "
            "sklSoort IN (1,3))");
  EXPECT_EQ(SurnameKeyCondition("gebNaam", "Velde", true),
            "gebNaam IN (SELECT sklNaam FROM DBnaamsleutels WHERE sklSleutel=naamkern('Velde') AND sklSoort IN (1,2))");
  EXPECT_EQ(FirstNameKeyCondition("gebVoornaam", " Jean-Baptiste 2"),
            "(gebVoornaam IN (SELECT sklNaam FROM DBnaamsleutels WHERE sklSleutel=voornaamsleutel('Jean') AND "
            "sklSoort=4) AND gebVoornaam IN (SELECT sklNaam FROM DBnaamsleutels WHERE "
            "sklSleutel=voornaamsleutel('Baptiste') AND sklSoort=4))");
  EXPECT_EQ(FirstNameKeyCondition("gebVoornaam", "?"), "1=0");
  EXPECT_EQ(GivenNamesOf(u"Jean-Baptiste, Marie (Mieke)"), QStringList({"Jean", "Baptiste", "Marie", "Mieke"}));
}

}  // namespace
