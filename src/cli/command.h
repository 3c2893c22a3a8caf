#pragma once
// vudad-cli commands. Each command lives in its own cmd_*.cpp and registers itself with a
// static CommandRegistration, so that adding a command touches no other file.

#include <QStringList>
#include <functional>

#include "base/recording_port.h"

namespace vudad::cli {

// The port of vudad-cli: log lines and messages go to stderr as they come, questions are
// answered from --yes / --no flags (or their default).
class CliPort : public RecordingPort {
 public:
  bool quiet = false;
  void ShowErrorMessage(const QString& message) override;
  void ShowInfoMessage(const QString& message) override;
  Button Ask(const QString& text, Buttons buttons, Button defaultButton,
             MessageKind kind = MessageKind::Confirmation) override;

 protected:
  void OnLine(const Line& line) override;
};

struct Command {
  QString name;
  QString usage;    // e.g. "new FILE"
  QString summary;  // one line for `vudad-cli help`
  // Runs the command with the arguments after its name; returns the process exit code.
  std::function<int(const QStringList& args, CliPort& port)> run;
  // The text of `vudad-cli help NAME`: every option with an example; empty for the summary.
  std::function<QString()> help = {};
};

QList<Command>& Commands();

struct CommandRegistration {
  explicit CommandRegistration(Command c) { Commands().append(std::move(c)); }
};

// Prints to stdout as UTF-8.
void Out(const QString& text);
// Prints a usage error to stderr and returns 2.
int UsageError(const Command& c);

}  // namespace vudad::cli
