// Converting an index database into a new file of ours, fed through the row-source interface
// from a database of ours (no Jet file of the program's schema exists in public), and the
// refusals of files that are no Jet file, damaged, or of another schema.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "base/recording_port.h"
#include "convert/convert_database.h"
#include "convert/database_row_source.h"
#include "convert/jet_conversion.h"
#include "convert/jet_signature.h"
#include "convert/jet_source.h"
#include "model/akte_number.h"
#include "sql/database.h"
#include "sql/header.h"
#include "support/filled_database.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

namespace vudad {
namespace {

using test::ExecOk;

QString Fixture(const QString& name) { return QStringLiteral(VUDAD_FIXTURES "/mdb/") + name; }

QByteArray Sha(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs native SQL on a file.
void Exec(const QString& path, const QString& sql) {
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Open(path, false)));
  ASSERT_TRUE(ExecOk(db.connection(), sql));
}

qint64 Scalar(const QString& path, const QString& sql) {
  Database db;
  EXPECT_TRUE(IsOk(db.connection().Open(path, true)));
  Statement st = db.connection().Prepare(sql);
  EXPECT_TRUE(st.ok()) << st.error().toStdString();
  return st.Next() == Statement::Step::Row ? st.Int(0) : -1;
}

struct VersionCase {
  const char* name;
  int version;
  bool upgradedStructure;  // version 3 only: the file had been upgraded but kept its version
};

class ConvertRoundTrip : public ::testing::TestWithParam<VersionCase> {
 protected:
  test::TempDir dir;
  RecordingPort port;
};

// Every table filled, converted, equals the source as our own upgrade leaves it.
TEST_P(ConvertRoundTrip, TheNewFileEqualsTheSourceTableByTable) {
  const VersionCase c = GetParam();
  const QString source = dir.path("bron.mdb"), target = dir.path("nieuw.mdb"), expected = dir.path("verwacht.mdb");
  test::FillEveryTable(source, c.version, 0);
  if (c.version == 3 && c.upgradedStructure)
    Exec(source, "ALTER TABLE DBCounters RENAME COLUMN cntBidprente TO cntBidprenten");
  if (c.version == 3 && !c.upgradedStructure) test::MakeNeverUpgradedVersion3(source);
  const QByteArray before = Sha(source);
  test::UpgradedCopy(source, expected);

  DatabaseRowSource rows(source);
  ASSERT_TRUE(ConvertDatabase(port, rows, source, target).ok()) << port.texts().join('\n').toStdString();
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
  EXPECT_EQ(test::FirstDifference(expected, target), QString());
  EXPECT_EQ(Sha(source), before);
  // Nothing else is left beside the new file.
  EXPECT_EQ(Entries(dir.path("")), QStringList({"bron.mdb", "nieuw.mdb", "verwacht.mdb"}));

  // What the log says: the version, a line per table with its count, the tables an older file lacks.
  EXPECT_TRUE(port.logged(QStringLiteral("Versie van de databank: %1").arg(c.version)));
  EXPECT_TRUE(port.texts().contains("BSgeboorten: 3 rijen"));
  EXPECT_TRUE(port.texts().contains("DBCounters: 1 rijen"));
  EXPECT_EQ(port.texts().contains("DBErkenningen: 3 rijen"), c.upgradedStructure || c.version == 4);
  EXPECT_EQ(port.logged("Tabel DBErkenningen ontbreekt in het oude bestand en blijft leeg."),
            c.version == 3 && !c.upgradedStructure);

  // Texts are composed, date-times our ISO text, the header the source's.
  EXPECT_EQ(Scalar(target, "SELECT count(*) FROM BSgeboorten WHERE gebNaam = 'Café gebNaam Müller'"), 1);
  EXPECT_EQ(Scalar(target, "SELECT count(*) FROM BSgeboorten WHERE gebNaam IS NULL"), 1);
  EXPECT_EQ(Scalar(target, "SELECT count(*) FROM DBadded WHERE addDate = '2021-12-01 11:01:51'"), 1);
  EXPECT_EQ(Scalar(target, "SELECT hdrNumber FROM DBheader WHERE hdrType = 1"), 17);
  // Akte numbers of the narrow layout of versions 3 and 4 are re-encoded in the current one.
  const qint64 narrow = Scalar(source, "SELECT gebAkteNr FROM BSgeboorten WHERE gebID = 9");
  ASSERT_GE(narrow, 8);  // a number of its own, not only a letter: the two layouts differ
  EXPECT_EQ(Scalar(target, "SELECT gebAkteNr FROM BSgeboorten WHERE gebID = 9"), qint64(AkteNrFromNarrow(narrow)));
  // The new file opens as any database of ours, of the current version.
  RecordingPort openPort;
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Open(target, false)));
  EXPECT_TRUE(CheckHeader(openPort, db, true).ok()) << openPort.texts().join('\n').toStdString();
  EXPECT_EQ(db.dbVersion, kCurrentDBVersion);
}

