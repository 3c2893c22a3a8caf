#include "import/import_catalog.h"

#include "catalog/catalogs.h"

namespace vudad {

RecordNumberCatalog ImportRecordNumberCatalog(const Catalogs& catalogs) {
  RecordNumberCatalog c;
  // Rows of a workbook name the same few codes over and over: the last one found is kept.
  // Only hits are kept, as an instantie may be added while the workbook is read.
  c.findInstantie = [&catalogs, lastCode = QString(), lastHit = InstantieHit()](
                        const QString& code) mutable -> std::optional<InstantieHit> {
    if (!lastCode.isEmpty() && code == lastCode) return lastHit;
    const int insID = catalogs.instanties.IDOfCode(code);
    if (insID == 0) return std::nullopt;
    lastCode = code;
    lastHit = InstantieHit{insID, catalogs.instanties.Gem(insID)};
    return lastHit;
  };
  c.prefixes = catalogs.prefixes;
  return c;
}

}  // namespace vudad
