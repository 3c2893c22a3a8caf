// Start-up of the application: time from process start to the main window shown with the
// database opened, catalogs loaded and the work bench filled, on an empty database and on one
// with 1,000,000 aktes. The program is copied next to "Merovald.mdb" in a private folder so
// that it finds the database as at a real start.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/recording_port.h"
#include "sql/new_database.h"
#include "generate_database.h"

#ifndef VUDAD_APP
#define VUDAD_APP ""  // built without the application
#endif

using namespace vudad;
using namespace vudad::bench;

namespace {

double StartOnce(const QString& program, bool* opened) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VUDAD_EXIT_AFTER_START", "1");
  if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  QElapsedTimer t;
  t.start();
  p.start(program, {});
  p.waitForFinished(60000);
  const double ms = double(t.nsecsElapsed()) / 1e6;
  *opened = p.readAllStandardOutput().contains("with database");
  return ms;
}

void Measure(const char* label, const QString& dbFile) {
  QTemporaryDir dir;
  const QString program = dir.filePath("vudad");
  QFile::copy(QStringLiteral(VUDAD_APP), program);
  QFile::copy(dbFile, dir.filePath("Merovald.mdb"));
  std::vector<double> times;
  bool opened = false;
  for (int i = 0; i < 5; ++i) times.push_back(StartOnce(program, &opened));
  std::sort(times.begin(), times.end());
  std::printf("%-28s first %7.0f ms   median %7.0f ms   database opened: %s\n", label,
              times.front(), times[times.size() / 2], opened ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  RecordingPort port;
  const QString empty = dir.filePath("leeg.mdb");
  if (!CreateNewDatabase(port, empty, 0).ok()) return 1;
  const QString big = dir.filePath("groot.mdb");
  GeneratorSizes sizes;
  sizes.aktes = argc > 1 ? atoll(argv[1]) : 1000000;
  sizes.tafels = 2500;
  QElapsedTimer gen;
  gen.start();
  if (GenerateDatabase(big, sizes, port) != 0) return 1;
  std::printf("generated %lld aktes in %.1f s\n", sizes.aktes, double(gen.elapsed()) / 1000.0);
  Measure("empty database", empty);
  Measure(qPrintable(QString("%1 aktes").arg(sizes.aktes)), big);
  return 0;
}
