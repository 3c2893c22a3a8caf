/*
 * Asks for the export file and runs the core's export of the ticked grid rows in two steps: a
 * check that also reports whether several types are ticked, then the write to the chosen path.
 */
#include "workbench/table_export.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "base/settings.h"
#include "base/user_port.h"
#include "export/export_tables.h"
#include "session/session.h"
#include "workbench/overview_page.h"

namespace vudad {

// For "A|*.xlsx|B|*.xls" the dialog gets the filters "A" and "B"; a trailing text without a
// pattern is dropped by the i + 1 < size test.
QString ChooseExportFile(QWidget* parent, const QString& filter, const QString& folder) {
  // The core's filter is "text|pattern|text|pattern"; the dialog shows the texts, which name
  // their patterns.
  const QStringList parts = filter.split(u'|');
  QStringList names;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) names << parts[i].trimmed();
  QFileDialog dialog(parent, QStringLiteral("MS Excel bestand opslaan"), folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(names);
  dialog.setDefaultSuffix(QStringLiteral("xlsx"));
  // The second filter (index 1) switches the default suffix to xls, any other back to xlsx; names
  // is captured by value for the lambda.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, names](const QString& chosen) {
    dialog.setDefaultSuffix(names.indexOf(chosen) == 1 ? QStringLiteral("xls") : QStringLiteral("xlsx"));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool FileExportActionExecute(UserPort& port, Session& session, OverviewPage& overview, Settings& settings,
                             const QString& programDir, const ExportFileChooser& choose) {
  const TGridSelections selections = overview.GetGridSelections(true);
  bool severalTypes = false;
  if (!StartWerkbankExport(port, session, selections, severalTypes).ok()) return false;
  const QString path = choose(WerkbankExportFilter(severalTypes), settings.writeExcelPath);
  if (path.isEmpty()) return false;
  // The fallback folder is applied only after the chooser has already received the old setting, so
  // it takes effect at the next export.
  if (settings.writeExcelPath.isEmpty() || !QDir(settings.writeExcelPath).exists()) settings.writeExcelPath = programDir;
  port.ProcessMessages();
  if (!RunWerkbankExport(port, session, path, selections, int(settings.datumFormaat)).ok()) return false;
  // Refilled only after a successful write; every earlier failure returns false with the grid left
  // as it was.
  overview.FillOverviewGrid();
  return true;
}

}  // namespace vudad
