/*
 * Builds the welcome page's text about the database from the session. When none is open, it gives
 * a single hint. Otherwise it gives newline-separated lines naming the file, its folder, whether
 * it is read-only, and totals drawn from the in-memory catalogs, each count paired with its
 * singular or plural Dutch word.
 */
#include "session/welcome_text.h"

#include <QDir>
#include <QFileInfo>

#include "session/session.h"

namespace vudad {

namespace {

// The singular word is chosen only for exactly 1, so zero and every other number take the plural
// word.
QString Count(qint64 n, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(ThousandsText(n), QString::fromUtf8(n == 1 ? one : many));
}

}  // namespace

QString WelcomeDatabaseText(Session& session) {
  if (!session.DatabaseOpen())
    return QStringLiteral(
        "Er is geen databank geopend. Maak een nieuwe blanco databank aan, of open een bestaande "
        "databank.");
  const QFileInfo file(session.databasePath());
  QStringList lines;
  lines << QStringLiteral("Geopende databank: %1").arg(file.fileName()) +
               (session.ReadOnly() ? QStringLiteral(" (alleen lezen)") : QString());
  lines << QStringLiteral("Map: %1").arg(QDir::toNativeSeparators(file.absolutePath()));
  const Catalogs& c = session.catalogs();
  qint64 akten = 0;
  // The akte total is the sum of Aantal over every detail of every instantie.
  for (const TInstantie& ins : c.instanties.FInstanties)
    for (const TAkteDetails& d : ins.insAkten) akten += d.Aantal;
  // Only when there are neither aktes nor tafels is the database called empty; gemeenten or
  // verzamelingen alone do not count.
  if (akten == 0 && c.tafels.Count() == 0) {
    lines << QStringLiteral(
        "De databank bevat nog geen akten. Voeg Excel bestanden toe op de Werkbank: \"Openen\", "
        "dan \"Toevoegen\".");
  } else {
    lines << QStringLiteral("De databank bevat %1 uit %2, in %3 en %4.")
                 .arg(Count(akten, "akte", "akten"), Count(c.tafels.Count(), "tafel", "tafels"),
                      Count(c.gemeenten.Count(), "gemeente", "gemeenten"),
                      Count(c.verzamelingen.Count(), "verzameling", "verzamelingen"));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace vudad
