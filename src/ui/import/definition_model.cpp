/*
 * Table model over two lists it holds by value: the definition rows and one proposed field per
 * row. Show replaces both and chooses between a full reset and an in-place update; data answers
 * display and tooltip text per column, plus the field and detail codes of a row in two user roles.
 */
#include "import/definition_model.h"

DefinitionModel::DefinitionModel(QObject* parent) : QAbstractTableModel(parent) {}

void DefinitionModel::Show(const QList<vudad::DefinitionRow>& rows,
                           const QList<vudad::TExcelField>& proposals) {
  // The columns count as the same when the counts match and every row has the same Nr and Name;
  // for example a new meaning for one of five columns keeps all five Nr and Name pairs, so no
  // reset happens and views keep their selection. A different count or name resets, and views drop
  // the selection.
  bool sameColumns = rows.size() == rows_.size();
  for (int i = 0; sameColumns && i < rows.size(); ++i)
    sameColumns = rows[i].Nr == rows_[i].Nr && rows[i].Name == rows_[i].Name;
  if (!sameColumns) {
    beginResetModel();
    rows_ = rows;
    proposals_ = proposals;
    endResetModel();
    return;
  }
  rows_ = rows;
  proposals_ = proposals;
  // Only ColText to ColProposal are announced as changed, since Nr and Name were just found equal;
  // with no rows there is nothing to announce.
  if (!rows_.isEmpty())
    Q_EMIT dataChanged(index(0, ColText), index(int(rows_.size()) - 1, ColProposal));
}

int DefinitionModel::rowCount(const QModelIndex& parent) const {
  // A flat table: valid parents have no children.
  return parent.isValid() ? 0 : int(rows_.size());
}

int DefinitionModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant DefinitionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const vudad::DefinitionRow& r = rows_[index.row()];
  // The code roles are answered for any column of the row, before the role filter below.
  if (role == FieldRole) return int(r.Meaning.Field);
  if (role == DetailsRole) return int(r.Meaning.Details);
  // Tooltips show the same text as the cell, so a cut-off meaning can be read in full.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case ColNr:
      return r.Nr;
    case ColName:
      return r.Name;
    case ColText:
      return r.Text;
    case ColProposal: {
      // value() gives a default-constructed field when proposals_ is shorter than rows_, instead
      // of reading past its end.
      const vudad::TExcelField f = proposals_.value(index.row());
      return f == vudad::exUndefined ? QString() : vudad::ExcelFieldDisplayName(f);
    }
    default:
      return {};
  }
}

QVariant DefinitionModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case ColNr:
      return QStringLiteral("Nr");
    case ColName:
      return QStringLiteral("Excel veld");
    case ColText:
      return QStringLiteral("Inhoud");
    case ColProposal:
      return QStringLiteral("Voorstel");
    default:
      return {};
  }
}
