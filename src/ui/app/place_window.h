#pragma once
// Where a window of its own opens: over the window that opens it, wholly on that screen.

class QWidget;

// Centres `window` on `owner`'s frame and keeps it inside the available area of `owner`'s
// screen, shrinking it when it is larger than that area.
void PlaceOver(QWidget& window, const QWidget& owner);
