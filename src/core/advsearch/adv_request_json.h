#pragma once
// An advanced search written as JSON, so that the command line reaches every option of the
// window "Geavanceerd zoeken":
//
//   { "pagina": "personen",              datum | aktenummer | personen | sql | verzamelingen
//     "soort": 2,                        record kind (-3..10)
//     "gemeente": "Aalst",               or a list of names; "niet_gemeente": true excludes them
//     "max": 200,                        or "alles"
//     "accentloos": false,
//     "zonder_voorvoegsel": false,       "Klinkt als" on a surname leaves the particles out
//     "datum": {"soort": "geboorte", "periode": "van/tot", "van": "1 1 1850", "tot": "31 dec 1850"},
//     "aktenummer": "ABC-1850-123",
//     "personen": [{"naam": "Peeters", "naam_op": "gelijk", "voornaam": "Jan", "voornaam_op": "bevat",
//                   "rol": 7}, {"naam": "", "naam_op": "identiek", "naam_persoon": 1, "rol": 6}],
//     "voorwaarde": "P1 AND (P2 OR P3)",
//     "sql": "ORDER BY huwDatum", "sql_alleen": false,
//     "verzamelingen": {"namen": ["Rouwbrieven Vlaanderen"], "uitsluiten": false} }
//
// Operators: gelijk, bevat, begint, eindigt, lijst, sql, blanco, nietblanco, identiek,
// verschillend, klinkt ("Klinkt als"), or their codes 0..10. A role is its code or its name.
// "naam_persoon" and "voornaam_persoon" choose the person of "Identiek aan"/"Verschillend van" (0: "Niemand";
// left out: the first other person, as the window starts). Without "pagina" the request
// only carries its collections ("verzamelingen") for the search page's own search.

#include <QByteArray>
#include <QString>

#include "advsearch/adv_search_request.h"

namespace vudad {

class Catalogs;
class UserPort;

// Reads a request; names of municipalities and collections are looked up in `catalogs`.
// False with a Dutch explanation in `error` for JSON that is not a request or names that do
// not exist.
bool ReadAdvSearchRequest(const QByteArray& json, const Catalogs& catalogs, UserPort& port, AdvSearchRequest& r,
                          QString& error);

// The code of an operator word ("gelijk" .. "verschillend", "klinkt"), or -1.
int NameOperatorOfWord(const QString& word);

}  // namespace vudad
