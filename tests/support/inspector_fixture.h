/*
 * Builds a database with one akte of every record type and rows in each side table that hangs on
 * them. InspectorDb derives from CatalogDb, so the file already exists and its raw connection is
 * open when the constructor runs Fill. Fill writes every row through Row, which turns a list of
 * column–value pairs into one native INSERT. Municipalities, collections, offices and tables come
 * before the aktes that name them. Side rows point at an akte by its ID (sources, remarks,
 * partners, persons, corrections) or by office prefix and packed number (notes, links), and the
 * counters are set last to match the keys used.
 */
#pragma once
// Test helper: a database with one akte of each of the eight record types and everything that
// hangs on aktes (sources, acknowledgement texts, remarks, partners, persons, corrections,
// notes, links, microfilms), written row by row with named columns.

#include <QVariant>
#include <initializer_list>
#include <utility>

#include "model/akte_number.h"
#include "model/record_type.h"
#include "support/catalog_db.h"

namespace vudad::test {

// The aktes of the fixture, by ID (n·8 + type; −(n·8) − (type − 7) for In Memoriam).
inline constexpr int kGeboorte = 9;             // Antwerpen, page text with FamilySearch images
inline constexpr int kGeboorteErkend = 17;      // acknowledged by a man, no page text
inline constexpr int kHuwelijk = 10;            // groom with an age, two earlier partners
inline constexpr int kOverlijden = 11;          // gender unknown, links, notes
inline constexpr int kDoop = 12;                // godmother only, stand-in persons
inline constexpr int kTrouwPartners = 13;       // tafel marked for partners of the same sex
inline constexpr int kTrouw = 21;               // ordinary church marriage, State Archives film
inline constexpr int kBegrafenis = 14;          // father only, age at death
inline constexpr int kRouwbrief = -10;          // series without municipality
inline constexpr int kBidprentje = -11;         // with municipality
inline constexpr int kGeboorteBrugge = 25;      // Brugge, a civil registry in a collection

// Office IDs. They are kept apart from the akte IDs above, are the DBinstanties keys, and go into
// AktePx for notes and links.
inline constexpr int kCivielAntwerpen = 10;
inline constexpr int kParochieAntwerpen = 11;
inline constexpr int kReeksRouwbrieven = 12;
inline constexpr int kCivielBrugge = 13;

// Packs register `number` of `year` with book 0 and an optional letter. Nr(1850, 12) and Nr(1850,
// 13) differ only in the number, which keeps the two births apart in the links.
inline PackedAkteNr Nr(int year, int number, int letter = 0) {
  return EncodeAkteNr(CodeOfYear(year), 0, number, letter);
}

// A 255-character remark, as texts were stored when they were cut, and a longer one.
inline QString CutRemark() { return QString(250, QLatin1Char('x')) + QStringLiteral("einde"); }
// "woord " is six characters, repeated 49 times plus nine gives 303 characters, 48 more than the
// 255 of CutRemark.
inline QString LongRemark() { return QStringLiteral("woord ").repeated(49) + QStringLiteral("heel lang"); }

// Adds Row for writing rows by column name, on top of CatalogDb's helpers (Gemeente, Instantie,
// Exec, Counter).
class InspectorDb : public CatalogDb {
 public:
  using Values = std::initializer_list<std::pair<const char*, QVariant>>;

  // The base constructor has created inspector.mdb and opened the raw connection, so Fill can
  // write at once. A refused insert fails the test inside Exec, which returns from Exec only, so
  // the rows after it are still attempted.
  InspectorDb() : CatalogDb("inspector.mdb") { Fill(); }

