/*
 * Maps a ticked overview row to the fields of the properties dialog and writes the edited fields
 * back. LoadVerzProps chooses the page from the row's idType and, for an instantie, from whether
 * it is linked to a municipality (insGem > 0), copying names and indicator bits from the catalogs.
 * SaveVerzProps builds one UPDATE for that page, runs it, and reloads the instanties catalog
 * whatever the outcome. A series name in DBinstanties is stored as a prefix, a colon and the
 * series name: the municipality name for linked series, the collection name for others.
 */
#include "collections/collection_properties.h"

#include "catalog/catalogs.h"
#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/jet_text.h"
#include "model/record_type.h"
#include "workbench/grid_selection.h"
#include "workbench/overview_rows.h"

namespace vudad {

namespace {

// Marker stored for a blank series name. The dialog shows kBlancoShown instead, and saving
// converts it back case-insensitively.
const QString kBlanco = QStringLiteral("$Blanco$");
const QString kBlancoShown = QStringLiteral("(blanco)");
const QString kUpdateMessage = QStringLiteral("Fout met de databank. De gemeente kan niet worden toegevoegd. ");

// Indicator bits of a collection series.
constexpr int kPrefixVerzameling = 2;
constexpr int kZoekInGeb = 4;
constexpr int kZoekInOvl = 8;

// Sets or clears one bit; e.g. WithBit(13, 4, false) gives 9 and WithBit(9, 2, true) gives 11.
int WithBit(int value, int bit, bool on) { return on ? (value | bit) : (value & ~bit); }

}  // namespace

VerzProps LoadVerzProps(const Catalogs& c, const TGridSelection& row) {
  VerzProps p;
  // A collection row fills only the Verz page. An unknown vzmID leaves page None, so nothing is
  // shown or saved.
  if (row.idType == kIdVerzameling) {
    const int v = c.verzamelingen.Position(row.ID);
    if (v < 0) return p;
    const TVerzameling& vzm = c.verzamelingen.Lijst[v];
    p.page = VerzPropPage::Verz;
    p.id = vzm.vzmID;
    p.naam = vzm.vzmNaam;
    p.eigenaar = vzm.vzmEigenaar;
    p.adres = vzm.vzmAdres;
    p.descr = vzm.vzmDescription;
    return p;
  }
  // Any other row type keeps page None.
  if (row.idType != kIdInstantie) return p;
  const int i = c.instanties.Position(row.ID);
  if (i < 0) return p;
  const TInstantie& ins = c.instanties.At(i);
  p.id = ins.insID;
  if (ins.insGem > 0) {
    p.page = VerzPropPage::Gem;
    p.gemeenteNaam = c.gemeenten.Naam(ins.insGem);
    p.verzamelingNaam = c.verzamelingen.Naam(ins.insVerzameling);
    p.identificatie = ins.insParNaam;
    // The prefix choice is offered only for In Memoriam series. For other types prefix stays false
    // even when bit 2 is set.
    p.prefixEnabled = ins.insType == kInsInMemoriam;
    p.prefix = p.prefixEnabled && (ins.insIndicators & kPrefixVerzameling);
  } else {
    p.page = VerzPropPage::Reeks;
    p.reeksNaam = ins.insParNaam;
    // Every occurrence of the marker is replaced, in any letter case.
    p.reeksNaam.replace(kBlanco, kBlancoShown, Qt::CaseInsensitive);
    const int v = c.verzamelingen.Position(ins.insVerzameling);
    // The name is editable only when the owning collection has indicator bit 1. A collection
    // missing from the catalog leaves it read-only.
    p.reeksNaamEditable = v >= 0 && (c.verzamelingen.Lijst[v].Indicators & 1);
    p.zoekInGeb = ins.insIndicators & kZoekInGeb;
    p.zoekInOvl = ins.insIndicators & kZoekInOvl;
  }
  return p;
}

bool SaveVerzProps(UserPort& port, Database& db, Catalogs& c, VerzProps& p) {
  QString sql;
  switch (p.page) {
    // No recognised row means nothing to write, and the dialog closes.
    case VerzPropPage::None:
      return true;
    case VerzPropPage::Verz:
      sql = QStringLiteral("UPDATE DBverzamelingen SET vzmNaam=") + SqlQuote(p.naam.trimmed()) +
            QStringLiteral(",vzmEigenaar=") + SqlQuote(p.eigenaar.trimmed()) +
            QStringLiteral(",vzmAdres=") + SqlQuote(p.adres.trimmed()) + QStringLiteral(",vzmDescr=") +
            SqlQuote(p.descr.trimmed()) + QStringLiteral(" WHERE vzmID=") + QString::number(p.id);
      break;
    case VerzPropPage::Gem: {
      // Snapshot of the stored series, used for the duplicate check and to restore the
      // identification when the name is refused.
      const TInstantie ins = c.instanties.Copy(p.id);
      // Municipality name, a colon and the trimmed identification, e.g. "Brugge" and " 1 " give
      // "Brugge:1".
      const QString newName = c.gemeenten.Naam(ins.insGem) + QStringLiteral(":") + p.identificatie.trimmed();
      // The series itself is skipped, so saving an unchanged name is not refused as a duplicate.
      for (const TInstantie& other : c.instanties.FInstanties)
        if (other.insID != ins.insID && JetCompare(other.insNaam, newName) == 0) {
          port.ShowErrorMessage(
              QStringLiteral("Er bestaat alreeds een reeks met deze naam die gekoppeld is aan deze gemeente."));
          p.identificatie = ins.insParNaam;
          return false;
        }
      int ind = ins.insIndicators;
      // Bit 2 changes only when the checkbox was enabled; otherwise the stored value is written
      // back as it was.
      if (p.prefixEnabled) ind = WithBit(ind, kPrefixVerzameling, p.prefix);
      sql = QStringLiteral("UPDATE DBinstanties SET insIndicators=") + QString::number(ind) +
            QStringLiteral(",insNaam=") + SqlQuote(newName) + QStringLiteral(" WHERE insID=") +
            QString::number(ins.insID);
      break;
    }
    case VerzPropPage::Reeks: {
      const TInstantie ins = c.instanties.Copy(p.id);
      // Both search bits are rewritten from the checkboxes; all other bits keep their stored
      // values.
      int ind = WithBit(ins.insIndicators, kZoekInGeb, p.zoekInGeb);
      ind = WithBit(ind, kZoekInOvl, p.zoekInOvl);
      sql = QStringLiteral("UPDATE DBinstanties SET insIndicators=") + QString::number(ind);
      if (p.reeksNaamEditable) {
        QString naam = p.reeksNaam.trimmed();
        // Typing "(blanco)" in any case stores the blank marker again, mirroring how LoadVerzProps
        // displayed it.
        if (naam.compare(kBlancoShown, Qt::CaseInsensitive) == 0) naam = kBlanco;
        // The prefix is the collection's name as the catalog holds it now.
        sql += QStringLiteral(",insNaam=") +
               SqlQuote(c.verzamelingen.Naam(ins.insVerzameling) + QStringLiteral(":") + naam);
      }
      sql += QStringLiteral(" WHERE insID=") + QString::number(ins.insID);
      break;
    }
  }
  // The instanties are reloaded right after the command whether it succeeded or not, and the
  // reload's own status is discarded.
  const Status written = db.ExecCommand(port, sql, kUpdateMessage);
  (void)LoadInstanties(port, db, c);
  if (!written.ok()) {
    // The person's edits are still in the dialog: say so and let them try again or close.
    port.ShowErrorMessage(kUpdateMessage);
    return false;
  }
  return true;
}

}  // namespace vudad
