#pragma once
// The catalogs as the record-number parser of the import sees them.

#include "import/parse_record_number.h"

namespace vudad {

class Catalogs;

// Instanties looked up by code in the live catalog (so that instanties added meanwhile are
// found) and a copy of the prefix list.
RecordNumberCatalog ImportRecordNumberCatalog(const Catalogs& catalogs);

}  // namespace vudad
