/*
 * Fits window rectangles into a screen's work area by capping the size first and then sliding the
 * position; centring on an owner reuses that fit.
 */
#include "base/window_placement.h"

#include <algorithm>

namespace vudad {

QRect PlaceOnScreen(const QRect& wanted, const QRect& workArea) {
  if (workArea.isEmpty()) return wanted;
  QRect r(wanted.topLeft(), wanted.size().boundedTo(workArea.size()));
  // QRect::right() is left + width - 1, hence the +1 in the highest allowed left edge.
  r.moveLeft(std::clamp(r.left(), workArea.left(), workArea.right() - r.width() + 1));
  r.moveTop(std::clamp(r.top(), workArea.top(), workArea.bottom() - r.height() + 1));
  return r;
}

QRect CentredOn(const QSize& size, const QRect& owner, const QRect& workArea) {
  QRect r(QPoint(0, 0), size);
  r.moveCenter(owner.center());
  return PlaceOnScreen(r, workArea);
}

}  // namespace vudad
