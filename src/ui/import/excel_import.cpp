#include "import/excel_import.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "session/session.h"
#include "base/settings.h"
#include "collections/collections_form.h"
#include "collections/collections_wizard.h"
#include "import/add_file_box.h"
#include "import/excel_page.h"
#include "import/excel_type.h"
#include "import/page_workbench.h"

ExcelImport::ExcelImport(vudad::Session& session, vudad::UserPort& port, ExcelPage& page,
                         vudad::Settings& settings, QWidget* dialogParent)
    : QObject(dialogParent), session_(session), port_(port), page_(page), parent_(dialogParent) {
  box_ = new AddFileBox(dialogParent);
  workbench_ = std::make_unique<PageWorkbench>(port, session, page, settings);
  wizard_ = std::make_unique<vudad::TCollectionWizard>(session.db(), session.catalogs());
  wizardForm_ = std::make_unique<TCollectionsForm>(port, dialogParent);
  driver_ = std::make_unique<vudad::TImportDriver>(port, session, *workbench_, *wizard_, *wizardForm_, settings);
  driver_->refreshViews = [this] { Q_EMIT databaseChanged(); };
  chooseFiles = [this] {
    QString folder;
    if (!driver_->FileList.isEmpty()) folder = QFileInfo(driver_->FileList.first()).absolutePath();
    return ChooseExcelFiles(parent_, page_.Formats(), folder);
  };

  connect(box_->OpenExcelBtn, &QPushButton::clicked, this, &ExcelImport::OpenExcelBtnClick);
  connect(box_->AddFileBtn, &QPushButton::clicked, this, &ExcelImport::FileAddActionExecute);
  connect(&page_, &ExcelPage::typeChanged, this, [this](int type) {
    box_->ExcelTypeText2->setText(vudad::ExcelTypeDisplayName(type));
  });
}

ExcelImport::~ExcelImport() = default;

void ExcelImport::FileOpenActionExecute() {
  const ExcelOpenChoice choice = chooseFiles();
  if (choice.paths.isEmpty()) return;
  driver_->OpenChosenFiles(choice.paths, choice.selectedFormat);
  ShowFileState();
}

void ExcelImport::OpenExcelBtnClick() {
  QWidget* window = parent_ ? parent_->window() : nullptr;
  const QString caption = window ? window->windowTitle() : QString();
  FileOpenActionExecute();
  if (!driver_->FileList.isEmpty()) {
    if (box_->AutoAddBox->isChecked()) {
      FileAddActionExecute();
    } else {
      page_.ChangeExcelTypeBox(page_.Excel().StoredExcelType());
      Q_EMIT showExcelPage();
      page_.ColContentBoxChange();
    }
  }
  if (window) window->setWindowTitle(caption);
}

void ExcelImport::FileAddActionExecute() {
  vudad::AddFileBoxState& state = driver_->box;
  state.autoAdd = box_->AutoAddBox->isChecked();
  state.addGemeente = box_->addGemCheck->isChecked();
  state.replace = box_->ReplFileBox->isChecked();
  driver_->FileAddActionExecute();
  // The collection wizard's replace choice ticks or unticks the box.
  box_->ReplFileBox->setChecked(state.replace);
  ShowFileState();
}

void ExcelImport::FileClosed() {
  driver_->FileList.clear();
  driver_->CurrentFileNr = 0;
  ShowFileState();
}

void ExcelImport::ShowFileState() {
  box_->setTitle(driver_->FileList.isEmpty() ? QStringLiteral("Excel bestand") : driver_->AddFileBoxCaption());
  box_->ExcelTypeText2->setText(vudad::ExcelTypeDisplayName(page_.Excel().StoredExcelType()));
}
