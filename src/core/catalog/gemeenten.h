#pragma once
// The municipality catalog: every row of DBgemeenten in memory, with an ID index, a hashed
// list of codes and the order of the names.

#include <QList>
#include <QString>
#include <QVector>

#include "catalog/catalog_index.h"
#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

struct TGemeente {
  int gemID = 0;
  QString gemNaam;
  QString gemCode;
  QVector<int> Inst;   // positions in the instantie catalog of its instanties, in insID order
  int Seq = 0;         // display order: the overview shows at this entry's place the
                       // municipality whose catalog index is Seq (own position after loading)
  bool Expanded = false;  // opened in the overview grid
};

class TGemeenten {
 public:
  TNumPairArr gemIDNumPairs;       // (gemID, position), sorted on gemID
  CodeList HashedGemCodes;         // position k: gemCode of Lijst[k]
  QVector<TGemeente> Lijst;        // in gemID order after loading
  QVector<int> GemIDSortedByName;  // gemIDs in the alphabetical order of the names

  void Clear();
  int Count() const { return int(Lijst.size()); }

  // Catalog position of a gemID, or −1.
  int Position(int gemID) const { return PositionOfID(gemIDNumPairs, gemID); }
  // A copy of the record, or a zeroed record when the ID is unknown.
  TGemeente Copy(int gemID) const;
  // The name, or "Onbekend".
  QString Naam(int gemID) const;
  // The code, or "???".
  QString Code(int gemID) const;
  // The first gemeente (catalog order) whose trimmed name equals the trimmed `name`; −1.
  int IDOfNameExact(const QString& name) const;
  // The first gemeente whose name equals `name` ignoring case; −1.
  int IDOfName(const QString& name) const;
  // The gemeente with this code (upper-cased before the look-up); 0 when none.
  int IDOfCode(const QString& code) const;

  // Adds a municipality to every structure (ID index, code list, name order); returns its
  // catalog position.
  int Append(int gemID, const QString& naam, const QString& code);
  // Refills GemIDSortedByName: names ignoring case, equal names by gemID.
  void BuildNameOrder();
};

// A code whose first character is a digit was generated for a collection and may later be
// replaced by the real three-letter code.
bool IsProvisionalGemCode(const QString& code);

// One entry of a municipality chooser: its text and the value it stands for.
struct ChooserItem {
  QString text;
  int object = 0;
};
// The items of the search page's municipality box: "Alle gemeenten" (−1), with detailed
// search "Geselecteerde gemeenten" (−2), then every name in name order with its gemID.
QList<ChooserItem> GemeenteChooserItems(const TGemeenten& gemeenten, bool detailedSearch);

// Empties the catalog and reads DBgemeenten (ordered by gemID); raises a lagging
// cntGemeenten. With `debug` every row is logged. Status 8 after a failed query (the catalog
// then stays empty), 9 when the counter could not be written.
Status LoadGemeenten(UserPort& port, Database& db, TGemeenten& gemeenten, bool debug);

}  // namespace vudad
