#pragma once
// A small database for the advanced-search tests whose answers are worked out by hand: dates
// of every kind (event, birth, death, burial, some unknown = 0), record numbers of a civil
// office (AAL), its parish (AAL0) and a second parish (AAL2), partners and witnesses in the
// side-tables, and a collection of mourning letters beside a collection without any office.
//
//   offices   1 AAL civil Aalst, 2 GEN civil Gent, 3 AAL0 parish Aalst, 4 AAL2 parish Aalst,
//             5 RVL_IA series of collection 1 (no municipality, searched by birth place),
//             6 GEN_IR mourning letters of Gent (no collection); collection 2 has no office
//   births    9 Aalst/1 AAL-1850-123 18500305 Peeters Jan; father Peeters Karel; mother Claes Maria
//            17 Aalst/1 AAL-1850-124 18500306 Maes Anna; father Maes Jozef; mother Peeters Rosa
//            25 Gent/2  GEN-1850-123 18501231 Janssens Piet; father Janssens Karel; mother Maes Maria
//   marriages 10 Aalst/1 AAL-1875-5 18750505 Peeters Jan (born 18500305; parents Peeters Karel,
//                Claes Maria) x Maes Anna (born 18500306; parents Maes Jozef, Peeters Rosa);
//                partners Claessens Rik, Smet Maria
//             18 Gent/2 GEN-1870-7 18700101 Janssens Piet (born 18501231) x Janssens Zoë (born
//                unknown); partner Peeters Jan
//   death    11 Aalst/1 AAL-1880-1 18800202 Peeters Karel, born 18200101; parents Peeters Jan,
//                Smet Anna; partner Claes Maria
//   baptisms 12 Aalst/3 AAL0-1850-123 18500306, born 18500305, Peeters Jan; parents Peeters Karel,
//                Claes Maria; godparents Maes Jozef, Peeters Rosa; proxy of the godmother Smet Rosa
//            20 Aalst/4 AAL2-1850-123 18500401, born unknown, Maes Piet; father Maes Jozef
//   church marriages 13 Aalst/3 AAL0-1875-5 18750506 Peeters Jan x Maes Anna; witnesses Claes
//                Karel, Smet Rosa
//                    21 Aalst/4 AAL2-1876-1 18760101 Janssens Piet x Claes Anna; witness Claes Karel
//   burial   14 Aalst/3 AAL0-1880-2 buried 18800205 (died 18800202) Peeters Karel, born 18200101;
//                partner Claes Maria
//   mourning letters -10 collection/5 died 18800202, born 18200101 Aalst, buried 18800206,
//                        Peeters Karel; partner Claes Maria
//                    -18 Gent/6 died 19010101, born 18500305, buried 19010105, Peeters Jan
//   memorial card    -11 collection/5 died 18800202, born 18200101, burial unknown, Peeters Karel

#include "model/akte_number.h"
#include "support/catalog_db.h"

