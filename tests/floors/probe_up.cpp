// Must not compile on the sql floor: the import floor stands above it.
#include "sql/connection.h"
#include "import/excel.h"
