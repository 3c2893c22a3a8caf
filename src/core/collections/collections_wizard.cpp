/*
 * Models the three-page collection wizard as plain state. Each click or text change updates
 * CollectionWizardState, and ApplyPage1Rules or ApplyPage3Rules then recompute which controls are
 * enabled. Show resets everything and fills page 1. Next and Previous pass through page 2 only for
 * a new collection, and entering page 3 rebuilds its boxes from the catalogs. Ok validates the
 * choices, may write a new collection through AddVerzameling, and packs the outcome into
 * CollectionWizardResult. DescribeCollection supplies page 1's description lines from the
 * collection and instanties catalogs.
 */
#include "collections/collections_wizard.h"

#include "base/user_port.h"
#include "catalog/catalog_random.h"
#include "catalog/catalogs.h"
#include "sql/database.h"
#include "model/record_type.h"

namespace vudad {

namespace {

// Default naam and gemeente of a result. Ok shows an error when either still holds it at the end.
const QString kUnknown = QStringLiteral("<onbekend>");
// Gemeente passed on for a series of a collection that is not a series collection.
const QString kBlanco = QStringLiteral("$Blanco$");
// A series collection may hold named series and series linked to municipalities.
constexpr int kSeriesCollection = 1;

// Tries for a free collection code; the code space (26³) is far larger than any database's
// collections, so running out means something else is wrong.
constexpr int kMaxCodeDraws = 2000;

}  // namespace

QString TypeANameItem() { return QStringLiteral("-Tik een naam-"); }

CollectionDescription DescribeCollection(const Catalogs& c, int vzmID) {
  CollectionDescription d;
  const int p = c.verzamelingen.Position(vzmID);
  if (p < 0) return d;
  const TVerzameling& v = c.verzamelingen.Lijst[p];
  d.line1 = v.vzmDescription;
  // Series collections count their instanties: those with insGem > 0 are linked, all others named.
  // E.g. 1 named and 3 linked gives "1 benoemde reeks" and "3 gemeenten".
  if (v.Indicators & kSeriesCollection) {
    int named = 0, linked = 0;
    for (const TInstantie& ins : c.instanties.FInstanties) {
      if (ins.insVerzameling != vzmID) continue;
      if (ins.insGem > 0)
        ++linked;
      else
        ++named;
    }
    d.line2 = QStringLiteral("Deze verzameling bevat benoemde reeksen en/of gegevens gekoppeld aan gemeenten.");
    d.line3 = QStringLiteral("De verzameling bevat %1 benoemde reeks%2 en is gekoppeld aan %3 gemeente%4.")
                  .arg(named)
                  .arg(named == 1 ? QString() : QStringLiteral("en"))
                  .arg(linked)
                  .arg(linked == 1 ? QString() : QStringLiteral("n"));
  } else {
    d.line2 = QStringLiteral("Dit is een eenvoudige verzameling met één blanco reeks.");
    // Only the first instantie found for the collection is counted, by its documents and tables.
    for (const TInstantie& ins : c.instanties.FInstanties) {
      if (ins.insVerzameling != vzmID) continue;
      d.line3 = QStringLiteral("De verzameling bevat %1 documenten in %2 tafels.")
                    .arg(c.tafels.SumCurRecords(ins.insID))
                    .arg(c.tafels.CountWithAktes(ins.insID));
      break;
    }
  }
  return d;
}

TCollectionWizard::TCollectionWizard(Database& db, Catalogs& catalogs) : db_(db), catalogs_(catalogs) {}

void TCollectionWizard::SetTypes(int aType, int aInstType) {
  type_ = aType;
  instType_ = aInstType;
}

// Action goes back to 1 and closed_ is cleared, so a reused wizard starts open. The municipality
// box is filled in name order with each gemID as object.
void TCollectionWizard::Show() {
  Action = 1;
  closed_ = false;
  result_ = CollectionWizardResult{};
  simple_ = false;
  collectionsExist_ = false;
  gemChosen_ = false;
  s_ = CollectionWizardState{};
  s_.replace = ReplaceChoice::ReplExist;
  s_.caption = AkteTypeName(type_) + QStringLiteral(" toevoegen aan verzameling");
  s_.gemeenten.clear();
  for (int gemID : catalogs_.gemeenten.GemIDSortedByName)
    s_.gemeenten.append({catalogs_.gemeenten.Naam(gemID), gemID});
  InitSheet1();
  ShowPage(1);
}

void TCollectionWizard::InitSheet1() {
  s_.collections.clear();
  for (const TVerzameling& v : catalogs_.verzamelingen.Lijst) s_.collections.append({v.vzmNaam, v.vzmID});
  // Without collections only the new-collection radio can be on. Otherwise index 0 selects the
  // first collection in catalog order.
  collectionsExist_ = !s_.collections.isEmpty();
  s_.collectionIndex = collectionsExist_ ? 0 : -1;
  s_.existRadio = collectionsExist_;
  s_.newRadio = !collectionsExist_;
  s_.existEnabled = collectionsExist_;
  s_.collectionBoxEnabled = collectionsExist_;
  ShowDescription();
}

void TCollectionWizard::InstantieInfo(int& aID, QString& aNaam, QString& aGemeente, int& aInd,
                                      bool& aIsGemeente) const {
  aID = result_.vzmID;
  aNaam = result_.naam;
  aGemeente = result_.gemeente;
  aInd = result_.indicators;
  aIsGemeente = result_.isGemeente;
}

// -1 for no selection or an out-of-range index, which makes the description and series lookups
// find nothing.
int TCollectionWizard::SelectedVzmID() const {
  if (s_.collectionIndex < 0 || s_.collectionIndex >= s_.collections.size()) return -1;
  return s_.collections[s_.collectionIndex].object;
}

// Bit 1 of the collection's indicators; an unknown ID counts as not a series collection.
bool TCollectionWizard::IsSeriesCollection(int vzmID) const {
  const int p = catalogs_.verzamelingen.Position(vzmID);
  return p >= 0 && (catalogs_.verzamelingen.Lijst[p].Indicators & kSeriesCollection);
}

void TCollectionWizard::ShowDescription() {
  const CollectionDescription d = DescribeCollection(catalogs_, SelectedVzmID());
  s_.descr1 = d.line1;
  s_.descr2 = d.line2;
  s_.descr3 = d.line3;
}

void TCollectionWizard::ShowPage(int page) {
  s_.page = page;
  switch (page) {
    case 1:
      s_.okEnabled = false;
      s_.prevEnabled = false;
      s_.nextEnabled = true;
      ApplyPage1Rules();
      break;
    case 2:
      s_.okEnabled = false;
      s_.prevEnabled = true;
      s_.nextEnabled = true;
      break;
    case 3: {
      s_.okEnabled = true;
      s_.prevEnabled = true;
      s_.nextEnabled = false;
      // Identification is proposed before simple_ is known, and the series box always starts with
      // the placeholder at index 0.
      FillIdentification(false);
      s_.reeksen = {{TypeANameItem(), 0}};
      const int vzmID = SelectedVzmID();
      // Simple means an existing collection without the series bit, or a new one with simple
      // ticked. ApplyPage3Rules then disables both radios.
      simple_ = (s_.existRadio && !IsSeriesCollection(vzmID)) || (s_.newRadio && s_.simpleCheck);
      // Only series without a municipality (insGem < 0) of the chosen existing collection follow
      // the placeholder; a new collection lists none.
      if (!s_.newRadio && collectionsExist_)
        for (const TInstantie& ins : catalogs_.instanties.FInstanties)
          if (ins.insGem < 0 && ins.insVerzameling == vzmID)
            s_.reeksen.append({ins.insParNaam, ins.insID});
      s_.reeksText = s_.reeksen[0].text;
      ApplyPage3Rules();
      break;
    }
  }
}

void TCollectionWizard::ApplyPage1Rules() {
  s_.orgGroupEnabled = s_.newRadio;
  s_.seriesCheckEnabled = s_.orgGroupEnabled;
  // Simple is offered only for a new collection holding In Memoriam instanties.
  s_.simpleCheckEnabled = s_.orgGroupEnabled && instType_ == kInsInMemoriam;
  // A new collection of civil or parish data is always a series collection.
  if (s_.seriesCheckEnabled && !(s_.simpleCheckEnabled && s_.simpleCheck)) {
    // Unless simple is both offered and ticked, series is forced on. E.g. ClickNewRadio for a
    // non-In Memoriam type leaves seriesCheck true and simpleCheck false.
    s_.seriesCheck = true;
    s_.simpleCheck = false;
  }
  s_.collectionBoxEnabled = s_.existRadio && s_.existEnabled;
}

void TCollectionWizard::ApplyPage3Rules() {
  // Enabled flags follow the radios' current values, so this runs after each radio click and on
  // entering page 3.
  s_.gemRadioEnabled = !simple_;
  s_.vzmRadioEnabled = !simple_ && instType_ == kInsInMemoriam;
  s_.gemBoxEnabled = s_.gemRadio && s_.gemRadioEnabled;
  s_.nameBoxEnabled = s_.gemBoxEnabled;
  s_.addVzmPrefixEnabled = s_.nameBoxEnabled && instType_ == kInsInMemoriam;
  // The prefix is reset to its enabled state each time, so an earlier SetAddVzmPrefix is lost.
  s_.addVzmPrefix = s_.addVzmPrefixEnabled;
  s_.reeksBoxEnabled = s_.vzmRadio && s_.vzmRadioEnabled;
  s_.zoekEnabled = s_.reeksBoxEnabled || simple_;
}

void TCollectionWizard::FillIdentification(bool fromGemBox) {
  // A new collection has no series yet, so nothing of another collection is proposed.
  const int vzmID = s_.newRadio ? -1 : SelectedVzmID();
  s_.names.clear();
  // The municipality is proposed only until the person chooses one, and gemChosen_ then keeps that
  // choice. The proposal is the first municipality in the box, or the one already linked to this
  // collection for this instantie type.
  if (!fromGemBox && !gemChosen_) {
    s_.gemText = s_.gemeenten.isEmpty() ? QString() : s_.gemeenten[0].text;
    if (vzmID > 0)
      for (const TInstantie& ins : catalogs_.instanties.FInstanties)
        if (ins.insType == instType_ && ins.insVerzameling == vzmID && ins.insGem > 0) {
          const QString naam = catalogs_.gemeenten.Naam(ins.insGem);
          // The linked municipality is proposed only if it is in the box's list.
          for (const WizardItem& item : s_.gemeenten)
            if (item.text == naam) s_.gemText = naam;
          break;
        }
  }
  // An existing series of this collection, type and municipality becomes the proposed
  // identification.
  if (vzmID > 0) {
    const int gemID = catalogs_.gemeenten.IDOfName(s_.gemText);
    for (const TInstantie& ins : catalogs_.instanties.FInstanties)
      if (gemID > 0 && ins.insType == instType_ && ins.insGem == gemID && ins.insVerzameling == vzmID) {
        s_.names.append({ins.insParNaam, ins.insID});
        break;
      }
  }
  // Fallback is the trimmed page-2 name with object 0, so names[0] always exists.
  if (s_.names.isEmpty()) s_.names.append({s_.naam.trimmed(), 0});
  s_.nameText = s_.names[0].text;
}

// --- the person's actions -------------------------------------------------------------------

void TCollectionWizard::ClickExistRadio() {
  if (!s_.existEnabled) return;
  s_.existRadio = true;
  s_.newRadio = false;
  ApplyPage1Rules();
}

void TCollectionWizard::ClickNewRadio() {
  s_.newRadio = true;
  s_.existRadio = false;
  // Choosing a new collection resets the page-2 fields, discarding earlier typing.
  s_.naam = QStringLiteral("Mijn verzameling");
  s_.eigenaar.clear();
  s_.adres.clear();
  s_.descr.clear();
  ApplyPage1Rules();
}

void TCollectionWizard::SelectCollection(int index) {
  // -1 is accepted and clears the selection; the description lines then come from an unselected
  // collection.
  if (index < -1 || index >= s_.collections.size()) return;
  s_.collectionIndex = index;
  ShowDescription();
}

void TCollectionWizard::ClickSeriesCheck() {
  if (!s_.seriesCheckEnabled) return;
  s_.seriesCheck = true;
  s_.simpleCheck = false;
  ApplyPage1Rules();
}

void TCollectionWizard::ClickSimpleCheck() {
  if (!s_.simpleCheckEnabled) return;
  s_.simpleCheck = true;
  s_.seriesCheck = false;
  ApplyPage1Rules();
}

void TCollectionWizard::Next() {
  if (!s_.nextEnabled) return;
  // Page 2 is visited only for a new collection, in both directions.
  if (s_.page == 1)
    ShowPage(s_.newRadio ? 2 : 3);
  else if (s_.page == 2)
    ShowPage(3);
}

void TCollectionWizard::Previous() {
  if (!s_.prevEnabled) return;
  if (s_.page == 2)
    ShowPage(1);
  else if (s_.page == 3)
    ShowPage(s_.newRadio ? 2 : 1);
}

void TCollectionWizard::SetNaam(const QString& text) { s_.naam = text; }
void TCollectionWizard::SetEigenaar(const QString& text) { s_.eigenaar = text; }
void TCollectionWizard::SetAdres(const QString& text) { s_.adres = text; }
void TCollectionWizard::SetDescr(const QString& text) { s_.descr = text; }

void TCollectionWizard::ClickGemRadio() {
  if (!s_.gemRadioEnabled) return;
  s_.gemRadio = true;
  s_.vzmRadio = false;
  ApplyPage3Rules();
}

void TCollectionWizard::ClickVzmRadio() {
  if (!s_.vzmRadioEnabled) return;
  s_.vzmRadio = true;
  s_.gemRadio = false;
  ApplyPage3Rules();
}

void TCollectionWizard::SelectGemeente(int index) {
  if (index < 0 || index >= s_.gemeenten.size()) return;
  SetGemeenteText(s_.gemeenten[index].text);
}

// Typed text counts as a choice too. On page 3 the identification is proposed again for the new
// municipality.
void TCollectionWizard::SetGemeenteText(const QString& text) {
  s_.gemText = text;
  gemChosen_ = true;
  if (s_.page == 3) FillIdentification(true);
}

void TCollectionWizard::SetNameText(const QString& text) { s_.nameText = text; }

void TCollectionWizard::SelectReeks(int index) {
  if (index < 0 || index >= s_.reeksen.size()) return;
  s_.reeksText = s_.reeksen[index].text;
  // Picking a stored series (index > 0) under the collection radio copies its bits 4 and 8 into
  // the search boxes. The placeholder leaves them as they were.
  if (index > 0 && s_.vzmRadio) {
    const int ind = catalogs_.instanties.Indicators(s_.reeksen[index].object);
    s_.zoekInGeb = ind > 0 && (ind & 4);
    s_.zoekInOvl = ind > 0 && (ind & 8);
  }
}

void TCollectionWizard::SetReeksText(const QString& text) { s_.reeksText = text; }
void TCollectionWizard::SetAddVzmPrefix(bool on) { s_.addVzmPrefix = on; }
void TCollectionWizard::SetZoekInGeb(bool on) { s_.zoekInGeb = on; }
void TCollectionWizard::SetZoekInOvl(bool on) { s_.zoekInOvl = on; }
void TCollectionWizard::ClickReplace(ReplaceChoice choice) { s_.replace = choice; }

bool TCollectionWizard::Ok(UserPort& port) {
  // Action stays 1 while any check keeps the wizard open, and becomes 0 only at the end.
  Action = 1;
  int aID = -1;
  QString aNaam = kUnknown;
  if (s_.newRadio) {
    aNaam = s_.naam.trimmed();
    if (aNaam.isEmpty()) {
      port.ShowErrorMessage(QStringLiteral("De verzameling kan niet worden toegevoegd. De naam is blanco. "));
      ShowPage(2);
      return false;
    }
  }
  // The placeholder of the series box is no name: refused like a blank name, before a new
  // collection is written.
  const bool seriesChoice = s_.newRadio ? s_.seriesCheck : IsSeriesCollection(SelectedVzmID());
  // For series collections without a municipality link, the placeholder text counts as no name.
  if (seriesChoice && !s_.gemRadio && s_.reeksText.trimmed() == TypeANameItem()) {
    port.ShowErrorMessage(QStringLiteral("De instantie kan niet worden toegevoegd. De naam is blanco. "));
    return false;
  }
  if (s_.newRadio) {
    // A duplicate name goes ahead only on an explicit Yes; No is the default button.
    if (catalogs_.verzamelingen.IDOfName(aNaam) >= 0 &&
        port.Ask(QStringLiteral("Er bestaat alreeds een verzameling met deze naam. Doorgaan?"),
                 Button::Yes | Button::No, Button::No, MessageKind::Warning) != Button::Yes) {
      ShowPage(2);
      return false;
    }
    QString code;
    // Random codes are drawn until one is unused. After kMaxCodeDraws misses the code stays empty,
    // no collection is written and aID stays -1.
    for (int draw = 0; draw < kMaxCodeDraws && code.isEmpty(); ++draw) {
      const QString candidate = RandomCollectionCode(catalogs_.random);
      if (catalogs_.verzamelingen.IDOfCode(candidate) < 0) code = candidate;
    }
    if (!code.isEmpty()) {
      // A failure has been reported; the wizard goes on without a collection (-1).
      const Result<int> added = AddVerzameling(port, db_, catalogs_.verzamelingen, aNaam, code, s_.eigenaar.trimmed(),
                                               s_.adres.trimmed(), s_.descr.trimmed(), 0, 0,
                                               s_.seriesCheck ? kSeriesCollection : 0);
      aID = added.ok() ? *added : -1;
    }
  } else {
    aID = SelectedVzmID();
    if (aID > 0) aNaam = catalogs_.verzamelingen.Naam(aID);
  }
  // For a municipality link the series name is the identification from the name box, not the
  // collection name.
  if (s_.gemRadioEnabled && s_.gemRadio) aNaam = s_.nameText.trimmed();

  // A new collection with series ticked counts even if AddVerzameling failed; for an existing one
  // the catalog bit decides.
  const bool seriesCase = (s_.newRadio && s_.seriesCheck) || IsSeriesCollection(aID);
  QString aGemeente = kBlanco;
  // Series collections pass the municipality text or the typed series name as gemeente; others
  // keep the blank marker.
  if (seriesCase) aGemeente = s_.gemRadio ? s_.gemText : s_.reeksText;
  // Bit 1 is always set; 2, 4 and 8 are added only when their control is enabled and ticked, e.g.
  // prefix plus place of death gives 1 + 2 + 8 = 11.
  int aInd = 1;
  if (s_.addVzmPrefixEnabled && s_.addVzmPrefix) aInd += 2;
  if (s_.zoekEnabled && s_.zoekInGeb) aInd += 4;
  if (s_.zoekEnabled && s_.zoekInOvl) aInd += 8;

  result_.vzmID = aID;
  result_.naam = aNaam;
  result_.gemeente = aGemeente;
  result_.indicators = aInd;
  // isGemeente also needs the collection to be a series collection in the catalog.
  result_.isGemeente = s_.gemRadio && IsSeriesCollection(aID);
  // The error is shown but the wizard still closes with OK; CompleteCollectionWizard refuses a
  // vzmID below 1.
  if (aNaam == kUnknown || aGemeente == kUnknown || aID == -1)
    port.ShowErrorMessage(QStringLiteral("De instantie kan niet worden toegevoegd.  De naam is <onbekend>"));
  Action = 0;
  closed_ = true;
  return true;
}

void TCollectionWizard::Cancel() {
  // Action 2 tells a cancel apart from OK (0) and from a window closed without either (1).
  Action = 2;
  closed_ = true;
}

}  // namespace vudad
