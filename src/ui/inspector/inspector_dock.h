#pragma once
// The record inspector in the main window: a panel "Akte: details" docked beside the pages,
// and the menu item "Akte tonen..." that asks for an akte ID and shows it there.

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;

namespace vudad {

class InspectorPanel;
class Session;
class UserPort;

struct InspectorDock {
  QDockWidget* dock = nullptr;
  InspectorPanel* panel = nullptr;
  QAction* showAkteAction = nullptr;
  UserPort* port = nullptr;
};

// Creates the docked panel (hidden until an akte is shown) and adds "Akte tonen..." to `menu`.
InspectorDock InstallInspector(QMainWindow& window, QMenu& menu, Session& session, UserPort& port);

// Asks for an akte ID and shows that akte in `panel` (the dock is shown first).
void AskAkteID(QMainWindow& window, InspectorDock& dock);

}  // namespace vudad
