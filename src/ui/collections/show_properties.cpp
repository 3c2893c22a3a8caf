/*
 * Opens the properties dialog for the first ticked overview row: the tafel dialog when its id type
 * is kIdTafel, otherwise the collection or series dialog. The overview is redrawn only when that
 * dialog reports a change.
 */
#include "collections/show_properties.h"

#include "session/session.h"
#include "collections/tafel_properties_form.h"
#include "collections/verz_prop_form.h"
#include "workbench/overview_page.h"
#include "workbench/overview_rows.h"

namespace vudad {

void ShowPropsClick(QWidget* parent, UserPort& port, Session& session, OverviewPage& overview) {
  const TGridSelections ticked = overview.GetGridSelections(false);
  // With nothing ticked, no dialog opens.
  if (ticked.isEmpty()) return;
  const TGridSelection& first = ticked.first();
  // A tafel row opens the tafel's own dialog in every view.
  const bool changed =
      first.idType == kIdTafel
          ? TTafelProperties::ShowYourSelf(parent, port, session.db(), session.catalogs(), first)
          : TVerzPropForm::ShowYourSelf(parent, port, session.db(), session.catalogs(), first);
  if (changed) overview.ShowOverview();
}

}  // namespace vudad
