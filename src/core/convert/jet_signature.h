#pragma once
// The Dutch texts with which a Jet (MS Access) file is refused by the conversion; telling such
// a file by its first bytes is the query layer's (sql/access_file.h).

#include <QString>

#include "sql/access_file.h"

namespace vudad {

// The messages of a refused file, with its path.
QString NotJetFileMessage(const QString& path);
QString DamagedJetFileMessage(const QString& path);
QString OtherSchemaMessage(const QString& path);

}  // namespace vudad
