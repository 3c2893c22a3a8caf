#pragma once
// The two themes of the application: the Fusion style with a light or a dark palette. In the
// dark theme the frames of check boxes and radio buttons (also those in grids) are drawn in a
// light grey, so that an unticked box stays visible on the dark base colour.

#include <QPalette>
#include <QProxyStyle>

// The palette of the dark theme; `black` gives black instead of slate grey backgrounds.
QPalette DarkPalette(bool black);

// Fusion, with the check-box frames of the dark theme.
class ThemeStyle : public QProxyStyle {
 public:
  explicit ThemeStyle(bool dark);
  bool Dark() const { return dark_; }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  bool dark_;
};

// Puts the theme into force for the whole application (style and palette).
void ApplyApplicationTheme(bool dark, bool black);
