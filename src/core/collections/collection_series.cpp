/*
 * Runs the wizard's OK inside one WriteUnit, so a collection the wizard creates and the series
 * added after it commit together. The three catalogs are registered with Keep before OK can change
 * them. Every early exit goes through Abandon, and after the commit the instanties catalog is
 * reloaded.
 */
#include "collections/collection_series.h"

#include "catalog/catalogs.h"
#include "catalog/instanties_add.h"
#include "collections/collections_wizard.h"
#include "sql/database.h"
#include "sql/write_unit.h"

namespace vudad {

Status CompleteCollectionWizard(UserPort& port, Database& db, Catalogs& catalogs, TCollectionWizard& wizard,
                                int insType, bool autoAddGemeente, int& insID) {
  // insID is zeroed here and again on each failure, so callers never keep a series ID that was not
  // committed.
  insID = 0;
  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  unit.Keep(catalogs.gemeenten);
  unit.Keep(catalogs.instanties);
  unit.Keep(catalogs.verzamelingen);
  if (!wizard.Ok(port) || wizard.Action != 0) return unit.Abandon(Status::Reported());
  const CollectionWizardResult& r = wizard.result();
  if (r.vzmID < 1) return unit.Abandon(Status::Reported());
  if (Status s = AddCollectionInstantie(port, db, catalogs, r.vzmID, r.naam, r.gemeente, r.isGemeente, r.indicators,
                                        insType, autoAddGemeente, insID);
      !s.ok() || insID <= 0) {
    insID = 0;
    return unit.Abandon(s.ok() ? Status::Reported() : s);
  }
  if (Status s = unit.Commit().Report(port); !s.ok()) {
    insID = 0;
    return s;
  }
  return LoadInstanties(port, db, catalogs);
}

}  // namespace vudad
