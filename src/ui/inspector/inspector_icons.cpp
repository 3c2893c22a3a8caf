/*
 * Turns the inspector's SVG icons into tinted pixmaps. Each result is cached by picture, final
 * colour, size and pixel ratio in a function-local hash that lasts for the life of the program.
 * FileOf registers the resource on its first call, so both InspectorPixmap and
 * InspectorIconsComplete find the files. kAll lists the pictures that the completeness check
 * probes.
 */
#include "inspector/inspector_icons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library: make sure they are linked in.
static void InitInspectorIcons() { Q_INIT_RESOURCE(inspector_icons); }

namespace vudad {

namespace {

// Every picture except None; InspectorIconsComplete tests exactly these.
constexpr InspectorImage kAll[] = {
    InspectorImage::Male,          InspectorImage::Female,   InspectorImage::Person,  InspectorImage::Check,
    InspectorImage::FamilySearch,  InspectorImage::StateArchives, InspectorImage::NoteEdit,
    InspectorImage::Added,         InspectorImage::Corrected, InspectorImage::Pencil};

QString FileOf(InspectorImage image) {
  // The flag makes the resource registration run once, before the first path is built.
  static bool initialised = false;
  if (!initialised) {
    InitInspectorIcons();
    initialised = true;
  }
  return QStringLiteral(":/inspector/icons/%1.svg").arg(InspectorImageName(image));
}

// The marks that mean the same in both themes keep one colour.
QColor OwnColor(InspectorImage image, const QColor& text) {
  // A light text colour means a dark theme. For example, text of lightness 230 picks the lighter
  // shade of each fixed colour.
  const bool dark = text.lightness() > 128;
  switch (image) {
    case InspectorImage::Male: return dark ? QColor(0x64, 0xB5, 0xF6) : QColor(0x15, 0x65, 0xC0);
    case InspectorImage::Female: return dark ? QColor(0xF0, 0x62, 0x92) : QColor(0xC2, 0x18, 0x5B);
    case InspectorImage::Check: return dark ? QColor(0x81, 0xC7, 0x84) : QColor(0x2E, 0x7D, 0x32);
    case InspectorImage::Corrected:
    case InspectorImage::Added: return dark ? QColor(0xFF, 0xB7, 0x4D) : QColor(0xE6, 0x51, 0x00);
    default: return text;
  }
}

}  // namespace

QPixmap InspectorPixmap(InspectorImage image, const QColor& text, int size, qreal devicePixelRatio) {
  if (image == InspectorImage::None || size <= 0) return {};
  const QColor color = OwnColor(image, text);
  // The key holds the final colour rather than the text colour. Pictures that follow the text
  // therefore get a separate cache entry for each theme.
  const QString key = QStringLiteral("%1/%2/%3/%4").arg(int(image)).arg(color.rgba()).arg(size).arg(devicePixelRatio);
  static QHash<QString, QPixmap> cache;
  if (auto it = cache.constFind(key); it != cache.cend()) return *it;
  QPixmap pm;
  QSvgRenderer svg;
  if (svg.load(FileOf(image))) {
    // The bitmap is sized in device pixels. Size 16 at ratio 1.5 gives a 24-pixel square, which
    // setDevicePixelRatio then presents as 16 device-independent pixels.
    const int pixels = qRound(size * devicePixelRatio);
    pm = QPixmap(pixels, pixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    // The icons are black shapes: paint the colour through their shape.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), color);
    p.end();
    pm.setDevicePixelRatio(devicePixelRatio);
  }
  // A load that fails caches a null pixmap as well, so that key is never loaded again.
  cache.insert(key, pm);
  return pm;
}

bool InspectorIconsComplete() {
  for (const InspectorImage image : kAll)
    if (!QFile::exists(FileOf(image))) return false;
  return true;
}

}  // namespace vudad
