#pragma once
// The Dutch texts that more than one operation shows, written once.

#include <QString>

namespace vudad::msg {

// A statement that changes the database failed.
inline QString CommandFailed() {
  return QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd.");
}
// A query failed and its caller gave no text of its own.
inline QString QueryFailed() {
  return QStringLiteral("Fout met de databank. De gegevens konden niet worden gelocaliseerd.");
}
// A search query failed.
inline QString SearchFailed() {
  return QStringLiteral("Er was een fout tijdens het zoeken in de databank.");
}
// A write of municipalities, instanties or their statistics failed.
inline QString GemeenteNotAdded() {
  return QStringLiteral("Fout met de databank. De gemeente kan niet worden toegevoegd. ");
}
// A tafel or instantie could not be registered.
inline QString TafelNotAdded() {
  return QStringLiteral("Fout met de databank. De tafel kan niet worden toegevoegd.");
}
// The header rows could not be read.
inline QString HeaderUnreadable() {
  return QStringLiteral("Fout met de databank. De hoofding kon niet worden gelezen.");
}
// An operation that needs the main database while none is open.
inline QString DatabaseNotOpen() { return QStringLiteral("De databank is niet open. "); }
// The engine has no open handle (closed, or lent to another thread).
inline QString DatabaseNotOpened() { return QStringLiteral("De databank is niet geopend."); }
// Opening a database file failed.
inline QString DatabaseCannotOpen() { return QStringLiteral("De databank kon niet worden geopend. "); }
// A new instantie without a name.
inline QString InstantieNameBlank() {
  return QStringLiteral("De instantie kan niet worden toegevoegd. De naam is blanco. ");
}
// A situation the program's own data should never produce.
inline QString ProgrammingError() {
  return QStringLiteral(
      "Programmeerfout. Er is een situatie ontstaan die niet werd voorzien. De opdracht kan niet "
      "worden uitgevoerd.");
}
// An internal state that stops an operation.
inline QString InternalError() {
  return QStringLiteral("Interne fout. De opdracht kan niet worden uitgevoerd.");
}

}  // namespace vudad::msg
