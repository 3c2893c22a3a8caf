/*
 * Adapts a sparse workbook sheet to Qt's table model by looking up the stored cell for each role
 * only when the view asks for it. The view's 0-based rows and columns become the sheet's 1-based
 * ones. SetSheet swaps the borrowed sheet pointer inside a model reset, so attached views drop
 * every index they held for the old sheet.
 */
#include "import/sheet_model.h"

#include <QFont>

#include "app/ui_colors.h"
#include "workbook/workbook.h"

SheetModel::SheetModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset brackets the swap so that no view reads the old sheet in between. Row numbers are
// 1-based, so a row of 0 never matches a shown row.
void SheetModel::SetSheet(const vudad::Sheet* sheet, int nameRow, int topHeaderRow) {
  beginResetModel();
  sheet_ = sheet;
  nameRow_ = nameRow;
  topHeaderRow_ = topHeaderRow;
  endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !sheet_ ? 0 : sheet_->RowCount();
}

int SheetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !sheet_ ? 0 : sheet_->ColCount();
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
  if (!sheet_ || !index.isValid()) return {};
  // Qt counts from 0 and the sheet from 1: view cell (0,0) is sheet row 1, column 1.
  const int row = index.row() + 1, col = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      // A cell that is absent from the sparse sheet shows empty text and an empty tooltip.
      const vudad::StoredCell* c = sheet_->Find(row, col);
      return c ? sheet_->CellText(*c) : QString();
    }
    case Qt::BackgroundRole: {
      const vudad::StoredCell* c = sheet_->Find(row, col);
      if (!c) return {};
      const std::optional<vudad::Rgb> fill = sheet_->Fill(*c);
      return fill ? QVariant(ToQColor(*fill)) : QVariant();
    }
    case Qt::ForegroundRole: {
      // Text stays readable on every fill colour.
      const vudad::StoredCell* c = sheet_->Find(row, col);
      const std::optional<vudad::Rgb> fill = c ? sheet_->Fill(*c) : std::nullopt;
      if (!fill) return {};
      // A fill with lightness below 128 counts as dark. For example, a fill of lightness 60 gets
      // white text and one of 200 gets black.
      return QVariant(ToQColor(*fill).lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
    }
    case Qt::FontRole:
      // Rows start at 1 here, so a name row or top header row of 0 never makes any row bold.
      if (row == nameRow_ || row == topHeaderRow_) {
        QFont f;
        f.setBold(true);
        return f;
      }
      return {};
    default:
      return {};
  }
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Section 0 becomes ColumnName(1) across and "1" down, in line with the 1-based cells.
  return orientation == Qt::Horizontal ? vudad::ColumnName(section + 1)
                                       : QString::number(section + 1);
}
