/*
 * Records each log line as a Line with its kind and text, and keeps messages, questions and
 * progress texts in public lists. Ask takes its replies from the scripted answers queue, and each
 * new or extended line is passed to OnLine.
 */
#include "base/recording_port.h"

namespace vudad {

void RecordingPort::Append(LineKind kind, const QString& text) {
  lines.append({kind, text});
  OnLine(lines.back());
}

// Extends the last line instead of starting a new one; with no line yet it starts a Plain line.
// OnLine then receives the whole extended line again.
void RecordingPort::LineInfo(const QString& text) {
  if (lines.isEmpty()) {
    Append(LineKind::Plain, text);
    return;
  }
  lines.back().text += text;
  OnLine(lines.back());
}

void RecordingPort::ColorInfo(const QString& s1, const QString& s2, const QString& s3, Rgb) {
  Append(LineKind::Color, s1 + s2 + s3);
}

Button RecordingPort::Ask(const QString& text, Buttons, Button defaultButton, MessageKind) {
  questions.append(text);
  if (answers.empty()) return defaultButton;
  const Button b = answers.front();
  answers.pop_front();
  return b;
}

void RecordingPort::AskWithDontShowAgain(const QString& text, Buttons, Button& pressed,
                                         bool&) {
  questions.append(text);
  if (!answers.empty()) {
    pressed = answers.front();
    answers.pop_front();
  }
}

// Counts every call: with abortAtCall 3, calls 1 and 2 give false and call 3 onwards gives true.
bool RecordingPort::MustAbort() {
  ++abortCalls_;
  return abortAtCall > 0 && abortCalls_ >= abortAtCall;
}

QStringList RecordingPort::texts() const {
  QStringList out;
  for (const Line& l : lines) out.append(l.text);
  return out;
}

bool RecordingPort::logged(const QString& part) const {
  for (const Line& l : lines)
    if (l.text.contains(part)) return true;
  return false;
}

}  // namespace vudad
