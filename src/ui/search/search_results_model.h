#pragma once
// The table model of a result grid ("Nieuwe resultaten" or "Opgeborgen selecties"): shows the
// rows the core keeps (eleven columns by position, the mark as a tick box), passes a changed mark
// back, and shows the ranks of the columns chosen for sorting in their headers.

#include <QAbstractTableModel>
#include <QList>

namespace vudad {

struct SearchResultRow;
class SortKeys;

class SearchResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  SearchResultsModel(QList<SearchResultRow>& rows, QObject* parent = nullptr);

  // Call before the core changes the rows and after it did.
  void BeginChange() { beginResetModel(); }
  void EndChange() { endResetModel(); }
  // The marks changed (all rows).
  void MarksChanged();
  // With the dark theme the texts of the columns from "Gemeente" on are drawn near-white.
  void SetDarkTheme(bool dark);
  // The sort keys whose ranks the headers show (bold, "Naam (1)"); null for none.
  void SetSortKeys(const SortKeys* keys);
  void HeadersChanged();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QList<SearchResultRow>& rows_;
  const SortKeys* keys_ = nullptr;
  bool dark_ = false;
};

}  // namespace vudad
