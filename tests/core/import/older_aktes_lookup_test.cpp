// The look-up of older aktes runs on a connection of its own beside the pre-scan; the
// pre-scan may add a municipality and its registry without a transaction. A reader on the
// file holds it, and a write beside it waits for the lock until it gives up: the look-up must
// never run beside a write of its own import.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <thread>

#include "import/add_file.h"
#include "import/import_options.h"
#include "model/akte_number.h"
#include "model/record_type.h"
#include "session/session.h"
#include "sql/bulk_insert.h"
#include "support/catalog_db.h"
#include "support/import_workbook.h"
#include "support/status_ok.h"

using namespace vudad;
using test::Fields;
using test::ImportWorkbook;

namespace {

constexpr int kOlderAktes = 200000;
constexpr int kNew = 40;        // rows of Zele, a municipality the database does not know
constexpr int kRenewed = 3000;  // rows of Aalst in the workbook, after those of Zele

// Record number n (from 0) of Aalst: 4000 a year from 1800 on.
int AalstYear(int n) { return 1800 + n / 4000; }
int AalstNumber(int n) { return n % 4000 + 1; }

// A port that, at the pre-scan's first log line, waits until another connection reads the
// file: the look-up has begun its scan, and the pre-scan's first addition comes while it
// still reads, unless the pre-scan waits for it.
class WaitForReaderPort : public RecordingPort {
 public:
  QString path;
  bool sawReader = false;

 protected:
  void OnLine(const Line& line) override {
    if (sawReader || !line.text.startsWith(QLatin1String("PreScan. Veld 0"))) return;
    Connection probe;
    ASSERT_TRUE(IsOk(probe.Open(path, false)));
    ASSERT_TRUE(IsOk(probe.ExecNative("PRAGMA busy_timeout = 0")));
    // A reader holds a shared lock: an exclusive one is refused while it reads.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
      if (!probe.ExecNative("BEGIN EXCLUSIVE").ok()) {
        sawReader = true;
        return;
      }
      (void)probe.ExecNative("ROLLBACK");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

class OlderAktesLookUp : public ::testing::Test {
 protected:
  void SetUp() override {
    file.Gemeente(1, "Aalst", "AAL");
    file.Instantie(10, 1, "Aalst", "AAL", 1, {test::Stat{CodeOfYear(1800), CodeOfYear(1849), kOlderAktes}});
    file.Tafel(1, 10, 1, "oud.xlsx", kOlderAktes, kOlderAktes);
    file.Counter("cntGemeenten", 1);
    file.Counter("cntInstanties", 10);
    file.Counter("cntAdded", 1);
    file.Counter("cntGeboorten", kOlderAktes);
    // The older births, through the bulk insert as an import stores them.
    Connection c;
    ASSERT_TRUE(IsOk(c.Open(file.path(), false)));
    Transaction tx(c);
    BulkInsert insert(c, "BSgeboorten", {"gebID", "gebTafel", "gebGemeente", "gebInstantie", "gebAkteNr", "gebNaam"});
    ASSERT_TRUE(insert.ok()) << insert.error().toStdString();
    for (int n = 0; n < kOlderAktes; ++n) {
      insert.SetInt(0, AkteIDFromCounter(etGeboorte, n + 1));
      insert.SetInt(1, 1);
      insert.SetInt(2, 1);
      insert.SetInt(3, 10);
      insert.SetInt(4, EncodeAkteNr(CodeOfYear(AalstYear(n)), 0, AalstNumber(n), 0));
      insert.SetText(5, "Oud");
      ASSERT_TRUE(insert.Insert()) << insert.error().toStdString();
    }
    ASSERT_TRUE(IsOk(tx.Commit()));
    c.Close();

    ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok());
    options.importStart = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    options.replace = true;
    options.addGemeenteAutomatisch = true;
    options.debug = true;  // the pre-scan lists its columns first
    port.path = file.path();
  }
  QString Cell(const QString& sql) {
    Query q;
    EXPECT_TRUE(IsOk(session.db().connection().Select(sql, q))) << sql.toStdString();
    QStringList values;
    for (const QVariant& v : q.Row(0)) values.append(v.toString());
    return values.join(u'|');
  }

  test::CatalogDb file;
  WaitForReaderPort port;
  Session session;
  ImportOptions options;
};

TEST_F(OlderAktesLookUp, ANewMunicipalityIsAddedWhileTheOlderAktesAreLookedUp) {
  // The rows of Zele, which the pre-scan adds when it meets the first one, while the look-up
  // of 200,000 older births is under way; then Aalst's first numbers, renewed.
  QList<QStringList> rows = {{"Akte", "Gemeente", "Naam"}};
  for (int n = 1; n <= kNew; ++n) rows.append({QStringLiteral("ZEL-1850-%1").arg(n), "Zele", "Zeels, Piet"});
  for (int n = 0; n < kRenewed; ++n)
    rows.append({QStringLiteral("AAL-%1-%2").arg(AalstYear(n)).arg(AalstNumber(n)), "Aalst", "Nieuw, Jan"});
  const ImportWorkbook wb(rows);
  // No patience for locks: a write that meets the look-up's read fails at once, as it does
  // after 2 seconds of waiting when the look-up scans a large table on a busy machine.
  ASSERT_TRUE(IsOk(session.db().connection().ExecNative("PRAGMA busy_timeout = 0")));

  ASSERT_TRUE(AddFileToDB(port, session.db(), session.catalogs(),
                          wb.Source(etGeboorte, Fields({gtAkte, gtGemeente, gtNaam}), true), 0, options)
                  .ok())
      << (port.texts() + port.errors).join('\n').toStdString();
  EXPECT_TRUE(port.sawReader) << "the look-up was not seen reading";

  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
  EXPECT_FALSE(port.logged("database is locked"));
  EXPECT_EQ(Cell("SELECT gemID, gemNaam, gemCode FROM DBgemeenten WHERE gemCode = 'ZEL'"), "2|Zele|ZEL");
  EXPECT_EQ(Cell("SELECT insID, insType, insGem FROM DBinstanties WHERE insCode = 'ZEL'"), "11|1|2");
  // The older aktes were found: Aalst's renewed numbers went, the rest stayed.
  EXPECT_TRUE(port.texts().contains(QStringLiteral("BS Geboorten: %1 akten toegevoegd").arg(kRenewed + kNew)));
  EXPECT_TRUE(port.texts().contains(QStringLiteral("BS Geboorten: %1 akten verwijderd").arg(kRenewed)));
  EXPECT_EQ(Cell("SELECT count(*) FROM BSgeboorten WHERE gebNaam = 'Oud'"), QString::number(kOlderAktes - kRenewed));
  EXPECT_EQ(Cell("SELECT count(*), count(DISTINCT gebAkteNr) FROM BSgeboorten WHERE gebInstantie = 10"),
            QStringLiteral("%1|%1").arg(kOlderAktes));
  EXPECT_EQ(Cell("SELECT count(*) FROM BSgeboorten WHERE gebInstantie = 11 AND gebGemeente = 2"),
            QString::number(kNew));
  EXPECT_EQ(session.db().connection().TransactionDepth(), 0);
}

}  // namespace
