/*
 * Maps a partner-status text to a person type or an akte indicator by its first letter,
 * upper-cased, so "weduwe" and "Weduwe" both give 24.
 */
#include "import/partner_status.h"

namespace vudad {

PartnerStatus ParsePartnerStatus(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  switch (t[0].toUpper().unicode()) {
    case u'E':
    case u'M':
    case u'V':
      return {23, 0};
    case u'L':
    case u'P':
      return {16, 0};
    case u'W':
      return {24, 0};
    case u'O':
      return {0, 0x400};
    case u'R':
      return {0, 0x800};
    default:
      return {};
  }
}

}  // namespace vudad
