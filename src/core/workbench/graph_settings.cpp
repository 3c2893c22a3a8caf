/*
 * Converts colours between the settings file's byte order and ours, and builds the text shown over
 * a chart bar.
 */
#include "workbench/graph_settings.h"

namespace vudad {

Rgb RgbFromBgr(std::uint32_t bgr) {
  // Swaps the low and high bytes: 0x00C06F2E gives 0x2E6FC0.
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// Swapping red and blue is its own inverse.
std::uint32_t BgrFromRgb(Rgb rgb) { return RgbFromBgr(rgb); }

const std::array<QString, 3>& GraphSeriesTitles() {
  static const std::array<QString, 3> kTitles{QStringLiteral("Geboorten+dopen"), QStringLiteral("Huwelijken"),
                                              QStringLiteral("Overlijdens+begrafenissen")};
  return kTitles;
}

QString ChartHint(const QString& label, const std::array<int, 3>& values) {
  QString hint = label;
  // A series with a value of 0 or less adds no line. For example, {3, 0, 1} gives the label, then
  // lines for the first and third series.
  for (size_t i = 0; i < 3; ++i)
    if (values[i] >= 1)
      hint += QStringLiteral("\r\n") + GraphSeriesTitles()[i] + QStringLiteral(": ") + QString::number(values[i]) +
              QStringLiteral(" akten");
  return hint;
}

}  // namespace vudad
