#pragma once
// While a long operation runs on the window thread, the window accepts no other command: its
// menu and pages are disabled (the progress dialog's "Afbreken" stays usable) and the busy
// cursor is shown.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>

class BusyScope {
 public:
  explicit BusyScope(QMainWindow* window) : window_(window) {
    if (window_->menuBar()) window_->menuBar()->setEnabled(false);
    if (window_->centralWidget()) window_->centralWidget()->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyScope() {
    QApplication::restoreOverrideCursor();
    if (!window_) return;
    if (window_->menuBar()) window_->menuBar()->setEnabled(true);
    if (window_->centralWidget()) window_->centralWidget()->setEnabled(true);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  QPointer<QMainWindow> window_;
};
