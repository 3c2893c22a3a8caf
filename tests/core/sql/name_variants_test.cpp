#include <gtest/gtest.h>

#include <algorithm>

#include "model/name_key.h"
#include "sql/name_variants.h"
#include "sql/open_database.h"
#include "sql/upgrade.h"
#include "support/catalog_db.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// A file with a few aktes whose names are spelled in several ways, written directly and then
// given their spellings as every write outside the import does.
class NameVariantsTest : public ::testing::Test {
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
    ASSERT_TRUE(IsOk(db.connection().Open(file.path(), false)));
    AddMissing();
  }

  void AddMissing() {
    ASSERT_TRUE(IsOk(AddMissingNameVariants(db.connection())));
  }

  // The keys of `table` (key column `key`) whose rows meet `condition`.
  QList<int> Found(const QString& table, const QString& key, const QString& condition) {
    Statement st = db.connection().Prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1").arg(key, table, condition));
    EXPECT_TRUE(st.ok()) << st.error().toStdString() << "\n" << condition.toStdString();
    QList<int> ids;
    Statement::Step step;
    while ((step = st.Next()) == Statement::Step::Row) ids.append(int(st.Int(0)));
    EXPECT_NE(step, Statement::Step::Error) << condition.toStdString() << ": " << st.error().toStdString();
    return ids;
  }
  QList<int> Births(const QString& condition) { return Found("BSgeboorten", "gebID", condition); }

  // A surname in any of the births' surname columns.
  static QString AnySurname(const QString& name, bool core) {
    QStringList parts;
    for (const char* c : {"gebNaam", "gebNaamVader", "gebNaamMoeder", "gebNaamErkend"})
      parts.append(SurnameVariantCondition(c, name, core));
    return parts.join(" OR ");
  }

  qint64 Count(const QString& sql) {
    Statement st = db.connection().Prepare(sql);
    EXPECT_TRUE(st.ok()) << st.error().toStdString();
    return st.Next() == Statement::Step::Row ? st.Int(0) : -1;
  }

  bool Exec(const QString& sql) {
    const Status s = db.connection().ExecNative(sql);
    if (!s.ok()) lastError = s.message();
    return s.ok();
  }

  test::CatalogDb file;
  Database db;
  QString lastError;
};

