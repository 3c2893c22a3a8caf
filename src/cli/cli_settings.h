#pragma once
// The settings file a command reads: --ini FILE, or the program's own QVZ.ini next to it (the
// file the window uses when both programs live in one folder).

#include <QString>

#include "base/settings.h"

namespace vudad::cli {

class CliPort;

struct CliSettings {
  QString path;  // the settings file (it need not exist)
  Settings settings;
};

// Reads the settings file `ini` (empty: the program's own). False after a reported error.
bool LoadCliSettings(const QString& ini, CliPort& port, CliSettings& out);

}  // namespace vudad::cli
