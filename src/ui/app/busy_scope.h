#pragma once
// While a long operation runs on the window thread, the window accepts no other command: its
// menu and pages and its tool windows are disabled (the progress dialog's "Afbreken" stays
// usable), it refuses to close, and the busy cursor is shown. The window may still process
// events meanwhile (progress, the log book, "Afbreken"), so nothing the person can reach then
// touches the database. Scopes nest; the window's port marks it busy the same way between
// SetBusy and SetNotBusy.
//
// Thread contract: the window thread only, as every widget.

#include <QApplication>
#include <QPointer>

#include "app/main_window.h"

class BusyScope {
 public:
  explicit BusyScope(TMainForm* window) : window_(window) {
    window_->EnterBusy();
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyScope() {
    QApplication::restoreOverrideCursor();
    if (window_) window_->LeaveBusy();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  QPointer<TMainForm> window_;
};
