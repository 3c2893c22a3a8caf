#pragma once
// "Gegevens exporteren" of the work bench: the ticked units of the overview grid written to
// an Excel workbook. The checks, the export and its messages are the core's; this file asks
// for the file name and unticks the grid afterwards.

#include <QString>
#include <functional>

class QWidget;

namespace vudad {

class OverviewPage;
class Session;
class UserPort;
struct Settings;

// Asks for the file to write: (filter text of the core, initial folder) -> chosen path,
// empty when cancelled. The window's own is the save dialog below.
using ExportFileChooser = std::function<QString(const QString& filter, const QString& folder)>;

// The save dialog "MS Excel bestand opslaan" with the filter's two formats, default
// extension "xlsx" (".xls" with the second filter), asking before an existing file is
// overwritten.
QString ChooseExportFile(QWidget* parent, const QString& filter, const QString& folder);

// Runs the export of the ticked rows; `programDir` becomes the export folder when the setting
// names none that exists. True when the file was written (the grid is then unticked).
bool FileExportActionExecute(UserPort& port, Session& session, OverviewPage& overview, Settings& settings,
                             const QString& programDir, const ExportFileChooser& choose);

}  // namespace vudad
