#include "workbench/overview_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QBarSeries>
#include <QToolTip>
#include <QValueAxis>

namespace vudad {

OverviewChart::OverviewChart(QWidget* parent) : QChartView(parent) {
  setObjectName(QStringLiteral("OverZichtChart"));
  chart()->legend()->setAlignment(Qt::AlignBottom);
  setRenderHint(QPainter::Antialiasing, false);
  Rebuild();
}

void OverviewChart::SetData(const QVector<ChartGroup>& groups) {
  groups_ = groups;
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
  QChart* c = chart();
  c->removeAllSeries();
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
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
  // An empty chart has no range to round: a fixed one keeps the axis quiet.
  if (groups_.isEmpty()) values->setRange(0, 1);
  series->attachAxis(categories);
  series->attachAxis(values);
  if (!groups_.isEmpty()) values->applyNiceNumbers();
}

}  // namespace vudad
