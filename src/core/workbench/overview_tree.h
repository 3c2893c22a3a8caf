#pragma once
// The "Overzicht" tab's tree ("Statistieken") and the bar chart beside it: municipalities with
// their instanties and record counts, tafels, collections, the tables of the file and the
// documents they hold. Computed from the catalogs; only the "Databank" and "Documenten"
// sections (and the tafels' description lines) ask the file.

#include <QString>
#include <QVector>
#include <array>
#include <vector>

#include "base/status.h"

namespace vudad {

class Catalogs;
class Database;
class UserPort;

// Sections of the tree, as bits.
inline constexpr int kTreeGemeenten = 1;
inline constexpr int kTreeDocumenten = 2;
inline constexpr int kTreeTafels = 4;
inline constexpr int kTreeVerzamelingen = 8;
inline constexpr int kTreeDatabank = 16;
inline constexpr int kTreeAll = 31;

struct TreeNode {
  QString text;
  QString icon;
  std::vector<TreeNode> children;
  QString hint;  // shown when the pointer rests on the node (e.g. a table's own name)
};

// One group of three bars: births and baptisms, marriages, deaths and burials (In Memoriam
// documents included).
struct ChartGroup {
  QString label;
  std::array<int, 3> values{};
};

struct OverviewTree {
  std::vector<TreeNode> roots;  // in the order Gemeenten, Tafels, Verzamelingen, Databank, Documenten
  QVector<ChartGroup> chart;    // one group per municipality in name order (with the first section)
};

// One column of a table of the file, for the "Databank" section.
struct TFieldInfo {
  QString FieldName;
  QString IndexName;  // empty when the column has no index
  int FieldFlags = 0;
  int FieldType = 0;  // the provider's data-type code (see FieldTypeName)
  bool IsPrimary = false;
};

// The first 25 columns of a table with their type codes and indexes.
QVector<TFieldInfo> TableFields(Database& db, const QString& table);
// "adInteger", "adDate", "adVarWChar", ... for a type code; "Unknown" for others.
QString FieldTypeName(int code);

// The name the "Databank" section shows for a table of the file ("BS Geboorten" for
// "BSgeboorten", "Beschrijvingen van tafels" for "DBaddedEx"); the table's own name when it
// has none.
QString TableDisplayName(const QString& table);

// Builds the sections in `sections` (a set of the bits above). The status-bar progress moves
// one step per section. A failed count query is
// reported by the query layer and ends that section; the result is then its status (the
// sections built so far stay in `tree`).
Status FillOverviewTree(UserPort& port, Database& db, const Catalogs& catalogs, int sections, OverviewTree& tree);

}  // namespace vudad
