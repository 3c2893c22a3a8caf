#pragma once
// The properties of a collection or of one of its series ("Eigenschappen van een reeks of een
// verzameling"): what the dialog shows for a ticked overview row, and the update it writes.

#include <QString>

namespace vudad {

class Catalogs;
class Database;
class UserPort;
struct TGridSelection;

// The page the dialog shows.
enum class VerzPropPage {
  None,   // the row is no collection and no series of one
  Verz,   // a collection
  Gem,    // a series linked to a municipality
  Reeks,  // a series not linked to a municipality
};

struct VerzProps {
  VerzPropPage page = VerzPropPage::None;
  int id = -1;  // vzmID or insID

  // Collection.
  QString naam, eigenaar, adres, descr;

  // Series linked to a municipality.
  QString gemeenteNaam;      // read-only
  QString verzamelingNaam;   // read-only
  QString identificatie;     // series name, editable
  bool prefix = false;       // "Deze indentificatie voorafgaan door het woord "verzameling""
  bool prefixEnabled = false;

  // Series not linked to a municipality.
  QString reeksNaam;         // "$Blanco$" shown as "(blanco)"
  bool reeksNaamEditable = false;
  bool zoekInGeb = false;    // "In de geboorteplaats"
  bool zoekInOvl = false;    // "In de plaats van overlijden"
};

// What the dialog shows for the first ticked row (idType 5 a collection, 3 an instantie).
VerzProps LoadVerzProps(const Catalogs& catalogs, const TGridSelection& row);

// "Bijwerken": writes the edited properties and reloads the instanties. Returns true when the
// dialog closes; false when it stays open: the write failed (the error was shown, the edits
// stay), or a municipality-linked series would get the name of another series of that
// municipality (the error was shown and `props.identificatie` holds the stored name again).
bool SaveVerzProps(UserPort& port, Database& db, Catalogs& catalogs, VerzProps& props);

}  // namespace vudad
