#pragma once
// The rows of an inspected akte as text: for the clipboard, for the command line and as JSON.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vudad {

struct AkteView;

// "Merovald databank", then per row the caption padded with blanks to 20 characters and the
// value (the header without its "click here" text), lines ended by "\n".
QString AkteToClipboard(const AkteView& view);

// One line per row: "caption: value"; a first-name row (caption " ") is "  value" under its
// surname, a separator an empty line, the header its caption alone.
QStringList AkteTextLines(const AkteView& view);

// The akte as one JSON object: its state, its image pages and every row with its field name,
// key, caption, value, pictures, colours and link.
QByteArray AkteJson(const AkteView& view);

}  // namespace vudad
