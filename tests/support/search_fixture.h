#pragma once
// A small database for the search tests whose answers are worked out by hand: three
// municipalities, civil and parish registry offices, an In Memoriam series of a collection
// that is searched by birth place, and a dozen aktes with partners and persons. Names differ
// in case, accents (É/é, ë), "æ" and spelling (Janssens, Jansens, Claessens).
//
//   births   9 Aalst 18500312  Peeters Jan; father Peeters Karel; mother Claes Maria
//           17 Aalst 18491231  Janssens Anna; father Janssens Petrus; mother Peeters Zoë
//           25 Gent  18600101  Lefèvre Amélie; father Lefèvre Léon; mother Maës Anna
//           33 Gent  18500000  Jansens Jan; father Jansens Jan; mother Maes Maria
//           41 Aalst 17990101  ÉLOI Jan; father Éloi Pieter
//   marriages 10 Aalst 18550505 Peeters Jan (born Gent; parents Peeters Karel, Claes Maria) x
//                               Maes Anna (born Aalst; parents Maes Jozef, Lefevre Rosa);
//                               earlier partner Claessens Rik
//             18 Gent  18700101 Janssens Petrus x Peeters Zoë
//   deaths   11 Aalst 18600202  Peeters Karel, man, born Gent, Kerkstraat; parents Peeters Jan, Smet Anna
//            19 Gent  18800303  Maes Anna, woman; partner Peeters Jan
//   baptism  12 Aalst 18510101  Peeters Petrus; parents Peeters Jan, Maes Anna; godparents
//                               Claes Karel, Janssens Anna; proxy of the godmother Smet Rosa
//   burial   14 Aalst 18700707  Mæs Jozef, man; partner Claes Rosa
//   mourning letters -10 (collection series, no municipality) 19010101 Peeters Jan, born Aalst,
//                        died Gent, families |Peeters|Maes|; partner Maes Anna
//                    -18 Gent 18990505 Van den Broeck Maria, died Brugge, families
//                        |Van den Broeck|Peeters|

#include "support/catalog_db.h"

namespace vudad::test {

inline void FillSearchFixture(CatalogDb& f) {
  f.Gemeente(1, "Aalst", "AAL");
  f.Gemeente(2, "Gent", "GEN");
  f.Gemeente(3, "Brugge", "BRU");
  f.Verzameling(1, "Rouwbrieven Vlaanderen", "RVL");
  f.Instantie(1, 1, "Aalst", "AAL", 1);
  f.Instantie(2, 1, "Gent", "GEN", 2);
  f.Instantie(3, 2, "Aalst: Sint-Martinus", "AAL_P1", 1);
  // Searched in the birth place of its aktes (indicator 4).
  f.Instantie(4, 5, "Rouwbrieven Vlaanderen:Reeks A", "RVL_IA", -1, {}, "2020-01-02 03:04:05", 1, 4);
  f.Instantie(5, 5, "Gent: Rouwbrieven", "GEN_IR", 2);
  f.Exec(
      "INSERT INTO BSgeboorten (gebID,gebTafel,gebGemeente,gebInstantie,gebBladNr,gebDatum,gebNaam,gebVoornaam,"
      "gebNaamVader,gebVoornaamVader,gebNaamMoeder,gebVoornaamMoeder) VALUES "
      "(9,1,1,1,'12',18500312,'Peeters','Jan','Peeters','Karel','Claes','Maria'),"
      "(17,1,1,1,'13',18491231,'Janssens','Anna','Janssens','Petrus','Peeters','Zoë'),"
      "(25,2,2,2,'4',18600101,'Lefèvre','Amélie','Lefèvre','Léon','Maës','Anna'),"
      "(33,2,2,2,'5',18500000,'Jansens','Jan','Jansens','Jan','Maes','Maria'),"
      "(41,1,1,1,'1',17990101,'ÉLOI','Jan','Éloi','Pieter',NULL,NULL)");
  f.Exec(
      "INSERT INTO BShuwelijken (huwID,huwTafel,huwGemeente,huwInstantie,huwBladNr,huwDatum,huwNaamMan,"
      "huwVoornaamMan,huwGebPlaatsMan,huwNaamVaderMan,huwVoornaamVaderMan,huwNaamMoederMan,huwVoornaamMoederMan,"
      "huwNaamVrouw,huwVoornaamVrouw,huwGebPlaatsVrouw,huwNaamVaderVrouw,huwVoornaamVaderVrouw,huwNaamMoederVrouw,"
      "huwVoornaamMoederVrouw) VALUES "
      "(10,3,1,1,'7',18550505,'Peeters','Jan','Gent','Peeters','Karel','Claes','Maria','Maes','Anna','Aalst',"
      "'Maes','Jozef','Lefevre','Rosa'),"
      "(18,4,2,2,'8',18700101,'Janssens','Petrus',NULL,NULL,NULL,NULL,NULL,'Peeters','Zoë',NULL,NULL,NULL,NULL,NULL)");
  f.Exec("INSERT INTO BSoverlijden (ovlID,ovlTafel,ovlGemeente,ovlInstantie,ovlBladNr,ovlDatum,ovlNaam,ovlVoornaam,"
         "ovlGeslacht,ovlGebPlaats,ovlNaamVader,ovlVoornaamVader,ovlNaamMoeder,ovlVoornaamMoeder,ovlLokaliteit) VALUES "
         "(11,5,1,1,'2',18600202,'Peeters','Karel',1,'Gent','Peeters','Jan','Smet','Anna','Kerkstraat'),"
         "(19,6,2,2,'3',18800303,'Maes','Anna',2,NULL,NULL,NULL,NULL,NULL,NULL)");
  f.Exec("INSERT INTO DBpartners VALUES (1,'Claessens','Rik',10),(2,'Peeters','Jan',19)");
  f.Exec("INSERT INTO PRdopen (dpnID,dpnTafel,dpnGemeente,dpnInstantie,dpnBladNr,dpnGehucht,dpnDatum,dpnNaam,"
         "dpnVoornaam,dpnNaamVader,dpnVoornaamVader,dpnNaamMoeder,dpnVoornaamMoeder,dpnNaamPeter,dpnVoornaamPeter,"
         "dpnNaamMeter,dpnVoornaamMeter) VALUES "
         "(12,7,1,3,'21','Heide',18510101,'Peeters','Petrus','Peeters','Jan','Maes','Anna','Claes','Karel',"
         "'Janssens','Anna')");
  f.Exec("INSERT INTO PRbegraven (begID,begTafel,begGemeente,begInstantie,begBladNr,begDatum,begNaam,begVoornaam,"
         "begGeslacht) VALUES (14,8,1,3,'30',18700707,'Mæs','Jozef',1)");
  f.Exec("INSERT INTO IMrouwbrieven (rbrID,rbrTafel,rbrGemeente,rbrInstantie,rbrBladNr,rbrNaam,rbrVoornaam,"
         "rbrGeslacht,rbrGebPlaats,rbrOvlDatum,rbrOvlPlaats,rbrFamilies) VALUES "
         "(-10,9,-1,4,'1','Peeters','Jan',1,'Aalst',19010101,'Gent','|Peeters|Maes|'),"
         "(-18,10,2,5,'2','Van den Broeck','Maria',2,NULL,18990505,'Brugge','|Van den Broeck|Peeters|')");
  f.Exec("INSERT INTO DBpersonen VALUES (1,22,'Smet','Rosa',12),(2,16,'Maes','Anna',-10),(3,16,'Claes','Rosa',14)");
}

}  // namespace vudad::test
