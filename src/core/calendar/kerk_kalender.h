#pragma once
// The church calendar of one year: the movable feasts around Easter, the fixed feasts, and
// the Easter-style note for the years in which the year began at Easter.

#include <QList>
#include <QStringList>

#include "base/status.h"
#include "base/user_port.h"
#include "calendar/kalender.h"

namespace vudad {

// One line of the church calendar: the feast and its date, e.g. "Pasen", "Zondag, 31 maart".
struct KerkFeast {
  QString name;
  QString date;
};

struct KerkKalender {
  int year = 0;
  Calendar calendar = Calendar::Gregorian;
  QString caption;           // "Gregoriaanse kalender" or "Juliaanse kalender"
  QList<KerkFeast> movable;  // Septuagesima .. Eerste adventzondag
  QList<KerkFeast> fixed;    // Epifanie - Driekoningen .. Kerstmis
  QString footnote;          // "* Jaargang volgens de Paasstijl" or empty
};

// Last year whose dates before Easter get the Easter-style suffix.
inline constexpr int kLastPaasstijlYear = 1575;

// The church calendar of `year` (kKerkFirstYear..kKerkLastYear): Julian up to 1582,
// Gregorian after. Returns false for a year outside that range.
bool ComputeKerkKalender(int year, KerkKalender& out);

// Reads the year as typed in the "Jaar" box and computes its calendar. A text that is no
// number or a year outside the range is reported through `port`; the failure then comes
// back reported and `out` is left as it was.
Status CalcKerkKalender(const QString& yearText, UserPort& port, KerkKalender& out);

// The calendar as the window shows it, one text per line: the caption, the feasts with their
// names in a column, and the footnote when there is one.
QStringList KerkKalenderLines(const KerkKalender& k);

}  // namespace vudad
