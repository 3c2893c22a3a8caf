#pragma once
// The overview as plain text: the grid's rows tab-separated (what `vudad-cli overview`
// prints) and the tree indented.

#include <QStringList>

namespace vudad {

struct OverviewRows;
struct OverviewTree;

// A header line, one line per row and a "Totaal" line with the footers. Columns: ID, name,
// columns 5..8, the row's idType and its level (0 top, 1 instantie, 2 type, 3 tafel).
QStringList OverviewTsv(const OverviewRows& rows);

// One line per node, indented by two blanks per level; then, when there are bars, a line
// "Grafiek" and one tab-separated line per municipality (name and the three values).
QStringList OverviewTreeText(const OverviewTree& tree);

// Why the grid of `view` (1 gemeente, 2 tafel, 4 verzameling) has no rows, for the line under
// it; `databaseOpen` false when no database is open.
QString EmptyOverviewText(int view, bool databaseOpen);

}  // namespace vudad
