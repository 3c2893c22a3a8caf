/*
 * Changes a municipality's code in three steps. The plan checks each of its instanties against the
 * old code and records their catalog positions. The write sends the updates inside the caller's
 * transaction, and the apply copies the new codes into the catalogs. ChangeGemeenteCode runs the
 * steps in that order and applies only after the commit. The recorded positions stay valid only
 * while the instantie catalog does not change between plan and apply.
 */
#include "catalog/gemeenten_code.h"

#include <QLocale>

#include "catalog/catalogs.h"
#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/write_unit.h"

namespace vudad {

Status PlanGemeenteCodeChange(const Catalogs& catalogs, int gemID, const QString& oldCode,
                            const QString& newCode, GemeenteCodeChange& change, UserPort& port) {
  const QString oldU = QLocale().toUpper(oldCode);
  change = GemeenteCodeChange{gemID, oldCode, newCode, {}};
  for (int p = 0; p < catalogs.instanties.Count(); ++p) {
    const TInstantie& ins = catalogs.instanties.At(p);
    if (ins.insGem != gemID) continue;
    // The first three characters, upper-cased, are compared with the whole upper-cased old code:
    // old code "1ab" matches an instantie code "1ABX".
    if (QLocale().toUpper(ins.insCode.left(3)) != oldU) {
      port.Info(QStringLiteral("Instantie %1 (ID = %2): de code begint niet met %3")
                    .arg(ins.insCode)
                    .arg(ins.insID)
                    .arg(SqlDoubleQuote(oldU)));
      // change then holds only the positions checked before the failing instantie.
      return Status::Error(1, msg::GemeenteNotAdded()).Report(port);
    }
    change.instanties.append(p);
  }
  return Status::Ok();
}

Status WriteGemeenteCodeChange(UserPort& port, Database& db, const Catalogs& catalogs,
                               const GemeenteCodeChange& change) {
  // The municipality row is updated first; the first failed statement stops the loop and is
  // returned.
  Status status = db.ExecCommand(port,
                                 QStringLiteral("UPDATE DBgemeenten SET gemCode=") + SqlQuote(change.newCode) +
                                     QStringLiteral(" WHERE gemID=") + QString::number(change.gemID),
                                 msg::GemeenteNotAdded());
  for (int p : change.instanties) {
    if (!status.ok()) break;
    const TInstantie& ins = catalogs.instanties.At(p);
    status = db.ExecCommand(port,
                            QStringLiteral("UPDATE DBinstanties SET insCode=") +
                                SqlQuote(change.newCode + ins.insCode.mid(3)) + QStringLiteral(" WHERE insID=") +
                                QString::number(ins.insID),
                            msg::GemeenteNotAdded());
  }
  return status;
}

void ApplyGemeenteCodeChange(Catalogs& catalogs, const GemeenteCodeChange& change, UserPort& port) {
  if (const int g = catalogs.gemeenten.Position(change.gemID); g >= 0) {
    catalogs.gemeenten.Lijst[g].gemCode = change.newCode;
    // The hashed code list is set at the same position, so IDOfCode finds the new code.
    catalogs.gemeenten.HashedGemCodes.Set(g, change.newCode);
  }
  for (int p : change.instanties) {
    TInstantie& ins = catalogs.instanties.At(p);
    ins.insCode = change.newCode + ins.insCode.mid(3);
    catalogs.instanties.HashedInstCodes.Set(p, ins.insCode);
  }
  port.Info(QStringLiteral("Gemeente ") + catalogs.gemeenten.Naam(change.gemID) +
            QStringLiteral(". Code veranderd van ") + SqlDoubleQuote(change.oldCode) +
            QStringLiteral(" naar ") + SqlDoubleQuote(change.newCode));
}

Status ChangeGemeenteCode(UserPort& port, Database& db, Catalogs& catalogs, int gemID,
                          const QString& oldCode, const QString& newCode) {
  GemeenteCodeChange change;
  // The plan runs before the write unit is opened, so a mismatch writes nothing.
  if (Status s = PlanGemeenteCodeChange(catalogs, gemID, oldCode, newCode, change, port); !s.ok()) return s;
  WriteUnit unit(port, db, msg::GemeenteNotAdded());
  if (!unit.ok()) return unit.status().Report(port);
  // A failed update returns without committing.
  if (Status s = WriteGemeenteCodeChange(port, db, catalogs, change); !s.ok()) return s;
  if (Status s = unit.Commit(false).Report(port); !s.ok()) return s;
  // The catalogs change only after a successful commit.
  ApplyGemeenteCodeChange(catalogs, change, port);
  return Status::Ok();
}

}  // namespace vudad
