#pragma once
// The cells of a workbook sheet for a QTableView: the shown texts, the fill colours as
// background, the row of column names and of top headers in bold. Reads the sparse sheet
// as the view asks, so that large sheets cost nothing extra.

#include <QAbstractTableModel>

namespace vudad {
class Sheet;
}

class SheetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit SheetModel(QObject* parent = nullptr);

  // Shows `sheet` (nullptr: nothing). Rows `nameRow` and `topHeaderRow` (1-based, 0 none) are
  // shown in bold. The sheet must stay alive until it is replaced.
  void SetSheet(const vudad::Sheet* sheet, int nameRow = 0, int topHeaderRow = 0);
  const vudad::Sheet* CurrentSheet() const { return sheet_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Column letters across, row numbers down.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const vudad::Sheet* sheet_ = nullptr;
  int nameRow_ = 0;
  int topHeaderRow_ = 0;
};