namespace vudad::test {

// The packed number of a register number without book or letter.
inline PackedAkteNr AkteNr(int year, int number) { return EncodeAkteNr(CodeOfYear(year), 0, number, 0); }

inline void FillAdvSearchFixture(CatalogDb& f) {
  f.Gemeente(1, "Aalst", "AAL");
  f.Gemeente(2, "Gent", "GEN");
  f.Verzameling(1, "Rouwbrieven Vlaanderen", "RVL");
  f.Verzameling(2, "Lege verzameling", "LEG");
  f.Instantie(1, 1, "Aalst", "AAL", 1);
  f.Instantie(2, 1, "Gent", "GEN", 2);
  f.Instantie(3, 2, "Aalst: Sint-Martinus", "AAL0", 1);
  f.Instantie(4, 2, "Aalst: Sint-Jozef", "AAL2", 1);
  f.Instantie(5, 5, "Rouwbrieven Vlaanderen:Reeks A", "RVL_IA", -1, {}, "2020-01-02 03:04:05", 1, 4);
  f.Instantie(6, 5, "Gent: Rouwbrieven", "GEN_IR", 2);
  auto n = [](int year, int number) { return QString::number(AkteNr(year, number)); };
  f.Exec(QStringLiteral(
             "INSERT INTO BSgeboorten (gebID,gebTafel,gebGemeente,gebInstantie,gebAkteNr,gebBladNr,gebDatum,gebNaam,"
             "gebVoornaam,gebNaamVader,gebVoornaamVader,gebNaamMoeder,gebVoornaamMoeder) VALUES "
             "(9,1,1,1,%1,'1',18500305,'Peeters','Jan','Peeters','Karel','Claes','Maria'),"
             "(17,1,1,1,%2,'2',18500306,'Maes','Anna','Maes','Jozef','Peeters','Rosa'),"
             "(25,2,2,2,%1,'3',18501231,'Janssens','Piet','Janssens','Karel','Maes','Maria')")
             .arg(n(1850, 123), n(1850, 124)));
  f.Exec(QStringLiteral(
             "INSERT INTO BShuwelijken (huwID,huwTafel,huwGemeente,huwInstantie,huwAkteNr,huwBladNr,huwDatum,"
             "huwNaamMan,huwVoornaamMan,huwGebDatumMan,huwNaamVaderMan,huwVoornaamVaderMan,huwNaamMoederMan,"
             "huwVoornaamMoederMan,huwNaamVrouw,huwVoornaamVrouw,huwGebDatumVrouw,huwNaamVaderVrouw,"
             "huwVoornaamVaderVrouw,huwNaamMoederVrouw,huwVoornaamMoederVrouw) VALUES "
             "(10,3,1,1,%1,'4',18750505,'Peeters','Jan',18500305,'Peeters','Karel','Claes','Maria','Maes','Anna',"
             "18500306,'Maes','Jozef','Peeters','Rosa'),"
             "(18,4,2,2,%2,'5',18700101,'Janssens','Piet',18501231,NULL,NULL,NULL,NULL,'Janssens','Zoë',0,NULL,NULL,"
             "NULL,NULL)")
             .arg(n(1875, 5), n(1870, 7)));
  f.Exec(QStringLiteral(
             "INSERT INTO BSoverlijden (ovlID,ovlTafel,ovlGemeente,ovlInstantie,ovlAkteNr,ovlBladNr,ovlDatum,ovlNaam,"
             "ovlVoornaam,ovlGeslacht,ovlGebDatum,ovlNaamVader,ovlVoornaamVader,ovlNaamMoeder,ovlVoornaamMoeder) "
             "VALUES (11,5,1,1,%1,'6',18800202,'Peeters','Karel',1,18200101,'Peeters','Jan','Smet','Anna')")
             .arg(n(1880, 1)));
  f.Exec("INSERT INTO DBpartners VALUES (1,'Claessens','Rik',10),(2,'Smet','Maria',10),(3,'Peeters','Jan',18),"
         "(4,'Claes','Maria',11)");
  f.Exec(QStringLiteral(
             "INSERT INTO PRdopen (dpnID,dpnTafel,dpnGemeente,dpnInstantie,dpnAkteNr,dpnBladNr,dpnGebDatum,dpnDatum,"
             "dpnNaam,dpnVoornaam,dpnNaamVader,dpnVoornaamVader,dpnNaamMoeder,dpnVoornaamMoeder,dpnNaamPeter,"
             "dpnVoornaamPeter,dpnNaamMeter,dpnVoornaamMeter) VALUES "
             "(12,6,1,3,%1,'7',18500305,18500306,'Peeters','Jan','Peeters','Karel','Claes','Maria','Maes','Jozef',"
             "'Peeters','Rosa'),"
             "(20,7,1,4,%1,'8',0,18500401,'Maes','Piet','Maes','Jozef',NULL,NULL,NULL,NULL,NULL,NULL)")
             .arg(n(1850, 123)));
  f.Exec(QStringLiteral(
             "INSERT INTO PRtrouwen (trwID,trwTafel,trwGemeente,trwInstantie,trwAkteNr,trwBladNr,trwDatum,trwNaamMan,"
             "trwVoornaamMan,trwNaamVrouw,trwVoornaamVrouw) VALUES "
             "(13,8,1,3,%1,'9',18750506,'Peeters','Jan','Maes','Anna'),"
             "(21,9,1,4,%2,'10',18760101,'Janssens','Piet','Claes','Anna')")
             .arg(n(1875, 5), n(1876, 1)));
  f.Exec(QStringLiteral(
             "INSERT INTO PRbegraven (begID,begTafel,begGemeente,begInstantie,begAkteNr,begBladNr,begOvlDatum,begDatum,"
             "begNaam,begVoornaam,begGeslacht,begGebDatum) VALUES "
             "(14,10,1,3,%1,'11',18800202,18800205,'Peeters','Karel',1,18200101)")
             .arg(n(1880, 2)));
  f.Exec("INSERT INTO IMrouwbrieven (rbrID,rbrTafel,rbrGemeente,rbrInstantie,rbrBladNr,rbrNaam,rbrVoornaam,"
         "rbrGeslacht,rbrGebDatum,rbrGebPlaats,rbrOvlDatum,rbrBegDatum,rbrFamilies) VALUES "
         "(-10,11,-1,5,'1','Peeters','Karel',1,18200101,'Aalst',18800202,18800206,'|Peeters|Claes|'),"
         "(-18,12,2,6,'2','Peeters','Jan',1,18500305,'Gent',19010101,19010105,'|Peeters|')");
  f.Exec("INSERT INTO IMbidprenten (bprID,bprTafel,bprGemeente,bprInstantie,bprBladNr,bprNaam,bprVoornaam,"
         "bprGeslacht,bprGebDatum,bprOvlDatum,bprBegDatum) VALUES "
         "(-11,13,-1,5,'3','Peeters','Karel',1,18200101,18800202,0)");
  f.Exec("INSERT INTO DBpersonen VALUES (1,22,'Smet','Rosa',12),(2,20,'Claes','Karel',13),(3,20,'Smet','Rosa',13),"
         "(4,20,'Claes','Karel',21),(5,16,'Claes','Maria',14),(6,16,'Claes','Maria',-10)");
}

}  // namespace vudad::test
