#pragma once
// The collection catalog: every row of DBverzamelingen in memory, with an ID index and a
// hashed list of codes.

#include <QString>
#include <QVector>

#include "catalog/catalog_index.h"
#include "base/status.h"
#include "base/result.h"

namespace vudad {

class UserPort;

class Database;

struct TVerzameling {
  int vzmID = 0;
  QString vzmNaam;
  QString vzmCode;
  QString vzmEigenaar;
  QString vzmAdres;
  QString vzmDescription;  // column vzmDescr
  int Aard = 0;            // column vzmAard
  int Soort = 0;           // column vzmType
  int Indicators = 0;      // column vzmIndicators; bit 1: every series must be named
  QVector<int> Inst;       // positions in the instantie catalog of its instanties
  int Seq = 0;             // display order, as TGemeente::Seq
  bool Expanded = false;   // opened in the overview grid
};

class TVerzamelingen {
 public:
  TNumPairArr vzmIDNumPairs;
  CodeList HashedVerzCodes;
  QVector<TVerzameling> Lijst;

  void Clear();
  int Count() const { return int(Lijst.size()); }
  int Position(int vzmID) const { return PositionOfID(vzmIDNumPairs, vzmID); }
  // vzmID of the first collection whose trimmed name equals the trimmed `name`; −1.
  int IDOfName(const QString& name) const;
  // vzmID of the collection with this code (upper-cased); −1.
  int IDOfCode(const QString& code) const;
  // The fields of a collection; empty texts for an unknown ID.
  QString Code(int vzmID) const;
  QString Naam(int vzmID) const;
  QString Eigenaar(int vzmID) const;
  QString Adres(int vzmID) const;
  QString Description(int vzmID) const;
  // Adds a record to every structure; returns its position.
  int Append(const TVerzameling& v);
};

// Empties the catalog and reads DBverzamelingen (ordered by vzmID); raises a lagging
// cntVerzamelingen. Status 8 after a failed query, 9 when the counter could not be written.
Status LoadVerzamelingen(UserPort& port, Database& db, TVerzamelingen& verzamelingen);

// Inserts a collection with a new vzmID and adds it to the catalog; the vzmID, or the reported
// failure (nothing written).
Result<int> AddVerzameling(UserPort& port, Database& db, TVerzamelingen& verzamelingen, const QString& naam,
                   const QString& code, const QString& eigenaar, const QString& adres,
                   const QString& descr, int aard, int type, int indicators);

}  // namespace vudad
