/*
 * Opens and closes the session's main and secondary databases. OpenDatabase closes first, opens
 * the file, loads the catalogs, calls afterOpen and counts the notes. CloseConnection runs at the
 * start of each open and after each failed one. It clears the connection, counters, catalogs and
 * flags and then calls afterClose, so that callback also fires at the start of every open.
 */
#include "session/session.h"

#include <QFileInfo>

#include "base/user_port.h"

namespace vudad {

// Both databases share one SqlSwitches, so a switch set through switches() holds for main and
// secondary alike. switches_ is declared before main_ and secondary_, so it exists when they are
// built.
Session::Session()
    : switches_(std::make_shared<SqlSwitches>()), main_(switches_), secondary_(switches_) {
  replaceFlags.fill(true);
}

Status Session::OpenDatabase(UserPort& port, const QString& path, OpenMode mode) {
  CloseConnection();
  Status status = OpenDatabaseFile(port, main_, path, mode);
  if (status.ok()) {
    trial_ = mode == OpenMode::Trial;
    // databaseOpen_ is set before afterOpen runs, so the callback sees an open session.
    databaseOpen_ = true;
    databasePath_ = path;
    status = LoadCatalogs(port, main_, catalogs_);
  }
  if (status.ok() && afterOpen) status = afterOpen(*this);
  if (!status.ok()) {
    main_.connection().Close();
    CloseConnection();
    return status;
  }
  Query q;
  status = main_.OpenQuery(port, q, QStringLiteral("SELECT COUNT(notID) AS CNT FROM DBnotities"));
  // A failed count leaves 0 and, like a failed open, closes the session again.
  numNotities_ = status.ok() ? q.FieldInt(QStringLiteral("CNT")) : 0;
  if (!status.ok()) {
    CloseConnection();
    return status;
  }
  port.DatedInfo(QStringLiteral("De databank is open..."));
  return status;
}

void Session::CloseConnection() {
  main_.connection().Close();
  main_.mainQuery().Close();
  main_.counters.Reset();
  catalogs_.Clear();
  databaseOpen_ = false;
  trial_ = false;
  numNotities_ = 0;
  if (afterClose) afterClose(*this);
}

Status Session::OpenSecondaryDatabase(UserPort& port, const QString& path) {
  // Reset first, so a failed open leaves the secondary database marked as closed.
  secondaryOpen_ = false;
  Status status = OpenSecondaryDatabaseFile(port, secondary_, path);
  secondaryOpen_ = status.ok();
  return status;
}

void Session::CloseSecondaryDatabase(UserPort& port) {
  secondary_.connection().Close();
  // The message appears only when a secondary database was open.
  if (secondaryOpen_) port.Info(QStringLiteral("De secundaire databank is gesloten"));
  secondaryOpen_ = false;
}

QString ThousandsText(qint64 n) {
  QString digits = QString::number(n < 0 ? -n : n);
  // Dots are inserted from the right every three digits: 1234567 gives 1.234.567. Numbers of three
  // digits or fewer get none, and the sign is added afterwards so no dot follows it.
  for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, '.');
  return n < 0 ? '-' + digits : digits;
}

qint64 Session::ReportDBFileSize(UserPort& port, const QString& label) {
  // An empty connection path falls back to the path of the last successful open.
  const qint64 size = QFileInfo(main_.connection().path().isEmpty() ? databasePath_
                                                                    : main_.connection().path())
                          .size();
  // Integer division: 2097152 bytes logs "2.097.152 bytes (2048 KB)".
  port.DatedInfo(QStringLiteral("Grootte van het bestand van de databank %1: %2 bytes (%3 KB)")
                     .arg(label, ThousandsText(size))
                     .arg(size / 1024));
  return size;
}

}  // namespace vudad
