/*
 * Implements look-ups on the in-memory instantie catalog. FInstanties holds the records,
 * instIDNumPairs maps an insID to its position, and HashedInstCodes holds the code at that same
 * position. ID look-ups go through Position and code look-ups through the hashed list, while name
 * and series look-ups scan the records in catalog order.
 */
#include "catalog/instanties.h"

#include <QLocale>

#include "base/user_port.h"
#include "sql/jet_text.h"

namespace vudad {

QString ParNaamOf(const QString& insNaam) {
  // The text after the first colon, trimmed: "A: B " gives "B", and a name with no colon gives an
  // empty string.
  const qsizetype colon = insNaam.indexOf(QLatin1Char(':'));
  return colon < 0 ? QString() : insNaam.mid(colon + 1).trimmed();
}

void TInstanties::Clear() {
  instIDNumPairs.clear();
  HashedInstCodes.Clear();
  FInstanties.clear();
}

int TInstanties::Position(int insID, UserPort& port) const {
  const int p = Position(insID);
  // The same look-up as Position(insID), but a miss is also shown to the person as an error.
  if (p < 0)
    port.ShowErrorMessage(
        QStringLiteral("Fout met de databank. De instantie met ID = %1 kon niet worden gelocaliseerd.")
            .arg(insID));
  return p;
}

TInstantie TInstanties::Copy(int insID) const {
  const int p = Position(insID);
  return p < 0 ? TInstantie{} : FInstanties[p];
}

QString TInstanties::Naam(int insID) const {
  const int p = Position(insID);
  return p < 0 ? QStringLiteral("Onbekend") : FInstanties[p].insNaam;
}

QString TInstanties::NaamBlanco(int insID) const {
  QString n = Naam(insID);
  // Replaces $Blanco$ anywhere in the name, in any case.
  n.replace(QStringLiteral("$Blanco$"), QStringLiteral("(blanco)"), Qt::CaseInsensitive);
  return n;
}

QString TInstanties::Code(int insID) const {
  const int p = Position(insID);
  return p < 0 ? QStringLiteral("???") : FInstanties[p].insCode;
}

int TInstanties::Type(int insID) const {
  const int p = Position(insID);
  return p < 0 ? -1 : FInstanties[p].insType;
}

QString TInstanties::ParNaam(int insID) const {
  // A non-positive ID skips the look-up and gives the not-found value directly.
  const int p = insID > 0 ? Position(insID) : -1;
  return p < 0 ? QString() : FInstanties[p].insParNaam;
}

int TInstanties::Gem(int insID) const {
  const int p = insID > 0 ? Position(insID) : -1;
  return p < 0 ? -1 : FInstanties[p].insGem;
}

int TInstanties::Verzameling(int insID) const {
  const int p = insID > 0 ? Position(insID) : -1;
  return p < 0 ? -1 : FInstanties[p].insVerzameling;
}

int TInstanties::Indicators(int insID) const {
  const int p = insID > 0 ? Position(insID) : -1;
  return p < 0 ? -1 : FInstanties[p].insIndicators;
}

int TInstanties::IDOfCode(const QString& code) const {
  const int p = HashedInstCodes.IndexOf(QLocale().toUpper(code));
  // A miss gives 0, while IDOfName and Find give −1.
  return p < 0 || p >= FInstanties.size() ? 0 : FInstanties[p].insID;
}

int TInstanties::IDOfName(const QString& name) const {
  const QLocale locale;
  const QString wanted = locale.toLower(name);
  for (const TInstantie& i : FInstanties)
    if (locale.toLower(i.insNaam) == wanted) return i.insID;
  return -1;
}

int TInstanties::Find(int insType, int gemID, int vzmID, const QString& seriesName) const {
  // Only the requested series name is trimmed before the JetCompare with each stored insParNaam.
  const QString wanted = seriesName.trimmed();
  for (const TInstantie& i : FInstanties)
    if (i.insType == insType && i.insGem == gemID && i.insVerzameling == vzmID &&
        JetCompare(i.insParNaam, wanted) == 0)
      return i.insID;
  return -1;
}

int TInstanties::CountLinkedToGemeente() const {
  int n = 0;
  for (const TInstantie& i : FInstanties)
    if (i.insGem > 0) ++n;
  return n;
}

int TInstanties::Append(const TInstantie& ins) {
  // As in TGemeenten::Append, the code list's position must match the index the record gets in
  // FInstanties.
  const int position = HashedInstCodes.Add(ins.insCode);
  FInstanties.append(ins);
  InsertNumPair(instIDNumPairs, ins.insID, position);
  return position;
}

}  // namespace vudad
