/*
 * Shows the rows of an OverviewGrid, which owns them. The model keeps no copy and reads
 * grid_.rows() on every call, so Reload must run after the grid changes its rows. Ticks flow back
 * through setData into the grid's SetTicked and are announced by ticksChanged. The glyph and kind
 * icons come from OverviewIcon by name. Header captions, header icons and header alignment come
 * from the grid's data().
 */
#include "workbench/overview_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "workbench/overview_grid.h"
#include "workbench/overview_icons.h"

namespace vudad {

OverviewModel::OverviewModel(OverviewGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

// The reset pair is empty because the rows have already changed in the grid; it only makes the
// views drop and re-read every cell.
void OverviewModel::Reload() {
  beginResetModel();
  endResetModel();
}

void OverviewModel::SetDarkTheme(bool dark) {
  dark_ = dark;
  // A full reset is used because the background of every row depends on the theme.
  Reload();
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(grid_.rows().size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kOverviewColumnCount; }

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= grid_.rows().size()) return {};
  const OverviewRow& r = grid_.rows()[index.row()];
  const int col = index.column();
  switch (role) {
    case Qt::DisplayRole:
      switch (col) {
        case colID: return r.id;
        case colName: return r.name;
        case colBegin: return r.begin;
        case colEnd: return r.end;
        case colCount: return r.count;
        case colDate: return r.date;
        case colIdType: return r.idType;
        default: return {};
      }
    case Qt::CheckStateRole:
      if (col == colSel) return r.ticked ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::DecorationRole:
      // An empty name gives no icon at all, and OverviewIcon itself gives an empty icon for an
      // unknown name.
      if (col == colGlyph && !r.glyph.isEmpty()) return OverviewIcon(r.glyph);
      if (col == colIcon && !r.icon.isEmpty()) return OverviewIcon(r.icon);
      return {};
    case Qt::FontRole:
      // Bold text and the level background both cover only the columns from the glyph to the date,
      // never the tick column.
      if (r.bold && col >= colGlyph && col <= colDate) {
        QFont f;
        f.setBold(true);
        return f;
      }
      return {};
    case Qt::BackgroundRole:
      // RowBackground can return no colour for a level, and then the view's default background
      // stays.
      if (const auto rgb = RowBackground(r.level, dark_); rgb && col >= colGlyph && col <= colDate)
        return QBrush(QColor::fromRgb(*rgb));
      return {};
    case Qt::TextAlignmentRole:
      // The count is right-aligned in every view except gvTafel, where it is left-aligned like
      // text.
      if (col == colID || col == colBegin || col == colEnd || (col == colCount && grid_.view() != gvTafel))
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
  }
}

bool OverviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != colSel || role != Qt::CheckStateRole) return false;
  grid_.SetTicked(index.row(), value.toInt() == Qt::Checked);
  Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
  // After the tick is stored in the grid, the cell repaints, and ticksChanged tells listeners that
  // the set of ticked rows changed.
  Q_EMIT ticksChanged();
  return true;
}

Qt::ItemFlags OverviewModel::flags(const QModelIndex& index) const {
  // The flags are built from scratch rather than taken from the base class, so no cell is editable
  // and only the tick column is checkable.
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == colSel) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Sections out of range give nothing, which keeps the size_t lookups into headers and
  // rightAligned below within bounds.
  if (orientation != Qt::Horizontal || section < 0 || section >= kOverviewColumnCount) return {};
  const OverviewRows& d = grid_.data();
  switch (role) {
    case Qt::DisplayRole: return d.headers[size_t(section)];
    case Qt::ToolTipRole:
      // The narrow columns without a caption say what they are for.
      switch (section) {
        case colSel: return QStringLiteral("Selectie: vink rijen aan om ze te verwijderen of te exporteren");
        case colGlyph:
          return grid_.view() == gvTafel ? QStringLiteral("Soort tafel")
                                         : QStringLiteral("Openen of sluiten: klik om de gegevens eronder te tonen");
        case colIcon: return QStringLiteral("Soort akten");
        // Columns with a caption use that caption, trimmed, as their tooltip.
        default: return d.headers[size_t(section)].trimmed();
      }
    case Qt::DecorationRole:
      if (section == colGlyph && !d.glyphHeader.isEmpty()) return OverviewIcon(d.glyphHeader);
      if (section == colIcon && !d.iconHeader.isEmpty()) return OverviewIcon(d.iconHeader);
      return {};
    case Qt::TextAlignmentRole:
      // Each header is aligned per column as the grid's data specifies, always centred vertically.
      return int((d.rightAligned[size_t(section)] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default: return {};
  }
}

}  // namespace vudad
