#include "workbench/overview_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

namespace vudad {

OverviewChart::OverviewChart(QWidget* parent) : QChartView(parent) {
  setObjectName(QStringLiteral("OverZichtChart"));
  setRenderHint(QPainter::Antialiasing, false);
  Rebuild();
}

void OverviewChart::SetData(const QVector<ChartGroup>& groups) {
  groups_ = groups;
  Rebuild();
}

void OverviewChart::SetDarkTheme(bool dark) {
  dark_ = dark;
  Rebuild();
}

void OverviewChart::ApplySettings(const GraphSettings& settings) {
  settings_ = settings;
  Rebuild();
}

QString OverviewChart::HintAt(int index) const {
  if (index < 0 || index >= groups_.size()) return {};
  return ChartHint(groups_[index].label, groups_[index].values);
}

void OverviewChart::Rebuild() {
  // A new chart each time: axes taken out of a chart that is on the screen leave their lines
  // behind. The theme sets every colour; the series get theirs below.
  auto* c = new QChart;
  c->setTheme(dark_ ? QChart::ChartThemeDark : QChart::ChartThemeLight);
  c->legend()->setAlignment(Qt::AlignBottom);
  QAbstractBarSeries* series = settings_.orientation == 0 ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                          : static_cast<QAbstractBarSeries*>(new QBarSeries);
  series->setBarWidth(qBound(0.05, settings_.barWidth / 100.0, 1.0));
  QStringList labels;
  std::array<QBarSet*, 3> sets{};
  for (size_t s = 0; s < 3; ++s) {
    sets[s] = new QBarSet(GraphSeriesTitles()[s]);
    sets[s]->setColor(QColor::fromRgb(settings_.colors[s]));
    sets[s]->setBorderColor(QColor::fromRgb(settings_.colors[s]));
  }
  for (const ChartGroup& g : groups_) {
    labels.append(g.label);
    for (size_t s = 0; s < 3; ++s) sets[s]->append(g.values[s]);
  }
  for (QBarSet* set : sets) {
    connect(set, &QBarSet::hovered, this, [this](bool on, int index) {
      if (on)
        QToolTip::showText(QCursor::pos(), HintAt(index).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
      else
        QToolTip::hideText();
    });
    series->append(set);
  }
  c->addSeries(series);
  auto* categories = new QBarCategoryAxis;
  categories->append(labels);
  auto* values = new QValueAxis;
  values->setLabelFormat(QStringLiteral("%d"));
  if (settings_.orientation == 0) {
    // Horizontal bars: values along the bottom, names on the left.
    c->addAxis(values, Qt::AlignBottom);
    c->addAxis(categories, Qt::AlignLeft);
    values->setLabelsAngle(0);
  } else {
    // Vertical bars: names along the bottom, turned by 90 degrees.
    c->addAxis(categories, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);
    categories->setLabelsAngle(-90);
  }
  series->attachAxis(categories);
  series->attachAxis(values);
  int highest = 0;
  for (const ChartGroup& g : groups_)
    for (int v : g.values) highest = std::max(highest, v);
  // An empty chart keeps a plain axis (nice numbers over an empty range are not defined).
  if (highest > 0) {
    values->setRange(0, highest);
    values->applyNiceNumbers();
  } else {
    values->setRange(0, 1);
    values->setTickCount(2);
  }
  QChart* old = chart();
  setChart(c);
  delete old;
}

}  // namespace vudad
