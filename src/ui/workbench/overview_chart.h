#pragma once
// The overview's bar chart (OverZichtChart): three bars per municipality — births and
// baptisms, marriages, deaths and burials — in the colours, orientation and bar width of the
// graph settings, with a hint over every bar.

#include <QChartView>
#include <QVector>

#include "workbench/graph_settings.h"
#include "workbench/overview_tree.h"

namespace vudad {

class OverviewChart : public QChartView {
  Q_OBJECT

 public:
  explicit OverviewChart(QWidget* parent = nullptr);

  // Draws these groups (an empty list clears the chart).
  void SetData(const QVector<ChartGroup>& groups);
  // Colours, orientation (0 horizontal, 1 vertical) and bar width; redraws.
  void ApplySettings(const GraphSettings& settings);
  // Background, axes and texts of the dark or the light theme.
  void SetDarkTheme(bool dark);
  const QVector<ChartGroup>& Data() const { return groups_; }
  // The hint of the bar group at `index` (as shown while the cursor is over it).
  QString HintAt(int index) const;

 private:
  void Rebuild();

  QVector<ChartGroup> groups_;
  GraphSettings settings_;
  bool dark_ = false;
};

}  // namespace vudad
