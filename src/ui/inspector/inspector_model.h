#pragma once
// The table model of the record inspector's grid: the rows of one akte as the core built them,
// in ten columns of which the window shows the caption (4), the image (5), the value (6) and
// the right-hand image (9); the others hold the row's field code (0), key (1), edited and
// to-be-deleted flags (2, 3) and its link data (7, 8).

#include <QAbstractTableModel>
#include <QColor>
#include <QVector>
#include <memory>

namespace vudad {

// Kept out of this header: the column numbering of the rows shares names with other grids'
// columns, and every window header is compiled together with the others.
struct AkteView;

// The colours of the grid in the light or dark theme.
struct InspectorColors {
  QColor grayBack;   // archive row and separators
  QColor blackText;  // plain text
  QColor blueText;   // surnames
  QColor linkText;   // values that open something
  QColor silverText; // the header's "click here" text
};

class InspectorModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { colField = 0, colKey, colEdited, colDelete, colCaption, colImage, colValue, colLink1, colLink2, colRight };
  static constexpr int kColumnCount = 10;

  explicit InspectorModel(QObject* parent = nullptr);
  ~InspectorModel() override;

  // Shows the rows of `view` (edited and deletion flags cleared).
  void SetView(const AkteView& view);
  const AkteView& view() const { return *view_; }
  AkteView& view() { return *view_; }
  void Clear();

  void SetColors(const InspectorColors& colors);
  const InspectorColors& colors() const { return colors_; }
  // The size of the pictures in pixels.
  void SetImageSize(int size);
  int imageSize() const { return imageSize_; }
  // Lets the value of note rows be edited.
  void SetEditable(bool editable) { editable_ = editable; }

  // A note row is being edited: its right-hand picture becomes the pencil and back.
  void SetEditing(int row, bool editing);
  // Marks a row for deletion; the flag of column 3.
  void MarkForDeletion(int row);
  QVector<int> RowsMarkedForDeletion() const;
  // The first row and its picture changed (selection toggled).
  void HeaderChanged();
  bool IsNoteRow(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 Q_SIGNALS:
  // The person finished editing a note with a changed text.
  void noteEdited(int row, const QString& text);

 private:
  std::unique_ptr<AkteView> view_;
  QVector<bool> edited_;
  QVector<bool> deleted_;
  InspectorColors colors_;
  int imageSize_ = 16;
  bool editable_ = true;
};

}  // namespace vudad
