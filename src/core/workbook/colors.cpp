/*
 * Keeps the 64-entry indexed colour table a workbook may overwrite, reads six- or eight-digit
 * hexadecimal colour texts, and lightens or darkens a colour by a tint. Palette starts from the
 * built-in table and only accepts indexes 0..63 for reading and writing. ApplyTint converts RGB to
 * hue, saturation and lightness, moves only the lightness, and converts back.
 */
#include "workbook/colors.h"

#include <algorithm>
#include <cmath>

namespace vudad {

namespace {
// Entries are 24-bit RGB values in index order 0..63; Palette copies the whole table on
// construction.
constexpr std::array<Rgb, 64> kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};
}  // namespace

Palette::Palette() : colors_(kDefaultPalette) {}

std::optional<Rgb> Palette::Get(int index) const {
  if (index >= 0 && index < 64) return colors_[std::size_t(index)];
  return std::nullopt;  // 64 and 65 are the system colours: no fixed value
}

void Palette::Set(int index, Rgb color) {
  // Any index 0..63 is accepted here and other indexes are ignored silently; the mask drops any
  // alpha or high bits so Get only returns 24-bit values.
  if (index >= 0 && index < 64) colors_[std::size_t(index)] = color & 0xFFFFFF;
}

std::optional<Rgb> ParseArgb(QStringView text) {
  text = text.trimmed();
  // After trimming, only six or eight characters pass; with eight, the leading alpha byte is
  // masked off below.
  if (text.size() != 8 && text.size() != 6) return std::nullopt;
  bool ok = false;
  const unsigned v = text.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return Rgb(v & 0xFFFFFF);
}

Rgb ApplyTint(Rgb color, double tint) {
  if (tint == 0 || std::isnan(tint)) return color;
  tint = std::clamp(tint, -1.0, 1.0);
  const double r = ((color >> 16) & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0, b = (color & 0xFF) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  // Standard RGB to HSL: h and s stay 0 for greys, otherwise h ends in [0,1) after the division by
  // 6.
  double h = 0, s = 0, l = (mx + mn) / 2;
  if (mx != mn) {
    const double d = mx - mn;
    s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r) h = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    h /= 6;
  }
  // A negative tint scales lightness toward 0, a positive one moves it toward 1: with l = 0.5,
  // tint 0.4 gives 0.7 and tint -0.4 gives 0.3.
  l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
  auto hue = [](double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  double nr = l, ng = l, nb = l;
  // With zero saturation every channel is just the new lightness.
  if (s != 0) {
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    nr = hue(p, q, h + 1.0 / 3);
    ng = hue(p, q, h);
    nb = hue(p, q, h - 1.0 / 3);
  }
  // Rounds each 0..1 channel to 0..255, clamping any overshoot.
  auto to8 = [](double v) { return Rgb(std::clamp(int(std::lround(v * 255)), 0, 255)); };
  return (to8(nr) << 16) | (to8(ng) << 8) | to8(nb);
}

}  // namespace vudad
