// vudad: the desktop application.
#include <QApplication>
#include <QDir>

#include "app/app_icon.h"
#include "app/main_window.h"
#include "base/restart.h"
#include "base/settings.h"

int main(int argc, char** argv) {
  // A restarted instance waits for the one it replaces before it creates any window.
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  vudad::WaitForProcessEnd(vudad::PidFromArguments(args));

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VUDad"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setWindowIcon(AppIcon());
  StartupOptions options;
  options.programDir = QCoreApplication::applicationDirPath();
  options.settingsPath = vudad::SettingsFilePath(options.programDir);
  TMainForm window(options);
  // The size of a first start; the settings give the size of later ones.
  window.resize(1200, 800);
  window.show();
  return app.exec();
}
