#pragma once
// Every column of the record and catalog tables (and the pseudo-rows of the record
// inspector) as one numbering, so that a column of an akte can be addressed generically:
// inspector rows, corrections, optional name indexes, CSV headers.

#include <QString>

namespace vudad {

// The members in their persisted order; each member's name is its column name.
// Per record table: its columns in creation order, then the remark/source/heading rows.
#define VUDAD_AKTE_FIELDS(X) \
  X(gebID) X(gebTafel) X(gebGemeente) X(gebInstantie) X(gebAkteNr) X(gebBladNr) X(gebDatum) \
  X(gebNaam) X(gebVoornaam) X(gebGeslacht) X(gebNaamVader) X(gebVoornaamVader) X(gebNaamMoeder) \
  X(gebVoornaamMoeder) X(gebNaamErkend) X(gebVoornaamErkend) X(gebIndicators) X(gebLokaliteit) \
  X(gebOpmerking) X(gebBron) X(gebHoofd) \
  X(huwID) X(huwTafel) X(huwGemeente) X(huwInstantie) X(huwAkteNr) X(huwBladNr) X(huwDatum) \
  X(huwNaamMan) X(huwVoornaamMan) X(huwGebDatumMan) X(huwGebPlaatsMan) X(huwNaamVaderMan) \
  X(huwVoornaamVaderMan) X(huwNaamMoederMan) X(huwVoornaamMoederMan) X(huwNaamVrouw) \
  X(huwVoornaamVrouw) X(huwGebDatumVrouw) X(huwGebPlaatsVrouw) X(huwNaamVaderVrouw) \
  X(huwVoornaamVaderVrouw) X(huwNaamMoederVrouw) X(huwVoornaamMoederVrouw) X(huwIndicators) \
  X(huwLokaliteit) X(huwOpmerking) X(huwBron) X(huwHoofd) \
  X(ovlID) X(ovlTafel) X(ovlGemeente) X(ovlInstantie) X(ovlAkteNr) X(ovlBladNr) X(ovlDatum) \
  X(ovlNaam) X(ovlVoornaam) X(ovlGeslacht) X(ovlGebDatum) X(ovlGebPlaats) X(ovlNaamVader) \
  X(ovlVoornaamVader) X(ovlNaamMoeder) X(ovlVoornaamMoeder) X(ovlIndicators) X(ovlLokaliteit) \
  X(ovlOpmerking) X(ovlBron) X(ovlHoofd) \
  X(dpnID) X(dpnTafel) X(dpnGemeente) X(dpnInstantie) X(dpnAkteNr) X(dpnBladNr) X(dpnGehucht) \
  X(dpnGebDatum) X(dpnDatum) X(dpnNaam) X(dpnVoornaam) X(dpnGeslacht) X(dpnNaamVader) \
  X(dpnVoornaamVader) X(dpnGebPlaatsVader) X(dpnNaamMoeder) X(dpnVoornaamMoeder) \
  X(dpnGebPlaatsMoeder) X(dpnNaamPeter) X(dpnVoornaamPeter) X(dpnNaamMeter) X(dpnVoornaamMeter) \
  X(dpnIndicators) X(dpnOpmerking) X(dpnBron) X(dpnHoofd) \
  X(trwID) X(trwTafel) X(trwGemeente) X(trwInstantie) X(trwAkteNr) X(trwBladNr) X(trwGehucht) \
  X(trwDatum) X(trwNaamMan) X(trwVoornaamMan) X(trwGebPlaatsMan) X(trwNaamVrouw) \
  X(trwVoornaamVrouw) X(trwGebPlaatsVrouw) X(trwIndicators) X(trwOpmerking) X(trwBron) \
  X(trwHoofd) \
  X(begID) X(begTafel) X(begGemeente) X(begInstantie) X(begAkteNr) X(begBladNr) X(begGehucht) \
  X(begOvlDatum) X(begDatum) X(begNaam) X(begVoornaam) X(begGeslacht) X(begGebDatum) \
  X(begGebplaats) X(begNaamVader) X(begVoornaamVader) X(begNaamMoeder) X(begVoornaamMoeder) \
  X(begIndicators) X(begOpmerking) X(begBron) X(begHoofd) \
  X(grtID) X(grtTafel) X(grtGemeente) X(grtInstantie) X(grtAkteNr) X(grtNaam) X(grtVoornaam) \
  X(grtBegin) X(grtEnd) X(grtIndicators) X(grtHoofd) \
  X(bprID) X(bprTafel) X(bprGemeente) X(bprInstantie) X(bprBladNr) X(bprNaam) X(bprVoornaam) \
  X(bprGeslacht) X(bprBeroep) X(bprGebDatum) X(bprGebPlaats) X(bprOvlDatum) X(bprOvlPlaats) \
  X(bprBegDatum) X(bprBegPlaats) X(bprFamilies) X(bprIndicators) X(bprOpmerking) X(bprHoofd) \
  X(rbrID) X(rbrTafel) X(rbrGemeente) X(rbrInstantie) X(rbrBladNr) X(rbrNaam) X(rbrVoornaam) \
  X(rbrGeslacht) X(rbrBeroep) X(rbrGebDatum) X(rbrGebPlaats) X(rbrOvlDatum) X(rbrOvlPlaats) \
  X(rbrBegDatum) X(rbrBegPlaats) X(rbrRouwDienst) X(rbrFamilies) X(rbrIndicators) \
  X(rbrOpmerking) X(rbrHoofd) \
  X(parID) X(parNaam) X(parVoornaam) X(parRef) X(parHoofd) \
  X(colID) X(colRef) X(colVeld) X(colIndicators) X(colWaarde) X(colHoofd) \
  X(gemID) X(gemNaam) X(gemCode) \
  X(insID) X(insType) X(insNaam) X(insCode) X(insGem) X(insGebMin) X(insGebMax) X(insGebAantal) \
  X(insHuwMin) X(insHuwMax) X(insHuwAantal) X(insOvlMin) X(insOvlMax) X(insOvlAantal) \
  X(insDatum) X(insVerzameling) X(insIndicators) \
  X(addID) X(addDate) X(addUpdate) X(addInstantie) X(addType) X(addFilePath) X(addFileName) \
  X(addRecords) X(addCurRecords) X(addLastID) X(addIndicators) X(addFormat) X(addLokaliteit) \
  X(opmID) X(opmRef) X(opmOpmerking) \
  X(brnID) X(brnRef) X(brnBron) X(brnErkenning) \
  X(erkID) X(erkDetails) \
  X(notID) X(notAktePx) X(notAkteNr) X(notNotitie) \
  X(vrbID) X(vrbType) X(vrbAktePx1) X(vrbAkteNr1) X(vrbAktePx2) X(vrbAkteNr2) \
  X(namID) X(namNaam) \
  X(vrnID) X(vrnVoornaam) X(vrnFreq) \
  X(prsID) X(prsType) X(prsNaam) X(prsVoornaam) X(prsRef) X(prsHoofd) \
  X(pltID) X(pltPlaats) \
  X(aanID) X(aanTable) X(aanField) X(aanRefAkte) X(aanRef) X(aanProp) X(aanHoofd) \
  X(vzmID) X(vzmNaam) X(vzmCode) X(vzmEigenaar) X(vzmAdres) X(vzmDescr) X(vzmAard) X(vzmType) \
  X(vzmIndicators) \
  X(micHoofd) \
  X(errUnknown)

#define VUDAD_AKTE_FIELD_MEMBER(name) name,
// Persisted ordinals: never reorder (checked in akte_field.cpp).
enum TAkteField : int { VUDAD_AKTE_FIELDS(VUDAD_AKTE_FIELD_MEMBER) };
#undef VUDAD_AKTE_FIELD_MEMBER

inline constexpr int kAkteFieldCount = errUnknown + 1;

// The column name of a member ("gebNaamVader"); "errUnknown" for an ordinal out of range.
QString AkteFieldName(TAkteField field);

// The member with this column name, compared without regard to case (as the database
// compares column names); errUnknown when there is none.
TAkteField AkteFieldByName(const QString& name);

}  // namespace vudad
