#pragma once
// A small database for "Klinkt als" whose answers are worked out by hand: the same families
// spelled in several ways across births, marriages, a death, a baptism and a mourning letter.
//
//   births    9 Aalst  Peeters Jan; father Peeters Joannes; mother Van Dijck Maria
//            17 Aalst  Pieters Anna; father Pieters Jan; mother Vandyck Maria
//            25 Gent   Peters Karel; father Peters Jan; mother Van Dyck Anna
//            33 Gent   Velde Rosa; father Velde Karel; mother Maes Anna
//   marriages 10 Aalst Peeters Jan (parents Peeters Jan, Claes Maria) x Van Dijck Maria
//                      (parents Van Dyck Karel, Maes Rosa)
//             18 Gent  Pieters Joannes x Vandyck Anna
//             26 Aalst Janssens Petrus x Peeters Maria
//             34 Aalst Vandevelde Karel x Maes Anna; earlier partner Van den Velde Rik
//   death    11 Aalst  Piëters Jan, man; partner Van Dyck Maria
//   baptism  12 Aalst  Peeters Petrus; parents Peters Jan, Van Dijck Anna
//   mourning letter -10 Gent  Maes Jan, man; families |Pieters|Van Dyck|
//
// The rows are written directly, so their spellings are added to the name variants as every
// write path outside the import adds them.

#include "sql/name_variants.h"
#include "support/catalog_db.h"
#include "support/status_ok.h"

namespace vudad::test {

inline void FillKlinktFixture(CatalogDb& f) {
  f.Gemeente(1, "Aalst", "AAL");
  f.Gemeente(2, "Gent", "GEN");
  f.Instantie(1, 1, "Aalst", "AAL", 1);
  f.Instantie(2, 1, "Gent", "GEN", 2);
  f.Instantie(3, 2, "Aalst: Sint-Martinus", "AAL_P1", 1);
  f.Instantie(4, 5, "Gent: Rouwbrieven", "GEN_IR", 2);
  f.Exec(
      "INSERT INTO BSgeboorten (gebID,gebTafel,gebGemeente,gebInstantie,gebBladNr,gebDatum,gebNaam,gebVoornaam,"
      "gebNaamVader,gebVoornaamVader,gebNaamMoeder,gebVoornaamMoeder) VALUES "
      "(9,1,1,1,'1',18500101,'Peeters','Jan','Peeters','Joannes','Van Dijck','Maria'),"
      "(17,1,1,1,'2',18510101,'Pieters','Anna','Pieters','Jan','Vandyck','Maria'),"
      "(25,2,2,2,'3',18520101,'Peters','Karel','Peters','Jan','Van Dyck','Anna'),"
      "(33,2,2,2,'4',18530101,'Velde','Rosa','Velde','Karel','Maes','Anna')");
  f.Exec(
      "INSERT INTO BShuwelijken (huwID,huwTafel,huwGemeente,huwInstantie,huwBladNr,huwDatum,huwNaamMan,"
      "huwVoornaamMan,huwNaamVaderMan,huwVoornaamVaderMan,huwNaamMoederMan,huwVoornaamMoederMan,huwNaamVrouw,"
      "huwVoornaamVrouw,huwNaamVaderVrouw,huwVoornaamVaderVrouw,huwNaamMoederVrouw,huwVoornaamMoederVrouw) VALUES "
      "(10,3,1,1,'5',18550101,'Peeters','Jan','Peeters','Jan','Claes','Maria','Van Dijck','Maria','Van Dyck',"
      "'Karel','Maes','Rosa'),"
      "(18,4,2,2,'6',18560101,'Pieters','Joannes',NULL,NULL,NULL,NULL,'Vandyck','Anna',NULL,NULL,NULL,NULL),"
      "(26,3,1,1,'7',18570101,'Janssens','Petrus',NULL,NULL,NULL,NULL,'Peeters','Maria',NULL,NULL,NULL,NULL),"
      "(34,3,1,1,'8',18580101,'Vandevelde','Karel',NULL,NULL,NULL,NULL,'Maes','Anna',NULL,NULL,NULL,NULL)");
  f.Exec("INSERT INTO DBpartners VALUES (1,'Van den Velde','Rik',34),(2,'Van Dyck','Maria',11)");
  f.Exec("INSERT INTO BSoverlijden (ovlID,ovlTafel,ovlGemeente,ovlInstantie,ovlBladNr,ovlDatum,ovlNaam,ovlVoornaam,"
         "ovlGeslacht) VALUES (11,5,1,1,'9',18600101,'Piëters','Jan',1)");
  f.Exec("INSERT INTO PRdopen (dpnID,dpnTafel,dpnGemeente,dpnInstantie,dpnBladNr,dpnDatum,dpnNaam,dpnVoornaam,"
         "dpnNaamVader,dpnVoornaamVader,dpnNaamMoeder,dpnVoornaamMoeder) VALUES "
         "(12,6,1,3,'10',18610101,'Peeters','Petrus','Peters','Jan','Van Dijck','Anna')");
  f.Exec("INSERT INTO IMrouwbrieven (rbrID,rbrTafel,rbrGemeente,rbrInstantie,rbrBladNr,rbrNaam,rbrVoornaam,"
         "rbrGeslacht,rbrOvlDatum,rbrFamilies) VALUES (-10,7,2,4,'11','Maes','Jan',1,19000101,'|Pieters|Van Dyck|')");
  EXPECT_TRUE(IsOk(AddMissingNameVariants(f.raw())));
}

}  // namespace vudad::test
