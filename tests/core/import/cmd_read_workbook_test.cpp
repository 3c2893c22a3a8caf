/*
 * Runs vudad-cli read-workbook as a subprocess on fixture workbooks and a temporary CSV file. The
 * tests check the printed recognition block, the cell listing, standard error and the exit code.
 * The fixtures come from the VUDAD_FIXTURES directory, and the expected text depends on their
 * exact content.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// exitCode stays -1 and both outputs stay empty when the process does not finish within 20
// seconds.
struct CliResult {
  int exitCode = -1;
  QString out, err;
};

CliResult RunCli(const QStringList& args) {
  QProcess p;
  p.start(VUDAD_CLI, args);
  CliResult r;
  if (!p.waitForFinished(20000)) return r;
  r.exitCode = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

QString Fixture(const char* name) { return QStringLiteral(VUDAD_FIXTURES "/workbook/") + name; }

// The recognition block: from the row of column names to the cells.
QString Recognition(const QString& out) {
  // If either marker is missing, the whole output is returned, so a failing equality check shows
  // everything that was printed.
  const qsizetype from = out.indexOf("Rij met kolomnamen");
  const qsizetype to = out.indexOf("Cellen:\n");
  return from < 0 || to < 0 ? out : out.mid(from, to - from);
}

// Merged top headers over a sheet without type words: the rules make it memorial cards, whose
// fields are matched by their shown names. The data run to the last used row (a closing line).
TEST(CliReadWorkbook, PrintsRecognitionAndCellsWithFills) {
  const CliResult r = RunCli({"read-workbook", Fixture("geboorten.xlsx")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Recognition(r.out),
            "Rij met kolomnamen: 2\n"
            "Bovenhoofdingen in rij 1: Kind (A-C), Ouders (D-E)\n"
            "Gegevens: rij 3 tot 8 (6 rijen)\n"
            "Kolommen: A tot H (8)\n"
            "Type: Bidprenten (etBidprenten)\n"
            "Voorgestelde betekenis per kolom:\n"
            "  A\tNaam [Kind]\tNaam (bpNaam)\n"
            "  B\tGeslacht [Kind]\tGeslacht (bpSex)\n"
            "  C\tGeboortedatum [Kind]\tGeboortedatum (bpGebDatum)\n"
            "  D\tNaam van vader [Ouders]\t<onbekend> (exUndefined)\n"
            "  E\tNaam van moeder [Ouders]\t<onbekend> (exUndefined)\n"
            "  F\tAktenummer [Onbekend]\t<onbekend> (exUndefined)\n"
            "  G\tBedrag [Onbekend]\t<onbekend> (exUndefined)\n"
            "  H\tErkend [Onbekend]\t<onbekend> (exUndefined)\n");
  // Cell lines start with the row number and separate cells by tabs. A cell can carry a colour
  // after its text, as "#FF0000" does here.
  EXPECT_TRUE(r.out.contains("\n3\tPeeters, Jan #FF0000\tM\t12/03/1905\t")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("\tÇelik, Ayşe\t15\t")) << r.out.toStdString();
}

TEST(CliReadWorkbook, SmallSheetAndMarriageNames) {
  // --sheet 2 selects the workbook's second sheet. There the column names are in row 1 and the
  // only data row is row 2, so no type is recognised.
  const CliResult small = RunCli({"read-workbook", Fixture("geboorten.xlsx"), "--sheet", "2"});
  EXPECT_EQ(small.exitCode, 0);
  EXPECT_TRUE(
      Recognition(small.out).startsWith("Rij met kolomnamen: 1\nBovenhoofdingen: geen\n"
                                        "Gegevens: rij 2 tot 2 (1 rijen)\n"))
      << small.out.toStdString();
  EXPECT_TRUE(small.out.contains("Type: <onbekend> (etOnbekend)\n"));

  // Recognition is compared only at its end, from the detected type through the per-column
  // meanings.
  const CliResult huw = RunCli({"read-workbook", Fixture("huwelijken.xlsx")});
  EXPECT_EQ(huw.exitCode, 0);
  EXPECT_TRUE(
      Recognition(huw.out).endsWith("Type: BS Huwelijken (etHuwelijk)\n"
                                    "Voorgestelde betekenis per kolom:\n"
                                    "  A\tNaam van bruidegom\tNaam van bruidegom (htMan)\n"
                                    "  B\tNaam van bruid\tNaam van bruid (htVrouw)\n"
                                    "  C\tHuwelijksdatum\tDatum van huwelijk (htDatum)\n"
                                    "  D\tOpmerking\tOpmerking (htOpmerking)\n"))
      << huw.out.toStdString();
}

TEST(CliReadWorkbook, FailedRecognitionStillShowsCells) {
  QTemporaryDir dir;
  // A CSV file with only a header row has no data rows, so recognition fails with exit code 1. The
  // cells are still listed, and the error on standard error names the sheet after the file's base
  // name.
  const QString path = dir.filePath("enkel.csv");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Naam,Datum\n");
  f.close();
  const CliResult r = RunCli({"read-workbook", path});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.contains("Herkenning: mislukt\nCellen:\n1\tNaam\tDatum\n"))
      << r.out.toStdString();
  EXPECT_TRUE(r.err.contains("Het blad \"enkel\" bevat geen rijen met gegevens.")) << r.err.toStdString();
  // Asking for a second sheet of a one-sheet CSV fails with exit code 1, while giving no file at
  // all is a usage error with exit code 2.
  EXPECT_EQ(RunCli({"read-workbook", path, "--sheet", "2"}).exitCode, 1);
  EXPECT_EQ(RunCli({"read-workbook"}).exitCode, 2);
}

}  // namespace
