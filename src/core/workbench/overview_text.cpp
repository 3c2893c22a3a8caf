/*
 * Turns overview data into plain-text lines: the grid rows as tab-separated fields, the tree as
 * indented lines with an optional chart block, and the sentence shown under an empty grid. Each
 * function works only on its arguments and keeps no state.
 */
#include "workbench/overview_text.h"

#include "workbench/overview_rows.h"
#include "workbench/overview_tree.h"

namespace vudad {

namespace {

// Depth-first: a node's line comes before those of its children. Example: a node at depth 2 is
// indented by four blanks.
void AddNode(QStringList& out, const TreeNode& n, int depth) {
  out.append(QString(depth * 2, QLatin1Char(' ')) + n.text);
  for (const TreeNode& c : n.children) AddNode(out, c, depth + 1);
}

}  // namespace

QStringList OverviewTsv(const OverviewRows& d) {
  QStringList out;
  const QChar tab = QLatin1Char('\t');
  // Headers are trimmed of the blanks the grid keeps; the glyph, icon and tick columns are left
  // out.
  out.append(QStringList{d.headers[colID].trimmed(), d.headers[colName].trimmed(), d.headers[colBegin].trimmed(),
                         d.headers[colEnd].trimmed(), d.headers[colCount].trimmed(), d.headers[colDate].trimmed(),
                         QStringLiteral("idType"), QStringLiteral("Niveau")}
                 .join(tab));
  // The level is written as its enum position: 0 top, 1 instantie, 2 type, 3 tafel.
  for (const OverviewRow& r : d.rows)
    out.append(QStringList{QString::number(r.id), r.name, r.begin, r.end, r.count, r.date,
                           QString::number(r.idType), QString::number(int(r.level))}
                   .join(tab));
  // "Totaal" takes the place of the ID and the last two fields stay empty, so every line has eight
  // fields.
  out.append(QStringList{QStringLiteral("Totaal"), d.footers[colName], d.footers[colBegin], d.footers[colEnd],
                         d.footers[colCount], d.footers[colDate], QString(), QString()}
                 .join(tab));
  return out;
}

QStringList OverviewTreeText(const OverviewTree& tree) {
  QStringList out;
  for (const TreeNode& root : tree.roots) AddNode(out, root, 0);
  // Without chart groups neither the "Grafiek" line nor any bar lines are written.
  if (!tree.chart.isEmpty()) {
    out.append(QStringLiteral("Grafiek"));
    for (const ChartGroup& g : tree.chart)
      out.append(QStringLiteral("%1\t%2\t%3\t%4").arg(g.label).arg(g.values[0]).arg(g.values[1]).arg(g.values[2]));
  }
  return out;
}

QString EmptyOverviewText(int view, bool databaseOpen) {
  // A closed database takes precedence over the view.
  if (!databaseOpen)
    return QStringLiteral("Er is geen databank geopend. Open een databank of maak een nieuwe aan via het menu Bestand.");
  switch (view) {
    case 2:
      return QStringLiteral(
          "Er zijn nog geen tafels. Een tafel ontstaat wanneer een Excel bestand aan de databank "
          "wordt toegevoegd (groep \"Excel bestand\": \"Openen\", dan \"Toevoegen\").");
    case 4:
      return QStringLiteral(
          "Er zijn nog geen verzamelingen. Een verzameling ontstaat wanneer een Excel bestand "
          "zonder aktenummers (In Memoriam, of met een eigen formaat) wordt toegevoegd: u kiest "
          "dan een verzameling en een reeks.");
    // View 1 and any unknown view get the municipality text.
    default:
      return QStringLiteral(
          "Er zijn nog geen gemeenten. Een gemeente ontstaat wanneer een Excel bestand met akten "
          "van de burgerlijke stand of de parochieregisters wordt toegevoegd.");
  }
}

}  // namespace vudad
