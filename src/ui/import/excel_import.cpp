/*
 * Connects the "Excel bestand" group to the import document and to the core's import driver. The
 * constructor creates the group, the collection wizard with its form, and the driver, which takes
 * references to both; the wizard and form are therefore made first, and, being declared before
 * driver_, are destroyed after it. The document's signals refresh the group's caption, record type
 * and check boxes, and the check boxes write back through SwitchesEdited, with syncing_ keeping
 * the refresh from being echoed back.
 */
#include "import/excel_import.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "session/session.h"
#include "base/settings.h"
#include "collections/collections_form.h"
#include "collections/collections_wizard.h"
#include "import/add_file_box.h"
#include "import/excel_type.h"

ExcelImport::ExcelImport(vudad::Session& session, vudad::UserPort& port, vudad::ImportDocument& document,
                         vudad::Settings& settings, QWidget* dialogParent)
    : QObject(dialogParent), session_(session), port_(port), doc_(document), parent_(dialogParent) {
  box_ = new AddFileBox(dialogParent);
  wizard_ = std::make_unique<vudad::TCollectionWizard>(session.db(), session.catalogs());
  wizardForm_ = std::make_unique<TCollectionsForm>(port, dialogParent);
  driver_ = std::make_unique<vudad::TImportDriver>(port, session, doc_, *wizard_, *wizardForm_, settings);
  // An add in the driver that changes the database is passed on as databaseChanged for the main
  // window.
  driver_->refreshViews = [this] { Q_EMIT databaseChanged(); };
  // The dialog starts in the folder of the first file in the document's list; with no files the
  // folder is empty, which leaves the start folder to QFileDialog.
  chooseFiles = [this] {
    QString folder;
    if (!doc_.FileList().isEmpty()) folder = QFileInfo(doc_.FileList().first()).absolutePath();
    return ChooseExcelFiles(parent_, doc_.Formats(), folder);
  };

  connect(box_->OpenExcelBtn, &QPushButton::clicked, this, &ExcelImport::OpenExcelBtnClick);
  connect(box_->AddFileBtn, &QPushButton::clicked, this, &ExcelImport::FileAddActionExecute);
  // toggled is also emitted for setChecked from ShowSwitches; SwitchesEdited ignores those through
  // syncing_.
  for (QCheckBox* check : {box_->AutoAddBox, box_->addGemCheck, box_->ReplFileBox})
    connect(check, &QCheckBox::toggled, this, &ExcelImport::SwitchesEdited);
  connect(&doc_, &vudad::ImportDocument::selectionChanged, this, &ExcelImport::ShowFileState);
  connect(&doc_, &vudad::ImportDocument::workbookChanged, this, &ExcelImport::ShowFileState);
  connect(&doc_, &vudad::ImportDocument::definitionChanged, this, &ExcelImport::ShowFileState);
  connect(&doc_, &vudad::ImportDocument::switchesChanged, this, &ExcelImport::ShowSwitches);
  // Fills the group from the document once, before any signal has arrived.
  ShowSwitches();
  ShowFileState();
}

ExcelImport::~ExcelImport() = default;

void ExcelImport::FileOpenActionExecute() {
  const ExcelOpenChoice choice = chooseFiles();
  // A cancelled dialog gives no paths and leaves the document untouched.
  if (choice.paths.isEmpty()) return;
  doc_.OpenChosenFiles(choice.paths, choice.selectedFormat, port_);
}

void ExcelImport::OpenExcelBtnClick() {
  // The main window's caption follows the workbook itself (it names the open workbook).
  FileOpenActionExecute();
  // This branch runs whenever the document holds files, also when the dialog was cancelled but
  // files were open already.
  if (!doc_.FileList().isEmpty()) {
    if (doc_.Switches().autoAdd) {
      FileAddActionExecute();
    } else {
      // The record type stored in the workbook becomes the document's type before the page opens,
      // so the definition grid starts from it.
      doc_.SetExcelType(doc_.Excel().StoredExcelType());
      Q_EMIT showExcelPage();
    }
  }
}

void ExcelImport::FileAddActionExecute() { driver_->FileAddActionExecute(); }

void ExcelImport::SwitchesEdited() {
  // While ShowSwitches sets the three boxes one by one, each setChecked emits toggled; without
  // this guard the first emission would store the new automatic-add tick together with the two old
  // ticks of the other boxes.
  if (syncing_) return;
  vudad::AddFileBoxState s;
  s.autoAdd = box_->AutoAddBox->isChecked();
  s.addGemeente = box_->addGemCheck->isChecked();
  s.replace = box_->ReplFileBox->isChecked();
  doc_.SetSwitches(s);
}

void ExcelImport::ShowSwitches() {
  syncing_ = true;
  const vudad::AddFileBoxState& s = doc_.Switches();
  box_->AutoAddBox->setChecked(s.autoAdd);
  box_->addGemCheck->setChecked(s.addGemeente);
  // The collection wizard's replace choice ticks or unticks the box.
  box_->ReplFileBox->setChecked(s.replace);
  // Needed because setChecked does not emit the clicked signal that AddFileBox listens to.
  box_->AutoAddBoxClick();
  syncing_ = false;
}

void ExcelImport::ShowFileState() {
  // With no files the plain group name is shown; otherwise the document composes the caption.
  box_->setTitle(doc_.FileList().isEmpty() ? QStringLiteral("Excel bestand") : doc_.AddFileBoxCaption());
  box_->ExcelTypeText2->setText(vudad::ExcelTypeDisplayName(doc_.Excel().StoredExcelType()));
}
