#pragma once
// The IDs of an AkteFilter held in a temporary table of the connection, so that a sheet's
// query names them by a join instead of a text spliced from thousands of numbers.

#include <QString>

#include "base/status.h"
#include "export/export_plan.h"

namespace vudad {

class Database;
class UserPort;

class ExportKeys {
 public:
  explicit ExportKeys(Database& db) : db_(db) {}
  ~ExportKeys();
  ExportKeys(const ExportKeys&) = delete;
  ExportKeys& operator=(const ExportKeys&) = delete;

  // Puts the filter's IDs into the table (replacing earlier ones).
  Status Load(UserPort& port, const AkteFilter& filter);
  // The condition on the record table aliased "t" with column prefix `prefix` ("geb"):
  // its instantie, its tafel or its ID is one of the loaded ones.
  QString Where(const QString& prefix) const;

 private:
  Database& db_;
  bool created_ = false;
  bool instanties_ = false, tafels_ = false, aktes_ = false;
};

}  // namespace vudad
