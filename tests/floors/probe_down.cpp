// Compiles on the sql floor: it includes its own floor and the floors beneath.
#include "base/user_port.h"
#include "model/record_type.h"
#include "sql/connection.h"
