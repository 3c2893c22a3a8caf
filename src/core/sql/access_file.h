#pragma once
// Telling a Microsoft Access (Jet or ACE) file from a database of ours by its first bytes, and
// the message with which such a file is refused where it cannot be converted: its format is
// not read as it is, so it is named for what it is instead of failing on its header.

#include <QString>

namespace vudad {

enum class JetKind { None, Jet3, Jet4, Ace };

// What the first 32 bytes of `path` say: a Jet 3 or Jet 4 .mdb, an Access 2007+ .accdb, or
// something else (also for a file that cannot be read). Reads nothing beyond those bytes.
JetKind DetectJetFile(const QString& path);
// "Jet 3", "Jet 4", "Access 2007 of later", or empty.
QString JetKindName(JetKind kind);

inline bool IsAccessDatabaseFile(const QString& path) { return DetectJetFile(path) != JetKind::None; }

// The message shown when `path`, an Access file, is opened where it cannot be converted: it
// says how to convert it.
QString AccessFileMessage(const QString& path);

}  // namespace vudad
