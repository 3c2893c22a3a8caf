#pragma once
// "Eigenschappen" of the overview grid's pop-up menu: the properties dialog of the first
// ticked row — the tafel dialog for a tafel, the collection or series dialog otherwise — and
// the overview shown again after a change.

class QWidget;

namespace vudad {
class OverviewPage;
class Session;
class UserPort;

// Connect OverviewPage::propertiesRequested to this.
void ShowPropsClick(QWidget* parent, UserPort& port, Session& session, OverviewPage& overview);

}  // namespace vudad
