// vudad-cli convert: its help, and a Jet file it must refuse.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "support/temp_db.h"

namespace {

// code stays -1 when the process does not finish in time.
struct CliRun {
  int code = -1;
  QString out, err;
};

// Runs the built command-line program and waits up to 60 seconds; on timeout the result keeps code
// -1 and empty output.
CliRun RunCli(const QStringList& args) {
  QProcess p;
  p.start(VUDAD_CLI, args);
  CliRun r;
  if (!p.waitForFinished(60000)) return r;
  r.code = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

TEST(CliConvert, HelpNamesTheCommandWithAnExample) {
  const CliRun help = RunCli({"help"});
  EXPECT_TRUE(help.out.contains("convert OUD.mdb NIEUW.mdb")) << help.out.toStdString();
  const CliRun wrong = RunCli({"convert", "alleen-een.mdb"});
  // A single file argument is refused with exit code 2 and an example on stderr.
  EXPECT_EQ(wrong.code, 2);
  EXPECT_TRUE(wrong.err.contains("Voorbeeld: vudad-cli convert Merovald.mdb Merovald-nieuw.mdb"));
}

TEST(CliConvert, AJetFileOfAnotherProgramIsRefusedAndNothingWritten) {
  vudad::test::TempDir dir;
  const QString nwind = dir.path("nwind.mdb");
  ASSERT_TRUE(QFile::copy(VUDAD_FIXTURES "/mdb/nwind.mdb", nwind));
  const CliRun r = RunCli({"convert", nwind, dir.path("nieuw.mdb")});
  // A Jet file of another schema gives exit code 1 and names each foreign table.
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("FOUT: Het MS Access bestand is geen databank van dit programma:")) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("Tabel Umsätze hoort niet bij de databank en wordt niet overgenomen.")) << r.err.toStdString();
  // Only the copied source remains, so no target or temporary file was left behind.
  EXPECT_EQ(QDir(dir.path("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"nwind.mdb"}));
}

}  // namespace
