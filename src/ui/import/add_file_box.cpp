/*
 * Lays out the "Excel bestand" group in a grid: the record type on top, "Openen" beside the
 * automatic-add tick, its explanation, then "Toevoegen" with the two options a manual add reads.
 * AutoAddBoxClick keeps the explanation and the enabled state of the manual controls in step with
 * the automatic-add tick; the constructor calls it once so that the start state agrees.
 */
#include "import/add_file_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "import/import_document.h"

AddFileBox::AddFileBox(QWidget* parent) : QGroupBox(QStringLiteral("Excel bestand"), parent) {
  setObjectName(QStringLiteral("AddFileBox"));
  ExcelTypeText2 = new QLabel(QStringLiteral("<onbekend>"));
  ExcelTypeText2->setObjectName(QStringLiteral("ExcelTypeText2"));
  // Plain text, so that texts like "<onbekend>" are shown as they are and not taken as rich-text
  // markup.
  ExcelTypeText2->setTextFormat(Qt::PlainText);
  OpenExcelBtn = new QPushButton(QStringLiteral("Openen"));
  OpenExcelBtn->setObjectName(QStringLiteral("OpenExcelBtn"));
  OpenExcelBtn->setToolTip(QStringLiteral("Excel bestand openen"));
  AutoAddBox = new QCheckBox(QStringLiteral("Toevoegen aan de databank"));
  AutoAddBox->setObjectName(QStringLiteral("AutoAddBox"));
  AutoAddText = new QLabel;
  AutoAddText->setObjectName(QStringLiteral("AutoAddText"));
  AutoAddText->setWordWrap(true);
  AddFileBtn = new QPushButton(QStringLiteral("Toevoegen"));
  AddFileBtn->setObjectName(QStringLiteral("AddFileBtn"));
  addGemCheck = new QCheckBox(QStringLiteral("Gemeente automatisch toevoegen"));
  addGemCheck->setObjectName(QStringLiteral("addGemCheck"));
  ReplFileBox = new QCheckBox(QStringLiteral("Bestaande akten vervangen"));
  ReplFileBox->setObjectName(QStringLiteral("ReplFileBox"));
  // Existing aktes are replaced until the person says otherwise.
  ReplFileBox->setChecked(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(ExcelTypeText2, 0, 0, 1, 2);
  grid->addWidget(OpenExcelBtn, 1, 0);
  grid->addWidget(AutoAddBox, 1, 1);
  grid->addWidget(AutoAddText, 2, 0, 1, 2);
  grid->addWidget(AddFileBtn, 3, 0);
  grid->addWidget(addGemCheck, 3, 1);
  grid->addWidget(ReplFileBox, 4, 1);
  // clicked is emitted only for the person's clicks, not for setChecked; code that sets the tick
  // must call AutoAddBoxClick itself, as ExcelImport::ShowSwitches does.
  connect(AutoAddBox, &QCheckBox::clicked, this, &AddFileBox::AutoAddBoxClick);
  AutoAddBoxClick();
}

void AddFileBox::AutoAddBoxClick() {
  // Example: ticked gives automatic = true, so addGemCheck, ReplFileBox and AddFileBtn are
  // disabled and the text explains automatic adding; unticked enables all three again.
  const bool automatic = AutoAddBox->isChecked();
  AutoAddText->setText(vudad::AutoAddText(automatic));
  addGemCheck->setEnabled(!automatic);
  ReplFileBox->setEnabled(!automatic);
  AddFileBtn->setEnabled(!automatic);
}
