// The read-workbook command of vudad-cli, run as a process on a fixture.
#include <gtest/gtest.h>

#include "workbook_test_util.h"
#include "support/cli_run.h"

namespace {

using vudad::test::Cli;
using vudad::test::CliRun;

// Runs vudad-cli as a separate process on dopen.xls. The output lists the sheets, the first
// sheet's cells separated by tabs (with a fill colour after the text), merged ranges and custom
// properties. --sheet 2 switches to the second sheet.
TEST(ReadWorkbookCommand, PrintsSheetsCellsFillsMergesAndProperties) {
  const CliRun r = Cli({"read-workbook", vudad::test::FixturePath("dopen.xls")});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_TRUE(r.out.contains("Bladen: 2\n  1. Dopen Leuven\n  2. Begrafenissen\n"));
  EXPECT_TRUE(r.out.contains("3\tJanssens, Pieter #FF0000\t01/04/1905\t12,75\t")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Samengevoegde cellen:\n  A9:B10\n"));
  EXPECT_TRUE(r.out.contains("Eigen eigenschappen:\n  Gemeente=Leuven\n"));
  const CliRun second = Cli({"read-workbook", vudad::test::FixturePath("dopen.xls"), "--sheet", "2"});
  EXPECT_TRUE(second.out.contains("2\tGoossens, Jef\n")) << second.out.toStdString();
}

// Exit code 1, with a Dutch message on the error stream, for a file that cannot be opened or a
// sheet number beyond the count. Exit code 2 when the file argument is missing.
TEST(ReadWorkbookCommand, ReportsFailuresInDutch) {
  CliRun r = Cli({"read-workbook", "/nonexistent/x.xls"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.errors.contains("FOUT: Het bestand \"x.xls\" kon niet worden geopend."));
  EXPECT_TRUE(r.errors.contains("Fout in bestand: /nonexistent/x.xls"));
  r = Cli({"read-workbook", vudad::test::FixturePath("dopen.xls"), "--sheet", "3"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.errors.contains("Blad 3 bestaat niet in dit bestand."));
  EXPECT_EQ(Cli({"read-workbook"}).code, 2);
}

}  // namespace
