// The Jet reader against what Debian's mdb-export (package mdbtools, a test-only peer) prints
// for every table of the three Jet test files, read in this process (JetFile) and through the
// helper process (JetSource).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <memory>

#include "convert/jet_file.h"
#include "convert/jet_source.h"

namespace vudad {
namespace {

QString Fixture(const QString& name) { return QStringLiteral(VUDAD_FIXTURES "/mdb/") + name; }

// Runs a peer program; its stdout, or a failure of the test when it cannot run.
QByteArray RunPeer(const QString& program, const QStringList& args) {
  const QString exe = QStandardPaths::findExecutable(program);
  EXPECT_FALSE(exe.isEmpty()) << program.toStdString() << " is missing (Debian package mdbtools)";
  if (exe.isEmpty()) return {};
  QProcess p;
  p.start(exe, args);
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return p.readAllStandardOutput();
}

// mdb-export's view of a table: the header and the rows, each a list of fields as text. Fields
// are cut at an ASCII unit separator and rows at a record separator, so that texts with line
// breaks, commas and quotes come through as they are.
struct Export {
  QStringList header;
  QList<QStringList> rows;
};

Export MdbExport(const QString& file, const QString& table) {
  const QByteArray out = RunPeer("mdb-export", {"-Q", "-d", "\x1f", "-R", "\x1e", "-b", "hex", "-T",
                                                "%Y-%m-%d %H:%M:%S", "-D", "%Y-%m-%d %H:%M:%S", file, table});
  Export e;
  QList<QByteArray> lines = out.split('\x1e');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (int i = 0; i < lines.size(); ++i) {
    QStringList fields;
    for (const QByteArray& f : lines[i].split('\x1f')) fields << QString::fromUtf8(f);
    if (i == 0)
      e.header = fields;
    else
      e.rows << fields;
  }
  return e;
}

// Our value in the form mdb-export prints it; `exported` picks the comparison where the forms
// differ only in the digits shown.
::testing::AssertionResult SameAsExport(const SourceColumn& column, const SourceValue& v, const QString& exported) {
  using K = SourceValue::Kind;
  auto fail = [&] {
    return ::testing::AssertionFailure() << column.name.toStdString() << " (" << column.typeName.toStdString()
                                         << "): ours " << v.Describe().toStdString() << ", mdb-export \""
                                         << exported.toStdString() << "\"";
  };
  // mdb-export prints nothing both for a null and for a zero-length value.
  if (v.IsNull() || ((v.kind == K::Text || v.kind == K::Binary) && v.bytes.empty()))
    return exported.isEmpty() ? ::testing::AssertionSuccess() : fail();
  switch (v.kind) {
    case K::Integer:
      return QString::number(v.integer) == exported ? ::testing::AssertionSuccess() : fail();
    case K::Real: {
      bool ok = false;
      const double e = exported.toDouble(&ok);
      const double tolerance = column.typeName == "Single" ? 1e-6 : 1e-12;
      return ok && std::fabs(e - v.real) <= tolerance * std::max(1.0, std::fabs(e)) ? ::testing::AssertionSuccess()
                                                                                      : fail();
    }
    case K::Text: return v.Text() == exported ? ::testing::AssertionSuccess() : fail();
    case K::Binary:
      return QByteArray(v.bytes.data(), qsizetype(v.bytes.size())).toHex().toUpper() == exported.toUpper().toLatin1()
                 ? ::testing::AssertionSuccess()
                 : fail();
    case K::DateTime: {
      // The library renders only 1899-12-30 up to about the year 4637; before and after that
      // mdb-export prints the empty date "1900-01-00 00:00:00", which we must not.
      const QString ours = IsoDateTimeText(v.integer);
      if (exported == "1900-01-00 00:00:00")
        return (ours < "1899-12-30" || ours > "4637") ? ::testing::AssertionSuccess() : fail();
      return ours == exported ? ::testing::AssertionSuccess() : fail();
    }
    default: return fail();
  }
}

using Opener = std::function<std::unique_ptr<RowSource>(const QString& path, QString& error)>;

struct ReaderKind {
  const char* name;
  Opener open;
};

const ReaderKind kReaders[] = {
    {"in_process",
     [](const QString& path, QString& error) -> std::unique_ptr<RowSource> {
       auto f = std::make_unique<JetFile>();
       if (!f->Open(path)) error = f->error();
       return f;
     }},
    {"helper_process", [](const QString& path, QString&) -> std::unique_ptr<RowSource> {
       return std::make_unique<JetSource>(path);
     }},
};

struct JetCase {
  const char* file;
  JetKind kind;
  int tables;
};

class JetReaderAgainstExport : public ::testing::TestWithParam<std::tuple<JetCase, ReaderKind>> {};

TEST_P(JetReaderAgainstExport, EveryTableReadsAsMdbExportPrintsIt) {
  const auto& [c, reader] = GetParam();
  const QString file = Fixture(QLatin1String(c.file));
  ASSERT_EQ(DetectJetFile(file), c.kind);
  QString error;
  std::unique_ptr<RowSource> source = reader.open(file, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();

  QStringList tables;
  ASSERT_TRUE(source->ListTables(tables)) << source->error().toStdString();
  QStringList expectedTables =
      QString::fromUtf8(RunPeer("mdb-tables", {"-1", file})).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(tables, expectedTables);
  ASSERT_EQ(tables.size(), c.tables);

  long long values = 0;
  for (const QString& table : tables) {
    SCOPED_TRACE(table.toStdString());
    SourceTable ours;
    const Status read = ReadWholeTable(*source, table, ours);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    const Export theirs = MdbExport(file, table);
    QStringList names;
    for (const SourceColumn& col : ours.columns) names << col.name;
    ASSERT_EQ(names, theirs.header);
    ASSERT_EQ(ours.rows.size(), size_t(theirs.rows.size()));
    // The files are sound: the table's own count agrees with the rows read.
    EXPECT_EQ(ours.declaredRows, (long long)ours.rows.size());
    for (size_t r = 0; r < ours.rows.size(); ++r) {
      ASSERT_EQ(theirs.rows[qsizetype(r)].size(), names.size()) << "row " << r;
      for (size_t k = 0; k < ours.columns.size(); ++k) {
        EXPECT_TRUE(SameAsExport(ours.columns[k], ours.rows[r][k], theirs.rows[qsizetype(r)][qsizetype(k)]))
            << "row " << r;
        ++values;
      }
    }
  }
  EXPECT_GT(values, 0);
}

INSTANTIATE_TEST_SUITE_P(
    JetFiles, JetReaderAgainstExport,
    ::testing::Combine(::testing::Values(JetCase{"nwind.mdb", JetKind::Jet3, 9},
                                         JetCase{"DateTestDatabase.mdb", JetKind::Jet4, 1},
                                         JetCase{"ASampleDatabase.accdb", JetKind::Ace, 1}),
                       ::testing::ValuesIn(kReaders)),
    [](const auto& test) {
      QString name = QLatin1String(std::get<0>(test.param).file);
      name = name.section('.', 0, 0) + '_' + QLatin1String(std::get<1>(test.param).name);
      return name.toStdString();
    });

// What mdb-export cannot show: the dates outside its range, the whole memo, the texts in
// Jet 3's code page and Jet 4's compressed Unicode, by column name.
TEST(JetReader, DatesOutsideTheLibrarysRangeAndTextsComeThroughWhole) {
  JetFile f;
  ASSERT_TRUE(f.Open(Fixture("DateTestDatabase.mdb"))) << f.error().toStdString();
  SourceTable t;
  const Status read = ReadWholeTable(f, "DateTest", t);
  ASSERT_TRUE(read.ok()) << read.message().toStdString();
  ASSERT_EQ(t.rows.size(), 6u);
  auto text = [&](size_t r, const char* col) { return t.Value(r, col)->Text(); };
  auto date = [&](size_t r, const char* col) { return IsoDateTimeText(t.Value(r, col)->integer); };
  EXPECT_EQ(text(1, "shorttextcol"), "Year 1999");  // names without regard to case
  EXPECT_EQ(text(1, "LongTextCol"), "Year 9999");
  EXPECT_TRUE(date(1, "DateTimeCol").startsWith("9999-")) << date(1, "DateTimeCol").toStdString();
  EXPECT_EQ(text(2, "LongTextCol"), "Pre-1900 years");
  EXPECT_LT(date(2, "DateCol"), QString("1899-12-30"));
  EXPECT_GT(date(2, "DateCol"), QString("1000"));
  EXPECT_EQ(text(3, "LongTextCol"), "Pre-1000 years");
  EXPECT_LT(date(3, "DateCol"), QString("1000"));
  EXPECT_EQ(text(5, "LongTextCol"), "New line\r\nin field");
  EXPECT_EQ(t.Value(0, "IDCol")->kind, SourceValue::Kind::Integer);
  EXPECT_EQ(t.Value(0, "DateCol")->kind, SourceValue::Kind::DateTime);
  EXPECT_EQ(t.Value(9, "DateCol"), nullptr);
  EXPECT_EQ(t.Value(0, "NoSuchColumn"), nullptr);

  JetFile nwind;
  ASSERT_TRUE(nwind.Open(Fixture("nwind.mdb")));
  QStringList tables;
  ASSERT_TRUE(nwind.ListTables(tables));
  EXPECT_TRUE(tables.contains(QStringLiteral("Umsätze")));
  SourceTable employees;
  const Status readEmployees = ReadWholeTable(nwind, "Employees", employees);
  ASSERT_TRUE(readEmployees.ok()) << readEmployees.message().toStdString();
  const SourceValue* photo = employees.Value(0, "Photo");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->kind, SourceValue::Kind::Binary);
  EXPECT_GT(photo->bytes.size(), size_t(4096));  // an OLE object over several pages, whole
}

// Jet dates: days from 1899-12-30, the fraction the time of day also before that day.
TEST(JetReader, JetDayNumbersBecomeCalendarTime) {
  struct Case {
    double days;
    const char* iso;
  };
  const Case cases[] = {{0.0, "1899-12-30 00:00:00"},        {2.5, "1900-01-01 12:00:00"},
                        {-1.25, "1899-12-29 06:00:00"},      {44532.75, "2021-12-02 18:00:00"},
                        {2958465.0, "9999-12-31 00:00:00"},  {-657434.0, "0100-01-01 00:00:00"},
                        {0.999999999, "1899-12-31 00:00:00"}};
  for (const Case& c : cases) {
    std::int64_t s = 0;
    ASSERT_TRUE(JetDaysToSeconds(c.days, s)) << c.days;
    EXPECT_EQ(IsoDateTimeText(s), QLatin1String(c.iso)) << c.days;
  }
  std::int64_t s = 0;
  for (double bad : {2958466.0, -657435.0, std::nan(""), 1e300}) EXPECT_FALSE(JetDaysToSeconds(bad, s)) << bad;
}

}  // namespace
}  // namespace vudad