INSTANTIATE_TEST_SUITE_P(Versions, ConvertRoundTrip,
                         ::testing::Values(VersionCase{"version4", 4, true}, VersionCase{"version3_upgraded", 3, true},
                                           VersionCase{"version3_never_upgraded", 3, false}),
                         [](const auto& test) { return std::string(test.param.name); });

class Convert : public ::testing::Test {
 protected:
  void SetUp() override { test::FillEveryTable(source, 4, 0); }
  Status Run() {
    DatabaseRowSource rows(source);
    return ConvertDatabase(port, rows, source, target);
  }
  test::TempDir dir;
  QString source = dir.path("bron.mdb"), target = dir.path("nieuw.mdb");
  RecordingPort port;
};

TEST_F(Convert, ExtraTablesAndColumnsAreNamedAndLeftOut) {
  Exec(source, "CREATE TABLE EigenTabel (a INTEGER, b VARCHAR)");
  Exec(source, "INSERT INTO EigenTabel VALUES (1, 'x')");
  Exec(source, "CREATE TABLE tmpTABLE (x INTEGER)");
  Exec(source, "ALTER TABLE BSgeboorten ADD COLUMN gebEigen VARCHAR");
  ASSERT_TRUE(Run().ok()) << port.texts().join('\n').toStdString();
  EXPECT_TRUE(port.logged("Tabel EigenTabel hoort niet bij de databank en wordt niet overgenomen."));
  EXPECT_TRUE(port.logged("Tabel tmpTABLE hoort niet bij de databank en wordt niet overgenomen."));
  EXPECT_TRUE(port.logged("Kolom gebEigen van tabel BSgeboorten hoort niet bij de databank en wordt niet overgenomen."));
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Open(target, true)));
  EXPECT_FALSE(db.TableExists("EigenTabel"));
  EXPECT_FALSE(db.TableExists("tmpTABLE"));
  EXPECT_FALSE(db.ColumnExists("gebEigen", "BSgeboorten"));
}

TEST_F(Convert, NameIndexesAreBuiltWhenTheOptionsAskForThem) {
  Exec(source, "UPDATE DBheader SET hdrNumber = 1 WHERE hdrType = 2");
  ASSERT_TRUE(Run().ok()) << port.texts().join('\n').toStdString();
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Open(target, true)));
  for (auto [column, table] : {std::pair{"gebNaam", "BSgeboorten"}, {"huwNaamVrouw", "BShuwelijken"}, {"prsNaam", "DBpersonen"}})
    EXPECT_TRUE(db.IndexExists(column, table)) << column;
}

TEST_F(Convert, ACounterBelowItsTableIsRaisedAndNamed) {
  Exec(source, "UPDATE DBCounters SET cntGeboorten = 1, cntPersonen = 2");
  ASSERT_TRUE(Run().ok()) << port.texts().join('\n').toStdString();
  EXPECT_TRUE(port.logged("ERR - BSgeboorten Max ID = 3 Teller = 1"));
  EXPECT_TRUE(port.logged("ERR - DBpersonen Max ID = 3 Teller = 2"));
  EXPECT_EQ(Scalar(target, "SELECT cntGeboorten FROM DBCounters"), 3);
  EXPECT_EQ(Scalar(target, "SELECT cntPersonen FROM DBCounters"), 3);
  // The others stay as they were, also those that issue nothing.
  EXPECT_EQ(Scalar(target, "SELECT cntNamen FROM DBCounters"), 116);
  EXPECT_EQ(Scalar(target, "SELECT cntAdded FROM DBCounters"), 3);
}

