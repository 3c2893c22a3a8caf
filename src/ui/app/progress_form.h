#pragma once
// The progress dialog "Monitor vooruitgang": a header band, a bar, a line of text and the
// button "Afbreken", which asks the running operation to stop at its next check. Texts are
// shown literally ("&" included). The dialog blocks input to the other windows while shown,
// so that no second command starts inside a running one.

#include <QCursor>
#include <QDialog>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

class TProgressForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProgressForm(QWidget* parent = nullptr);

  // Minimum, maximum (at least the minimum) and position at the minimum.
  void Init(int aMin, int aMax);
  void SetPos(int aPos);
  // Position + 1; does not process pending events.
  void IncPos();
  // The text under the bar.
  void SetText(const QString& text);
  // The text in the header band.
  void SetHeaderText(const QString& text);
  // Processes pending events (so that "Afbreken" can be pressed), then tells whether it was.
  bool MustAbort();
  // Forgets the request to stop and restores the cursor saved on the abort button.
  void CancelAbort();
  // Position back to the start, dialog closed.
  void DoClose();
  // The colours of the header band follow the theme.
  void SetDarkTheme(bool dark);

  bool Abort() const { return abort_; }

  QLabel* HeaderText;
  QProgressBar* ProgressBar1;
  QLabel* ProgressText;
  QLabel* AbortText;
  QPushButton* AbortBtn;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RequestAbort();
  void ColourHeader();
  void EnterAbortButton();
  void LeaveAbortButton();

  bool abort_ = false;
  bool closing_ = false;
  bool dark_ = false;
  bool onAbortButton_ = false;
  std::optional<QCursor> savedCursor_;
};
