#pragma once
// The date search of the advanced window ("&Datum"): every akte whose event, birth, death or
// burial date is on, before, after or between full dates, per record table of the chosen
// kind, with the municipality and the collection restriction.

#include <QList>
#include <QString>

#include "advsearch/adv_search_request.h"
#include "search/run_search.h"
#include "search/simple_search.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;

// The comparison of a date column by dbPeriode: "Op" F=d1, "Voor" (F>0 AND F<d1) (an
// unknown date, stored as 0, is not "before"), "Na" F>d1, "Van/tot" (F>=d1 AND F<=d2).
QString DateComparison(int periode, const QString& column, int d1, int d2);

// The date columns of a record type for a dbDatumBox choice: one column, both partners'
// birth dates of a marriage, or none when the table is not searched for it.
QStringList DateColumns(int type, int datumSoort);

// What the date statements are made of, read and checked beforehand.
struct DateSearchInputs {
  int kind = kKindAlle;
  int groups = 2 | 4 | 32;
  int datumSoort = dsGebeurtenis;
  int periode = pdOp;
  int d1 = 0, d2 = 0;
  QString head = QStringLiteral("SELECT ");  // with DISTINCT and "TOP n " as set
  QString gemCondition;                      // "=5", " IN (..)", or empty
  QString collection;                        // " IN (..)", " NOT IN (..)", or empty
};

// The statements, in table order: head, select list, the date condition, then " AND "
// P "Gemeente" and the municipality condition, then " AND (" P "Instantie" restriction ")".
QList<PlannedStatement> DateSearchStatements(const DateSearchInputs& in);

// Reads and checks the date page: both dates (a date that is needed must be given; "Van/tot"
// needs both), the limit, the municipality (a name that is not found matches nothing) and
// the collections. False after a message.
bool MakeDateSearchInputs(UserPort& port, const AdvSearchRequest& r, const Catalogs& catalogs,
                          const SearchOptions& options, DateSearchInputs& in);

// dbSrchDate: the checks, then every statement into the state's results.
SearchOutcome DateSearch(UserPort& port, Database& db, const Catalogs& catalogs, const AdvSearchRequest& r,
                         const SearchOptions& options, SearchState& state, const RunOptions& run = {});

}  // namespace vudad
