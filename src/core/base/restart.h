#pragma once
// The restart hand-over: a new instance is started with "/pid:<n>" and waits, before it
// creates any window, until the instance it replaces has ended, so that the two never hold
// the database file at the same time.

#include <QStringList>

namespace vudad {

// The process ID given with the "pid" switch ("/pid:1234", "-pid:1234", "/pid 1234"; case
// ignored), or 0 when there is none.
qint64 PidFromArguments(const QStringList& args);

// Blocks until process `pid` has ended; returns at once when it does not exist.
void WaitForProcessEnd(qint64 pid);

// Starts this program again with "/pid:<our pid>"; true when the new process started.
bool StartReplacement(const QString& executable);

}  // namespace vudad
