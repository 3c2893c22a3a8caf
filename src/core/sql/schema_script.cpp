/*
 * Holds the statements that create each table of a new file and hands them out per table. kScript
 * is one flat list in which each table's statements sit between a begin marker and an end marker,
 * with a terminator text closing the list. CreationScript converts it once into a QStringList.
 * ScriptStatementsFor finds a table's two markers and copies the statements between them,
 * rewriting the placeholder types nVARCHAR, oVARCHAR and sVARCHAR according to the options bits,
 * or returns an error text instead. CreationTableOrder gives the order in which Populate creates
 * the tables after DBheader and DBCounters.
 */
#include "sql/schema_script.h"

namespace vudad {

namespace {

// One entry per statement; a CREATE TABLE is one entry spread over several source lines.
// Key columns: "<col> LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY", except DBmicrofilms,
// which is keyed on its film reference. DBCounters names its 27th column "cntBidprente".
const char* const kScript[] = {
    "hdr+",
    "CREATE TABLE DBheader ("
    "hdrID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "hdrType LONG, "
    "hdrText VARCHAR, "
    "hdrNumber LONG)",
    "hdr-",
    "cnt+",
    "CREATE TABLE DBCounters ("
    "cntID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "cntAdded LONG, "
    "cntAddedEx LONG, "
    "cntGemeenten LONG, "
    "cntInstanties LONG, "
    "cntDefs LONG, "
    "cntVerbanden LONG, "
    "cntGeboorten LONG, "
    "cntHuwelijken LONG, "
    "cntOverlijden LONG, "
    "cntDopen LONG, "
    "cntTrouwen LONG, "
    "cntBegraven LONG, "
    "cntPartners LONG, "
    "cntOpmerkingen LONG, "
    "cntNotities LONG, "
    "cntNamen LONG, "
    "cntVoorNamen LONG, "
    "cntPersonen LONG, "
    "cntPlaatsen LONG, "
    "cntGrootouders LONG, "
    "cntGrenzen LONG, "
    "cntAanpassingen LONG, "
    "cntVerzamelingen LONG, "
    "cntOvlBerichten LONG, "
    "cntRouwbrieven LONG, "
    "cntBidprente LONG, "
    "cntBronnen LONG, "
    "cntErkenningen LONG)",
    "cnt-",
    "add+",
    "CREATE TABLE DBadded ("
    "addID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "addDate DATETIME, "
    "addUpdate DATETIME, "
    "addInstantie SHORT, "
    "addType BYTE, "
    "addFilePath sVARCHAR, "
    "addFileName sVARCHAR, "
    "addRecords LONG, "
    "addCurRecords LONG, "
    "addLastID LONG, "
    "addIndicators LONG, "
    "addFormat sVARCHAR, "
    "addLokaliteit VARCHAR)",
    "add-",
    "aex+",
    "CREATE TABLE DBaddedEx ("
    "aexID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "aexTafel LONG, "
    "aexType BYTE, "
    "aexDescription VARCHAR)",
    "aex-",
    "gem+",
    "CREATE TABLE DBgemeenten ("
    "gemID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "gemNaam VARCHAR, "
    "gemCode VARCHAR)",
    "gem-",
    "ins+",
    "CREATE TABLE DBinstanties ("
    "insID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "insType BYTE, "
    "insNaam VARCHAR, "
    "insCode VARCHAR, "
    "insGem SHORT, "
    "insGebMin LONG, "
    "insGebMax LONG, "
    "insGebAantal LONG, "
    "insHuwMin LONG, "
    "insHuwMax LONG, "
    "insHuwAantal LONG, "
    "insOvlMin LONG, "
    "insOvlMax LONG, "
    "insOvlAantal LONG, "
    "insDatum DATETIME, "
    "insVerzameling LONG, "
    "insIndicators LONG)",
    "ins-",
    "def+",
    "CREATE TABLE DBdefs ("
    "defID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "defKey VARCHAR)",
    "def-",
    "geb+",
    "CREATE TABLE BSgeboorten ("
    "gebID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "gebTafel SHORT, "
    "gebGemeente SHORT, "
    "gebInstantie SHORT, "
    "gebAkteNr LONG, "
    "gebBladNr nVARCHAR, "
    "gebDatum LONG, "
    "gebNaam nVARCHAR, "
    "gebVoornaam nVARCHAR, "
    "gebGeslacht BYTE, "
    "gebNaamVader nVARCHAR, "
    "gebVoornaamVader nVARCHAR, "
    "gebNaamMoeder nVARCHAR, "
    "gebVoornaamMoeder nVARCHAR, "
    "gebNaamErkend nVARCHAR, "
    "gebVoornaamErkend nVARCHAR, "
    "gebIndicators SHORT, "
    "gebLokaliteit nVARCHAR)",
    "CREATE INDEX gebGemeenteIdx ON BSgeboorten(gebGemeente) WITH IGNORE NULL",
    "geb-",
    "huw+",
    "CREATE TABLE BShuwelijken ("
    "huwID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "huwTafel SHORT, "
    "huwGemeente SHORT, "
    "huwInstantie SHORT, "
    "huwAkteNr LONG, "
    "huwBladNr nVARCHAR, "
    "huwDatum LONG, "
    "huwNaamMan nVARCHAR, "
    "huwVoornaamMan nVARCHAR, "
    "huwGebDatumMan LONG, "
    "huwGebPlaatsMan nVARCHAR, "
    "huwNaamVaderMan nVARCHAR, "
    "huwVoornaamVaderMan nVARCHAR, "
    "huwNaamMoederMan nVARCHAR, "
    "huwVoornaamMoederMan nVARCHAR, "
    "huwNaamVrouw nVARCHAR, "
    "huwVoornaamVrouw nVARCHAR, "
    "huwGebDatumVrouw LONG, "
    "huwGebPlaatsVrouw nVARCHAR, "
    "huwNaamVaderVrouw nVARCHAR, "
    "huwVoornaamVaderVrouw nVARCHAR, "
    "huwNaamMoederVrouw nVARCHAR, "
    "huwVoornaamMoederVrouw nVARCHAR, "
    "huwIndicators SHORT, "
    "huwLokaliteit nVARCHAR)",
    "CREATE INDEX huwGemeenteIdx ON BShuwelijken(huwGemeente) WITH IGNORE NULL",
    "huw-",
    "ovl+",
    "CREATE TABLE BSoverlijden ("
    "ovlID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "ovlTafel SHORT, "
    "ovlGemeente SHORT, "
    "ovlInstantie SHORT, "
    "ovlAkteNr LONG, "
    "ovlBladNr nVARCHAR, "
    "ovlDatum LONG, "
    "ovlNaam nVARCHAR, "
    "ovlVoornaam nVARCHAR, "
    "ovlGeslacht BYTE, "
    "ovlGebDatum LONG, "
    "ovlGebPlaats nVARCHAR, "
    "ovlNaamVader nVARCHAR, "
    "ovlVoornaamVader nVARCHAR, "
    "ovlNaamMoeder nVARCHAR, "
    "ovlVoornaamMoeder nVARCHAR, "
    "ovlIndicators SHORT, "
    "ovlLokaliteit nVARCHAR)",
    "CREATE INDEX ovlGemeenteIdx ON BSoverlijden(ovlGemeente) WITH IGNORE NULL",
    "ovl-",
    "dpn+",
    "CREATE TABLE PRdopen ("
    "dpnID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "dpnTafel SHORT, "
    "dpnGemeente SHORT, "
    "dpnInstantie LONG, "
    "dpnAkteNr LONG, "
    "dpnBladNr nVARCHAR, "
    "dpnGehucht nVARCHAR, "
    "dpnGebDatum LONG, "
    "dpnDatum LONG, "
    "dpnNaam nVARCHAR, "
    "dpnVoornaam nVARCHAR, "
    "dpnGeslacht BYTE, "
    "dpnNaamVader nVARCHAR, "
    "dpnVoornaamVader nVARCHAR, "
    "dpnGebPlaatsVader nVARCHAR, "
    "dpnNaamMoeder nVARCHAR, "
    "dpnVoornaamMoeder nVARCHAR, "
    "dpnGebPlaatsMoeder nVARCHAR, "
    "dpnNaamPeter nVARCHAR, "
    "dpnVoornaamPeter nVARCHAR, "
    "dpnNaamMeter nVARCHAR, "
    "dpnVoornaamMeter nVARCHAR, "
    "dpnIndicators SHORT)",
    "CREATE INDEX dpnGemeenteIdx ON PRdopen(dpnGemeente) WITH IGNORE NULL",
    "dpn-",
    "trw+",
    "CREATE TABLE PRtrouwen ("
    "trwID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "trwTafel SHORT, "
    "trwGemeente SHORT, "
    "trwInstantie SHORT, "
    "trwAkteNr LONG, "
    "trwBladNr nVARCHAR, "
    "trwGehucht VARCHAR, "
    "trwDatum LONG, "
    "trwNaamMan nVARCHAR, "
    "trwVoornaamMan nVARCHAR, "
    "trwGebPlaatsMan nVARCHAR, "
    "trwNaamVrouw nVARCHAR, "
    "trwVoornaamVrouw nVARCHAR, "
    "trwGebPlaatsVrouw nVARCHAR, "
    "trwIndicators SHORT)",
    "CREATE INDEX trwGemeenteIdx ON PRtrouwen(trwGemeente) WITH IGNORE NULL",
    "trw-",
    "beg+",
    "CREATE TABLE PRbegraven ("
    "begID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "begTafel SHORT, "
    "begGemeente SHORT, "
    "begInstantie SHORT, "
    "begAkteNr LONG, "
    "begBladNr nVARCHAR, "
    "begGehucht nVARCHAR, "
    "begOvlDatum LONG, "
    "begDatum LONG, "
    "begNaam nVARCHAR, "
    "begVoornaam nVARCHAR, "
    "begGeslacht BYTE, "
    "begGebDatum LONG, "
    "begGebplaats nVARCHAR, "
    "begNaamVader nVARCHAR, "
    "begVoornaamVader nVARCHAR, "
    "begNaamMoeder nVARCHAR, "
    "begVoornaamMoeder nVARCHAR, "
    "begIndicators SHORT)",
    "CREATE INDEX begGemeenteIdx ON PRbegraven(begGemeente) WITH IGNORE NULL",
    "beg-",
    "rbr+",
    "CREATE TABLE IMrouwbrieven ("
    "rbrID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "rbrTafel SHORT, "
    "rbrGemeente SHORT, "
    "rbrInstantie SHORT, "
    "rbrBladNr nVARCHAR, "
    "rbrNaam nVARCHAR, "
    "rbrVoornaam nVARCHAR, "
    "rbrGeslacht BYTE, "
    "rbrBeroep nVARCHAR, "
    "rbrGebDatum LONG, "
    "rbrGebPlaats nVARCHAR, "
    "rbrOvlDatum LONG, "
    "rbrOvlPlaats nVARCHAR, "
    "rbrBegDatum LONG, "
    "rbrBegPlaats nVARCHAR, "
    "rbrRouwDienst nVARCHAR, "
    "rbrFamilies nVARCHAR, "
    "rbrIndicators SHORT)",
    "CREATE INDEX rbrGemeenteIdx ON IMrouwbrieven(rbrGemeente) WITH IGNORE NULL",
    "rbr-",
    "bpr+",
    "CREATE TABLE IMbidprenten ("
    "bprID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "bprTafel SHORT, "
    "bprGemeente SHORT, "
    "bprInstantie SHORT, "
    "bprBladNr nVARCHAR, "
    "bprNaam nVARCHAR, "
    "bprVoornaam nVARCHAR, "
    "bprGeslacht BYTE, "
    "bprBeroep nVARCHAR, "
    "bprGebDatum LONG, "
    "bprGebPlaats nVARCHAR, "
    "bprOvlDatum LONG, "
    "bprOvlPlaats nVARCHAR, "
    "bprBegDatum LONG, "
    "bprBegPlaats nVARCHAR, "
    "bprFamilies nVARCHAR, "
    "bprIndicators SHORT)",
    "CREATE INDEX bprGemeenteIdx ON IMbidprenten(bprGemeente) WITH IGNORE NULL",
    "bpr-",
    "par+",
    "CREATE TABLE DBpartners ("
    "parID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "parNaam nVARCHAR, "
    "parVoornaam nVARCHAR, "
    "parRef LONG)",
    "CREATE INDEX parRefIdx ON DBpartners(parRef) WITH IGNORE NULL",
    "par-",
    "prs+",
    "CREATE TABLE DBpersonen ("
    "prsID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "prsType BYTE, "
    "prsNaam nVARCHAR, "
    "prsVoornaam nVARCHAR, "
    "prsRef LONG)",
    "CREATE INDEX prsRefIdx ON DBpersonen(prsRef) WITH IGNORE NULL",
    "prs-",
    "aan+",
    "CREATE TABLE DBaanpassingen ("
    "aanID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "aanTable SHORT, "
    "aanField SHORT, "
    "aanRefAkte LONG NOT NULL, "
    "aanRef LONG NOT NULL, "
    "aanProp BYTE)",
    "CREATE INDEX aanRefAkteIdx ON DBaanpassingen(aanRefAkte) WITH IGNORE NULL",
    "aan-",
    "opm+",
    "CREATE TABLE DBopmerkingen ("
    "opmID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "opmRef LONG, "
    "opmOpmerking oVARCHAR)",
    "CREATE INDEX opmRefIdx ON DBopmerkingen(opmRef) WITH IGNORE NULL",
    "opm-",
    "not+",
    "CREATE TABLE DBnotities ("
    "notID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "notAktePx LONG, "
    "notAkteNr LONG, "
    "notNotitie oVARCHAR)",
    "CREATE INDEX AktePxIdx ON DBnotities(notAktePx) WITH IGNORE NULL",
    "CREATE INDEX AkteNrIdx ON DBnotities(notAkteNr) WITH IGNORE NULL",
    "not-",
    "vrb+",
    "CREATE TABLE DBverbanden ("
    "vrbID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "vrbType BYTE, "
    "vrbAktePx1 LONG, "
    "vrbAkteNr1 LONG, "
    "vrbAktePx2 LONG, "
    "vrbAkteNr2 LONG)",
    "CREATE INDEX vrbAktePx1Idx ON DBverbanden(vrbAktePx1) WITH IGNORE NULL",
    "CREATE INDEX vrbAkteNr1Idx ON DBverbanden(vrbAkteNr1) WITH IGNORE NULL",
    "CREATE INDEX vrbAktePx2Idx ON DBverbanden(vrbAktePx2) WITH IGNORE NULL",
    "CREATE INDEX vrbAkteNr2Idx ON DBverbanden(vrbAkteNr2) WITH IGNORE NULL",
    "vrb-",
    "brn+",
    "CREATE TABLE DBbronnen ("
    "brnID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "brnRef LONG NOT NULL, "
    "brnBron oVARCHAR, "
    "brnErkenning LONG)",
    "CREATE INDEX brnRefIdx ON DBbronnen(brnRef) WITH IGNORE NULL",
    "CREATE INDEX brnErkIdx ON DBbronnen(brnErkenning) WITH IGNORE NULL",
    "brn-",
    "erk+",
    "CREATE TABLE DBErkenningen ("
    "erkID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "erkDetails oVARCHAR)",
    "erk-",
    "vzm+",
    "CREATE TABLE DBverzamelingen ("
    "vzmID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "vzmNaam VARCHAR, "
    "vzmCode VARCHAR, "
    "vzmEigenaar VARCHAR, "
    "vzmAdres VARCHAR, "
    "vzmDescr VARCHAR, "
    "vzmAard BYTE, "
    "vzmType BYTE, "
    "vzmIndicators SHORT)",
    "vzm-",
    "mic+",
    "CREATE TABLE DBmicrofilms ("
    "micReferentie sVARCHAR NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "micNummer sVARCHAR, "
    "micBegin LONG, "
    "micEinde LONG, "
    "micBladzijden LONG, "
    "micTitel sVARCHAR, "
    "micUrl sVARCHAR)",
    "mic-",
    "grs+",
    "CREATE TABLE DBgrenzen ("
    "grsID LONG NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, "
    "grsGemeente VARCHAR, "
    "grsNIScode VARCHAR, "
    "grsData OLEOBJECT)",
    "grs-",
    "xxx",
};

}  // namespace