QList<int> Sorted(QList<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(NameVariantsTest, TheSpellingsOfANameAreFoundAndNothingElse) {
  struct Case {
    const char* table;
    const char* key;
    QString condition;
    QList<int> expected;
  } cases[] = {
      // Peeters, Pieters, Piëters and Peters have one key; the columns filter the roles.
      {"BSgeboorten", "gebID", SurnameVariantCondition("gebNaam", "Peeters", false), {9, 17}},
      {"BSgeboorten", "gebID", AnySurname("peters", false), {9, 17}},
      {"BSgeboorten", "gebID", SurnameVariantCondition("gebNaamMoeder", "Pieters", false), {17}},
      // With its particles Van de Velde meets Vandevelde and Van den Velde, not Velde.
      {"BSgeboorten", "gebID", AnySurname("Van den Velde", false), {9, 17}},
      {"BSgeboorten", "gebID", AnySurname("Velde", false), {25}},
      // Without them (the core key) Velde meets all three.
      {"BSgeboorten", "gebID", AnySurname("Velde", true), {9, 17, 25}},
      {"BSgeboorten", "gebID", AnySurname("Vandevelde", true), {9, 17, 25}},
      // "ver" written together is "van der".
      {"BSgeboorten", "gebID", AnySurname("Van der Meulen", false), {33}},
      {"BSgeboorten", "gebID", AnySurname("Meulen", false), {}},
      {"BSgeboorten", "gebID", AnySurname("Meulen", true), {33}},
      {"BSgeboorten", "gebID", AnySurname("De Hondt", false), {25}},
      // First names: each given name of a field on its own, all those typed required.
      {"BSgeboorten", "gebID", FirstNameVariantCondition("gebVoornaam", "Jan"), {9}},
      {"BSgeboorten", "gebID",
       FirstNameVariantCondition("gebVoornaam", "Jan") + " OR " + FirstNameVariantCondition("gebVoornaamVader", "Jan"),
       {9, 33}},
      {"BSgeboorten", "gebID", FirstNameVariantCondition("gebVoornaam", "Baptiste"), {17}},
      {"BSgeboorten", "gebID", FirstNameVariantCondition("gebVoornaam", "Jean Baptiste"), {17}},
      {"BSgeboorten", "gebID", FirstNameVariantCondition("gebVoornaam", "Jan Baptiste"), {}},
      {"BSgeboorten", "gebID", FirstNameVariantCondition("gebVoornaamVader", "Johannes"), {9}},
      {"BSgeboorten", "gebID", FirstNameVariantCondition("gebVoornaamMoeder", "Maria"), {9, 25}},
      // A surname and a first name of the same spelling stay apart.
      {"BSgeboorten", "gebID", SurnameVariantCondition("gebNaamVader", "Peeters", false), {9}},
      {"BSgeboorten", "gebID", SurnameVariantCondition("gebNaam", "Janssens", false), {33}},
      {"BSgeboorten", "gebID", FirstNameVariantCondition("gebVoornaam", "Peeters"), {}},
      // A name without letters sounds like nothing.
      {"BSgeboorten", "gebID", AnySurname("???", false), {}},
      {"BSgeboorten", "gebID", FirstNameVariantCondition("gebVoornaam", "12"), {}},
      // Side tables and the families of a mourning letter.
      {"DBpartners", "parID", SurnameVariantCondition("parNaam", "Van Dyck", false), {1}},
      {"DBpartners", "parID", SurnameVariantCondition("parNaam", "d'Hondt", false), {2}},
      {"IMrouwbrieven", "rbrID", FamiliesVariantCondition("rbrFamilies", "Peeters", false), {-10}},
      {"IMrouwbrieven", "rbrID", FamiliesVariantCondition("rbrFamilies", "Vermeulen", false), {-10}},
      {"IMrouwbrieven", "rbrID", FamiliesVariantCondition("rbrFamilies", "Meulen", false), {}},
      {"IMrouwbrieven", "rbrID", FamiliesVariantCondition("rbrFamilies", "Meulen", true), {-10}},
      {"IMrouwbrieven", "rbrID",
       SurnameVariantCondition("rbrNaam", "Claes", false) + " OR " +
           FamiliesVariantCondition("rbrFamilies", "Claes", false),
       {-18}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Found(c.table, c.key, c.condition), Sorted(c.expected)) << c.table << " " << c.condition.toStdString();
}

// One row per spelling, whatever the number of aktes or columns that hold it; case does not
// make a spelling of its own.
TEST_F(NameVariantsTest, OneRowPerSpelling) {
  EXPECT_EQ(Count("SELECT count(*) FROM Naamvarianten WHERE naam='Pieters'"), 1);
  ASSERT_TRUE(Exec("INSERT INTO BSgeboorten (gebID,gebNaam,gebNaamVader) VALUES (41,'PIETERS','pieters')"));
  AddMissing();
  EXPECT_EQ(Count("SELECT count(*) FROM Naamvarianten WHERE naam='Pieters'"), 1);
  EXPECT_EQ(Births(SurnameVariantCondition("gebNaam", "Peeters", false)), QList<int>({9, 17, 41}));
  // A field of two given names has a row for each of their keys.
  EXPECT_EQ(Count("SELECT count(*) FROM Veldvarianten WHERE veld='Jean-Baptiste'"), 2);
}

// Writes other than the import call AddMissingNameVariants; a deletion needs nothing, as a
// spelling without rows matches no row.
TEST_F(NameVariantsTest, WritesAddTheirSpellingsAndDeletionsNeedNothing) {
  const QString peeters = SurnameVariantCondition("gebNaam", "Peeters", false);
  ASSERT_EQ(Births(peeters), QList<int>({9, 17}));
  ASSERT_TRUE(Exec("DELETE FROM BSgeboorten WHERE gebID=9"));
  EXPECT_EQ(Births(peeters), QList<int>({17}));
  EXPECT_EQ(Births(SurnameVariantCondition("gebNaamVader", "Peeters", false)), QList<int>());
  ASSERT_TRUE(Exec("UPDATE BSgeboorten SET gebNaam='Maas', gebVoornaam='Joanna' WHERE gebID=17"));
  // Before the spellings are added, a new spelling is not found by its sound.
  EXPECT_EQ(Births(SurnameVariantCondition("gebNaam", "Maes", false)), QList<int>());
  AddMissing();
  EXPECT_EQ(Births(peeters), QList<int>());
  EXPECT_EQ(Births(SurnameVariantCondition("gebNaam", "Maes", false)), QList<int>({17}));
  EXPECT_EQ(Births(FirstNameVariantCondition("gebVoornaam", "Jean")), QList<int>());
  EXPECT_EQ(Births(FirstNameVariantCondition("gebVoornaam", "Johanna")), QList<int>({17}));
  ASSERT_TRUE(Exec("INSERT INTO IMbidprenten (bprID,bprNaam,bprFamilies) VALUES (-20,'Wouters','|Huijsmans|')"));
  ASSERT_TRUE(IsOk(AddMissingNameVariants(db.connection(), "IMbidprenten")));
  EXPECT_EQ(Found("IMbidprenten", "bprID", FamiliesVariantCondition("bprFamilies", "Huysmans", false)),
            QList<int>({-20}));
  EXPECT_EQ(Found("IMbidprenten", "bprID", SurnameVariantCondition("bprNaam", "Wauters", false)), QList<int>({-20}));
  EXPECT_TRUE(NameVariantsCurrent(db.connection()));
}

// The search's look-up goes through the name column's own index, as "Gelijk aan" does.
TEST_F(NameVariantsTest, TheLookUpUsesTheNameIndex) {
  RecordingPort port;
  db.SetNameIndexes(port, true, 1);
  for (const auto& [table, condition] :
       {std::pair<QString, QString>{"BShuwelijken", SurnameVariantCondition("huwNaamMan", "Peeters", false)},
        {"BSgeboorten", SurnameVariantCondition("gebNaamMoeder", "Velde", true)},
        {"DBpartners", SurnameVariantCondition("parNaam", "Van Dyck", false)},
        {"DBpersonen", SurnameVariantCondition("prsNaam", "Claes", false)}}) {
    Statement st = db.connection().Prepare("EXPLAIN QUERY PLAN SELECT * FROM " + table + " WHERE " + condition);
    ASSERT_TRUE(st.ok()) << st.error().toStdString();
    QStringList plan;
    while (st.Next() == Statement::Step::Row) plan.append(st.Text(3));
    const QString column = condition.section(' ', 0, 0);
    EXPECT_TRUE(plan.join('\n').contains("USING INDEX " + column + "Idx (" + column + "=?)") ||
                plan.join('\n').contains("USING COVERING INDEX " + column + "Idx (" + column + "=?)"))
        << plan.join('\n').toStdString();
  }
}

// Tables of other rules are made anew, once, when the file is opened.
TEST_F(NameVariantsTest, TablesOfOtherRulesAreFilledAnewAtOpening) {
  ASSERT_TRUE(Exec(QStringLiteral("UPDATE Naamvariantenversie SET versie=%1").arg(kNameKeyVersion + 1)));
  ASSERT_TRUE(Exec("DELETE FROM Naamvarianten WHERE naam='Pieters'"));
  EXPECT_FALSE(NameVariantsCurrent(db.connection()));
  db.connection().Close();

  RecordingPort port;
  Database opened;
  ASSERT_TRUE(OpenDatabaseFile(port, opened, file.path()).ok()) << port.texts().join('\n').toStdString();
  EXPECT_TRUE(port.texts().contains("De naamsleutels voor \"Klinkt als\" werden berekend.")) << port.texts().join('\n').toStdString();
  EXPECT_TRUE(NameVariantsCurrent(opened.connection()));
  opened.connection().Close();
  ASSERT_TRUE(IsOk(db.connection().Open(file.path(), false)));
  EXPECT_EQ(Births(SurnameVariantCondition("gebNaamVader", "Peeters", false)), QList<int>({9}));
  EXPECT_EQ(Found("DBpartners", "parID", SurnameVariantCondition("parNaam", "Van Dyck", false)), QList<int>({1}));

  // Current tables are left alone.
  RecordingPort again;
  Database second;
  ASSERT_TRUE(OpenDatabaseFile(again, second, file.path()).ok());
  EXPECT_FALSE(again.texts().join('\n').contains("naamsleutels"));
}

// A file without the tables gets them from the upgrade, in its one transaction: when filling
// fails, no other change of the upgrade remains.
TEST_F(NameVariantsTest, TheUpgradeFillsAFileWithoutThemWholeOrNotAtAll) {
  for (const char* t : {"Naamvarianten", "Veldvarianten", "Naamvariantenversie"})
    ASSERT_TRUE(Exec(QStringLiteral("DROP TABLE ") + t));
  // A column the fill must read is missing, so filling fails.
  ASSERT_TRUE(Exec("ALTER TABLE PRdopen RENAME COLUMN dpnNaamMeter TO dpnAnders"));
  ASSERT_TRUE(Exec("ALTER TABLE BSgeboorten DROP COLUMN gebLokaliteit"));
  EXPECT_FALSE(NameVariantsCurrent(db.connection()));
  db.connection().Close();

  RecordingPort port;
  Database opened;
  EXPECT_FALSE(OpenDatabaseFile(port, opened, file.path()).ok());
  EXPECT_TRUE(port.errors.contains("Fout met de databank. De databank kon niet worden gewijzigd."));
  ASSERT_TRUE(IsOk(db.connection().Open(file.path(), false)));
  EXPECT_FALSE(db.TableExists("Naamvarianten"));
  EXPECT_FALSE(db.ColumnExists("gebLokaliteit", "BSgeboorten"));

  ASSERT_TRUE(Exec("ALTER TABLE PRdopen RENAME COLUMN dpnAnders TO dpnNaamMeter"));
  db.connection().Close();
  RecordingPort port2;
  ASSERT_TRUE(OpenDatabaseFile(port2, opened, file.path()).ok()) << port2.texts().join('\n').toStdString();
  EXPECT_TRUE(NameVariantsCurrent(opened.connection()));
  opened.connection().Close();
  ASSERT_TRUE(IsOk(db.connection().Open(file.path(), false)));
  EXPECT_TRUE(db.ColumnExists("gebLokaliteit", "BSgeboorten"));
  EXPECT_EQ(Births(SurnameVariantCondition("gebNaamMoeder", "Velde", true) + " OR " +
                   SurnameVariantCondition("gebNaamVader", "Velde", true)),
            QList<int>({9, 17}));
  EXPECT_EQ(Found("IMrouwbrieven", "rbrID", SurnameVariantCondition("rbrNaam", "Claes", false)), QList<int>({-18}));
  EXPECT_EQ(Found("IMrouwbrieven", "rbrID", FamiliesVariantCondition("rbrFamilies", "Peeters", false)),
            QList<int>({-10}));
}

TEST(NameVariantConditions, ConditionsCarryTheKeysQuotedAndSplitTheGivenNames) {
  EXPECT_EQ(SurnameVariantCondition("p1.parNaam", "Van Dijck", false),
            "p1.parNaam IN (SELECT naam FROM Naamvarianten WHERE sleutel = " + SqlQuote(SurnameKey(u"Van Dijck")) + ")");
  EXPECT_EQ(SurnameVariantCondition("gebNaam", "Vandevelde", true),
            "gebNaam IN (SELECT naam FROM Naamvarianten WHERE kernsleutel = " + SqlQuote(SurnameCoreKey(u"Velde")) + ")");
  EXPECT_EQ(FirstNameVariantCondition("gebVoornaam", " Jean-Baptiste 2"),
            "(+gebVoornaam IN (SELECT veld FROM Veldvarianten WHERE sleutel = " + SqlQuote(FirstNameKey(u"Jean")) +
                ") AND +gebVoornaam IN (SELECT veld FROM Veldvarianten WHERE sleutel = " +
                SqlQuote(FirstNameKey(u"Baptiste")) + "))");
  EXPECT_EQ(FirstNameVariantCondition("gebVoornaam", "?"), "+gebVoornaam IN (SELECT veld FROM Veldvarianten WHERE sleutel = '')");
  EXPECT_EQ(GivenNamesOf(u"Jean-Baptiste, Marie (Mieke)"), QStringList({"Jean", "Baptiste", "Marie", "Mieke"}));
}

}  // namespace
