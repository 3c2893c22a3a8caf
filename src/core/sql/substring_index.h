#pragma once
// Substring indexes on the name columns: per table one FTS5 table with the trigram tokenizer
// over its surname and first-name columns (external content, so the names are not stored
// twice), kept current by triggers on insert, delete and update. The translation of Jet SQL
// consults them for LIKE patterns without a literal start ("%eter%", "%sens"): it adds the
// rows whose names hold the pattern's trigrams, and the LIKE still decides, so the rows are
// exactly those of the plain statement.

#include <QList>
#include <QString>
#include <QStringList>

#include "base/status.h"

namespace vudad {

class Connection;

struct SubstringTable {
  QString table;        // "BSgeboorten"
  QString key;          // "gebID": the row id of the table
  QStringList columns;  // the name columns served
};

// The tables and columns the substring indexes cover: every surname and first-name column
// of the eight record tables and of DBpartners and DBpersonen.
const QList<SubstringTable>& SubstringTables();

// The index of a table: "<table>_trigram".
QString SubstringIndexName(const QString& table);
// The content table of an index name, or empty when the name is not one of ours.
QString SubstringIndexTable(const QString& indexName);

// True when every substring index (and its triggers) exists.
bool SubstringIndexesPresent(Connection& c);
// Creates the missing substring indexes with their triggers and fills them from the
// tables, in one transaction. On failure (the failed statement's status) nothing is left.
Status CreateSubstringIndexes(Connection& c);
// Drops every substring index and its triggers.
Status DropSubstringIndexes(Connection& c);

}  // namespace vudad
