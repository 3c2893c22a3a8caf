#pragma once
// The in-memory catalogs of an open database: municipalities, instanties, collections,
// tafels, akte-number prefixes and acknowledgement texts. The session owns one Catalogs and
// passes it to whatever needs a look-up; the loaders empty and refill it. Records are copied
// out by value, so nothing keeps a pointer across a reload.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include "base/status.h"
#include "model/akte_number.h"
#include "catalog/erkenningen.h"
#include "catalog/gemeenten.h"
#include "catalog/instanties.h"
#include "catalog/tafels.h"
#include "catalog/verzamelingen.h"

namespace vudad {

class Database;
class UserPort;

// The Debug tab's switches that make the loaders log every row.
struct CatalogDebug {
  bool gemeenten = false;
  bool instanties = false;
};

// First and last year and number of aktes of one kind over the civil-registry instanties.
struct YearRange {
  int first = 0;
  int last = 0;
  int aantal = 0;
};

class Catalogs {
 public:
  Catalogs();

  TGemeenten gemeenten;
  TInstanties instanties;
  TVerzamelingen verzamelingen;
  TTafels tafels;
  QStringList prefixes;
  TErkenningen erkenningen;
  CatalogDebug debug;
  // The source of generated codes; seeded once when the catalogs are made.
  QRandomGenerator random;

  // Empties every catalog.
  void Clear();

  // Counts: municipalities, instanties linked to a municipality, collections.
  int GemeenteCount() const { return gemeenten.Count(); }
  int LinkedInstantieCount() const { return instanties.CountLinkedToGemeente(); }
  int VerzamelingCount() const { return verzamelingen.Count(); }

  // The name of an instantie's municipality, of its collection, and its series name (only
  // when it belongs to a collection); empty when there is none.
  QString InstantieGemeenteNaam(int insID) const;
  QString InstantieVerzamelingNaam(int insID) const;
  QString InstantieReeksNaam(int insID) const;

  // Aktes of a municipality for a record type: the sum over its instanties of the kind Geb
  // (types 1, 4), Huw (2, 5), Ovl (3, 6), or of all three kinds for any other type.
  int GemeenteAkten(int gemID, int recordType) const;
  // Over all civil-registry instanties: the smallest first year, the largest last year (as
  // calendar years) and the total of a kind (1..3); 1534 for both years when there are none.
  YearRange BSYearRange(int kind) const;

  // The key text of an akte of an instantie (see AkteNrText); "???" for an unknown instantie.
  QString AkteNrText(int insID, PackedAkteNr packed, int width = 0) const;

  // The sizes remembered at opening, so that an import can tell whether it added
  // municipalities or linked instanties.
  void RememberCatalogSizes();
  bool CatalogSizesChanged() const;

 private:
  int rememberedGemeenten_ = 0;
  int rememberedInstanties_ = 0;
};

// Loads municipalities, then collections, then the instanties; links every instantie into
// its municipality's and collection's Inst list; raises a lagging cntInstanties. The catalogs
// of the previous database are emptied first. Status non-zero (reported) when a step failed.
Status LoadInstanties(UserPort& port, Database& db, Catalogs& catalogs);

// Everything the opening of a database loads: LoadInstanties, LoadTafels, LoadPrefixes, and
// the remembered catalog sizes. Every catalog is emptied first, so nothing of a previously
// opened database survives, also when a step fails.
Status LoadCatalogs(UserPort& port, Database& db, Catalogs& catalogs);

}  // namespace vudad
