/*
 * Implements the user port over the window's widgets, each held through a QPointer, so a call
 * becomes a no-op once its widget is gone. Log calls forward to the log book and then process
 * events, unless BeginUpdate levels are still open; updateDepth_ counts those levels. SetBusy and
 * SetNotBusy keep two flags: busy_ for the wait cursor and operation_ for the operation, whose
 * changes are reported through busyChanged_. Progress goes either to the status-bar bar, whose
 * range is kept in barMin_ and barMax_, or to the progress dialog.
 */
#include "app/window_port.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <algorithm>

#include "app/log_book.h"
#include "app/message_boxes.h"
#include "app/progress_form.h"

WindowPort::WindowPort(TLogForm* log, TProgressForm* progress, QProgressBar* statusBar,
                       QWidget* dialogParent)
    : log_(log), progress_(progress), bar_(statusBar), parent_(dialogParent) {}

void WindowPort::SetDarkTheme(bool dark) {
  // The guarded pointers are read once each (the compiler cannot see that a second read
  // gives the same object).
  if (TLogForm* log = log_) log->SetDarkTheme(dark);
  if (TProgressForm* progress = progress_) progress->SetDarkTheme(dark);
}

void WindowPort::AfterLine() {
  // During bulk output the log book does not repaint, so there is nothing to show yet.
  if (updateDepth_ == 0) ProcessMessages();
}

void WindowPort::Info(const QString& text) {
  if (log_) log_->Info(text);
  AfterLine();
}

void WindowPort::LineInfo(const QString& text) {
  if (log_) log_->LineInfo(text);
  AfterLine();
}

void WindowPort::BoldInfo(const QString& text) {
  if (log_) log_->BoldInfo(text);
  AfterLine();
}

void WindowPort::RedInfo(const QString& text) {
  if (log_) log_->RedInfo(text);
  AfterLine();
}

void WindowPort::ColorInfo(const QString& s1, const QString& s2, const QString& s3,
                           vudad::Rgb color) {
  if (log_) log_->ColorInfo(s1, s2, s3, color);
  AfterLine();
}

void WindowPort::BeginUpdate() {
  ++updateDepth_;
  if (log_) log_->BeginUpdate();
}

void WindowPort::EndUpdate() {
  // An unmatched EndUpdate is ignored, so the depth never goes negative and the log book gets no
  // extra EndUpdate.
  if (updateDepth_ == 0) return;
  --updateDepth_;
  if (log_) log_->EndUpdate();
  // When the last level closes, AfterLine processes events, so the lines gathered during bulk
  // output are shown.
  AfterLine();
}

void WindowPort::SetBusy() {
  // operation_ changes only on the first SetBusy of an operation, so busyChanged_ runs once per
  // operation.
  if (!operation_) {
    operation_ = true;
    if (busyChanged_) busyChanged_();
  }
  // busy_ keeps the override-cursor stack at a single wait cursor, however often SetBusy runs.
  if (busy_) return;
  busy_ = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void WindowPort::SetNotBusy() {
  busy_ = false;
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  barMin_ = barMax_ = 0;
  ShowBar(0);
  if (operation_) {
    operation_ = false;
    if (busyChanged_) busyChanged_();
  }
}

void WindowPort::ShowBar(int pos) {
  if (!bar_) return;
  // An empty range would make the bar run as a busy indicator: it always has a width, and an
  // idle bar is empty and still.
  bar_->setRange(barMin_, std::max(barMin_ + 1, barMax_));
  bar_->setValue(pos);
}

void WindowPort::SetProgressBar(int aMin, int aMax) {
  if (!bar_) return;
  barMin_ = aMin;
  // A maximum below the minimum is raised to it, so the range is never inverted.
  barMax_ = std::max(aMin, aMax);
  ShowBar(aMin);
  ProcessMessages();
}

void WindowPort::SetProgressPos(int aPos) {
  if (!bar_) return;
  // A position outside the set range is dropped, but events are still processed.
  if (aPos >= barMin_ && aPos <= barMax_) ShowBar(aPos);
  ProcessMessages();
}

void WindowPort::ProcessMessages() { QCoreApplication::processEvents(); }

void WindowPort::ShowErrorMessage(const QString& message) {
  ::ShowErrorMessage(parent_, message);
  // Cleared so that the next SetBusy pushes the wait cursor again.
  busy_ = false;
}

void WindowPort::ShowInfoMessage(const QString& message) {
  ::ShowInfoMessage(parent_, message);
  busy_ = false;
}

vudad::Button WindowPort::Ask(const QString& text, vudad::Buttons buttons,
                              vudad::Button defaultButton, vudad::MessageKind kind) {
  return AskQuestion(parent_, text, buttons, defaultButton, kind);
}

void WindowPort::AskWithDontShowAgain(const QString& text, vudad::Buttons buttons,
                                      vudad::Button& pressed, bool& showAgain) {
  ::AskWithDontShowAgain(parent_, text, buttons, pressed, showAgain);
}

void WindowPort::ProgressShow(const QString& header) {
  if (!progress_) return;
  progress_->SetHeaderText(header);
  progress_->show();
  ProcessMessages();
}

void WindowPort::ProgressInit(int aMin, int aMax) {
  if (progress_) progress_->Init(aMin, aMax);
}

void WindowPort::ProgressSetPos(int aPos) {
  if (progress_) progress_->SetPos(aPos);
}

void WindowPort::ProgressSetText(const QString& text) {
  if (progress_) progress_->SetText(text);
}

void WindowPort::ProgressSetHeaderText(const QString& text) {
  if (progress_) progress_->SetHeaderText(text);
}

void WindowPort::ProgressIncPos() {
  if (progress_) progress_->IncPos();
}

// Without a progress dialog there is nothing to press, so the operation is never told to stop.
bool WindowPort::MustAbort() { return progress_ && progress_->MustAbort(); }

void WindowPort::ProgressCancelAbort() {
  if (progress_) progress_->CancelAbort();
}

void WindowPort::ProgressClose() {
  if (progress_) progress_->DoClose();
}
