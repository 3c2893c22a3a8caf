#pragma once
// The database session of one program run: the main database and the secondary one, the
// state that goes with them, and the operations that open and close them. The main window
// owns one; vudad-cli and tests make their own.

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "base/status.h"
#include "catalog/catalogs.h"
#include "sql/database.h"
#include "sql/open_database.h"

namespace vudad {

class UserPort;

// The session talks to the person only through the port each operation is handed.
class Session {
 public:
  Session();

  Database& db() { return main_; }
  Database& secondary() { return secondary_; }
  SqlSwitches& switches() { return *switches_; }
  // The catalogs of the open main database; empty while none is open.
  Catalogs& catalogs() { return catalogs_; }

  // Opens `path` as the main database: the previous one is closed first; afterwards the
  // catalogs are loaded and the notes counted. On failure nothing of the failed or of the
  // previous database stays loaded: connection, counters and catalogs are cleared. Success or
  // the reported failure. A file that cannot be written is opened for reading (see
  // OpenDatabaseFile). A trial opening writes nothing to the file, ever: everything done until
  // the database is closed is rolled back then (a trial run of an import).
  Status OpenDatabase(UserPort& port, const QString& path, OpenMode mode = OpenMode::Auto);
  // The open database is a trial one.
  bool Trial() const { return trial_; }
  // Closes the main database.
  void CloseConnection();
  Status OpenSecondaryDatabase(UserPort& port, const QString& path);
  void CloseSecondaryDatabase(UserPort& port);

  bool DatabaseOpen() const { return databaseOpen_; }
  // The main database is open for reading only.
  bool ReadOnly() const { return databaseOpen_ && main_.readOnly; }
  bool SecondaryOpen() const { return secondaryOpen_; }
  const QString& databasePath() const { return databasePath_; }
  int NumNotities() const { return numNotities_; }

  // Logs "Grootte van het bestand van de databank <label>: <n> bytes (<k> KB)" and returns n.
  qint64 ReportDBFileSize(UserPort& port, const QString& label);

  // One flag per record-type code 0..10: replace existing aktes when adding.
  std::array<bool, 11> replaceFlags;

  // Called after a database opened and its catalogs loaded (what the windows refresh); a
  // failure closes the database again.
  std::function<Status(Session&)> afterOpen;
  // Called whenever the main database closed or failed to open.
  std::function<void(Session&)> afterClose;

 private:
  std::shared_ptr<SqlSwitches> switches_;
  Database main_;
  Database secondary_;
  Catalogs catalogs_;
  bool databaseOpen_ = false;
  bool secondaryOpen_ = false;
  bool trial_ = false;
  QString databasePath_;
  int numNotities_ = 0;
};

// The thousands-separated form of a number as the log writes sizes ("1.234.567").
QString ThousandsText(qint64 n);

}  // namespace vudad
