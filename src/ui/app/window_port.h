#pragma once
// The user port of the desktop application: log lines go to the log book, messages and
// questions to Dutch message boxes, progress to the status-bar bar or the progress dialog.
// Every log and progress call lets the window process pending events, so that it repaints
// and "Afbreken" can be pressed during a long operation on the window thread.
//
// Thread contract: the window thread only, as the widgets it writes to.

#include <QPointer>
#include <functional>

#include "base/user_port.h"

class QProgressBar;
class QWidget;
class TLogForm;
class TProgressForm;

class WindowPort : public vudad::UserPort {
 public:
  // Any of the widgets may be null; calls on a missing one do nothing. `dialogParent` owns
  // the message boxes.
  WindowPort(TLogForm* log, TProgressForm* progress, QProgressBar* statusBar,
             QWidget* dialogParent);

  // Red log lines become yellow and the progress header follows the theme.
  void SetDarkTheme(bool dark);

  void Info(const QString& text) override;
  void LineInfo(const QString& text) override;
  void BoldInfo(const QString& text) override;
  void RedInfo(const QString& text) override;
  void ColorInfo(const QString& s1, const QString& s2, const QString& s3,
                 vudad::Rgb color) override;
  void BeginUpdate() override;
  void EndUpdate() override;

  // An operation starts: busy cursor on, once however often it is called.
  void SetBusy() override;
  // The operation ended: normal cursor, and the status-bar bar emptied.
  void SetNotBusy() override;
  // Whether an operation runs: from SetBusy until SetNotBusy (a message box on the way resets
  // the cursor, not this).
  bool Busy() const { return operation_; }
  // Called each time Busy() changes (the window disables what may not be used meanwhile).
  void SetBusyChanged(std::function<void()> changed) { busyChanged_ = std::move(changed); }
  void SetProgressBar(int aMin, int aMax) override;
  void SetProgressPos(int aPos) override;
  void ProcessMessages() override;

  void ShowErrorMessage(const QString& message) override;
  void ShowInfoMessage(const QString& message) override;
  vudad::Button Ask(const QString& text, vudad::Buttons buttons, vudad::Button defaultButton,
                    vudad::MessageKind kind = vudad::MessageKind::Confirmation) override;
  void AskWithDontShowAgain(const QString& text, vudad::Buttons buttons, vudad::Button& pressed,
                            bool& showAgain) override;

  // Shows the progress dialog with `header` in its band.
  void ProgressShow(const QString& header) override;
  void ProgressInit(int aMin, int aMax) override;
  void ProgressSetPos(int aPos) override;
  void ProgressSetText(const QString& text) override;
  void ProgressSetHeaderText(const QString& text) override;
  void ProgressIncPos() override;
  bool MustAbort() override;
  void ProgressCancelAbort() override;
  void ProgressClose() override;

 private:
  void AfterLine();
  void ShowBar(int pos);

  QPointer<TLogForm> log_;
  QPointer<TProgressForm> progress_;
  QPointer<QProgressBar> bar_;
  QPointer<QWidget> parent_;
  bool busy_ = false;  // the busy cursor is on
  bool operation_ = false;
  std::function<void()> busyChanged_;
  int updateDepth_ = 0;
  int barMin_ = 0;  // the bar's range as the operation set it
  int barMax_ = 0;
};
