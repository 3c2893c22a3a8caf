#pragma once
// The definition grid of the "Excel bestand" page: one row per column with its number, its
// name, the meaning the user gave it and the meaning proposed from its name. The field and
// detail codes of a row are its data in FieldRole and DetailsRole.

#include <QAbstractTableModel>
#include <QList>

#include "import/excel_definition.h"

class DefinitionModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColNr, ColName, ColText, ColProposal, ColumnCount };
  static constexpr int FieldRole = Qt::UserRole;
  static constexpr int DetailsRole = Qt::UserRole + 1;

  explicit DefinitionModel(QObject* parent = nullptr);

  // Shows these rows; `proposals` holds the automatic meaning of each column. Rows of the same
  // columns as shown are updated in place, so that the selection stays.
  void Show(const QList<vudad::DefinitionRow>& rows, const QList<vudad::TExcelField>& proposals);
  const QList<vudad::DefinitionRow>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QList<vudad::DefinitionRow> rows_;
  QList<vudad::TExcelField> proposals_;
};
