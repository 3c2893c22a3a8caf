#include <gtest/gtest.h>

#include "catalog/deletions.h"
#include "import/add_file.h"
#include "import/excel.h"
#include "import/import_options.h"
#include "session/session.h"
#include "sql/name_variants.h"
#include "support/catalog_db.h"
#include "support/import_workbook.h"
#include "support/status_ok.h"

using namespace vudad;
using test::Fields;
using test::ImportWorkbook;

namespace {

// The name keys of what the import writes: after an import, a replacement and a deletion
// every name of every row is found by its key, and nothing else is.
class NameKeysImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file.Gemeente(1, "Aalst", "AAL");
    file.Instantie(10, 1, "Aalst", "AAL", 1);
    file.Counter("cntGemeenten", 1);
    file.Counter("cntInstanties", 10);
    options.importStart = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    ASSERT_EQ(session.OpenDatabase(port, file.path()).code(), 0);
  }
  bool Add(const ImportSource& source) {
    return AddFileToDB(port, session.db(), session.catalogs(), source, 0, options).ok();
  }

  // The keys of `table` where one of `columns` (separated by blanks) sounds like `name`.
  QList<int> Found(const QString& table, const QString& columns, const QString& name) {
    Query q;
    const QString key = table == "DBpartners" ? "parID" : QString(table == "BSgeboorten" ? "geb" : "huw") + "ID";
    QStringList conditions;
    for (const QString& column : columns.split(' '))
      conditions.append(IsFirstNameColumn(column) ? FirstNameVariantCondition(column, name)
                                                  : SurnameVariantCondition(column, name, false));
    const QString sql = "SELECT " + key + " FROM " + table + " WHERE " + conditions.join(" OR ") + " ORDER BY 1";
    EXPECT_TRUE(IsOk(session.db().connection().Select(sql, q))) << sql.toStdString();
    QList<int> ids;
    for (int r = 0; r < q.RecordCount(); ++r) ids.append(q.Row(r).value(0).toInt());
    return ids;
  }

  // Every name of every row of `table` is found by its own key in its own column.
  void ExpectEveryNameFound(const QString& table, const QString& key, const QStringList& columns) {
    Query q;
    ASSERT_TRUE(IsOk(session.db().connection().Select("SELECT " + key + ", " + columns.join(", ") + " FROM " + table, q)));
    ASSERT_GT(q.RecordCount(), 0);
    for (int r = 0; r < q.RecordCount(); ++r) {
      const int id = q.Row(r).value(0).toInt();
      for (int c = 0; c < columns.size(); ++c) {
        const QString name = q.Row(r).value(c + 1).toString();
        if (name.isEmpty()) continue;
        EXPECT_TRUE(Found(table, columns[c], name).contains(id)) << table.toStdString() << " " << id << " "
                                                                    << columns[c].toStdString() << " " << name.toStdString();
      }
    }
  }

  test::CatalogDb file;
  RecordingPort port;
  Session session;
  ImportOptions options;
};

const QStringList kNames = {"Akte", "Gemeente", "Naam", "Vader", "Moeder"};
const QList<TExcelExtField> kFields = Fields({gtAkte, gtGemeente, gtNaam, gtVader, gtMoeder});
const QStringList kBirthColumns = {"gebNaam", "gebVoornaam", "gebNaamVader", "gebVoornaamVader", "gebNaamMoeder",
                                   "gebVoornaamMoeder"};