  // Inserts one row with named columns; texts are quoted, numbers written as they are.
  void Row(const QString& table, Values values) {
    // Columns and literals are appended in step, so the n-th literal always belongs to the n-th
    // column.
    QStringList columns, literals;
    for (const auto& [column, value] : values) {
      columns.append(QString::fromUtf8(column));
      // A null QVariant (as for micBegin below) becomes SQL NULL, and strings are quoted by
      // SqlQuote. Every other value is written as an integer through toLongLong.
      if (value.isNull()) literals.append(QStringLiteral("NULL"));
      else if (value.typeId() == QMetaType::QString) literals.append(SqlQuote(value.toString()));
      else literals.append(QString::number(value.toLongLong()));
    }
    // Table and column names go into the statement unquoted, so they must be plain identifiers.
    // Exec fails the test and prints the statement if the insert is refused.
    Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(','), literals.join(',')));
  }

 private:
  // Hides CatalogDb::Tafel inside this class. Unlike that one, it writes addFormat empty and
  // addLokaliteit as given and takes the table's indicators, while the dates, the path and the
  // record counts (one, one current) are fixed.
  void Tafel(int id, int ins, int type, const QString& lokaliteit, int indicators) {
    Row("DBadded", {{"addID", id}, {"addDate", "2021-05-06 07:08:09"}, {"addUpdate", "2021-05-06 07:08:09"},
                    {"addInstantie", ins}, {"addType", type}, {"addFilePath", "/data"},
                    {"addFileName", QStringLiteral("tafel%1.xlsx").arg(id)}, {"addRecords", 1},
                    {"addCurRecords", 1}, {"addLastID", 0}, {"addIndicators", indicators},
                    {"addFormat", ""}, {"addLokaliteit", lokaliteit}});
  }

  // Rows are written after those they refer to: municipalities and collections before offices,
  // offices before the DBadded tables, and those before the aktes whose Tafel and Instantie
  // columns hold their IDs.
  void Fill() {
    Gemeente(1, "Antwerpen", "ANT");
    Gemeente(2, "Brugge", "BRU");
    // Collection 1 is the one the mourning series (office 12) belongs to, and collection 2 holds
    // the Brugge civil office 13.
    Row("DBverzamelingen", {{"vzmID", 1}, {"vzmNaam", "Rouwbrieven Vlaanderen"}, {"vzmCode", "RBV"},
                            {"vzmEigenaar", "Heemkring De Spycker"},
                            {"vzmAdres", "Secretariaat (www.spycker.be)"},
                            {"vzmDescr", "Rouwbrieven en bidprentjes 1850-1950"}, {"vzmAard", 1},
                            {"vzmType", 5}, {"vzmIndicators", 0}});
    Row("DBverzamelingen", {{"vzmID", 2}, {"vzmNaam", "Brugse akten"}, {"vzmCode", "BRA"},
                            {"vzmEigenaar", "Werkgroep Brugge"}, {"vzmAdres", "javascript:alert('http://x.be')"},
                            {"vzmDescr", ""}, {"vzmAard", 1}, {"vzmType", 1}, {"vzmIndicators", 0}});
    // Instantie takes ID, type, name, code and municipality; the offices below pass empty stats
    // and the default date only to reach the collection argument.
    Instantie(kCivielAntwerpen, 1, "Antwerpen", "ANT", 1);
    Instantie(kParochieAntwerpen, 2, "Antwerpen: Sint-Jacob", "ANT0", 1);
    // The series has municipality -1, which is the same value kRouwbrief carries in rbrGemeente.
    Instantie(kReeksRouwbrieven, 5, "Rouwbrieven Vlaanderen: Reeks A", "RBVA", -1, {}, "2020-01-02 03:04:05", 1);
    Instantie(kCivielBrugge, 1, "Brugge", "BRU", 2, {}, "2020-01-02 03:04:05", 2);
    // Tables 1 to 10 are the IDs the aktes name in their Tafel column. Table 9 is a second
    // church-marriage table of the same parish, so kTrouw and kTrouwPartners sit in different
    // tables, and only table 5 carries indicators 2.
    Tafel(1, kCivielAntwerpen, etGeboorte, "Wijk", 0);
    Tafel(2, kCivielAntwerpen, etHuwelijk, "", 0);
    Tafel(3, kCivielAntwerpen, etOverlijden, "", 0);
    Tafel(4, kParochieAntwerpen, etDoop, "", 0);
    Tafel(5, kParochieAntwerpen, etTrouw, "", 2);
    Tafel(6, kParochieAntwerpen, etBegrafenis, "", 0);
    Tafel(7, kReeksRouwbrieven, etRouwBrieven, "", 0);
    Tafel(8, kReeksRouwbrieven, etBidprenten, "", 0);
    Tafel(9, kParochieAntwerpen, etTrouw, "", 0);
    Tafel(10, kCivielBrugge, etGeboorte, "", 0);

    // IDs follow the formula above: 9 = 1·8 + 1, 17 = 2·8 + 1 and 25 = 3·8 + 1 are the first,
    // second and third births.
    Row("BSgeboorten", {{"gebID", kGeboorte}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", kCivielAntwerpen},
                        {"gebAkteNr", Nr(1850, 12)}, {"gebBladNr", "ANT 12 fs 3=5 7"}, {"gebDatum", 18500305},
                        {"gebNaam", "Peeters"}, {"gebVoornaam", "Jan Karel"}, {"gebGeslacht", 1},
                        {"gebNaamVader", "Peeters"}, {"gebVoornaamVader", "Karel"}, {"gebNaamMoeder", "Janssens"},
                        {"gebVoornaamMoeder", "Maria"}, {"gebIndicators", 0x300}, {"gebLokaliteit", "Kiel"}});
    Row("BSgeboorten", {{"gebID", kGeboorteErkend}, {"gebTafel", 1}, {"gebGemeente", 1},
                        {"gebInstantie", kCivielAntwerpen}, {"gebAkteNr", Nr(1850, 13)},
                        {"gebBladNr", "ANT 12 xx 3"}, {"gebDatum", 18500300}, {"gebNaam", "Maes"},
                        {"gebVoornaam", "Anna"}, {"gebGeslacht", 2}, {"gebNaamMoeder", "Maes"},
                        {"gebVoornaamMoeder", "Rosalie"}, {"gebNaamErkend", "Wouters"},
                        {"gebVoornaamErkend", "Petrus"}, {"gebIndicators", 0}});
    Row("BSgeboorten", {{"gebID", kGeboorteBrugge}, {"gebTafel", 10}, {"gebGemeente", 2},
                        {"gebInstantie", kCivielBrugge}, {"gebAkteNr", Nr(1860, 1)}, {"gebDatum", 18600101},
                        {"gebNaam", "Claeys"}, {"gebVoornaam", "Leo"}, {"gebGeslacht", 3}, {"gebIndicators", 0}});
    Row("BShuwelijken", {{"huwID", kHuwelijk}, {"huwTafel", 2}, {"huwGemeente", 1}, {"huwInstantie", kCivielAntwerpen},
                         {"huwAkteNr", Nr(1875, 40)}, {"huwDatum", 18750612}, {"huwNaamMan", "Peeters"},
                         {"huwVoornaamMan", "Jan Karel"}, {"huwGebDatumMan", -25000000},
                         {"huwGebPlaatsMan", "Antwerpen"}, {"huwNaamVaderMan", "Peeters"},
                         {"huwVoornaamVaderMan", "Karel"}, {"huwNaamMoederMan", "Janssens"},
                         {"huwVoornaamMoederMan", "Maria"}, {"huwNaamVrouw", "De Smet"},
                         {"huwVoornaamVrouw", "Elisa"}, {"huwGebDatumVrouw", 18520100},
                         {"huwGebPlaatsVrouw", "Gent"}, {"huwNaamVaderVrouw", "De Smet"},
                         {"huwVoornaamVaderVrouw", "Pieter"}, {"huwNaamMoederVrouw", "Claes"},
                         {"huwVoornaamMoederVrouw", "Sofie"}, {"huwIndicators", 0x300}, {"huwLokaliteit", ""}});
    Row("BSoverlijden", {{"ovlID", kOverlijden}, {"ovlTafel", 3}, {"ovlGemeente", 1}, {"ovlInstantie", kCivielAntwerpen},
                         {"ovlAkteNr", Nr(1920, 7)}, {"ovlDatum", 19200102}, {"ovlNaam", "Peeters"},
                         {"ovlVoornaam", "Jan Karel"}, {"ovlGeslacht", 0}, {"ovlGebDatum", 18500305},
                         {"ovlGebPlaats", "Antwerpen"}, {"ovlNaamVader", "Peeters"}, {"ovlVoornaamVader", "Karel"},
                         {"ovlNaamMoeder", "Janssens"}, {"ovlVoornaamMoeder", "Maria"}, {"ovlIndicators", 0x200},
                         {"ovlLokaliteit", "Berchem"}});
    Row("PRdopen", {{"dpnID", kDoop}, {"dpnTafel", 4}, {"dpnGemeente", 1}, {"dpnInstantie", kParochieAntwerpen},
                    {"dpnAkteNr", Nr(1790, 3)}, {"dpnBladNr", "f 12"}, {"dpnGehucht", "Kiel"},
                    {"dpnGebDatum", 17900401}, {"dpnDatum", 17900402}, {"dpnNaam", "Wouters"},
                    {"dpnVoornaam", "Maria"}, {"dpnGeslacht", 2}, {"dpnNaamVader", "Wouters"},
                    {"dpnVoornaamVader", "Jan"}, {"dpnGebPlaatsVader", "Mechelen"}, {"dpnNaamMoeder", "Aerts"},
                    {"dpnVoornaamMoeder", "Anna"}, {"dpnNaamMeter", "Aerts"}, {"dpnVoornaamMeter", "Clara"},
                    {"dpnIndicators", 0x100}});
    // kTrouwPartners 13 = 1·8 + 5 and kTrouw 21 = 2·8 + 5 are the two aktes of one record type.
    // They differ in table, page text and birth place.
    Row("PRtrouwen", {{"trwID", kTrouwPartners}, {"trwTafel", 5}, {"trwGemeente", 1}, {"trwInstantie", kParochieAntwerpen},
                      {"trwAkteNr", Nr(1791, 8)}, {"trwDatum", 17910500}, {"trwNaamMan", "Mertens"},
                      {"trwVoornaamMan", "Jan"}, {"trwGebPlaatsMan", "Lier"}, {"trwNaamVrouw", "Goossens"},
                      {"trwVoornaamVrouw", "Frans"}, {"trwIndicators", 0}});
    Row("PRtrouwen", {{"trwID", kTrouw}, {"trwTafel", 9}, {"trwGemeente", 1}, {"trwInstantie", kParochieAntwerpen},
                      {"trwAkteNr", Nr(1791, 9)}, {"trwBladNr", "ANT0 3 ra 1=2"}, {"trwGehucht", ""},
                      {"trwDatum", 17910600}, {"trwNaamMan", "Jacobs"}, {"trwVoornaamMan", "Karel"},
                      {"trwNaamVrouw", "Willems"}, {"trwVoornaamVrouw", "Rosa"}, {"trwGebPlaatsVrouw", "Boom"},
                      {"trwIndicators", 0}});
    Row("PRbegraven", {{"begID", kBegrafenis}, {"begTafel", 6}, {"begGemeente", 1}, {"begInstantie", kParochieAntwerpen},
                       {"begAkteNr", Nr(1792, 2)}, {"begGehucht", "Dam"}, {"begOvlDatum", 17920201},
                       {"begDatum", 17920203}, {"begNaam", "Smets"}, {"begVoornaam", "Pieter"},
                       {"begGeslacht", 1}, {"begGebDatum", -3000000}, {"begGebplaats", ""},
                       {"begNaamVader", "Smets"}, {"begVoornaamVader", "Jan"}, {"begIndicators", 0}});
    // In Memoriam IDs are negative: −10 = −(1·8) − 2 and −11 = −(1·8) − 3. rbrFamilies holds a
    // space after a separator and an empty entry between two, unlike the |name| form the search
    // fixture uses.
    Row("IMrouwbrieven", {{"rbrID", kRouwbrief}, {"rbrTafel", 7}, {"rbrGemeente", -1},
                          {"rbrInstantie", kReeksRouwbrieven}, {"rbrBladNr", "12"}, {"rbrNaam", "Van Dijck"},
                          {"rbrVoornaam", "Leonie"}, {"rbrGeslacht", 2}, {"rbrBeroep", "kantwerkster"},
                          {"rbrGebDatum", 18400207}, {"rbrGebPlaats", "Lier"}, {"rbrOvlDatum", 19100309},
                          {"rbrOvlPlaats", "Mechelen"}, {"rbrBegDatum", 0}, {"rbrBegPlaats", ""},
                          {"rbrRouwDienst", "Sint-Romboutskathedraal"}, {"rbrFamilies", "Van Dijck| Peeters||Maes"},
                          {"rbrIndicators", 0x400}});
    Row("IMbidprenten", {{"bprID", kBidprentje}, {"bprTafel", 8}, {"bprGemeente", 1},
                         {"bprInstantie", kReeksRouwbrieven}, {"bprBladNr", ""}, {"bprNaam", "Goris"},
                         {"bprVoornaam", "Petrus"}, {"bprGeslacht", 1}, {"bprGebDatum", -80000000},
                         {"bprOvlDatum", 19300000}, {"bprOvlPlaats", "Antwerpen"}, {"bprBegDatum", 19300000},
                         {"bprBegPlaats", "Schoonselhof"}, {"bprFamilies", ""}, {"bprIndicators", 0x800}});

    // Sources: a name with an address in parentheses; an acknowledgement text; a local path.
    Row("DBbronnen", {{"brnID", 1}, {"brnRef", kGeboorte}, {"brnBron", "Jan Peeters (https://www.merovald.be/bron)"},
                      {"brnErkenning", 0}});
    // Only source 2 points at this acknowledgement through brnErkenning 1. Sources 1 and 3 carry
    // 0, which names no row here.
    Row("DBErkenningen", {{"erkID", 1}, {"erkDetails", "Werkgroep Merovald www.merovald.be"}});
    Row("DBbronnen", {{"brnID", 2}, {"brnRef", kHuwelijk}, {"brnBron", ""}, {"brnErkenning", 1}});
    // The C++ escapes leave single backslashes in the stored text, and "http" appears in it only
    // as a folder name, not at the start.
    Row("DBbronnen", {{"brnID", 3}, {"brnRef", kOverlijden}, {"brnBron", "C:\\bronnen\\http\\akte.txt"},
                      {"brnErkenning", 0}});

    // Three remarks on the birth and one on the mourning letter make the four that cntOpmerkingen
    // counts.
    Row("DBopmerkingen", {{"opmID", 1}, {"opmRef", kGeboorte}, {"opmOpmerking", "wettiging bij huwelijk"}});
    Row("DBopmerkingen", {{"opmID", 2}, {"opmRef", kGeboorte}, {"opmOpmerking", CutRemark()}});
    Row("DBopmerkingen", {{"opmID", 3}, {"opmRef", kGeboorte}, {"opmOpmerking", LongRemark()}});
    Row("DBopmerkingen", {{"opmID", 4}, {"opmRef", kRouwbrief}, {"opmOpmerking", "met foto"}});

    // Both partners belong to the civil marriage, and the second has an empty first name.
    Row("DBpartners", {{"parID", 1}, {"parNaam", "Verhoeven"}, {"parVoornaam", "Lucia"}, {"parRef", kHuwelijk}});
    Row("DBpartners", {{"parID", 2}, {"parNaam", "Hermans"}, {"parVoornaam", ""}, {"parRef", kHuwelijk}});

    // Three persons on the baptism, one on the mourning letter and one on kTrouw give the five of
    // cntPersonen.
    Row("DBpersonen", {{"prsID", 1}, {"prsType", 22}, {"prsNaam", "Aerts"}, {"prsVoornaam", "Lisa"}, {"prsRef", kDoop}});
    Row("DBpersonen", {{"prsID", 2}, {"prsType", 5}, {"prsNaam", "Wouters"}, {"prsVoornaam", "Jan"}, {"prsRef", kDoop}});
    Row("DBpersonen", {{"prsID", 3}, {"prsType", 99}, {"prsNaam", "Niemand"}, {"prsVoornaam", ""}, {"prsRef", kDoop}});
    Row("DBpersonen", {{"prsID", 4}, {"prsType", 16}, {"prsNaam", "Peeters"}, {"prsVoornaam", "Louis"},
                       {"prsRef", kRouwbrief}});
    Row("DBpersonen", {{"prsID", 5}, {"prsType", 20}, {"prsNaam", "Mertens"}, {"prsVoornaam", "Paul"},
                       {"prsRef", kTrouw}});

    // Corrections: the bride's name corrected, an earlier partner and a stand-in godmother
    // added, the baptism's and the birth's date corrected; one on the birth naming a field of
    // another record type matches nothing.
    Row("DBaanpassingen", {{"aanID", 1}, {"aanTable", 2}, {"aanField", 37}, {"aanRefAkte", kHuwelijk},
                           {"aanRef", kHuwelijk}, {"aanProp", 1}});
    // aanRef holds the row that was changed: the akte ID itself for corrections 1, 4, 5 and 6, but
    // partner 2 here and person 1 in correction 3. aanRefAkte still names the akte.
    Row("DBaanpassingen", {{"aanID", 2}, {"aanTable", 11}, {"aanField", 0}, {"aanRefAkte", kHuwelijk},
                           {"aanRef", 2}, {"aanProp", 2}});
    Row("DBaanpassingen", {{"aanID", 3}, {"aanTable", 15}, {"aanField", 22}, {"aanRefAkte", kDoop},
                           {"aanRef", 1}, {"aanProp", 2}});
    Row("DBaanpassingen", {{"aanID", 4}, {"aanTable", 4}, {"aanField", 58}, {"aanRefAkte", kDoop},
                           {"aanRef", kDoop}, {"aanProp", 1}});
    Row("DBaanpassingen", {{"aanID", 5}, {"aanTable", 1}, {"aanField", 5}, {"aanRefAkte", kGeboorte},
                           {"aanRef", kGeboorte}, {"aanProp", 1}});
    Row("DBaanpassingen", {{"aanID", 6}, {"aanTable", 2}, {"aanField", 31}, {"aanRefAkte", kGeboorte},
                           {"aanRef", kGeboorte}, {"aanProp", 2}});

    // Notes on the death (and one on another akte of the same office).
    Row("DBnotities", {{"notID", 1}, {"notAktePx", AktePx(kCivielAntwerpen, etOverlijden)},
                       {"notAkteNr", Nr(1920, 7)}, {"notNotitie", "zie ook kerkregister"}});
    // Notes match an akte by office prefix and packed number, not by ID. Notes 1 and 2 share
    // Nr(1920, 7) with kOverlijden, while the Nr(1920, 8) of note 3 belongs to no akte in the
    // fixture.
    Row("DBnotities", {{"notID", 2}, {"notAktePx", AktePx(kCivielAntwerpen, etOverlijden)},
                       {"notAkteNr", Nr(1920, 7)}, {"notNotitie", "Genoteerd 1/02/2024"}});
    Row("DBnotities", {{"notID", 3}, {"notAktePx", AktePx(kCivielAntwerpen, etOverlijden)},
                       {"notAkteNr", Nr(1920, 8)}, {"notNotitie", "andere akte"}});

    // Links: the birth to the death (type 3), the birth to the marriage (groom, type 1), the
    // acknowledged birth to the birth (type 0, the birth on the second end).
    const int pxGeb = AktePx(kCivielAntwerpen, etGeboorte);
    Row("DBverbanden", {{"vrbID", 1}, {"vrbType", 3}, {"vrbAktePx1", pxGeb}, {"vrbAkteNr1", Nr(1850, 12)},
                        {"vrbAktePx2", AktePx(kCivielAntwerpen, etOverlijden)}, {"vrbAkteNr2", Nr(1920, 7)}});
    Row("DBverbanden", {{"vrbID", 2}, {"vrbType", 1}, {"vrbAktePx1", pxGeb}, {"vrbAkteNr1", Nr(1850, 12)},
                        {"vrbAktePx2", AktePx(kCivielAntwerpen, etHuwelijk)}, {"vrbAkteNr2", Nr(1875, 40)}});
    // Both ends use pxGeb because both births are aktes of the same civil office. Only the packed
    // numbers, 13 on the first end and 12 on the second, tell them apart.
    Row("DBverbanden", {{"vrbID", 3}, {"vrbType", 0}, {"vrbAktePx1", pxGeb}, {"vrbAkteNr1", Nr(1850, 13)},
                        {"vrbAktePx2", pxGeb}, {"vrbAkteNr2", Nr(1850, 12)}});

    // Films: FamilySearch with images from 10 on (reference stored in upper case), State
    // Archives without a film number.
    Row("DBmicrofilms", {{"micReferentie", "ANT-FS"}, {"micNummer", "004012345"}, {"micBegin", 10},
                         {"micEinde", 900}, {"micBladzijden", 900}, {"micTitel", "Antwerpen geboorten"},
                         {"micUrl", ""}});
    // micBegin and micEinde are null QVariants, so Row writes NULL for both, and the URL keeps its
    // space. The microfilms have a text key and no counter below.
    Row("DBmicrofilms", {{"micReferentie", "ant0-ra"}, {"micNummer", ""}, {"micBegin", QVariant()},
                         {"micEinde", QVariant()}, {"micBladzijden", 1}, {"micTitel", "Sint-Jacob"},
                         {"micUrl", "https://search.arch.be/beeld/ /x"}});

    // Each counter equals the highest key used in its table. For aktes that is the n of the ID (25
    // = 3·8 + 1 gives 3, 21 = 2·8 + 5 gives cntTrouwen 2). Elsewhere it is the highest ID, so
    // cntInstanties is 13 for four offices and cntAdded is 10.
    Counter("cntGeboorten", 3);
    Counter("cntHuwelijken", 1);
    Counter("cntOverlijden", 1);
    Counter("cntDopen", 1);
    Counter("cntTrouwen", 2);
    Counter("cntBegraven", 1);
    Counter("cntRouwbrieven", 1);
    Counter("cntBidprente", 1);
    Counter("cntNotities", 3);
    Counter("cntVerbanden", 3);
    Counter("cntPartners", 2);
    Counter("cntPersonen", 5);
    Counter("cntOpmerkingen", 4);
    Counter("cntBronnen", 3);
    Counter("cntErkenningen", 1);
    Counter("cntAanpassingen", 6);
    Counter("cntGemeenten", 2);
    Counter("cntInstanties", 13);
    Counter("cntAdded", 10);
    Counter("cntVerzamelingen", 2);
  }
};

}  // namespace vudad::test
