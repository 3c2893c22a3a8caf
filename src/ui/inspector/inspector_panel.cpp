/*
 * Shows one akte in a table view over an InspectorModel, with in-place note editing, link
 * following, copying and selection toggling. ShowAkte, ShowAkteByNumber and Refresh fetch an
 * AkteView from the session, reset the model and size the columns. The two Show methods first call
 * UpdateAkte, so notes marked for deletion are removed before a new view is built. Mouse input
 * reaches the panel through an event filter on the grid's viewport. Note edits go from the
 * delegate to the model's noteEdited signal, are stored, and trigger a queued Refresh.
 */
#include "inspector/inspector_panel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTime>
#include <QToolTip>
#include <QVBoxLayout>
#include <climits>

#include "base/user_port.h"
#include "inspector/akte_inspector.h"
#include "inspector/akte_notes.h"
#include "inspector/akte_text.h"
#include "inspector/inspector_model.h"
#include "inspector/web_address.h"
#include "session/session.h"

namespace vudad {

namespace {

// These sizes are pixels at 96 dots per inch and are scaled by logicalDpiY()/96. For example, 150
// becomes 225 at 144 dpi.
constexpr int kCaptionWidth = 150;  // at 96 dots per inch
constexpr int kRowHeight = 16;
constexpr int kImageSize = 16;

// Edits a note in place: the row shows the pencil while its editor is open; Ctrl+D and
// Ctrl+T put today's date or the time into the text.
class NoteDelegate : public QStyledItemDelegate {
 public:
  NoteDelegate(InspectorModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // The delegate filters its own editor's key presses to catch Ctrl+D and Ctrl+T. The const_cast
    // is needed because createEditor is const.
    editor->installEventFilter(const_cast<NoteDelegate*>(this));
    (void)option;
    // The field is mutable for the same reason. It remembers which row got the pencil, so
    // destroyEditor can put the note picture back on that row.
    editingRow_ = index.row();
    model_->SetEditing(index.row(), true);
    return editor;
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    // A value of -1 means no editor of this delegate is open.
    if (editingRow_ >= 0) model_->SetEditing(editingRow_, false);
    editingRow_ = -1;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      auto* edit = qobject_cast<QLineEdit*>(watched);
      // The modifiers must be exactly Ctrl, so Ctrl+Shift+D passes through to the line edit.
      if (edit && key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_D || key->key() == Qt::Key_T)) {
        edit->insert(key->key() == Qt::Key_D ? NoteDateText(QDate::currentDate())
                                             : QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        // Returning true swallows the key, so the line edit never types the letter.
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }

 private:
  InspectorModel* model_;
  mutable int editingRow_ = -1;
};

}  // namespace

InspectorPanel::InspectorPanel(Session& session, UserPort& port, QWidget* parent)
    : QWidget(parent), session_(session), port_(port) {
  setObjectName(QStringLiteral("InspectorPanel"));
  // This hook can be replaced. OpenRow calls it only with an address that StrictWebUrl accepted.
  openUrl_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  model_ = new InspectorModel(this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("AkteGrid"));
  grid_->setModel(model_);
  // Only the value column gets the note delegate; the other columns use the default one.
  grid_->setItemDelegateForColumn(InspectorModel::colValue, new NoteDelegate(model_, grid_));
  // Only caption, image, value and right-hand image stay visible, but the hidden columns still
  // answer the model's roles.
  for (const int hidden : {InspectorModel::colField, InspectorModel::colKey, InspectorModel::colEdited,
                           InspectorModel::colDelete, InspectorModel::colLink1, InspectorModel::colLink2})
    grid_->setColumnHidden(hidden, true);
  grid_->horizontalHeader()->hide();
  // The image columns are narrower than a header's own minimum.
  grid_->horizontalHeader()->setMinimumSectionSize(1);
  grid_->verticalHeader()->hide();
  grid_->setShowGrid(false);
  grid_->setWordWrap(true);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // With no edit triggers, editing starts only when Clicked hits a note row or AddNote opens the
  // new note, both through grid_->edit.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A scroll bar that comes and goes with the rows would change the value column's width
  // after the rows were sized to it.
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Mouse tracking lets the filter see moves with no button pressed, which the hand cursor and the
  // web tooltip need.
  grid_->viewport()->setMouseTracking(true);
  grid_->viewport()->installEventFilter(this);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, &InspectorPanel::ContextMenu);
  connect(model_, &InspectorModel::noteEdited, this, [this](int row, const QString& text) {
    // A note row's key is its notitie ID. rows.value() gives a default row when the index is out
    // of range.
    const int notID = int(model_->view().rows.value(row).key);
    if (UpdateNotitie(port_, session_.db(), notID, text).ok())
      // Rebuilt after the editor has closed.
      QMetaObject::invokeMethod(this, &InspectorPanel::Refresh, Qt::QueuedConnection);
  });

