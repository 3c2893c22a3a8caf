#pragma once
// The pictures of the record inspector, drawn from their SVG icons in the colour the light or
// dark theme gives them.

#include <QColor>
#include <QPixmap>

#include "inspector/inspector_row.h"

namespace vudad {

// The picture at `size` device-independent pixels; gender, selection and correction marks
// keep their own colours, the others take `text` (the theme's text colour). Null for None.
QPixmap InspectorPixmap(InspectorImage image, const QColor& text, int size, qreal devicePixelRatio = 1.0);

// True when the icon of every picture is present.
bool InspectorIconsComplete();

}  // namespace vudad
