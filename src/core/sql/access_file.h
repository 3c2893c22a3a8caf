#pragma once
// Telling a Microsoft Access (Jet or ACE) file from a database of ours, and the message with
// which such a file is refused: its format is not read, so it is named for what it is instead
// of failing on its header.

#include <QString>

namespace vudad {

// True when the first bytes of `path` are those of an Access file (".mdb" of Jet 3 or 4, or
// ".accdb"). Reads only the file's first 32 bytes; false for a file that cannot be read.
bool IsAccessDatabaseFile(const QString& path);

// The message shown when `path`, an Access file, is opened.
QString AccessFileMessage(const QString& path);

}  // namespace vudad
