#include "workbench/overview_text.h"

#include "workbench/overview_rows.h"
#include "workbench/overview_tree.h"

namespace vudad {

namespace {

void AddNode(QStringList& out, const TreeNode& n, int depth) {
  out.append(QString(depth * 2, QLatin1Char(' ')) + n.text);
  for (const TreeNode& c : n.children) AddNode(out, c, depth + 1);
}

}  // namespace

QStringList OverviewTsv(const OverviewRows& d) {
  QStringList out;
  const QChar tab = QLatin1Char('\t');
  out.append(QStringList{d.headers[colID].trimmed(), d.headers[colName].trimmed(), d.headers[colBegin].trimmed(),
                         d.headers[colEnd].trimmed(), d.headers[colCount].trimmed(), d.headers[colDate].trimmed(),
                         QStringLiteral("idType"), QStringLiteral("Niveau")}
                 .join(tab));
  for (const OverviewRow& r : d.rows)
    out.append(QStringList{QString::number(r.id), r.name, r.begin, r.end, r.count, r.date,
                           QString::number(r.idType), QString::number(int(r.level))}
                   .join(tab));
  out.append(QStringList{QStringLiteral("Totaal"), d.footers[colName], d.footers[colBegin], d.footers[colEnd],
                         d.footers[colCount], d.footers[colDate], QString(), QString()}
                 .join(tab));
  return out;
}

QStringList OverviewTreeText(const OverviewTree& tree) {
  QStringList out;
  for (const TreeNode& root : tree.roots) AddNode(out, root, 0);
  if (!tree.chart.isEmpty()) {
    out.append(QStringLiteral("Grafiek"));
    for (const ChartGroup& g : tree.chart)
      out.append(QStringLiteral("%1\t%2\t%3\t%4").arg(g.label).arg(g.values[0]).arg(g.values[1]).arg(g.values[2]));
  }
  return out;
}

}  // namespace vudad
