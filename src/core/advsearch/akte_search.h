#pragma once
// The record-number search of the advanced window ("&Aktenummer"): the aktes that carry one
// akte key text such as ABC-1850-123, in the civil registry of ABC and the parish registers
// of ABC0, or for ABC2-1850-123 in the registers of ABC2 only.

#include <QList>
#include <QString>

#include "model/akte_number.h"
#include "search/run_search.h"
#include "search/simple_search.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;

// What a record-number text names: the packed number and the registry offices to search.
struct AkteSearchTarget {
  PackedAkteNr code = 0;
  bool civil = false;   // the code had three letters only: the civil registry is searched too
  int civilInsID = 0;   // the office of the code
  int parishInsID = 0;  // the code's office, or for three letters the office of code + "0" (0: none)
};

// Reads the text (strict form: "-" after the code and after the year). False after "Het
// aktenummer kon niet worden omgezet in een interne code. ..." for a text that cannot be
// read, an unknown office or a text without a number.
bool ReadAkteSearchTarget(UserPort& port, const QString& text, const Catalogs& catalogs, AkteSearchTarget& target);

// The statements: births, marriages and deaths with the civil office (when `civil` and the
// civil registry is searched), baptisms, church marriages and burials with the parish office
// (when the parish registers are searched): "SELECT  gebID, ... FROM BSgeboorten WHERE
// gebAkteNr=... AND gebInstantie=...".
QList<PlannedStatement> AkteSearchStatements(const AkteSearchTarget& target, int groups);

// dbSrchAkte: reads the text and runs the statements into the state's results. Record kind,
// municipality, limit and collections do not apply.
SearchOutcome AkteSearch(UserPort& port, Database& db, const Catalogs& catalogs, const QString& text,
                         const SearchOptions& options, SearchState& state, const RunOptions& run = {});

}  // namespace vudad
