/*
 * Builds the record inspector inside a window: an InspectorPanel placed in a dock widget that
 * stays hidden until the panel reports an akte, and hides again when the panel asks to close. The
 * returned struct bundles the raw pointers. The menu action keeps its own copy of that struct, so
 * the caller may drop its copy. AskAkteID reads an ID from the person and hands it to the panel.
 */
#include "inspector/inspector_dock.h"

#include <QAction>
#include <QDockWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>

#include "base/user_port.h"
#include "inspector/inspector_panel.h"
#include "session/session.h"

namespace vudad {

InspectorDock InstallInspector(QMainWindow& window, QMenu& menu, Session& session, UserPort& port) {
  InspectorDock d;
  d.port = &port;
  d.dock = new QDockWidget(QStringLiteral("Akte: details"), &window);
  d.dock->setObjectName(QStringLiteral("AkteDetails"));
  d.panel = new InspectorPanel(session, port, d.dock);
  d.dock->setWidget(d.panel);
  d.dock->setMinimumWidth(360);
  window.addDockWidget(Qt::RightDockWidgetArea, d.dock);
  d.dock->hide();
  QDockWidget* dock = d.dock;
  // The dock is shown and raised each time the panel emits akteShown, so showing an akte also
  // brings the dock forward.
  QObject::connect(d.panel, &InspectorPanel::akteShown, dock, [dock] {
    dock->show();
    dock->raise();
  });
  QObject::connect(d.panel, &InspectorPanel::closeRequested, dock, &QWidget::hide);
  d.showAkteAction = menu.addAction(QStringLiteral("&Akte tonen..."));
  // The lambda captures this copy by value. It is mutable because AskAkteID takes a non-const
  // reference.
  InspectorDock copy = d;
  QObject::connect(d.showAkteAction, &QAction::triggered, &window, [&window, copy]() mutable {
    AskAkteID(window, copy);
  });
  return d;
}

void AskAkteID(QMainWindow& window, InspectorDock& dock) {
  bool ok = false;
  const QString text = QInputDialog::getText(&window, QStringLiteral("Akte tonen"), QStringLiteral("Akte ID:"),
                                             QLineEdit::Normal, QString(), &ok);
  if (!ok || text.trimmed().isEmpty()) return;
  bool number = false;
  const qint64 id = text.trimmed().toLongLong(&number);
  // Text that is not a whole number is refused, and so is 0. Other values, including negative
  // ones, go on to ShowAkte, which checks the int range.
  if (!number || id == 0) {
    dock.port->ShowErrorMessage(QStringLiteral("Geef het ID van een akte: een geheel getal."));
    return;
  }
  dock.panel->ShowAkte(id);
}

}  // namespace vudad
