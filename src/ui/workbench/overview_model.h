#pragma once
// The table model of the work bench's overview grid: shows the rows the core computed (text,
// tick box, icons, bold opened rows, child-row colours) and passes ticks back.

#include <QAbstractTableModel>

namespace vudad {

class OverviewGrid;

class OverviewModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  OverviewModel(OverviewGrid& grid, QObject* parent = nullptr);

  // Shows the grid's current rows (after any change in the core).
  void Reload();
  // The child-row colours of the dark or light theme.
  void SetDarkTheme(bool dark);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 Q_SIGNALS:
  // A tick box changed.
  void ticksChanged();

 private:
  OverviewGrid& grid_;
  bool dark_ = false;
};

}  // namespace vudad
