#pragma once
// Bringing a Jet (.mdb) index database over into a new database file: what `vudad-cli convert`
// and the main window call. The Jet file is only ever read.

#include <QString>
#include <functional>
#include <memory>

#include "base/status.h"

namespace vudad {

class RowSource;
class UserPort;

// Opens a Jet file for reading; by default through the helper process (JetSource).
using JetOpener = std::function<std::unique_ptr<RowSource>(const QString& jetPath)>;

// A free name for the new database beside `jetPath`: "<name> (omgezet).mdb", then
// "<name> (omgezet 2).mdb" and so on.
QString ConvertedFileName(const QString& jetPath);

// Converts the Jet file `jetPath` into the new file `target` (which must not exist). Success,
// or the reported failure; nothing is written then.
Status ConvertJetFile(UserPort& port, const QString& jetPath, const QString& target,
                      const JetOpener& open = {});

// What opening a Jet file does: asks whether to convert it into a new database beside it and
// does so. Returns the path of the new file, or empty when the person declined or the
// conversion failed (already reported).
QString OfferJetConversion(UserPort& port, const QString& jetPath, const JetOpener& open = {});

}  // namespace vudad
