#pragma once
// The two text files a new database can take along from the open one: the municipal
// boundaries (one value per line, as the boundaries import reads them) and the film
// information (a delimited file). Both are written under a temporary name and renamed into
// place, so that a failure never leaves half a file.

#include <QChar>
#include <QString>

#include "base/status.h"

namespace vudad {

class Database;
class UserPort;

// Writes every row of DBgrenzen to `path`: the header lines, then per municipality "Gemeente",
// its NIS code, its name, the number of parts, the second header value and per part the number
// of points and a line "%15.5f  %15.5f" per point; lines end in CR LF. A blob that is shorter
// than its counts say stops with a reported failure. Success, or the reported failure.
Status ExportBoundaries(UserPort& port, Database& db, const QString& path);

// Writes DBmicrofilms to `path`: the column names joined by `separator`, then one line per row
// with its values (nulls as empty texts), trimmed; a line that is empty or starts with the
// separator (a blank micReferentie) is left out and logged. Success, or the reported failure.
Status ExportMicrofilms(UserPort& port, Database& db, const QString& path, QChar separator);

}  // namespace vudad
