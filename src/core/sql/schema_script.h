#pragma once
// The script that creates the tables of a new database, in Jet SQL. Statements are grouped
// per table between the table's begin and end markers (prefix + "+" / "-"); the list ends
// with "xxx". Text columns carry one of three placeholder types that become compressed or
// plain text when the statement is taken from the script.

#include <QString>
#include <QStringList>
#include <vector>

#include "model/tables.h"

namespace vudad {

// Creation options, combined with bitwise OR. A placeholder type is compressed when the
// options share a bit with its value: nVARCHAR (names, first names, places, page numbers) 1,
// oVARCHAR (remarks, notes, sources) 2, sVARCHAR (file names, folders, formats, film data) 3.
inline constexpr int kCompressNames = 1;
inline constexpr int kCompressRemarks = 2;
inline constexpr int kCompressSystem = 3;

// The whole script as stored, markers and terminator included.
const QStringList& CreationScript();

// The statements of one table, placeholders replaced according to `options`, or the Dutch
// error text when the table's begin or end marker is missing.
struct TableScript {
  QStringList statements;
  QString error;
  bool ok() const { return error.isEmpty(); }
};
TableScript ScriptStatementsFor(TDBTables table, int options);
// The same over a given script (last text the terminator).
TableScript ScriptStatementsFor(const QStringList& script, TDBTables table, int options);

// Replaces the placeholder types in one statement ("VARCHAR WITH COMP" or "VARCHAR").
QString ReplaceTextPlaceholders(QString statement, int options);

// The order in which a new database gets its tables after DBheader and DBCounters.
const std::vector<TDBTables>& CreationTableOrder();

}  // namespace vudad
