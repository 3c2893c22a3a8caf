#pragma once
// The Debug tab's listings of the catalogs ("Toon Gemeenten", "Toon Instanties", "Toon
// Verzamelingen"): the lines to show, with a check that every instantie is listed where its
// own IDs say it belongs.

#include <QStringList>

namespace vudad {

class Catalogs;

QStringList GemeentenListing(const Catalogs& catalogs);
QStringList InstantiesListing(const Catalogs& catalogs);
QStringList VerzamelingenListing(const Catalogs& catalogs);

}  // namespace vudad
