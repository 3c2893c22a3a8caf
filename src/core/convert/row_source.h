#pragma once
// Where a conversion reads its rows: the tables of another database file, one table at a time,
// each row as typed values in the order of the table's columns. The Jet reader implements it
// (in this process, or in a helper process that guards against damaged files); tests and the
// benchmarks implement it over a database of ours.

#include <QString>
#include <QStringList>
#include <vector>

#include "base/status.h"
#include "convert/source_value.h"

namespace vudad {

class RowSource {
 public:
  virtual ~RowSource() = default;

  // The ordinary tables of the file (system tables left out), spelled as the file spells them.
  // False when the file cannot be read; error() says why in Dutch.
  virtual bool ListTables(QStringList& names) = 0;
  // Starts reading `table`: its columns in the file's order and the number of rows the file
  // itself records for the table (-1 when it records none), so that a reader that skipped
  // damaged rows is caught. Ends the reading of any other table. False on failure (error()).
  virtual bool OpenTable(const QString& table, std::vector<SourceColumn>& columns,
                         long long& declaredRows) = 0;
  // The next row of the open table into `row`, one value per column. False at the end of the
  // table, and on a failure, in which case error() is not empty.
  virtual bool NextRow(std::vector<SourceValue>& row) = 0;
  // Why the last call failed (a Dutch sentence), empty when it did not.
  virtual QString error() const = 0;
  // Ends the reading and lets go of the file.
  virtual void Close() {}
};

// A whole table in memory, its values addressed by row and column name.
struct SourceTable {
  std::vector<SourceColumn> columns;
  std::vector<std::vector<SourceValue>> rows;
  long long declaredRows = -1;

  // The value of `column` (name without regard to case) in row `r`; null when there is no such
  // column.
  const SourceValue* Value(size_t r, const QString& column) const;
};

// Reads all rows of `table`. On failure the status carries the source's error() as its
// message, not shown yet.
Status ReadWholeTable(RowSource& source, const QString& table, SourceTable& out);

}  // namespace vudad
