#include "workbench/overview_icons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resources live in a static library: make sure they are linked in.
static void InitOverviewIcons() { Q_INIT_RESOURCE(overview_icons); }

namespace vudad {

QIcon OverviewIcon(const QString& name) {
  static bool initialised = false;
  if (!initialised) {
    InitOverviewIcons();
    initialised = true;
  }
  static QHash<QString, QIcon> cache;
  QString key = name.toLower();
  if (key.endsWith(QLatin1String("_black"))) key.chop(6);
  if (key.isEmpty()) return {};
  if (auto it = cache.constFind(key); it != cache.cend()) return *it;
  QIcon icon;
  const QString file = QStringLiteral(":/overview/icons/%1.svg").arg(key);
  QSvgRenderer svg;
  if (QFile::exists(file) && svg.load(file)) {
    // Drawn into pixmaps, so that no icon-engine plug-in is needed.
    for (int size : {16, 24, 32}) {
      QPixmap pm(size, size);
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      svg.render(&p);
      p.end();
      icon.addPixmap(pm);
    }
  }
  cache.insert(key, icon);
  return icon;
}

}  // namespace vudad
