#pragma once
// The properties of a tafel ("Eigenschappen van een tafel"): how the detail panel describes
// the locality field and the two persons of a marriage.

#include <QString>
#include <optional>

#include "base/status.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;
struct TGridSelection;

struct TafelProps {
  int tflID = -1;
  QString lokaliteit;             // caption of "gehucht" / "lokaliteit", when it differs
  bool marriageEnabled = false;   // only for marriage tafels (types 2 and 5)
  bool partners = false;          // "Partner 1 en partner 2" instead of "Bruid en bruidegom"
};

// What the dialog shows for the first ticked row; nothing when it is no known tafel.
std::optional<TafelProps> LoadTafelProps(const Catalogs& catalogs, const TGridSelection& row);

// "Bijwerken": writes the caption (and, for a marriage tafel, the partner choice) and reloads
// the tafels. A database error is reported; the reload then shows the unchanged state.
Status SaveTafelProps(UserPort& port, Database& db, Catalogs& catalogs, const TafelProps& props);

}  // namespace vudad
