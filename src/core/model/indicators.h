#pragma once
// The flag bits of an akte (the <p>Indicators column of every record table) and the
// texts under which the record inspector reports them.

#include <QString>

namespace vudad {

// The akte number as written could not be stored unchanged.
inline constexpr int aiAkteNrFout = 0x0001;
// With aiAkteNrFout: its year lay outside the years an akte number can hold.
inline constexpr int aiJaarBuitenGrenzen = 0x0002;
// With aiAkteNrFout: its letter suffix lay outside "A".."G".
inline constexpr int aiLetterBuitenGrenzen = 0x0004;
// A date or age of the row could not be converted.
inline constexpr int aiDatumFout = 0x0008;
// A name had no comma or semicolon, so the whole text became the surname.
inline constexpr int aiNaamZonderScheiding = 0x0010;
// The akte has rows in DBaanpassingen (corrections are looked up only when this is set).
inline constexpr int aiAanpassingen = 0x0100;
// The akte has a row in DBbronnen.
inline constexpr int aiBron = 0x0200;
// In Memoriam: the deceased was unmarried.
inline constexpr int aiOngehuwd = 0x0400;
// In Memoriam: the deceased was a cleric.
inline constexpr int aiGeestelijke = 0x0800;

// The text shown for one indicator bit; empty for bits that have no text of their own.
inline QString IndicatorText(int bit) {
  switch (bit) {
    case aiAkteNrFout: return QStringLiteral("Aktenummer (was) foutief");
    case aiJaarBuitenGrenzen: return QStringLiteral("Jaar (was) buiten DB grenzen");
    case aiLetterBuitenGrenzen: return QStringLiteral("Letter (was) buiten DB grenzen");
    case aiBron: return QStringLiteral("Geïndexeerd door");
    case aiOngehuwd: return QStringLiteral("Ongehuwd");
    case aiGeestelijke: return QStringLiteral("Geestelijke");
    default: return QString();
  }
}

}  // namespace vudad
