#pragma once
// Conversion of the core's 0xRRGGBB colours to Qt colours.

#include <QColor>

#include "base/user_port.h"

inline QColor ToQColor(vudad::Rgb rgb) {
  return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}
