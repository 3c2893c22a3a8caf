#pragma once
// A UserPort that records every line and message and answers questions from a script.
// Used by tests; vudad-cli builds on it to print as it goes.

#include <QList>
#include <deque>

#include "base/user_port.h"

namespace vudad {

class RecordingPort : public UserPort {
 public:
  enum class LineKind { Plain, Bold, Red, Color };
  struct Line {
    LineKind kind;
    QString text;
  };

  void Info(const QString& text) override { Append(LineKind::Plain, text); }
  void LineInfo(const QString& text) override;
  void BoldInfo(const QString& text) override { Append(LineKind::Bold, text); }
  void RedInfo(const QString& text) override { Append(LineKind::Red, text); }
  void ColorInfo(const QString& s1, const QString& s2, const QString& s3, Rgb color) override;

  void ShowErrorMessage(const QString& message) override { errors.append(message); }
  void ShowInfoMessage(const QString& message) override { infos.append(message); }
  Button Ask(const QString& text, Buttons buttons, Button defaultButton,
             MessageKind kind = MessageKind::Confirmation) override;
  void AskWithDontShowAgain(const QString& text, Buttons buttons, Button& pressed,
                            bool& showAgain) override;

  void ProgressShow(const QString& header) override { progressHeaders.append(header); }
  void ProgressSetText(const QString& text) override { progressTexts.append(text); }
  void ProgressSetHeaderText(const QString& text) override { progressHeaders.append(text); }
  bool MustAbort() override;
  // A scripted abort is forgotten: MustAbort returns false again.
  void ProgressCancelAbort() override { abortAtCall = 0; }

  // Answers given to the next questions, in order; when empty the default button answers.
  std::deque<Button> answers;
  // MustAbort returns true from its n-th call on (0 = never).
  int abortAtCall = 0;

  QList<Line> lines;
  QStringList errors;
  QStringList infos;
  QStringList questions;
  QStringList progressHeaders;
  QStringList progressTexts;

  // All log lines as plain texts.
  QStringList texts() const;
  // True when some log line contains `part`.
  bool logged(const QString& part) const;

 protected:
  // Called after every recorded log line (vudad-cli prints it).
  virtual void OnLine(const Line& line) { (void)line; }

 private:
  void Append(LineKind kind, const QString& text);
  int abortCalls_ = 0;
};

}  // namespace vudad
