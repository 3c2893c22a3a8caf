#pragma once
// The whole-file commands of the database menu: a new database with its options dialog,
// "&Compacteren" and "Alle gegevens &wissen". Each reads what the person chose, calls one core
// operation and shows the database again.

#include <QString>
#include <functional>

class TMainForm;
class TNewDBOpt;

// "&Nieuwe blanco databank aanmaken": the save dialog, then the options dialog (shown through
// `showOptions`, which tests replace; it returns the dialog's Result), then the creation. The
// open database stays open; the new one is not opened.
void FileNewDBExecute(TMainForm& form, const std::function<int(TNewDBOpt&)>& showOptions = {});
// Creation after the save dialog: the options dialog for the open database, then the creation
// of `path`.
void CreateNewDatabaseWithDialog(TMainForm& form, const QString& path,
                                 const std::function<int(TNewDBOpt&)>& showOptions = {});
// "&Compacteren".
void EditCompactActionExecute(TMainForm& form);
// "Alle gegevens &wissen": asks, clears and compacts.
void ClearDBClick(TMainForm& form);