// Built once, on first call, by a thread-safe static initialisation and returned by reference.
// Each element is one statement or marker, so a CREATE TABLE written over several source lines is
// still a single element.
const QStringList& CreationScript() {
  static const QStringList script = [] {
    QStringList list;
    // fromLatin1 turns each byte into one character, and the script texts are plain ASCII, so they
    // convert unchanged.
    for (const char* text : kScript) list.append(QString::fromLatin1(text));
    return list;
  }();
  return script;
}

// Each placeholder is rewritten by its own bit of options through plain, case-sensitive substring
// replacement. With only kCompressNames set, "gebNaam nVARCHAR" becomes "gebNaam VARCHAR WITH
// COMP" and "brnBron oVARCHAR" becomes "brnBron VARCHAR". A statement without placeholders, such
// as DBheader's, comes back unchanged.
QString ReplaceTextPlaceholders(QString statement, int options) {
  // The lambda captures options by value and tests only the given bit, so options 0 always gives
  // plain VARCHAR.
  const auto type = [options](int value) {
    // Both results contain CHAR, so IsTextType in ReadSchemaInfo counts every such column as text,
    // compressed or not.
    return (options & value) != 0 ? QStringLiteral("VARCHAR WITH COMP") : QStringLiteral("VARCHAR");
  };
  statement.replace(QLatin1String("nVARCHAR"), type(kCompressNames));
  statement.replace(QLatin1String("oVARCHAR"), type(kCompressRemarks));
  // sVARCHAR appears in DBadded's file and format columns and in DBmicrofilms, including its key
  // column, so kCompressSystem decides those.
  statement.replace(QLatin1String("sVARCHAR"), type(kCompressSystem));
  return statement;
}

