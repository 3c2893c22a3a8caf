#pragma once
// The record inspector's panel: one akte in a grid of captions and values, with its pictures,
// blue surnames and active rows. A click on the header toggles the akte's selection; a click
// on the text of a link opens the linked akte, the scanned page or the web address (with the
// hand cursor and the address as a hint over it); a click on a note edits it in place. The
// results grid opens a row here with ShowAkte.

#include <QWidget>
#include <functional>

#include "inspector/inspector_options.h"

class QTableView;
class QMenu;

namespace vudad {

class InspectorModel;
struct AkteView;
class Session;
class UserPort;

class InspectorPanel : public QWidget {
  Q_OBJECT

 public:
  InspectorPanel(Session& session, UserPort& port, QWidget* parent = nullptr);
  ~InspectorPanel() override;

  // The options the settings give; `canSelect` and `showDSG` stay as the host set them.
  void SetOptions(const InspectorOptions& options);
  const InspectorOptions& options() const { return options_; }
  // Lets a click on the header (de)select the akte.
  void SetCanSelect(bool canSelect);

  const AkteView& view() const;
  QTableView* grid() const { return grid_; }
  InspectorModel* model() const { return model_; }
  // Opens web addresses (the system's browser unless a test replaces it).
  void SetUrlOpener(std::function<void(const QUrl&)> open) { openUrl_ = std::move(open); }

  // Light or dark colours. The panel follows the application's palette by itself.
  void SetDarkTheme(bool dark);
  bool darkTheme() const { return dark_; }

 public Q_SLOTS:
  // Shows the akte with this ID; false (after the message) when it cannot be shown.
  bool ShowAkte(qint64 id);
  // Shows the akte that notes and links name.
  bool ShowAkteByNumber(int aktePx, qint64 akteNr);
  // Shows the current akte again.
  void Refresh();
  void Clear();
  // Adds a note (empty, or with a text followed by today's date) and shows it.
  void AddNote();
  void AddDatedNote(const QString& text);
  // Removes the note of the selected row.
  void DeleteSelectedNote();
  // Stores the notes marked for deletion.
  void UpdateAkte();
  // The selected row's value, or the whole akte, on the clipboard.
  void CopyField();
  void CopyAll();

 Q_SIGNALS:
  // The person toggled the selection mark of the akte.
  void selectionToggled(int akteID, bool selected);
  // The page row's scanned image was asked for; the pages are in view().images.
  void imageRequested();
  // An akte could not be found: the host may close the panel.
  void closeRequested();
  // Another akte is shown.
  void akteShown(int akteID);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Show(const std::function<bool()>& lookup);
  void ResizeColumns();
  void ApplyColors();
  // The row whose value text lies under `pos` (viewport coordinates) and opens something; −1.
  int ActiveRowAt(const QPoint& pos) const;
  void Clicked(const QPoint& pos);
  void OpenRow(int row);
  void ContextMenu(const QPoint& pos);
  int SelectedRow() const;

  Session& session_;
  UserPort& port_;
  InspectorOptions options_;
  QTableView* grid_ = nullptr;
  InspectorModel* model_ = nullptr;
  std::function<void(const QUrl&)> openUrl_;
  bool dark_ = false;
  bool followPalette_ = true;
  bool hintShown_ = false;
  bool resizing_ = false;
};

}  // namespace vudad
