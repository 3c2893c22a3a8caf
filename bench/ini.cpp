// Times writing, loading and reading a settings file that holds many saved column formats
// (one section per format and one per column), the largest kind of QVZ.ini in use.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "base/ini_file.h"

using vudad::IniFile;

int main(int argc, char** argv) {
  // Takes the format count from the first argument, else 500; a non-numeric argument gives 0
  // formats, so only the "formats" section is written.
  const int formats = argc > 1 ? std::atoi(argv[1]) : 500;
  const int columns = 30;
  QTemporaryDir dir;
  const QString path = dir.filePath("QVZ.ini");

  QElapsedTimer t;
  t.start();
  IniFile ini;
  // LastFormat is the only count the read loop relies on, so it bounds the read and erase passes.
  ini.WriteInteger("formats", "LastFormat", formats);
  for (int f = 1; f <= formats; ++f) {
    const QString sec = QString("Format_%1").arg(f);
    ini.WriteString(sec, "Name", QString("Formaat nummer %1").arg(f));
    ini.WriteString(sec, "ExcelType", "etGeboorte");
    ini.WriteInteger(sec, "Colums", columns);
    for (int c = 1; c <= columns; ++c) {
      const QString col = QString("Col_%1_%2").arg(f).arg(c);
      ini.WriteInteger(col, "ColNr", c);
      ini.WriteString(col, "ColHeader", QString("Kolom é %1").arg(c));
      ini.WriteString(col, "ColField", "exUndefined");
      ini.WriteString(col, "ColDetails", "fdUndefined");
    }
  }
  if (!ini.Save(path).ok()) return 1;
  const double writeMs = t.nsecsElapsed() / 1e6;
  const double fileKiB = QFileInfo(path).size() / 1024.0;

  t.restart();
  IniFile back;
  if (!back.Load(path).ok()) return 1;
  const double loadMs = t.nsecsElapsed() / 1e6;

  t.restart();
  qint64 sum = 0;
  const int n = back.ReadInteger("formats", "LastFormat", 0);
  for (int f = 1; f <= n; ++f) {
    // Section and key names here differ in case from the written ones ("format_", "colums",
    // "COL_"), so these look-ups only find the values, and the checksum only grows, if IniFile
    // matches names regardless of case.
    const int cols = back.ReadInteger(QString("format_%1").arg(f), "colums", 0);
    for (int c = 1; c <= cols; ++c) {
      const QString col = QString("COL_%1_%2").arg(f).arg(c);
      sum += back.ReadInteger(col, "ColNr", 0);
      // With 30 columns each format adds 465 from ColNr, 291 from the headers (nine of length 9,
      // twenty-one of length 10) and 330 from "exUndefined", so 500 formats give a checksum of
      // 543000.
      sum += back.ReadString(col, "ColHeader", "").size();
      sum += back.ReadString(col, "ColField", "").size();
    }
  }
  const double readMs = t.nsecsElapsed() / 1e6;

  // Saving the formats again: every old format section erased, then written anew.
  t.restart();
  // Erases the column sections up to the written constant, not the count read back.
  for (int f = 1; f <= n; ++f) {
    back.EraseSection(QString("Format_%1").arg(f));
    for (int c = 1; c <= columns; ++c) back.EraseSection(QString("Col_%1_%2").arg(f).arg(c));
  }
  // Writes back only ColNr, so the saved file is smaller than the first.
  for (int f = 1; f <= n; ++f)
    for (int c = 1; c <= columns; ++c)
      back.WriteInteger(QString("Col_%1_%2").arg(f).arg(c), "ColNr", c);
  if (!back.Save(path).ok()) return 1;
  const double rewriteMs = t.nsecsElapsed() / 1e6;

  std::printf("formats %d x %d columns: file %.1f KiB, %d sections\n", formats, columns,
              fileKiB, int(formats * (columns + 1) + 1));
  std::printf("build+save %.1f ms, load %.1f ms, read every key %.1f ms (checksum %lld)\n",
              writeMs, loadMs, readMs, static_cast<long long>(sum));
  std::printf("erase every format section, write again and save %.1f ms\n", rewriteMs);
  return 0;
}