  auto* copy = new QAction(QStringLiteral("Dit veld kopiëren naar het prikbord"), this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &InspectorPanel::CopyField);
  addAction(copy);
  auto* copyAll = new QAction(QStringLiteral("Alles  kopiëren naar het prikbord"), this);
  copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  copyAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copyAll, &QAction::triggered, this, &InspectorPanel::CopyAll);
  addAction(copyAll);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
  // A logical dpi of 0 or less falls back to 96.
  const int scale = logicalDpiY() > 0 ? logicalDpiY() : 96;
  model_->SetImageSize(kImageSize * scale / 96);
  grid_->verticalHeader()->setMinimumSectionSize(kRowHeight * scale / 96);
  // Rows are at least the scaled 16 pixels, or the font height plus 2 when that is larger.
  grid_->verticalHeader()->setDefaultSectionSize(std::max(kRowHeight * scale / 96, fontMetrics().height() + 2));
  // A window background with lightness below 128 counts as a dark theme.
  dark_ = palette().color(QPalette::Window).lightness() < 128;
  ApplyColors();
}

InspectorPanel::~InspectorPanel() = default;

void InspectorPanel::SetOptions(const InspectorOptions& options) {
  // canSelect and showDSG keep the panel's own values; every other option comes from `options`.
  const bool canSelect = options_.canSelect, showDSG = options_.showDSG;
  options_ = options;
  options_.canSelect = canSelect;
  options_.showDSG = showDSG;
}

void InspectorPanel::SetCanSelect(bool canSelect) { options_.canSelect = canSelect; }

const AkteView& InspectorPanel::view() const { return model_->view(); }

void InspectorPanel::SetDarkTheme(bool dark) {
  // Once a theme is set explicitly, later palette changes no longer override dark_.
  followPalette_ = false;
  dark_ = dark;
  ApplyColors();
}

void InspectorPanel::ApplyColors() {
  const QPalette p = palette();
  InspectorColors c;
  c.grayBack = p.color(QPalette::Button);
  c.blackText = p.color(QPalette::WindowText);
  c.blueText = dark_ ? QColor(Qt::yellow) : QColor(0, 0, 255);
  c.linkText = dark_ ? QColor(0xA6, 0xCA, 0xF0) : QColor(0, 0, 255);
  c.silverText = dark_ ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0xC0, 0xC0);
  model_->SetColors(c);
}

void InspectorPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && followPalette_) {
    dark_ = palette().color(QPalette::Window).lightness() < 128;
    ApplyColors();
  }
}

bool InspectorPanel::ShowAkte(qint64 id) {
  UpdateAkte();
  AkteView view;
  // An ID outside the int range skips the lookup and reports this error instead.
  Status status = Status::Error(1, QStringLiteral("De gegevens konden niet worden gelocaliseerd."));
  if (id >= INT_MIN && id <= INT_MAX) status = AkteInfo(port_, session_, int(id), false, options_, view);
  else status = status.Report(port_);
  model_->SetView(view);
  // An empty view asks the dock to hide and returns false, whatever the status was.
  if (view.IsEmpty()) {
    Q_EMIT closeRequested();
    return false;
  }
  ResizeColumns();
  grid_->scrollToTop();
  Q_EMIT akteShown(view.state.akteID);
  // A non-empty view is shown even when the status failed; the return value then is false.
  return status.ok();
}

bool InspectorPanel::ShowAkteByNumber(int aktePx, qint64 akteNr) {
  UpdateAkte();
  AkteView view;
  const Status status = AkteInfoByNumber(port_, session_, aktePx, akteNr, false, options_, view);
  model_->SetView(view);
  if (view.IsEmpty()) {
    Q_EMIT closeRequested();
    return false;
  }
  ResizeColumns();
  grid_->scrollToTop();
  Q_EMIT akteShown(view.state.akteID);
  return status.ok();
}

void InspectorPanel::Refresh() {
  if (model_->view().IsEmpty()) return;
  const int current = SelectedRow();
  // RefreshAkte works on a copy of the current view. Its status is ignored, and whatever view
  // results is shown.
  AkteView view = model_->view();
  (void)RefreshAkte(port_, session_, options_, view);
  model_->SetView(view);
  ResizeColumns();
  // The selection is restored by row number, so it may land on another field if the rows moved.
  if (current >= 0 && current < model_->rowCount()) grid_->selectRow(current);
}