// A source that leaves a row out but counts it: what a reader that skips damaged rows gives.
class LosingSource : public DatabaseRowSource {
 public:
  using DatabaseRowSource::DatabaseRowSource;
  bool OpenTable(const QString& table, std::vector<SourceColumn>& columns, long long& declared) override {
    skip_ = table == "DBpersonen";
    return DatabaseRowSource::OpenTable(table, columns, declared);
  }
  bool NextRow(std::vector<SourceValue>& row) override {
    if (skip_) {
      skip_ = false;
      if (!DatabaseRowSource::NextRow(row)) return false;
    }
    return DatabaseRowSource::NextRow(row);
  }

 private:
  bool skip_ = false;
};

TEST_F(Convert, RowsLostInReadingRefuseTheWholeConversion) {
  LosingSource rows(source);
  EXPECT_FALSE(ConvertDatabase(port, rows, source, target).ok());
  EXPECT_TRUE(port.logged("Tabel DBpersonen: 2 rijen gelezen, maar het bestand telt er 3."));
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_EQ(port.errors[0], DamagedJetFileMessage(source));
  EXPECT_EQ(Entries(dir.path("")), QStringList({"bron.mdb"}));
}

TEST_F(Convert, AfbrekenStopsAndLeavesNothing) {
  port.abortAtCall = 6;
  EXPECT_FALSE(Run().ok());
  EXPECT_TRUE(port.logged("De omzetting werd afgebroken. Er werd niets weggeschreven."));
  EXPECT_TRUE(port.errors.isEmpty());
  EXPECT_FALSE(port.progressHeaders.isEmpty());
  EXPECT_EQ(Entries(dir.path("")), QStringList({"bron.mdb"}));
}

TEST_F(Convert, AnExistingTargetIsNeverOverwritten) {
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("van iemand anders");
  f.close();
  const QByteArray before = Sha(target);
  EXPECT_FALSE(Run().ok());
  EXPECT_EQ(port.errors, QStringList({"Het bestand bestaat al: " + target}));
  EXPECT_EQ(Sha(target), before);
}

TEST_F(Convert, AHeaderOfAnotherProgramOrVersionIsRefused) {
  struct Case {
    const char* sql;
    const char* detail;
  };
  const Case cases[] = {
      {"UPDATE DBheader SET hdrText = 'dbMerovald ' WHERE hdrType = 0", "De identificatie is niet \"dbMerovald\"."},
      {"UPDATE DBheader SET hdrNumber = 5 WHERE hdrType = 0", "De versie is 5, niet 3 of 4."},
      {"DELETE FROM DBheader WHERE hdrType = 0", "De hoofding heeft geen identificatie."},
      {"DROP TABLE DBCounters", "Het bestand heeft geen tabellen DBheader en DBCounters."},
      {"DELETE FROM DBCounters", "De tabel DBCounters heeft geen rij."},
      {"ALTER TABLE BSgeboorten RENAME COLUMN gebNaam TO gebNaamOud", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sql);
    test::TempDir d;
    const QString src = d.path("bron.mdb");
    test::FillEveryTable(src, 4, 0);
    Exec(src, QLatin1String(k.sql));
    // A text column where an integer belongs.
    if (!k.detail) Exec(src, "ALTER TABLE BSgeboorten RENAME COLUMN gebGeslacht TO gebNaam");
    RecordingPort p;
    DatabaseRowSource rows(src);
    EXPECT_FALSE(ConvertDatabase(p, rows, src, d.path("nieuw.mdb")).ok());
    EXPECT_EQ(p.errors, QStringList({OtherSchemaMessage(src)}));
    if (k.detail)
      EXPECT_TRUE(p.logged(QLatin1String(k.detail))) << p.texts().join('\n').toStdString();
    else
      EXPECT_TRUE(p.logged("Kolom gebNaam van tabel BSgeboorten heeft het type INTEGER.")) << p.texts().join('\n').toStdString();
    EXPECT_EQ(Entries(d.path("")), QStringList({"bron.mdb"}));
  }
}

