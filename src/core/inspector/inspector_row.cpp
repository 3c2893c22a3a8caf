/*
 * Implements AkteView's queries on its row list, the icon names of the inspector pictures and the
 * selection toggle. A header, when present, is row 0 and is known by its field being a record
 * type's header field; Table, IsSelected and ToggleSelection rely on that. The selection is kept
 * twice, as the Check picture on the header and in state.selected, and ToggleSelection sets both.
 */
#include "inspector/inspector_row.h"

#include "model/record_type.h"

namespace vudad {

namespace {

bool IsHeaderField(TAkteField f) {
  switch (f) {
    case gebHoofd: case huwHoofd: case ovlHoofd: case dpnHoofd: case trwHoofd: case begHoofd:
    case rbrHoofd: case bprHoofd:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString InspectorImageName(InspectorImage image) {
  switch (image) {
    case InspectorImage::None: return {};
    case InspectorImage::Male: return QStringLiteral("man");
    case InspectorImage::Female: return QStringLiteral("vrouw");
    case InspectorImage::Person: return QStringLiteral("account");
    case InspectorImage::Check: return QStringLiteral("checkbox-marked-outline");
    case InspectorImage::FamilySearch: return QStringLiteral("familysearch");
    case InspectorImage::StateArchives: return QStringLiteral("rijksarchief");
    case InspectorImage::NoteEdit: return QStringLiteral("note-edit-outline");
    case InspectorImage::Added: return QStringLiteral("file-plus");
    case InspectorImage::Corrected: return QStringLiteral("fountain-pen-tip");
    case InspectorImage::Pencil: return QStringLiteral("pencil");
  }
  return {};
}

int AkteView::Table() const {
  if (rows.isEmpty() || !IsHeaderField(rows.first().field)) return -99;
  // The header's key is the akte ID, from which AkteTypeOfID derives the record type.
  return AkteTypeOfID(int(rows.first().key));
}

bool AkteView::IsSelected() const {
  return !rows.isEmpty() && IsHeaderField(rows.first().field) &&
         rows.first().image == InspectorImage::Check;
}

int AkteView::RowOfField(TAkteField field) const {
  // A linear search; with repeated fields the first row wins.
  for (int r = 0; r < rows.size(); ++r)
    if (rows[r].field == field) return r;
  return -1;
}

QString AkteView::FieldValueStr(TAkteField field) const {
  const int r = RowOfField(field);
  return r < 0 ? QString() : rows[r].value;
}

QString AkteView::GenderValueStr() const {
  QString gender = QStringLiteral("?");
  // Later gender pictures overwrite earlier ones, so the last one found decides.
  for (const InspectorRow& row : rows) {
    if (row.image == InspectorImage::Male) gender = QStringLiteral("m");
    else if (row.image == InspectorImage::Female) gender = QStringLiteral("v");
    else if (row.image == InspectorImage::Person) gender = QStringLiteral("?");
  }
  return gender;
}

QVector<int> AkteView::NoteIDs() const {
  QVector<int> ids;
  for (const InspectorRow& row : rows)
    if (row.field == notNotitie) ids.append(int(row.key));
  return ids;
}

bool ToggleSelection(AkteView& view) {
  // Without a header nothing changes.
  if (view.Table() == -99) return false;
  InspectorRow& header = view.rows.first();
  // Any picture other than Check counts as unselected, so selecting replaces it with Check and
  // deselecting clears it to None.
  const bool selected = header.image != InspectorImage::Check;
  header.image = selected ? InspectorImage::Check : InspectorImage::None;
  view.state.selected = selected;
  return selected;
}

}  // namespace vudad
