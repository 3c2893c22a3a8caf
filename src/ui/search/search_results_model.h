#pragma once
// The table model of "Nieuwe resultaten": shows the rows of the core's SearchResults (eleven
// columns by position, the mark as a tick box) and passes a changed mark back.

#include <QAbstractTableModel>

namespace vudad {

class SearchResults;

class SearchResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  SearchResultsModel(SearchResults& results, QObject* parent = nullptr);

  // Call before the core changes the rows and after it did.
  void BeginChange() { beginResetModel(); }
  void EndChange() { endResetModel(); }
  // With the dark theme the texts of the columns from "Gemeente" on are drawn near-white.
  void SetDarkTheme(bool dark);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  SearchResults& results_;
  bool dark_ = false;
};

}  // namespace vudad
