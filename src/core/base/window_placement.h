#pragma once
// Where a window goes on the screen: a stored place that may lie on a screen that is gone, and
// a new window centred on the one that opened it. Plain rectangles, so that the rules are
// tested without a screen.

#include <QRect>
#include <QSize>

namespace vudad {

// `wanted` made to fit `workArea`: no larger than it, and moved (not shrunk further) so that it
// lies wholly inside. An empty work area leaves `wanted` as it is.
QRect PlaceOnScreen(const QRect& wanted, const QRect& workArea);

// A window of `size` centred on `owner`, then kept inside `workArea` as PlaceOnScreen does.
QRect CentredOn(const QSize& size, const QRect& owner, const QRect& workArea);

}  // namespace vudad
