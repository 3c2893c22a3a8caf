#pragma once
// Test helpers: a private temporary folder and small databases made by code.

#include <QTemporaryDir>

#include "support/qt_printers.h"
#include <QString>

namespace vudad::test {

// A temporary folder that lives as long as the object.
class TempDir {
 public:
  TempDir() { dir_.setAutoRemove(true); }
  QString path(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

}  // namespace vudad::test
