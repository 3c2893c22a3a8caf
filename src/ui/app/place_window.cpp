/*
 * Places a window centred over its owner, inside the available area of the owner's screen or,
 * failing that, the primary screen, and resizes it only when the computed rectangle's size
 * differs.
 */
#include "app/place_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "base/window_placement.h"

void PlaceOver(QWidget& window, const QWidget& owner) {
  const QScreen* where = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
  const QRect area = where ? where->availableGeometry() : QRect();
  const QRect placed = vudad::CentredOn(window.frameGeometry().size(), owner.frameGeometry(), area);
  if (placed.size() != window.frameGeometry().size()) window.resize(placed.size());
  window.move(placed.topLeft());
}