void InspectorPanel::Clear() {
  // Emptying the model closes an open editor too.
  model_->Clear();
  QToolTip::hideText();
}

void InspectorPanel::AddNote() {
  const Result<int> added = AddNotitie(port_, session_.db(), model_->view());
  if (!added.ok()) return;
  // The ID from AddNotitie is matched against the note rows' keys after the refresh, and the first
  // match is opened for editing.
  const int id = *added;
  Refresh();
  // The new note is edited at once.
  for (int r = 0; r < model_->rowCount(); ++r) {
    if (model_->IsNoteRow(r) && model_->view().rows[r].key == id) {
      grid_->selectRow(r);
      grid_->edit(model_->index(r, InspectorModel::colValue));
      break;
    }
  }
}

void InspectorPanel::AddDatedNote(const QString& text) {
  if (AddjdNotitie(port_, session_.db(), model_->view(), text, QDate::currentDate()).ok()) Refresh();
}

void InspectorPanel::DeleteSelectedNote() {
  const int row = SelectedRow();
  if (!model_->IsNoteRow(row)) return;
  // The row is marked first because UpdateAkte deletes only marked note rows.
  model_->MarkForDeletion(row);
  UpdateAkte();
  Refresh();
}

void InspectorPanel::UpdateAkte() {
  QVector<int> ids;
  for (const int row : model_->RowsMarkedForDeletion())
    if (model_->IsNoteRow(row)) ids.append(int(model_->view().rows[row].key));
  if (ids.isEmpty()) return;
  // A failure leaves the rows marked, to be stored with the next change.
  (void)DeleteNotities(port_, session_.db(), ids);
}

void InspectorPanel::CopyField() {
  const int row = SelectedRow();
  // Nothing is copied when no row is selected or the row's field is errUnknown.
  if (row < 0 || model_->view().rows[row].field == errUnknown) return;
  QGuiApplication::clipboard()->setText(model_->view().rows[row].value);
}

void InspectorPanel::CopyAll() {
  if (!model_->view().IsEmpty()) QGuiApplication::clipboard()->setText(AkteToClipboard(model_->view()));
}

int InspectorPanel::SelectedRow() const {
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void InspectorPanel::ResizeColumns() {
  // Row heights change with the value column's width and the viewport's resize events come
  // back here: once at a time.
  if (resizing_) return;
  resizing_ = true;
  const int scale = logicalDpiY() > 0 ? logicalDpiY() : 96;
  const int caption = kCaptionWidth * scale / 96;
  // Each image column is the picture size plus 2, and never less than 20 pixels.
  const int image = std::max(20, model_->imageSize() + 2);
  grid_->setColumnWidth(InspectorModel::colCaption, caption);
  grid_->setColumnWidth(InspectorModel::colImage, image);
  grid_->setColumnWidth(InspectorModel::colRight, image);
  // The value column takes what is left of the viewport, with a floor of 60. For example, a
  // 500-pixel viewport at 96 dpi gives 500 - 150 - 20 - 40 - 5 = 285.
  const int value = grid_->viewport()->width() - caption - image - 2 * image - 5;
  grid_->setColumnWidth(InspectorModel::colValue, std::max(60, value));
  grid_->resizeRowsToContents();
  resizing_ = false;
}

int InspectorPanel::ActiveRowAt(const QPoint& pos) const {
  const QModelIndex index = grid_->indexAt(pos);
  if (!index.isValid() || index.column() != InspectorModel::colValue) return -1;
  const InspectorRow& row = model_->view().rows[index.row()];
  if (row.link == RowLink::None || row.value.isEmpty()) return -1;
  // Only the drawn text counts, from the column's left edge to its end plus 2 pixels.
  const QRect cell = grid_->visualRect(index);
  // The margin is the style's focus-frame margin plus 1. The text is measured with an underlined
  // font, matching how link values are drawn.
  const int margin = grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
  QFont font = grid_->font();
  font.setUnderline(true);
  const QRect text = QFontMetrics(font).boundingRect(cell.adjusted(margin, 0, -margin, 0),
                                                     int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), row.value);
  // A point counts as a hit only within the cell's left edge and no more than 2 pixels past the
  // wrapped text's right and bottom edges.
  if (pos.x() < cell.left() || pos.x() > text.right() + 2 || pos.y() > text.bottom() + 2) return -1;
  return index.row();
}

