#pragma once
// The instantie catalog: every registry office, parish and collection series of DBinstanties
// in memory, with its per-kind statistics, an ID index and a hashed list of codes.

#include <QDateTime>
#include <QString>
#include <QVector>
#include <array>

#include "catalog/catalog_index.h"

namespace vudad {

class UserPort;

// First year, last year (year codes) and number of aktes of one kind.
struct TAkteDetails {
  int begJaar = 0;
  int endJaar = 0;
  int Aantal = 0;
};
// A kind without aktes.
inline constexpr TAkteDetails kEmptyAkteDetails{9999, -9999, 0};

struct TInstantie {
  int insID = 0;
  int insType = 0;
  QString insNaam;
  QString insParNaam;  // the text after the first ":" of insNaam, trimmed; empty without ":"
  QString insCode;
  int insGem = 0;
  std::array<TAkteDetails, 3> insAkten{};  // 0: kind 1 "Geb", 1: kind 2 "Huw", 2: kind 3 "Ovl"
  QDateTime insDatum;
  int insVerzameling = 0;  // vzmID; −1 when the series belongs to no collection
  int insIndicators = 0;
};
using PInstantie = TInstantie*;

// The part of an instantie name after its first ":", trimmed; empty when there is none.
QString ParNaamOf(const QString& insNaam);

class TInstanties {
 public:
  TNumPairArr instIDNumPairs;  // (insID, position), sorted on insID
  CodeList HashedInstCodes;    // position k: insCode of FInstanties[k]
  QVector<TInstantie> FInstanties;

  void Clear();
  int Count() const { return int(FInstanties.size()); }
  const TInstantie& At(int position) const { return FInstanties[position]; }
  TInstantie& At(int position) { return FInstanties[position]; }

  // Catalog position of an insID, or −1 (silent).
  int Position(int insID) const { return PositionOfID(instIDNumPairs, insID); }
  // The same, but an unknown ID shows "Fout met de databank. De instantie met ID = %d kon
  // niet worden gelocaliseerd.".
  int Position(int insID, UserPort& port) const;
  // A copy of the record, or a zeroed record.
  TInstantie Copy(int insID) const;
  // The name, or "Onbekend".
  QString Naam(int insID) const;
  // The name with every "$Blanco$" (any case) shown as "(blanco)"; "Onbekend" when unknown.
  QString NaamBlanco(int insID) const;
  // The code, or "???".
  QString Code(int insID) const;
  // The type, or −1.
  int Type(int insID) const;
  // Only for IDs > 0: insParNaam (empty), insGem, insVerzameling, insIndicators (−1).
  QString ParNaam(int insID) const;
  int Gem(int insID) const;
  int Verzameling(int insID) const;
  int Indicators(int insID) const;
  // The instantie with this code (upper-cased); 0 when none.
  int IDOfCode(const QString& code) const;
  // The first instantie whose name equals `name` ignoring case; −1.
  int IDOfName(const QString& name) const;
  // The first instantie with this type, municipality, collection and series name (the name
  // part after ":", ignoring case and surrounding blanks); −1.
  int Find(int insType, int gemID, int vzmID, const QString& seriesName) const;
  // Number of instanties linked to a municipality (insGem > 0).
  int CountLinkedToGemeente() const;

  // Adds a record to the ID index, the code list and the records; returns its position.
  int Append(const TInstantie& ins);
};

}  // namespace vudad
