// vudad: the desktop application.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("VUDad");
  app.setStyle("Fusion");
  QMainWindow window;
  window.setWindowTitle("VUDad");
  window.resize(1200, 800);
  window.show();
  return app.exec();
}
