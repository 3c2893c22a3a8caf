#pragma once
// Running vudad-cli as a person runs it: its exit code and what it printed.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace vudad::test {

struct CliRun {
  int code = -1;
  QString out;
  QString errors;
  QStringList lines;  // the lines of `out` that are not empty
  // For a failed expectation: what the command printed.
  std::string Said() const { return (out + errors).toStdString(); }
};

inline CliRun Cli(const QStringList& args, const QString& workDir = {}) {
  QProcess p;
  if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
  p.start(QStringLiteral(VUDAD_CLI), args);
  EXPECT_TRUE(p.waitForFinished(120000)) << args.join(' ').toStdString();
  CliRun r;
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.errors = QString::fromUtf8(p.readAllStandardError());
  r.lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return r;
}

}  // namespace vudad::test
