/*
 * Answers command-line questions from flag rules. Answer adds a rule, and Ask picks the rule that
 * matches the question text. Ask then gives CliPort::Ask either that rule's answer or a refusal,
 * and prints a hint when the rule's answer was withheld.
 */
#include "question_flags.h"

#include <cstdio>

namespace vudad::cli {

Button RefusingButton(Buttons buttons) {
  // Buttons are tried in the order No, Cancel, Abort, NoToAll, Ok, and the first one offered is
  // used; None when none of these is offered.
  for (Button b : {Button::No, Button::Cancel, Button::Abort, Button::NoToAll, Button::Ok})
    if (buttons & unsigned(b)) return b;
  return Button::None;
}

void FlagPort::Answer(const QString& flag, const QString& pattern, bool given, Button answer) {
  rules_.append({flag, QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption), given, answer});
}

Button FlagPort::Ask(const QString& text, Buttons buttons, Button defaultButton, MessageKind kind) {
  const Rule* rule = nullptr;
  for (const Rule& r : rules_)
    if (r.pattern.match(text).hasMatch()) rule = &r;
  // A rule's answer is used only when its flag was given and the question offers that button;
  // otherwise the refusing button is used.
  const bool accept = rule && rule->given && (buttons & unsigned(rule->answer));
  // Sets `answers` to exactly one button before CliPort::Ask runs.
  answers = {accept ? rule->answer : RefusingButton(buttons)};
  const Button b = CliPort::Ask(text, buttons, defaultButton, kind);
  // A question with no matching rule is refused without a hint; a matched but refused one prints
  // the answer's caption without '&' and the flag.
  if (rule && !accept && !quiet)
    std::fprintf(stderr, "      (%s met %s)\n", ButtonCaption(rule->answer).remove('&').toUtf8().constData(),
                 rule->flag.toUtf8().constData());
  return b;
}

void FlagPort::AskWithDontShowAgain(const QString& text, Buttons buttons, Button& pressed, bool& showAgain) {
  // Always asks with No as default and never changes `showAgain`.
  pressed = Ask(text, buttons, Button::No, MessageKind::Confirmation);
  (void)showAgain;
}

}  // namespace vudad::cli
