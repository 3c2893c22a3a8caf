#pragma once
// Test helper: the main window started on an existing database, as a person starts it with a
// settings file that names that database, its messages recorded.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/main_window.h"
#include "base/recording_port.h"

namespace vudad::test {

struct WindowOnDatabase {
  explicit WindowOnDatabase(const QString& database) {
    QFile ini(dir.filePath("QVZ.ini"));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[bestanden]\r\ndatabase=" + database + "\r\n").toUtf8());
    ini.close();
    StartupOptions o;
    o.programDir = dir.path();
    o.settingsPath = dir.filePath("QVZ.ini");
    o.port = &port;
    window = std::make_unique<TMainForm>(o);
    window->FirstShow();
  }

  QTemporaryDir dir;
  RecordingPort port;
  std::unique_ptr<TMainForm> window;
};

}  // namespace vudad::test
