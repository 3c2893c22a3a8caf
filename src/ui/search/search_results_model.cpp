/*
 * Shows a list of result rows that the model holds by reference: the caller owns the rows, and the
 * model only reads them and flips their marks. Any change to the list itself must be framed by
 * BeginChange and EndChange so the views reset. The mark column carries only a check state, plus a
 * lighter background in the dark theme. The other columns show the row's ID, date or text, and the
 * headers take their captions from the sort keys when those are set.
 */
#include "search/search_results_model.h"

#include <QColor>
#include <QFont>

#include "results/result_sort.h"
#include "search/search_results.h"

namespace vudad {

SearchResultsModel::SearchResultsModel(QList<SearchResultRow>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

void SearchResultsModel::MarksChanged() {
  // Only the mark column is announced. An empty list is skipped because its range would have no
  // valid first or last index.
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, rcSel), index(rowCount() - 1, rcSel), {Qt::CheckStateRole});
}

void SearchResultsModel::SetDarkTheme(bool dark) {
  if (dark == dark_) return;
  dark_ = dark;
  // The whole width is announced because the dark theme changes the background of the mark column
  // and the text colour of the later columns.
  if (rowCount() > 0)
    Q_EMIT dataChanged(index(0, rcSel), index(rowCount() - 1, kResultColumnCount - 1), {Qt::ForegroundRole, Qt::BackgroundRole});
}

void SearchResultsModel::SetSortKeys(const SortKeys* keys) {
  keys_ = keys;
  HeadersChanged();
}

void SearchResultsModel::HeadersChanged() { Q_EMIT headerDataChanged(Qt::Horizontal, 0, kResultColumnCount - 1); }

int SearchResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int SearchResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kResultColumnCount; }

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
  // An index past the end of the shared list yields nothing instead of reading out of range.
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const SearchResultRow& row = rows_[index.row()];
  if (index.column() == rcSel) {
    if (role == Qt::CheckStateRole) return int(row.sel ? Qt::Checked : Qt::Unchecked);
    // The tick boxes of the dark palette are as dark as the grid: a lighter cell shows them.
    if (role == Qt::BackgroundRole && dark_) return QColor(72, 72, 76);
    return {};
  }
  if (role == Qt::ForegroundRole && dark_ && index.column() >= rcGemeente) return QColor(0xFE, 0xFE, 0xFE);
  if (role == Qt::DisplayRole) {
    if (index.column() == rcID) return row.id;
    if (index.column() == rcDatum) return row.datum;
    return row.Text(index.column());
  }
  return {};
}

bool SearchResultsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != rcSel || role != Qt::CheckStateRole || index.row() >= rows_.size())
    return false;
  // Any value other than Qt::Checked clears the mark, so a partial check counts as unchecked.
  rows_[index.row()].sel = value.toInt() == int(Qt::Checked);
  Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags SearchResultsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.column() == rcSel) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    // With sort keys set, the caption comes from them, which can include the rank; otherwise it is
    // the plain column caption.
    if (role == Qt::DisplayRole) return keys_ ? keys_->Header(section) : ResultColumnHeader(section);
    // A header turns bold only when its column has a rank above zero, that is, when it is chosen
    // for sorting.
    if (role == Qt::FontRole && keys_ && keys_->Rank(section) > 0) {
      QFont f;
      f.setBold(true);
      return f;
    }
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace vudad
