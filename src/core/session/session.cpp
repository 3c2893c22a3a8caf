#include "session/session.h"

#include <QFileInfo>

#include "sql/open_database.h"

namespace vudad {

Session::Session(UserPort& port)
    : port_(&port),
      switches_(std::make_shared<SqlSwitches>()),
      main_(port, switches_),
      secondary_(port, switches_) {
  replaceFlags.fill(true);
}

void Session::OpenDatabase(const QString& path, int& status) {
  CloseConnection();
  OpenDatabaseFile(main_, path, status);
  if (status == 0) {
    databaseOpen_ = true;
    databasePath_ = path;
    LoadCatalogs(main_, catalogs_, status);
  }
  if (status == 0 && afterOpen) afterOpen(*this, status);
  if (status != 0) {
    main_.connection().Close();
    CloseConnection();
    return;
  }
  Query q;
  main_.OpenQuery(q, QStringLiteral("SELECT COUNT(notID) AS CNT FROM DBnotities"), QString(), status);
  numNotities_ = status == 0 ? q.FieldInt(QStringLiteral("CNT")) : 0;
  if (status != 0) {
    CloseConnection();
    return;
  }
  port_->DatedInfo(QStringLiteral("De databank is open..."));
}

void Session::CloseConnection() {
  main_.connection().Close();
  main_.mainQuery().Close();
  main_.counters.Reset();
  catalogs_.Clear();
  databaseOpen_ = false;
  numNotities_ = 0;
  if (afterClose) afterClose(*this);
}

void Session::OpenSecondaryDatabase(const QString& path, int& status) {
  secondaryOpen_ = false;
  OpenSecondaryDatabaseFile(secondary_, path, status);
  secondaryOpen_ = status == 0;
}

void Session::CloseSecondaryDatabase() {
  secondary_.connection().Close();
  if (secondaryOpen_) port_->Info(QStringLiteral("De secundaire databank is gesloten"));
  secondaryOpen_ = false;
}

QString ThousandsText(qint64 n) {
  QString digits = QString::number(n < 0 ? -n : n);
  for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, '.');
  return n < 0 ? '-' + digits : digits;
}

qint64 Session::ReportDBFileSize(const QString& label) {
  const qint64 size = QFileInfo(main_.connection().path().isEmpty() ? databasePath_
                                                                    : main_.connection().path())
                          .size();
  port_->DatedInfo(QStringLiteral("Grootte van het bestand van de databank %1: %2 bytes (%3 KB)")
                       .arg(label, ThousandsText(size))
                       .arg(size / 1024));
  return size;
}

}  // namespace vudad
