#pragma once
// Replacing a municipality's code (a provisional code by the real one) together with the
// first three characters of every code of its instanties.

#include <QString>
#include <QVector>

#include "base/status.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;

// A checked code change: the municipality and the catalog positions of its instanties.
struct GemeenteCodeChange {
  int gemID = 0;
  QString oldCode;
  QString newCode;
  QVector<int> instanties;
};

// Checks that every instantie of the municipality has a code starting with the old code
// (upper case). The reported status 1 for the first that does not; nothing is written then.
Status PlanGemeenteCodeChange(const Catalogs& catalogs, int gemID, const QString& oldCode,
                              const QString& newCode, GemeenteCodeChange& change, UserPort& port);
// Runs the updates of a planned change inside the caller's write unit; the reported status 9
// when a statement failed.
Status WriteGemeenteCodeChange(UserPort& port, Database& db, const Catalogs& catalogs,
                               const GemeenteCodeChange& change);
// After the caller committed: puts the new codes into the catalogs and logs the change.
void ApplyGemeenteCodeChange(Catalogs& catalogs, const GemeenteCodeChange& change, UserPort& port);

// The whole change as one transaction: status 1 when an instantie code does not fit the old
// code, 9 when a statement failed; in both cases nothing is changed in the file or catalogs.
Status ChangeGemeenteCode(UserPort& port, Database& db, Catalogs& catalogs, int gemID,
                          const QString& oldCode, const QString& newCode);

}  // namespace vudad
