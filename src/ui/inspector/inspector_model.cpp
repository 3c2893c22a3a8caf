/*
 * Holds the rows of one akte for the inspector grid in its own AkteView, together with two per-row
 * flag vectors, edited and marked for deletion. SetView resizes both vectors to the row count.
 * SetView and Clear reset the whole model, while colours, picture size, the pencil state and the
 * header only emit dataChanged over the cells they affect. Edits are accepted only in the value
 * column of note rows and are announced through noteEdited, so another object can store them.
 */
#include "inspector/inspector_model.h"

#include <QFont>

#include "inspector/inspector_icons.h"
#include "inspector/inspector_row.h"

namespace vudad {

// The view is held behind a pointer so that the header needs only a forward declaration of
// AkteView.
InspectorModel::InspectorModel(QObject* parent) : QAbstractTableModel(parent), view_(std::make_unique<AkteView>()) {}

InspectorModel::~InspectorModel() = default;

void InspectorModel::SetView(const AkteView& view) {
  beginResetModel();
  *view_ = view;
  // Both flag vectors are rebuilt at the new row count, so marks from an earlier akte never carry
  // over.
  edited_ = QVector<bool>(view_->rows.size(), false);
  deleted_ = QVector<bool>(view_->rows.size(), false);
  endResetModel();
}

void InspectorModel::Clear() { SetView(AkteView()); }

void InspectorModel::SetColors(const InspectorColors& colors) {
  colors_ = colors;
  // This guard matters because with no rows, index(rowCount() - 1, ...) would be invalid.
  if (!view_->rows.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

void InspectorModel::SetImageSize(int size) {
  imageSize_ = size;
  // The range runs from column 5 to column 9, so the value and link columns are refreshed along
  // with the two image columns.
  if (!view_->rows.isEmpty()) Q_EMIT dataChanged(index(0, colImage), index(rowCount() - 1, colRight));
}

void InspectorModel::SetEditing(int row, bool editing) {
  // Rows out of range and rows that are not notes are ignored, so the delegate may call this for
  // any row.
  if (!IsNoteRow(row)) return;
  view_->rows[row].rightImage = editing ? InspectorImage::Pencil : InspectorImage::NoteEdit;
  Q_EMIT dataChanged(index(row, colRight), index(row, colRight));
}

void InspectorModel::MarkForDeletion(int row) {
  if (row < 0 || row >= deleted_.size()) return;
  deleted_[row] = true;
  Q_EMIT dataChanged(index(row, colDelete), index(row, colDelete));
}

QVector<int> InspectorModel::RowsMarkedForDeletion() const {
  QVector<int> rows;
  for (int r = 0; r < deleted_.size(); ++r)
    if (deleted_[r]) rows.append(r);
  return rows;
}

void InspectorModel::HeaderChanged() {
  // Only row 0 is refreshed, across all ten columns.
  if (!view_->rows.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(0, kColumnCount - 1));
}

bool InspectorModel::IsNoteRow(int row) const {
  // The bounds are checked first, so -1 from an empty selection gives false.
  return row >= 0 && row < view_->rows.size() && view_->rows[row].field == notNotitie;
}

int InspectorModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(view_->rows.size());
}

int InspectorModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant InspectorModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= view_->rows.size()) return {};
  const InspectorRow& row = view_->rows[index.row()];
  const int col = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      switch (col) {
        case colField: return int(row.field);
        case colKey: return row.key;
        // value() gives false for a row outside the flag vectors.
        case colEdited: return edited_.value(index.row());
        case colDelete: return deleted_.value(index.row());
        case colCaption: return row.caption;
        case colValue: return row.value;
        case colLink1:
          // Which link columns are filled depends on the link kind. An akte link gives linkPx in
          // column 7 and linkNr in column 8, a web link gives its address in column 7 only, and
          // other rows give nothing.
          if (row.link == RowLink::Akte) return row.linkPx;
          if (row.link == RowLink::Web) return row.url.toString();
          return {};
        case colLink2: return row.link == RowLink::Akte ? QVariant(row.linkNr) : QVariant();
        default: return {};
      }
      return {};
    case Qt::DecorationRole:
      if (col == colImage && row.image != InspectorImage::None)
        return InspectorPixmap(row.image, colors_.blackText, imageSize_);
      if (col == colRight && row.rightImage != InspectorImage::None)
        return InspectorPixmap(row.rightImage, colors_.blackText, imageSize_);
      return {};
    case Qt::BackgroundRole:
      if (row.grey && colors_.grayBack.isValid()) return colors_.grayBack;
      return {};
    case Qt::ForegroundRole:
      // Every column except the value uses the plain text colour, or the view's default if that
      // colour is invalid. For the value, the first match wins: link, then silver, then blue, then
      // plain.
      if (col != colValue) return colors_.blackText.isValid() ? QVariant(colors_.blackText) : QVariant();
      if (row.link != RowLink::None) return colors_.linkText;
      if (row.silver) return colors_.silverText;
      if (row.blue) return colors_.blueText;
      return colors_.blackText.isValid() ? QVariant(colors_.blackText) : QVariant();
    case Qt::FontRole:
      if (col == colValue && row.link != RowLink::None) {
        QFont f;
        f.setUnderline(true);
        return f;
      }
      return {};
    case Qt::ToolTipRole:
      if ((col == colImage || col == colCaption) && !row.hint.isEmpty()) return row.hint;
      return {};
    case Qt::TextAlignmentRole:
      return int(Qt::AlignLeft | Qt::AlignTop);
    default:
      return {};
  }
}

bool InspectorModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only EditRole writes to the value column of a note row are accepted; anything else returns
  // false.
  if (role != Qt::EditRole || index.column() != colValue || !IsNoteRow(index.row())) return false;
  const QString text = value.toString();
  // An unchanged text returns false, so closing the editor without a change neither sets the
  // edited flag nor emits noteEdited.
  if (text == view_->rows[index.row()].value) return false;
  view_->rows[index.row()].value = text;
  edited_[index.row()] = true;
  Q_EMIT dataChanged(index, index);
  Q_EMIT noteEdited(index.row(), text);
  return true;
}

Qt::ItemFlags InspectorModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Even when flags allow editing, the inspector grid uses NoEditTriggers, so editing starts only
  // through explicit edit() calls.
  if (editable_ && index.column() == colValue && IsNoteRow(index.row())) f |= Qt::ItemIsEditable;
  return f;
}

}  // namespace vudad
