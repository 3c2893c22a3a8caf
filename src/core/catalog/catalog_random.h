#pragma once
// The random pieces of generated codes (provisional municipality codes, instantie and
// collection codes).

#include <QRandomGenerator>
#include <QString>

namespace vudad {

// `n` random capitals "A".."Z".
QString RandomCapitals(QRandomGenerator& rng, int n);
// One random digit followed by two random capitals: a provisional municipality code.
QString RandomProvisionalCode(QRandomGenerator& rng);
// "V$" followed by three random capitals: a collection code.
QString RandomCollectionCode(QRandomGenerator& rng);
// "%" followed by three random capitals.
QString RandomPercentCode(QRandomGenerator& rng);

}  // namespace vudad