TEST_F(NameKeysImportTest, ImportReplacementAndDeletionKeepTheKeys) {
  ImportWorkbook first({kNames,
                        {"AAL-1850-1", "Aalst", "Peeters, Jan", "Pieters, Joannes", "Van Dijck, Maria"},
                        {"AAL-1850-2", "Aalst", "Vandevelde, Anna", "Vandevelde, Karel", "Claeys, Rosa"},
                        {"AAL-1850-3", "Aalst", "Huysmans, Piet", "Huijsmans, Jan-Baptist", "Maes, Anna"}});
  ASSERT_TRUE(Add(first.Source(etGeboorte, kFields, true))) << port.texts().join('\n').toStdString();
  ExpectEveryNameFound("BSgeboorten", "gebID", kBirthColumns);
  EXPECT_EQ(Found("BSgeboorten", "gebNaam gebNaamVader", "Peters"), QList<int>({9}));
  EXPECT_EQ(Found("BSgeboorten", "gebNaam", "Van de Velde"), QList<int>({17}));
  EXPECT_EQ(Found("BSgeboorten", "gebNaamMoeder", "Claes"), QList<int>({17}));
  EXPECT_EQ(Found("BSgeboorten", "gebVoornaamVader", "Baptist"), QList<int>({25}));

  // The same numbers again, with other names: the old keys go with the old aktes.
  options.replace = true;
  ImportWorkbook second({kNames,
                         {"AAL-1850-1", "Aalst", "Wauters, Jan", "Wouters, Karel", "Maes, Maria"},
                         {"AAL-1850-2", "Aalst", "Smedt, Anna", "De Smet, Karel", "Claeys, Rosa"}});
  ASSERT_TRUE(Add(second.Source(etGeboorte, kFields, true))) << port.texts().join('\n').toStdString();
  EXPECT_TRUE(port.texts().contains("BS Geboorten: 2 akten verwijderd"));
  ExpectEveryNameFound("BSgeboorten", "gebID", kBirthColumns);
  EXPECT_EQ(Found("BSgeboorten", "gebNaam gebNaamVader", "Peters"), QList<int>());
  EXPECT_EQ(Found("BSgeboorten", "gebNaam", "Vandevelde"), QList<int>());
  EXPECT_EQ(Found("BSgeboorten", "gebNaam gebNaamVader", "Wouters"), QList<int>({33}));
  EXPECT_EQ(Found("BSgeboorten", "gebNaamMoeder", "Claes"), QList<int>({41}));
  EXPECT_EQ(Found("BSgeboorten", "gebVoornaamVader", "Baptist"), QList<int>({25}));

  // A marriage with an earlier partner: the side table is keyed too.
  ImportWorkbook huw({{"Akte", "Gemeente", "Bruidegom", "Bruid", "Vorige"},
                      {"AAL-1851-7", "Aalst", "Peeters, Jan", "Maes, Anna", "Van Dyck, Piet"}});
  ASSERT_TRUE(Add(huw.Source(etHuwelijk, Fields({htAkte, htGemeente, htMan, htVrouw, htExPartner}), true)));
  EXPECT_EQ(Found("DBpartners", "parNaam", "Vandijck"), QList<int>({1}));
  EXPECT_EQ(Found("BShuwelijken", "huwNaamMan", "Pieters"), QList<int>({10}));

  // Deleting the births' tafels takes their keys; the marriage keeps its own.
  QDateTime when = QDateTime::currentDateTime();
  int n = 0;
  for (const TTafel& t : QList<TTafel>(session.catalogs().tafels.Tafel)) {
    if (t.tflType != etGeboorte) continue;
    ASSERT_TRUE(
        DeleteAktenOfTafel(port, session.db(), session.catalogs(), t.tflID, etGeboorte, when, n).ok());
  }
  EXPECT_EQ(Found("BSgeboorten", "gebNaam gebNaamVader gebNaamMoeder", "Maes"), QList<int>());
  EXPECT_EQ(Found("BSgeboorten", "gebVoornaamVader", "Baptist"), QList<int>());
  EXPECT_EQ(Found("BShuwelijken", "huwNaamVrouw", "Maas"), QList<int>({10}));
  EXPECT_TRUE(NameVariantsCurrent(session.db().connection()));
}

// The spellings go in the import's own transaction: a workbook whose import fails after its
// aktes and its surname spellings were written (here when its first names are added) leaves
// neither behind, and says which insert failed.
TEST_F(NameKeysImportTest, AFailedImportTakesItsSpellingsBack) {
  file.Exec("CREATE TRIGGER weiger BEFORE INSERT ON Veldvarianten BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
  ImportWorkbook wb({kNames, {"AAL-1850-1", "Aalst", "Huijsmans, Jan", "Wouters, Karel", "Claeys, Rosa"}});
  EXPECT_FALSE(Add(wb.Source(etGeboorte, kFields, true)));
  EXPECT_TRUE(port.texts().contains("Naamvarianten: geweigerd")) << port.texts().join('\n').toStdString();
  auto count = [&](const QString& sql) {
    Query q;
    EXPECT_TRUE(IsOk(session.db().connection().Select(sql, q))) << sql.toStdString();
    return q.Field(0).toInt();
  };
  EXPECT_EQ(count("SELECT count(*) FROM BSgeboorten"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Naamvarianten WHERE naam IN ('Huijsmans','Wouters','Claeys')"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Veldvarianten WHERE veld IN ('Jan','Karel','Rosa')"), 0);

  // Without the obstacle the same workbook brings them.
  file.Exec("DROP TRIGGER weiger");
  ASSERT_TRUE(Add(wb.Source(etGeboorte, kFields, true))) << port.texts().join('\n').toStdString();
  EXPECT_EQ(count("SELECT count(*) FROM Naamvarianten WHERE naam IN ('Huijsmans','Wouters','Claeys')"), 3);
  EXPECT_EQ(count("SELECT count(*) FROM Veldvarianten WHERE veld IN ('Jan','Karel','Rosa')"), 3);
}

}  // namespace
