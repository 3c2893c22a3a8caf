#pragma once
// Questions on the command line are answered one by one, each by its own flag: a question the
// command knows is answered as its flag says, and every question without its flag — known or
// not — is refused, so that a script never accepts a wrong column mapping or a doubled import
// by accident. A refusal names the flag that would have accepted it.

#include <QList>
#include <QRegularExpression>

#include "command.h"

namespace vudad::cli {

class FlagPort : public CliPort {
 public:
  explicit FlagPort(const CliPort& outer) { quiet = outer.quiet; }

  // Questions whose text matches `pattern` are answered `answer` when `given`, and refused
  // otherwise with a hint at `flag`.
  void Answer(const QString& flag, const QString& pattern, bool given, Button answer = Button::Yes);

  Button Ask(const QString& text, Buttons buttons, Button defaultButton, MessageKind kind) override;
  void AskWithDontShowAgain(const QString& text, Buttons buttons, Button& pressed, bool& showAgain) override;

 private:
  struct Rule {
    QString flag;
    QRegularExpression pattern;
    bool given;
    Button answer;
  };
  QList<Rule> rules_;
};

// The answer that refuses a question with these buttons: No, else Cancel, else the first.
Button RefusingButton(Buttons buttons);

}  // namespace vudad::cli
