#include "import/import_catalog.h"

#include "db/catalogs.h"

namespace vudad {

RecordNumberCatalog ImportRecordNumberCatalog(const Catalogs& catalogs) {
  RecordNumberCatalog c;
  c.findInstantie = [&catalogs](const QString& code) -> std::optional<InstantieHit> {
    const int insID = catalogs.instanties.IDOfCode(code);
    if (insID == 0) return std::nullopt;
    return InstantieHit{insID, catalogs.instanties.Gem(insID)};
  };
  c.prefixes = catalogs.prefixes;
  return c;
}

}  // namespace vudad