// Reads from the built-in script. The overload below accepts any list laid out the same way.
TableScript ScriptStatementsFor(TDBTables table, int options) {
  return ScriptStatementsFor(CreationScript(), table, options);
}

// The given list must end in a terminator that is not one of this table's markers, because the
// final element is excluded from every search and never copied.
TableScript ScriptStatementsFor(const QStringList& script, TDBTables table, int options) {
  // The marker texts and the table name come from the table's value. Here the name is used only in
  // error messages.
  const QString begin = TableBeginMarker(table);
  const QString end = TableEndMarker(table);
  const QString name = TableName(table);
  // A TableScript carries either statements or an error text. On every failure its statements are
  // empty, so CreateTable creates nothing for that table.
  TableScript result;

  // The terminator is the last text; a marker is looked for before it only.
  const qsizetype last = script.size() - 1;
  // The search runs from the first element up to, but not including, the terminator, and the first
  // of any duplicate begin markers wins. With an empty list, last is -1, so the loop is skipped
  // and the begin error follows.
  qsizetype i = 0;
  while (i < last && script.at(i) != begin) ++i;
  if (i >= last) {
    // Returned at once with no statements. CreateTable then tells the port and stops the whole
    // creation.
    result.error =
        QStringLiteral("Begin van instructies voor het aanmaken van tabel %1 niet gevonden").arg(name);
    return result;
  }
  // Copies each element after the begin marker until the end marker. For markers "a+" and "a-" in
  // {"a+", "CREATE TABLE A (...)", "CREATE INDEX ...", "a-", "xxx"}, last is 4. The begin is found
  // at 0, elements 1 and 2 are copied, and the loop stops at 3, below last, so no error is set.
  for (++i; i < last && script.at(i) != end; ++i)
    result.statements.append(ReplaceTextPlaceholders(script.at(i), options));
  // Reaching last means no end marker followed. Everything copied so far is dropped, so a caller
  // never runs only part of a table's statements.
  if (i >= last) {
    result.statements.clear();
    result.error =
        QStringLiteral("Einde van instructies voor het aanmaken van tabel %1 niet gevonden").arg(name);
  }
  return result;
}

// Lists 24 distinct tables in the order their CREATE TABLE statements follow DBCounters in
// kScript. tblDBheader and tblDBcounters are absent because Populate creates them first. Built
// once and returned by reference. Populate stops at the first table that fails, leaving the later
// ones uncreated.
const std::vector<TDBTables>& CreationTableOrder() {
  static const std::vector<TDBTables> order = {
      tblDBadded,        tblDBaddedEx,     tblDBgemeenten,   tblDBinstanties,
      tblDBdefs,         tblBSgeboorten,   tblBShuwelijken,  tblBSoverlijden,
      tblPRdopen,        tblPRtrouwen,     tblPRbegraven,    tblIMrouwbrieven,
      tblIMbidprenten,   tblDBpartners,    tblDBpersonen,    tblDBaanpassingen,
      tblDBopmerkingen,  tblDBnotities,    tblDBverbanden,   tblDBbronnen,
      tblDBErkenningen,  tblDBverzamelingen, tblDBmicrofilms, tblDBgrenzen};
  return order;
}

}  // namespace vudad
