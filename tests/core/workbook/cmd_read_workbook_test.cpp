// The read-workbook command of vudad-cli, run as a process on a fixture.
#include <gtest/gtest.h>

#include <QProcess>

#include "workbook_test_util.h"

namespace {

struct CliRun {
  int exitCode;
  QString out, err;
};

CliRun RunCli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(VUDAD_CLI), args);
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(ReadWorkbookCommand, PrintsSheetsCellsFillsMergesAndProperties) {
  const CliRun r = RunCli({"read-workbook", vudad::test::FixturePath("dopen.xls")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Bladen: 2\n  1. Dopen Leuven\n  2. Begrafenissen\n"));
  EXPECT_TRUE(r.out.contains("3\tJanssens, Pieter #FF0000\t01/04/1905\t12,75\t")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Samengevoegde cellen:\n  A9:B10\n"));
  EXPECT_TRUE(r.out.contains("Eigen eigenschappen:\n  Gemeente=Leuven\n"));
  const CliRun second = RunCli({"read-workbook", vudad::test::FixturePath("dopen.xls"), "--sheet", "2"});
  EXPECT_TRUE(second.out.contains("2\tGoossens, Jef\n")) << second.out.toStdString();
}

TEST(ReadWorkbookCommand, ReportsFailuresInDutch) {
  CliRun r = RunCli({"read-workbook", "/nonexistent/x.xls"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("FOUT: Het bestand \"x.xls\" kon niet worden geopend."));
  EXPECT_TRUE(r.err.contains("Fout in bestand: /nonexistent/x.xls"));
  r = RunCli({"read-workbook", vudad::test::FixturePath("dopen.xls"), "--sheet", "3"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("Blad 3 bestaat niet in dit bestand."));
  EXPECT_EQ(RunCli({"read-workbook"}).exitCode, 2);
}

}  // namespace
