#include "catalog/gemeenten_code.h"

#include <QLocale>

#include "catalog/catalogs.h"
#include "sql/database.h"

namespace vudad {

namespace {
const QString kMessage = QStringLiteral("Fout met de databank. De gemeente kan niet worden toegevoegd. ");
}  // namespace

bool PlanGemeenteCodeChange(const Catalogs& catalogs, int gemID, const QString& oldCode,
                            const QString& newCode, GemeenteCodeChange& change, UserPort& port) {
  const QString oldU = QLocale().toUpper(oldCode);
  change = GemeenteCodeChange{gemID, oldCode, newCode, {}};
  for (int p = 0; p < catalogs.instanties.Count(); ++p) {
    const TInstantie& ins = catalogs.instanties.At(p);
    if (ins.insGem != gemID) continue;
    if (QLocale().toUpper(ins.insCode.left(3)) != oldU) {
      port.Info(QStringLiteral("Instantie %1 (ID = %2): de code begint niet met %3")
                    .arg(ins.insCode)
                    .arg(ins.insID)
                    .arg(SqlDoubleQuote(oldU)));
      port.ShowErrorMessage(kMessage);
      return false;
    }
    change.instanties.append(p);
  }
  return true;
}

bool WriteGemeenteCodeChange(Database& db, const Catalogs& catalogs, const GemeenteCodeChange& change) {
  int status = 0;
  db.ExecCommand(QStringLiteral("UPDATE DBgemeenten SET gemCode=") + SqlQuote(change.newCode) +
                     QStringLiteral(" WHERE gemID=") + QString::number(change.gemID),
                 kMessage, status);
  for (int p : change.instanties) {
    if (status != 0) break;
    const TInstantie& ins = catalogs.instanties.At(p);
    db.ExecCommand(QStringLiteral("UPDATE DBinstanties SET insCode=") +
                       SqlQuote(change.newCode + ins.insCode.mid(3)) + QStringLiteral(" WHERE insID=") +
                       QString::number(ins.insID),
                   kMessage, status);
  }
  return status == 0;
}

void ApplyGemeenteCodeChange(Catalogs& catalogs, const GemeenteCodeChange& change, UserPort& port) {
  if (const int g = catalogs.gemeenten.Position(change.gemID); g >= 0) {
    catalogs.gemeenten.Lijst[g].gemCode = change.newCode;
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

void ChangeGemeenteCode(Database& db, Catalogs& catalogs, int gemID, const QString& oldCode,
                        const QString& newCode, int& status) {
  status = 0;
  GemeenteCodeChange change;
  if (!PlanGemeenteCodeChange(catalogs, gemID, oldCode, newCode, change, db.port())) {
    status = 1;
    return;
  }
  Transaction tx(db.connection());
  if (!tx.ok() || !WriteGemeenteCodeChange(db, catalogs, change)) {
    if (!tx.ok()) db.port().ShowErrorMessage(kMessage);
    status = kStatusCommandFailed;
    return;
  }
  if (!tx.Commit()) {
    db.port().ShowErrorMessage(kMessage);
    status = kStatusCommandFailed;
    return;
  }
  ApplyGemeenteCodeChange(catalogs, change, db.port());
}

}  // namespace vudad