// Jet files through the helper: one of another schema, a damaged one and a file that is no
// Jet file at all are refused with their own message, and nothing is written anywhere.
TEST(ConvertJetFile, RefusedFilesLeaveNothingBehind) {
  test::TempDir d;
  const QString nwind = d.path("nwind.mdb");
  ASSERT_TRUE(QFile::copy(Fixture("nwind.mdb"), nwind));
  // The catalogue of a Jet 3 file starts at page 2: a file cut there has a valid head only.
  const QString cut = d.path("afgebroken.mdb");
  {
    QFile in(Fixture("nwind.mdb")), out(cut);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    out.write(in.read(2 * 2048));
  }
  // A copy broken off half-way: the Jet library then loops and allocates without end while it
  // reads the catalogue, which the helper's limits stop.
  const QString half = d.path("half.mdb");
  {
    QFile in(Fixture("nwind.mdb")), out(half);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    out.write(in.read(1500000));
  }
  // The page of the catalogue's own description wiped out.
  const QString wiped = d.path("gewist.mdb");
  {
    QFile in(Fixture("DateTestDatabase.mdb")), out(wiped);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    QByteArray all = in.readAll();
    all.replace(2 * 4096, 4096, QByteArray(4096, '\0'));
    out.write(all);
  }
  const QString ours = d.path("onze.mdb");
  test::FillEveryTable(ours, 4, 0);
  const QString text = d.path("tekst.mdb");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Standard Jet DB is what this file only says\n");
  }
  struct Case {
    QString file;
    QString message;
  };
  const Case cases[] = {{nwind, OtherSchemaMessage(nwind)},
                        {cut, DamagedJetFileMessage(cut)},
                        {half, DamagedJetFileMessage(half)},
                        {wiped, DamagedJetFileMessage(wiped)},
                        {ours, NotJetFileMessage(ours)},
                        {text, NotJetFileMessage(text)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const QStringList entries = Entries(d.path(""));
    const QByteArray before = Sha(c.file);
    RecordingPort port;
    // The helper may stay silent 3 seconds here, so that the test does not wait long.
    const JetOpener open = [](const QString& path) {
      auto source = std::make_unique<JetSource>(path);
      source->SetSilenceLimit(3000);
      return std::unique_ptr<RowSource>(std::move(source));
    };
    EXPECT_FALSE(ConvertJetFile(port, c.file, d.path("nieuw.mdb"), open).ok());
    ASSERT_FALSE(port.errors.isEmpty());
    EXPECT_TRUE(port.errors[0].startsWith(c.message)) << port.errors[0].toStdString();
    EXPECT_EQ(Sha(c.file), before);
    EXPECT_EQ(Entries(d.path("")), entries);
  }
}

TEST(ConvertJetFile, TheNewNameBesideTheOldFileIsFree) {
  test::TempDir d;
  EXPECT_EQ(ConvertedFileName(d.path("Merovald.mdb")), d.path("Merovald (omgezet).mdb"));
  QFile(d.path("Merovald (omgezet).mdb")).open(QIODevice::WriteOnly);
  EXPECT_EQ(ConvertedFileName(d.path("Merovald.mdb")), d.path("Merovald (omgezet 2).mdb"));
  EXPECT_EQ(ConvertedFileName(d.path("oud.accdb")), d.path("oud (omgezet).mdb"));
}

TEST(ConvertJetFile, DecliningTheOfferWritesNothing) {
  test::TempDir d;
  const QString nwind = d.path("nwind.mdb");
  ASSERT_TRUE(QFile::copy(Fixture("nwind.mdb"), nwind));
  RecordingPort port;
  port.answers.push_back(Button::No);
  EXPECT_EQ(OfferJetConversion(port, nwind), QString());
  ASSERT_EQ(port.questions.size(), 1);
  EXPECT_TRUE(port.questions[0].contains("(Jet 3)"));
  EXPECT_TRUE(port.questions[0].contains(d.path("nwind (omgezet).mdb")));
  EXPECT_EQ(Entries(d.path("")), QStringList({"nwind.mdb"}));
}

}  // namespace
}  // namespace vudad
