#include "base/restart.h"

#include <QCoreApplication>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <thread>

namespace vudad {

qint64 PidFromArguments(const QStringList& args) {
  for (int i = 0; i < args.size(); ++i) {
    QString a = args[i];
    if (!a.startsWith('/') && !a.startsWith('-')) continue;
    a = a.mid(1);
    if (!a.startsWith(QLatin1String("pid"), Qt::CaseInsensitive)) continue;
    QString value = a.mid(3);
    if (value.startsWith(':') || value.startsWith('=')) value = value.mid(1);
    else if (!value.isEmpty()) continue;  // another switch that starts with "pid"
    if (value.isEmpty() && i + 1 < args.size()) value = args[i + 1];
    bool ok = false;
    const qint64 pid = value.toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
  }
  return 0;
}

void WaitForProcessEnd(qint64 pid) {
  if (pid <= 0) return;
  // kill(pid, 0) tells whether the process still exists without touching it. A process
  // that has become a zombie of another parent still counts; the old instance is a sibling
  // whose parent reaps it, so this ends as soon as it has exited.
  while (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

bool StartReplacement(const QString& executable) {
  return QProcess::startDetached(
      executable, {QStringLiteral("/pid:%1").arg(QCoreApplication::applicationPid())});
}

}  // namespace vudad
