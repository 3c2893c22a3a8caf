#pragma once
// What the welcome page says about the database: which file is open and what it holds, or
// how to get one.

#include <QString>

namespace vudad {

class Session;

// The lines about the open database (file, folder, what it holds, read-only), or the two ways
// forward when none is open. Computed from the catalogs; asks the file nothing.
QString WelcomeDatabaseText(Session& session);

}  // namespace vudad
