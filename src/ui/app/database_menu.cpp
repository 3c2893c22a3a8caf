#include "app/database_menu.h"

#include "app/busy_scope.h"
#include "app/main_window.h"
#include "app/new_db_options.h"
#include "session/clear_database.h"
#include "session/compact_database.h"
#include "session/new_database_options.h"

bool CreateNewDatabaseWithDialog(TMainForm& form, const QString& path,
                                 const std::function<int(TNewDBOpt&)>& showOptions) {
  vudad::UserPort& port = form.port();
  TNewDBOpt dialog(vudad::OfferOfOpenDatabase(port, form.session()), &form);
  const int result = showOptions ? showOptions(dialog) : (dialog.exec(), dialog.Result);
  if (result != 1) {
    // The file is made only after the options: a cancelled creation leaves nothing behind.
    port.Info(QStringLiteral("De operatie werd afgebroken. Er werd geen bestand aangemaakt."));
    return false;
  }
  bool made = false;
  {
    BusyScope busy(&form);
    made = vudad::CreateDatabaseWithOptions(port, form.session(), path, dialog.Options(), form.settings().separator).ok();
  }
  port.SetNotBusy();
  return made;
}

void EditCompactActionExecute(TMainForm& form) {
  {
    BusyScope busy(&form);
    (void)vudad::CompactDatabase(form.port(), form.session());
  }
  form.port().SetNotBusy();
  Q_EMIT form.databaseChanged();
}

void ClearDBClick(TMainForm& form) {
  // No busy scope around the question; the operation shows itself busy once it clears.
  (void)vudad::ClearDatabase(form.port(), form.session());
  form.port().SetNotBusy();
  Q_EMIT form.databaseChanged();
}
