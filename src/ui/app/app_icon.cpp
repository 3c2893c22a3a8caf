#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resources live in a static library: make sure they are linked in.
static void InitAppIcons() { Q_INIT_RESOURCE(app_icons); }

QIcon AppIcon() {
  static QIcon icon;
  if (!icon.isNull()) return icon;
  InitAppIcons();
  QSvgRenderer svg(QStringLiteral(":/app/vudad.svg"));
  if (!svg.isValid()) return icon;
  for (int size : {16, 24, 32, 48, 64, 128}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    svg.render(&p);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}
