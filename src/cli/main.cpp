// vudad-cli: headless commands over the core.
#include <QCoreApplication>
#include <cstdio>

#include "command.h"

namespace vudad::cli {

// A function-local static, so the CommandRegistration objects of other files can append to it
// during static initialisation whatever order those files are initialised in.
QList<Command>& Commands() {
  static QList<Command> commands;
  return commands;
}

// Writes the UTF-8 bytes as they are, adding no newline.
void Out(const QString& text) {
  const QByteArray b = text.toUtf8();
  std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
}

int UsageError(const Command& c) {
  std::fprintf(stderr, "gebruik: vudad-cli %s\n", qPrintable(c.usage));
  return 2;
}

void CliPort::OnLine(const Line& line) {
  // Quiet silences only log lines; errors, info messages and questions below are still printed.
  if (quiet) return;
  std::fprintf(stderr, "%s\n", line.text.toUtf8().constData());
}

void CliPort::ShowErrorMessage(const QString& message) {
  // The base port records the message first, then it is echoed to stderr.
  RecordingPort::ShowErrorMessage(message);
  std::fprintf(stderr, "FOUT: %s\n", message.toUtf8().constData());
}

void CliPort::ShowInfoMessage(const QString& message) {
  RecordingPort::ShowInfoMessage(message);
  std::fprintf(stderr, "INFO: %s\n", message.toUtf8().constData());
}

Button CliPort::Ask(const QString& text, Buttons buttons, Button defaultButton,
                    MessageKind kind) {
  // The answer is chosen by the recording port; the echo strips '&' from the button caption.
  const Button b = RecordingPort::Ask(text, buttons, defaultButton, kind);
  std::fprintf(stderr, "VRAAG: %s -> %s\n", text.toUtf8().constData(),
               ButtonCaption(b).remove('&').toUtf8().constData());
  return b;
}

}  // namespace vudad::cli

int main(int argc, char** argv) {
  using namespace vudad::cli;
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  // "help NAME" or "--help NAME" prints the command's long help, or its summary when it has none.
  if (args.size() >= 2 && (args[0] == "help" || args[0] == "--help")) {
    for (const Command& c : Commands()) {
      if (c.name != args[1]) continue;
      Out(QString("gebruik: vudad-cli %1\n\n%2\n").arg(c.usage, c.help ? c.help() : c.summary));
      return 0;
    }
    std::fprintf(stderr, "onbekend commando: %s (zie vudad-cli help)\n", qPrintable(args[1]));
    return 2;
  }
  if (args.isEmpty() || args[0] == "help" || args[0] == "--help") {
    Out("gebruik: vudad-cli COMMANDO [ARGUMENTEN]\n\n");
    for (const Command& c : Commands()) Out(QString("  %1\n      %2\n").arg(c.usage, c.summary));
    Out("\nvudad-cli help COMMANDO beschrijft elke optie van een commando met een voorbeeld.\n");
    // A bare call with no arguments lists the commands but exits with 2; asking for help
    // explicitly exits with 0.
    return args.isEmpty() ? 2 : 0;
  }
  const QString name = args.takeFirst();
  for (const Command& c : Commands()) {
    if (c.name == name) {
      // --help anywhere among a command's arguments shows its help instead of running it.
      if (args.contains(QStringLiteral("--help"))) {
        Out(QString("gebruik: vudad-cli %1\n\n%2\n").arg(c.usage, c.help ? c.help() : c.summary));
        return 0;
      }
      // Each run gets a fresh port that starts out not quiet.
      CliPort port;
      return c.run(args, port);
    }
  }
  std::fprintf(stderr, "onbekend commando: %s (zie vudad-cli help)\n", qPrintable(name));
  return 2;
}
