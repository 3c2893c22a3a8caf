#pragma once
// The window's side of bringing workbooks into the database: "&Excel bestand openen" (the
// open dialog with its format box), the work bench group "Excel bestand" with "Openen" and
// "Toevoegen", and "Excel bestand &toevoegen". The main window creates one over the import
// document, places Box() on the work bench and connects its menu actions here. The group
// shows the document's files, record type and switches, and its check boxes edit them; the
// work is done by the core's driver.

#include <QObject>
#include <functional>
#include <memory>

#include "import/excel_open_dialog.h"
#include "import/import_document.h"
#include "import/import_driver.h"

class AddFileBox;
class QWidget;
class TCollectionsForm;

namespace vudad {
class Session;
class TCollectionWizard;
class UserPort;
struct Settings;
}  // namespace vudad

class ExcelImport : public QObject {
  Q_OBJECT

 public:
  // `settings` are the settings in force (the collection warning's flag is written back to
  // them); `dialogParent` owns the dialogs.
  ExcelImport(vudad::Session& session, vudad::UserPort& port, vudad::ImportDocument& document,
              vudad::Settings& settings, QWidget* dialogParent);
  ~ExcelImport() override;

  // The group "Excel bestand" for the work bench (owned by the window once placed).
  AddFileBox* Box() const { return box_; }
  vudad::TImportDriver& Driver() { return *driver_; }
  TCollectionsForm* CollectionsForm() const { return wizardForm_.get(); }

  // Shows the open dialog and returns the choice; tests put their own choice here.
  std::function<ExcelOpenChoice()> chooseFiles;

 public Q_SLOTS:
  // "&Excel bestand openen": choose files and a format, open the first.
  void FileOpenActionExecute();
  // "Openen" of the group: open, then add at once with "Toevoegen aan de databank" ticked,
  // otherwise show the page "Excel bestand" to check the columns.
  void OpenExcelBtnClick();
  // "Excel bestand &toevoegen" and "Toevoegen".
  void FileAddActionExecute();

 Q_SIGNALS:
  // The page "Excel bestand" should be shown so that the person defines the columns.
  void showExcelPage();
  // An add changed the database: show the overview again (and the map when needed).
  void databaseChanged();

 private:
  // The document in the group: caption, record type, check boxes.
  void ShowFileState();
  void ShowSwitches();
  // Passes the check boxes to the document.
  void SwitchesEdited();

  vudad::Session& session_;
  vudad::UserPort& port_;
  vudad::ImportDocument& doc_;
  QWidget* parent_;
  AddFileBox* box_;
  std::unique_ptr<vudad::TCollectionWizard> wizard_;
  std::unique_ptr<TCollectionsForm> wizardForm_;
  std::unique_ptr<vudad::TImportDriver> driver_;
  bool syncing_ = false;
};
