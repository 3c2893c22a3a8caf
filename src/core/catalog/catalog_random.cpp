/*
 * Builds random code pieces from a caller-supplied QRandomGenerator: bounded(26) added to 'A'
 * gives one capital, bounded(10) added to '0' one digit, and the fixed prefixes are prepended.
 */
#include "catalog/catalog_random.h"

namespace vudad {

QString RandomCapitals(QRandomGenerator& rng, int n) {
  QString s;
  for (int i = 0; i < n; ++i) s.append(QChar(u'A' + rng.bounded(26)));
  return s;
}

QString RandomProvisionalCode(QRandomGenerator& rng) {
  return QString(QChar(u'0' + rng.bounded(10))) + RandomCapitals(rng, 2);
}

QString RandomCollectionCode(QRandomGenerator& rng) {
  return QStringLiteral("V$") + RandomCapitals(rng, 3);
}

QString RandomPercentCode(QRandomGenerator& rng) { return QStringLiteral("%") + RandomCapitals(rng, 3); }

}  // namespace vudad
