/*
 * Renders an AkteView's rows three ways: as clipboard text with captions padded to a fixed width,
 * as caption/value lines for the command line, and as an indented JSON document that also carries
 * the akte's state and image pages. All three walk view.rows in order and only read the view. The
 * header is recognised only in row 0, and only when Table() finds a header field there, so in a
 * view without one every row is formatted like the rest.
 */
#include "inspector/akte_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "inspector/inspector_row.h"

namespace vudad {

namespace {

// Shorter captions are padded with blanks, e.g. "Naam" plus 16 blanks; leftJustified does not cut
// longer ones, so their value then follows with no blank between.
constexpr int kCaptionWidth = 20;

// Table() gives -99 when row 0 holds no header field, so only a real header is written as its bare
// caption.
bool IsHeader(const AkteView& view, int row) { return row == 0 && view.Table() != -99; }
bool IsSeparator(const InspectorRow& row) {
  // A first-name row also has a blank caption but carries a value, so this test does not catch it.
  return row.caption.trimmed().isEmpty() && row.value.isEmpty() && row.field == errUnknown;
}

// The trailing return covers values outside the enum.
QString LinkName(RowLink link) {
  switch (link) {
    case RowLink::None: return {};
    case RowLink::Akte: return QStringLiteral("akte");
    case RowLink::Image: return QStringLiteral("beeld");
    case RowLink::Web: return QStringLiteral("web");
  }
  return {};
}

}  // namespace

QString AkteToClipboard(const AkteView& view) {
  QString text = QStringLiteral("Merovald databank\n");
  for (int r = 0; r < view.rows.size(); ++r) {
    const InspectorRow& row = view.rows[r];
    // The header keeps only its caption; its value is left out.
    if (IsHeader(view, r)) text += row.caption;
    else text += row.caption.leftJustified(kCaptionWidth) + row.value;
    text += QLatin1Char('\n');
  }
  return text;
}

QStringList AkteTextLines(const AkteView& view) {
  QStringList lines;
  for (int r = 0; r < view.rows.size(); ++r) {
    const InspectorRow& row = view.rows[r];
    // The order of the tests matters: a blank caption with a value is indented under the surname
    // above it, and a caption without a value ends in a colon.
    if (IsHeader(view, r)) lines.append(row.caption);
    else if (IsSeparator(row)) lines.append(QString());
    else if (row.caption.trimmed().isEmpty()) lines.append(QStringLiteral("  ") + row.value);
    else if (row.value.isEmpty()) lines.append(row.caption + QLatin1Char(':'));
    else lines.append(row.caption + QStringLiteral(": ") + row.value);
  }
  return lines;
}

QByteArray AkteJson(const AkteView& view) {
  QJsonObject akte;
  akte.insert(QStringLiteral("id"), view.state.akteID);
  akte.insert(QStringLiteral("type"), view.state.akteType);
  akte.insert(QStringLiteral("instantie"), view.state.akteInst);
  akte.insert(QStringLiteral("aktenummer"), view.state.akteNr);
  akte.insert(QStringLiteral("aktePx"), view.aktePx);
  akte.insert(QStringLiteral("geslacht"), view.GenderValueStr());
  // "beelden" is written only when some page has an image; the per-page vectors are read at the
  // same index, and each page gets a "film" or an "adres" key after isMicNrs.
  if (view.images.Count() > 0) {
    QJsonArray pages;
    for (int i = 0; i < view.images.Count(); ++i)
      pages.append(QJsonObject{{QStringLiteral("blad"), view.images.bladNrs[i]},
                               {QStringLiteral("beeld"), view.images.beeldNrs[i]},
                               {view.images.isMicNrs[i] ? QStringLiteral("film") : QStringLiteral("adres"),
                                view.images.beeldUrls[i]}});
    akte.insert(QStringLiteral("beelden"),
                QJsonObject{{QStringLiteral("archief"), view.images.archive},
                            {QStringLiteral("filmReferentie"), view.images.filmRef},
                            {QStringLiteral("bladen"), pages}});
  }
  QJsonArray rows;
  for (const InspectorRow& row : view.rows) {
    QJsonObject o;
    // Rows of errUnknown, such as separators, get an empty "veld".
    o.insert(QStringLiteral("veld"), row.field == errUnknown ? QString() : AkteFieldName(row.field));
    o.insert(QStringLiteral("sleutel"), row.key);
    o.insert(QStringLiteral("titel"), row.caption);
    o.insert(QStringLiteral("waarde"), row.value);
    // The optional keys are written only when set, so a missing key means None, false or empty.
    if (row.image != InspectorImage::None) o.insert(QStringLiteral("beeld"), InspectorImageName(row.image));
    if (row.rightImage != InspectorImage::None)
      o.insert(QStringLiteral("beeldRechts"), InspectorImageName(row.rightImage));
    if (row.grey) o.insert(QStringLiteral("grijs"), true);
    if (row.blue) o.insert(QStringLiteral("blauw"), true);
    if (!row.hint.isEmpty()) o.insert(QStringLiteral("hint"), row.hint);
    // Web links add "url" and Akte links add the other akte's aktePx and number; Image links carry
    // only "link".
    if (row.link != RowLink::None) {
      o.insert(QStringLiteral("link"), LinkName(row.link));
      if (row.link == RowLink::Web) o.insert(QStringLiteral("url"), row.url.toString());
      if (row.link == RowLink::Akte) {
        o.insert(QStringLiteral("aktePx"), row.linkPx);
        o.insert(QStringLiteral("aktenummer"), row.linkNr);
      }
    }
    rows.append(o);
  }
  akte.insert(QStringLiteral("rijen"), rows);
  return QJsonDocument(akte).toJson(QJsonDocument::Indented);
}

}  // namespace vudad
