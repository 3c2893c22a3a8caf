#pragma once
// Telling a Jet (MS Access) file from any other file by its first bytes, and the Dutch texts
// with which a Jet file is refused.

#include <QString>

namespace vudad {

enum class JetKind { None, Jet3, Jet4, Ace };

// What the first 32 bytes of `path` say: a Jet 3 or Jet 4 .mdb, an Access 2007+ .accdb, or
// something else (also for a file that cannot be read). Reads nothing beyond those bytes.
JetKind DetectJetFile(const QString& path);
// "Jet 3", "Jet 4", "Access 2007 of later", or empty.
QString JetKindName(JetKind kind);

// The messages of a refused file, with its path.
QString NotJetFileMessage(const QString& path);
QString DamagedJetFileMessage(const QString& path);
QString OtherSchemaMessage(const QString& path);

}  // namespace vudad