bool InspectorPanel::eventFilter(QObject* watched, QEvent* event) {
  // The viewport's own events are handled here; events of other objects go to the base class.
  if (watched != grid_->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      // The value column takes the width the viewport has now.
      ResizeColumns();
      break;
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const int row = ActiveRowAt(mouse->position().toPoint());
      if (row >= 0) {
        grid_->viewport()->setCursor(Qt::PointingHandCursor);
        const InspectorRow& r = model_->view().rows[row];
        if (r.link == RowLink::Web) {
          // Only web links get a tooltip, showing the address 10 pixels right of and 30 pixels
          // above the pointer.
          QToolTip::showText(mouse->globalPosition().toPoint() + QPoint(10, -30), r.url.toString(), grid_->viewport());
          hintShown_ = true;
        }
      } else {
        grid_->viewport()->unsetCursor();
        // hintShown_ ensures this only hides a tooltip that the panel itself showed.
        if (hintShown_) QToolTip::hideText();
        hintShown_ = false;
      }
      break;
    }
    case QEvent::Leave:
      grid_->viewport()->unsetCursor();
      if (hintShown_) QToolTip::hideText();
      hintShown_ = false;
      break;
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) Clicked(mouse->position().toPoint());
      break;
    }
    default:
      break;
  }
  // Events are never consumed, so the view still handles the same mouse events itself.
  return QWidget::eventFilter(watched, event);
}

void InspectorPanel::Clicked(const QPoint& pos) {
  const QModelIndex index = grid_->indexAt(pos);
  if (!index.isValid()) return;
  AkteView& view = model_->view();
  // When the view allows selection, a click on row 0 or 1 toggles the akte's selection and takes
  // precedence over links and notes.
  if (view.canSelect && index.row() <= 1) {
    const bool selected = ToggleSelection(view);
    model_->HeaderChanged();
    Q_EMIT selectionToggled(view.state.akteID, selected);
    return;
  }
  if (const int row = ActiveRowAt(pos); row >= 0) {
    OpenRow(row);
    return;
  }
  // A click elsewhere in a note row opens that row's editor.
  if (model_->IsNoteRow(index.row())) grid_->edit(model_->index(index.row(), InspectorModel::colValue));
}

void InspectorPanel::OpenRow(int row) {
  // The row is copied because ShowAkteByNumber replaces the view the row came from. An
  // out-of-range index gives a default row, whose link is None.
  const InspectorRow r = model_->view().rows.value(row);
  switch (r.link) {
    case RowLink::Akte:
      ShowAkteByNumber(r.linkPx, r.linkNr);
      break;
    case RowLink::Image:
      Q_EMIT imageRequested();
      break;
    case RowLink::Web: {
      // Only a checked http or https address ever reaches the system.
      const QUrl url = StrictWebUrl(r.url.toString());
      // When StrictWebUrl returns an invalid URL, nothing is opened.
      if (url.isValid() && openUrl_) openUrl_(url);
      break;
    }
    case RowLink::None:
      break;
  }
}

void InspectorPanel::ContextMenu(const QPoint& pos) {
  const AkteView& view = model_->view();
  if (view.IsEmpty()) return;
  const QModelIndex index = grid_->indexAt(pos);
  // A right-click first selects the row under the pointer, so the copy and delete items act on
  // that row. On empty space the earlier selection stays.
  if (index.isValid()) grid_->selectRow(index.row());
  const int row = SelectedRow();
  QMenu menu(this);
  // Each item is tied to a lambda with the panel as receiver. The actions belong to the stack menu
  // and end with it after exec.
  const auto add = [&menu, this](const QString& text, auto slot) {
    connect(menu.addAction(text), &QAction::triggered, this, slot);
  };
  if (view.canSelect) {
    add(view.IsSelected() ? QStringLiteral("Akte deselecteren") : QStringLiteral("Akte selecteren"), [this] {
      const bool selected = ToggleSelection(model_->view());
      model_->HeaderChanged();
      Q_EMIT selectionToggled(model_->view().state.akteID, selected);
    });
  }
  if (row >= 0 && view.rows[row].field != errUnknown)
    add(QStringLiteral("Dit veld kopiëren naar het prikbord"), [this] { CopyField(); });
  add(QStringLiteral("Alles  kopiëren naar het prikbord"), [this] { CopyAll(); });
  if (view.notesAllowed) {
    menu.addSeparator();
    add(QStringLiteral("Notitie toevoegen"), [this] { AddNote(); });
    // IsNoteRow(-1) is false, so with no selection no delete item is offered.
    if (model_->IsNoteRow(row)) add(QStringLiteral("Notitie verwijderen"), [this] { DeleteSelectedNote(); });
  }
  // exec blocks until the person picks an item or dismisses the menu.
  menu.exec(grid_->viewport()->mapToGlobal(pos));
}

}  // namespace vudad
