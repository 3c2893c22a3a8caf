#pragma once
// Colours as workbooks store them: ARGB texts, the indexed palette (replaceable per file),
// and theme colours lightened or darkened by a tint.

#include <QStringView>
#include <array>
#include <optional>

#include "base/user_port.h"

namespace vudad {

// The 64 indexed colours; a file may replace entries 8..63. Indexes 64 and up are system
// colours ("automatic") and give no colour.
class Palette {
 public:
  Palette();
  std::optional<Rgb> Get(int index) const;
  void Set(int index, Rgb color);

 private:
  std::array<Rgb, 64> colors_;
};

// "FFRRGGBB" or "RRGGBB" (alpha ignored); nullopt when not hexadecimal.
std::optional<Rgb> ParseArgb(QStringView text);

// Lightens (tint > 0) or darkens (tint < 0) a colour in hue-luminance-saturation space,
// as the spreadsheet applies a tint to a theme colour.
Rgb ApplyTint(Rgb color, double tint);

}  // namespace vudad
