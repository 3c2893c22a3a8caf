#pragma once
// The settings of the overview's bar chart and the search-results chart: three colours,
// orientation and bar width; and the hint shown over a bar.

#include <QString>
#include <array>

#include "base/user_port.h"

namespace vudad {

// A colour as the settings file stores it (0x00BBGGRR) in our 0xRRGGBB form, and back.
Rgb RgbFromBgr(std::uint32_t bgr);
std::uint32_t BgrFromRgb(Rgb rgb);

// Blue, orange and grey.
inline constexpr std::array<Rgb, 3> kStandardGraphColors{0x2E6FC0, 0xE08A1E, 0x7A7A7A};

struct GraphSettings {
  // Births and baptisms, marriages, deaths and burials: the standard colours, three hues that
  // are told apart at a glance in both themes (settings-file values 0xC06F2E, 0x1E8AE0,
  // 0x7A7A7A).
  std::array<Rgb, 3> colors{kStandardGraphColors};
  int orientation = 0;  // 0 horizontal bars, 1 vertical bars
  int barWidth = 70;    // percent of the available space
  bool saveOnExit = false;

  void StandardColors() { colors = kStandardGraphColors; }
};

// The titles of the three series.
const std::array<QString, 3>& GraphSeriesTitles();

// The hint over a bar: the municipality's name, then per series with a value of 1 or more
// "\r\n" + title + ": " + value + " akten".
QString ChartHint(const QString& label, const std::array<int, 3>& values);

}  // namespace vudad
