#pragma once
// Saved searches: the statements of a search written to a text file, and such a file read
// back, checked against this database and run into "Nieuwe resultaten". A file can come from
// anyone, so its statements run only reading, one statement per text, and their rows are
// taken only when they have the columns of a result row.

#include <QString>
#include <QStringList>

#include "base/status.h"

namespace vudad {

class Catalogs;
class Database;
class SearchStatements;
class UserPort;
struct ResultGrids;

// The lines of the file: the metadata lines and every statement on one line of its own (line
// breaks inside a statement become blanks).
QStringList SavedSearchLines(const SearchStatements& statements);

// The name a saved search is written to: ".txt" appended when the name has no extension.
QString SavedSearchPath(const QString& chosen);

// "Zoekopdracht opslaan": writes the lines as UTF-8 (whole or not at all).
Status WriteSavedSearchFile(UserPort& port, const QString& path, const SearchStatements& statements);

// Reads the text of a saved search into `statements` (emptied first): blank lines skipped,
// metadata lines checked against this database's municipalities ("#" id "=" name) and
// registry offices ("#I" id "=" name), a line containing SELECT starting a statement and any
// other line continuing it. The first error is shown and stops the reading.
Status ParseSavedSearch(UserPort& port, const QString& text, const Catalogs& catalogs, SearchStatements& statements);

// ParseSavedSearch on a file (UTF-8, or UTF-16 with its byte-order mark); a file that cannot be
// read logs why and fails.
Status ReadSavedSearchFile(UserPort& port, const QString& path, const Catalogs& catalogs,
                           SearchStatements& statements);

// Runs the statements of a saved search in order into an emptied results grid (counters
// reset): each only reading, with "Opdracht n - count resultaten" logged and its rows appended
// (four name columns when it names BShuwelijken or PRtrouwen). A statement that fails, that is
// more than one statement, or whose result has not the columns of a result row ends the run
// with a message; the rows found before stay.
Status RunSavedSearch(UserPort& port, Database& db, const Catalogs& catalogs, const SearchStatements& statements,
                      ResultGrids& grids, bool counting);

// "Zoekopdracht inlezen en uitvoeren": the file read and checked into the statements of the
// last search, then run as RunSavedSearch runs them, timed and busy.
Status RunSavedSearchFile(UserPort& port, Database& db, const Catalogs& catalogs, const QString& path,
                          ResultGrids& grids, bool counting);

}  // namespace vudad
