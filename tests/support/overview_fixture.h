#pragma once
// A small database whose overview rows were worked out by hand: five municipalities (one
// with a civil registry and a parish, one without instanties, one with an In Memoriam series
// of a collection), two collections, six tafels and a few aktes.

#include "support/catalog_db.h"

namespace vudad::test {

inline void FillOverviewFixture(CatalogDb& f) {
  f.Gemeente(1, "Aalst", "AAL");
  f.Gemeente(2, "Zottegem", "ZOT");
  f.Gemeente(3, "Berlare", "BER");
  f.Gemeente(4, "Mol", "5MO");
  f.Gemeente(5, "Asse", "ASS");
  f.Verzameling(1, "Bidprenten Vlaanderen", "V$BID");
  f.Verzameling(2, "Lege verzameling", "V$LEG");
  f.Instantie(10, 1, "Aalst", "AAL", 1, {Stat{316, 320, 40}, Stat{310, 330, 12}, Stat{}}, "2020-01-01 10:00:00");
  f.Instantie(11, 2, "Aalst: Sint-Martinus", "AAL_P", 1, {Stat{200, 250, 30}, Stat{}, Stat{210, 260, 5}},
              "2021-06-15 12:30:00");
  f.Instantie(12, 1, "Zottegem", "ZOT", 2, {Stat{}, Stat{}, Stat{300, 301, 2}}, "2019-03-03 03:03:03");
  f.Instantie(13, 5, "Bidprenten Vlaanderen:Mol", "5MO_IABC%V$BID", 4, {Stat{}, Stat{400, 410, 3}, Stat{405, 405, 1}},
              "2022-02-02 02:02:02", 1, 2);
  f.Instantie(14, 5, "Doos 1:$Blanco$", "V$BID%QQQ", -1, {Stat{}, Stat{350, 360, 4}, Stat{}}, "2018-01-01 00:00:00", 1);
  f.Tafel(1, 10, 1, "aalst_geb.xlsx", 40, 40, "2020-01-01 10:00:00", "2020-01-01 10:00:00");
  f.Tafel(2, 10, 2, "aalst_huw.xls", 15, 12, "2020-02-01 09:00:00", "2020-03-01 09:00:00");
  f.Tafel(3, 13, 9, "rouw_mol.xlsx", 3, 3, "2022-02-02 02:02:02", "2023-03-03 03:03:03");
  f.Tafel(4, 14, 9, "doos1.xlsx", 4, 4, "2018-01-01 00:00:00", "2018-01-01 00:00:00");
  f.Tafel(5, 14, 9, "doos1_oud.xlsx", 2, 0, "2017-01-01 00:00:00", "2017-06-01 00:00:00");
  f.Tafel(6, 0, 3, "gemengd.xlsx", 7, 0, "2016-01-01 00:00:00", "2016-01-01 00:00:00");
  f.Exec("INSERT INTO DBaddedEx VALUES(1,3,1,'grootte 12 kB'),(2,3,3,'door Jan'),(3,1,2,'titel')");
  f.Exec("INSERT INTO BSgeboorten (gebID, gebTafel, gebGemeente, gebInstantie) VALUES(9,1,1,10),(17,1,1,10),(25,1,1,10)");
  f.Exec("INSERT INTO DBpersonen (prsID, prsType, prsRef) VALUES(1,20,9),(2,20,17),(3,5,9)");
  f.Counter("cntGemeenten", 5);
  f.Counter("cntInstanties", 14);
  f.Counter("cntVerzamelingen", 2);
  f.Counter("cntAdded", 6);
  f.Counter("cntAddedEx", 3);
  f.Counter("cntGeboorten", 3);
  f.Counter("cntPersonen", 3);
}

}  // namespace vudad::test
