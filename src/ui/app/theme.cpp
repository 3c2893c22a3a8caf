/*
 * Implements the two themes. DarkPalette fills the colour roles of the dark look, with black or
 * slate backgrounds and grey disabled text. ThemeStyle wraps Fusion and, only when dark, draws
 * check-box, radio-button and item-view check indicators from a copy of the option whose window
 * colour is light grey. ApplyApplicationTheme installs a new ThemeStyle first and then sets either
 * the dark palette or that style's standard palette.
 */
#include "app/theme.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

QPalette DarkPalette(bool black) {
  QPalette p;
  // `black` changes only the window, base and button colours; text, highlight, link and tooltip
  // roles are the same in both dark variants.
  const QColor window = black ? QColor(20, 20, 20) : QColor(45, 45, 48);
  const QColor base = black ? QColor(0, 0, 0) : QColor(30, 30, 30);
  const QColor text(230, 230, 230);
  const QColor disabled(128, 128, 128);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, black ? QColor(38, 38, 38) : QColor(60, 60, 64));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, QColor(255, 120, 120));
  p.setColor(QPalette::Light, QColor(90, 90, 95));
  p.setColor(QPalette::Midlight, QColor(75, 75, 80));
  p.setColor(QPalette::Mid, QColor(60, 60, 64));
  p.setColor(QPalette::Dark, QColor(25, 25, 25));
  p.setColor(QPalette::Shadow, QColor(10, 10, 10));
  p.setColor(QPalette::Highlight, QColor(42, 98, 160));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(110, 170, 255));
  p.setColor(QPalette::LinkVisited, QColor(180, 140, 255));
  p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
  // Disabled text of all three kinds turns mid grey, and disabled fields take the window colour
  // instead of the base colour.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
    p.setColor(QPalette::Disabled, role, disabled);
  p.setColor(QPalette::Disabled, QPalette::Base, window);
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(70, 70, 74));
  return p;
}

// QProxyStyle takes ownership of the Fusion style it is handed.
ThemeStyle::ThemeStyle(bool dark) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), dark_(dark) {}

namespace {

// A copy of `option` of its own type, with a light window colour: Fusion draws the frame of a
// check box or radio button a shade darker than that colour.
template <class Option>
bool DrawLighter(const QProxyStyle& style, QStyle::PrimitiveElement element, const QStyleOption* option,
                 QPainter* painter, const QWidget* widget) {
  const auto* typed = qstyleoption_cast<const Option*>(option);
  // A false return lets drawPrimitive fall back to the plain Fusion drawing when the option is not
  // of the expected type.
  if (!typed) return false;
  // The copy keeps the caller's option and palette unchanged for the rest of the drawing.
  Option lighter(*typed);
  lighter.palette.setColor(QPalette::Window, QColor(200, 200, 200));
  style.QProxyStyle::drawPrimitive(element, &lighter, painter, widget);
  return true;
}

}  // namespace

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  // On the dark base the frame Fusion draws for an unticked box would all but vanish.
  if (dark_ && (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) &&
      DrawLighter<QStyleOptionButton>(*this, element, option, painter, widget))
    return;
  if (dark_ && element == PE_IndicatorItemViewItemCheck &&
      DrawLighter<QStyleOptionViewItem>(*this, element, option, painter, widget))
    return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ApplyApplicationTheme(bool dark, bool black) {
  // The style goes in first, because the light branch asks the newly installed style for its
  // standard palette.
  QApplication::setStyle(new ThemeStyle(dark));
  QApplication::setPalette(dark ? DarkPalette(black) : QApplication::style()->standardPalette());
}
