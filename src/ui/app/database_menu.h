#pragma once
// The whole-file commands of the database menu: a new database with its options dialog,
// "&Compacteren" and "Alle gegevens &wissen". Each reads what the person chose, calls one core
// operation and shows the database again.

#include <QString>
#include <functional>

class TMainForm;
class TNewDBOpt;

// "&Nieuwe blanco databank aanmaken" after the save dialog: the options dialog for the open
// database (shown through `showOptions`, which tests replace; it returns the dialog's Result),
// then the creation of `path`. The open database stays open. True when the file was made.
bool CreateNewDatabaseWithDialog(TMainForm& form, const QString& path,
                                 const std::function<int(TNewDBOpt&)>& showOptions = {});
// "&Compacteren".
void EditCompactActionExecute(TMainForm& form);
// "Alle gegevens &wissen": asks, clears and compacts.
void ClearDBClick(TMainForm& form);
